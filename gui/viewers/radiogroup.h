#pragma once
// A captioned group of radio items, at most one of them selected, that can
// also have none selected.
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace vadogui {

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  // The items stand in `columns` columns, filled from the top down.
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr, int columns = 1);
  // The selected item from 0; -1 when none is.
  int itemIndex() const;
  // Selects an item; -1 selects none. Emits nothing.
  void setItemIndex(int index);
  QRadioButton* item(int index) const { return items_[std::size_t(index)]; }
  int count() const { return int(items_.size()); }

 signals:
  // The user clicked an item.
  void clicked();

 private:
  QButtonGroup* group_;
  std::vector<QRadioButton*> items_;
};

}  // namespace vadogui
