#pragma once
// The 3D view of a time × depth grid: a surface over the time columns (X)
// and depth rows (Z) at the height of each cell's value (Y), every cell in a
// colour of its own; the contour as coloured level lines on the floor; a
// back, a side and a bottom wall; and a camera that the mouse rotates, tilts
// and zooms.
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <vector>

class Q3DSurface;
class QCustom3DItem;
class QSurface3DSeries;
class QWidget;

namespace vadogui {

// One level of a contour: its line through the grid in grid coordinates
// (column t at t, row d at d, from 1), a NaN point between segments that are
// not joined, and its colour.
struct TContourLine {
  QList<double> Xs;
  QList<double> Ys;
  QColor Colour;
};

struct TSurface3D {
  // The view's graph in a widget of its own, with the walls in the given
  // colours and the window around them in the chart's colour. Where the
  // display offers no OpenGL there is no graph: the widget says so, and the
  // other operations do nothing.
  TSurface3D(const QString& name, const QColor& window, const QColor& back, const QColor& side,
             const QColor& bottom);

  // The surface of columns × rows cells, the value of (t, d) at
  // values[rows × (t − 1) + d − 1] and its colour at pixel (t − 1, d − 1) of
  // colours. A grid of fewer than two columns or rows has no surface.
  void setGrid(int columns, int rows, const std::vector<double>& values, const QImage& colours,
               const QString& valueTitle);
  void setContour(const std::vector<TContourLine>& lines);
  // Places the camera by the angles of the viewer's charts, in degrees:
  // rotation 360 and elevation 360 look at the front of the grid; a smaller
  // rotation turns the camera to the left around the grid, a smaller
  // elevation raises it (270 looks straight down). Zoom in percent.
  void setView(double rotation, double elevation, double zoom);
  void setSurfaceVisible(bool visible);
  void setContourVisible(bool visible);
  // Walls drawn (solid) or left out (clear); their grid lines stay.
  void setWallsSolid(bool solid);
  // The view as it is shown, rendered at the given size; a null image
  // without a graph.
  QImage image(const QSize& size) const;

  QWidget* Widget = nullptr;
  Q3DSurface* Graph = nullptr;
  QSurface3DSeries* Surface = nullptr;
  std::array<QCustom3DItem*, 2> Walls{};  // back, side
  QCustom3DItem* Floor = nullptr;  // the bottom wall, carrying the contour
  int Columns = 0;
  int Rows = 0;

 private:
  void paintFloor();

  QColor Window, Bottom;
  QImage ContourImage;  // the level lines on a clear ground
  bool ContourShown = true;
  bool WallsShown = true;
};

}  // namespace vadogui
