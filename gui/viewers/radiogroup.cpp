/*
 * Shows a titled box of mutually exclusive radio buttons, whose button group ids are the item
 * positions, so the checked id serves directly as the item index.
 */
#include "viewers/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

namespace vadogui {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent, int columns)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
  auto* layout = new QGridLayout(this);
  // Rounds up, and the items then fill column by column: 7 items in 2 columns give 4 rows, and
  // item 5 lands in row 1, column 1.
  const int rows = std::max(1, (int(items.size()) + columns - 1) / std::max(columns, 1));
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    group_->addButton(b, i);
    layout->addWidget(b, i % rows, i / rows);
    items_.push_back(b);
  }
  connect(group_, &QButtonGroup::idClicked, this, [this](int) { emit clicked(); });
}

// Gives -1 while no button is checked.
int TRadioGroup::itemIndex() const { return group_->checkedId(); }

void TRadioGroup::setItemIndex(int index) {
  if (index >= 0 && index < count()) {
    items_[std::size_t(index)]->setChecked(true);
    return;
  }
  // An exclusive group keeps one item checked: unchecking needs it open.
  group_->setExclusive(false);
  for (QRadioButton* b : items_) b->setChecked(false);
  group_->setExclusive(true);
}

}  // namespace vadogui
