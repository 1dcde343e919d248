/*
 * Paints one of three small pictures with QPainter on a transparent pixmap and returns it; nothing
 * is kept, so each call paints anew. The number picks the scene, and within a scene later shapes
 * cover earlier ones, so the order of the drawing calls is part of the picture.
 */
#include "shell/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace vadogui {

QPixmap VadoPicture(int which) {
  QPixmap pixmap(110, 110);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  switch (which) {
    case 0:
      p.setBrush(QColor(255, 170, 0));
      p.drawEllipse(QPointF(38, 36), 22, 22);
      p.setBrush(QColor(150, 160, 175));
      p.drawEllipse(QRectF(45, 30, 55, 30));
      p.drawEllipse(QRectF(62, 20, 36, 30));
      p.setPen(QPen(QColor(30, 90, 200), 2));
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(55 + 12 * i, 66), QPointF(49 + 12 * i, 90));
      break;
    case 1: {
      p.setPen(QPen(QColor(40, 120, 30), 3));
      p.drawLine(QPointF(55, 105), QPointF(55, 25));
      p.setBrush(QColor(70, 160, 50));
      p.setPen(QPen(QColor(30, 90, 20), 1));
      for (int i = 0; i < 3; ++i) {
        // The leaf pairs climb the stem in steps of 22: the left leaves join it at y = 85, 63 and
        // 41, the right ones 8 higher.
        const double y = 85 - 22 * i;
        QPainterPath left(QPointF(55, y));
        left.quadTo(QPointF(25, y - 25), QPointF(12, y - 10));
        left.quadTo(QPointF(30, y - 5), QPointF(55, y));
        p.drawPath(left);
        QPainterPath right(QPointF(55, y - 8));
        right.quadTo(QPointF(85, y - 33), QPointF(98, y - 18));
        right.quadTo(QPointF(80, y - 13), QPointF(55, y - 8));
        p.drawPath(right);
      }
      p.setBrush(QColor(230, 190, 40));
      p.drawEllipse(QRectF(48, 8, 14, 24));
      break;
    }
    // Any number but 0 and 1 ends here.
    default: {
      const QColor layers[] = {QColor(90, 60, 30), QColor(140, 100, 55), QColor(190, 150, 90),
                               QColor(70, 120, 200)};
      for (int i = 0; i < 4; ++i) {
        p.setBrush(layers[i]);
        p.drawRect(QRectF(20, 5 + 25 * i, 70, 25));
      }
      // y = 80 is the top of the fourth band, 5 + 25 * 3.
      p.setPen(QPen(QColor(20, 60, 150), 2, Qt::DashLine));
      p.drawLine(QPointF(20, 80), QPointF(90, 80));
      break;
    }
  }
  return pixmap;
}

}  // namespace vadogui
