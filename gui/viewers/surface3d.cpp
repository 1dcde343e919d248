#include "viewers/surface3d.h"

#include <QLabel>
#include <QOpenGLContext>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QtDataVisualization>
#include <algorithm>
#include <cmath>

// The meshes of the walls and of the contour's floor are compiled into the
// viewers' library, whose resources are registered by hand.
static void InitMeshes() { Q_INIT_RESOURCE(meshes); }

namespace vadogui {

namespace {

constexpr int ContourTexture = 1024;  // texels along each side of the floor
constexpr float WallThickness = 0.02f;
// How far the walls stand outside the box: behind the grid lines drawn
// around it.
constexpr float WallDistance = 1.1f;
// The graph's box spans -1..1 on every axis in its absolute coordinates; the
// vertical axis is half as long as the horizontal ones.
constexpr float AspectRatio = 2.0f;

QImage OneColour(const QColor& colour) {
  QImage image(1, 1, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

QCustom3DItem* Item(Q3DSurface* graph, const QString& mesh, const QImage& texture) {
  auto* item = new QCustom3DItem(mesh, QVector3D(), QVector3D(1, 1, 1), QQuaternion(), texture);
  item->setPositionAbsolute(true);
  item->setShadowCasting(false);
  graph->addCustomItem(item);
  return item;
}

// The back and side walls stand on the far sides of the grid as the camera
// sees it, so that they never hide the surface; the bottom wall lies under
// it. Slightly outside the box, so that the grid lines drawn on its faces
// stay in sight.
void PlaceWalls(const Q3DCamera* camera, const std::array<QCustom3DItem*, 2>& walls) {
  // A camera turned to the left (a positive rotation) looks towards the
  // right-hand side; one turned beyond the sides looks at the front.
  const float rotation = camera->xRotation();
  const float x = rotation >= 0 ? 1 : -1;
  const float z = std::abs(rotation) <= 90 ? 1 : -1;
  const float out = WallDistance + WallThickness;
  walls[0]->setPosition(QVector3D(0, 0, z * out));
  walls[0]->setScaling(QVector3D(2, 2 / AspectRatio, WallThickness));
  walls[1]->setPosition(QVector3D(x * out, 0, 0));
  walls[1]->setScaling(QVector3D(WallThickness, 2 / AspectRatio, 2));
}

// The bottom wall lies under the box, so that the grid lines of the floor
// stay in sight on it.
void PlaceBottom(QCustom3DItem* bottom) {
  bottom->setPosition(QVector3D(0, -WallDistance - WallThickness * AspectRatio, 0));
  bottom->setScaling(QVector3D(2, WallThickness, 2));
}

}  // namespace

TSurface3D::TSurface3D(const QString& name, const QColor& window, const QColor& back, const QColor& side,
                       const QColor& bottom) {
  if (!QOpenGLContext().create()) {
    auto* label = new QLabel(QStringLiteral("The 3D view needs OpenGL, which this display does not offer. "
                                            "Tick \"2D\" to see the grid from above."));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    Widget = label;
    Widget->setObjectName(name + QStringLiteral("Widget"));
    return;
  }
  InitMeshes();
  Graph = new Q3DSurface;
  Graph->setObjectName(name);
  Widget = QWidget::createWindowContainer(Graph);
  Widget->setObjectName(name + QStringLiteral("Widget"));
  Widget->setMinimumSize(200, 150);
  Graph->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
  Graph->setAspectRatio(AspectRatio);
  // As deep as wide, whatever the numbers of columns and rows.
  Graph->setHorizontalAspectRatio(1.0);
  Graph->setOrthoProjection(false);

  Q3DTheme* theme = Graph->activeTheme();
  // The walls are items of their own, each in its colour: the graph's own
  // background has one colour for all.
  theme->setBackgroundEnabled(false);
  theme->setWindowColor(window);
  theme->setGridEnabled(true);
  theme->setGridLineColor(QColor(128, 128, 128));
  theme->setLabelTextColor(Qt::black);
  theme->setLabelBackgroundEnabled(false);
  theme->setLabelBorderEnabled(false);
  // Lit evenly, so that every cell keeps its colour; the light adds shading.
  theme->setAmbientLightStrength(1.0f);
  theme->setLightStrength(1.0f);

  Graph->axisX()->setTitle(QStringLiteral("Time"));
  Graph->axisX()->setLabelFormat(QStringLiteral("%d"));
  Graph->axisZ()->setTitle(QStringLiteral("Depth"));
  Graph->axisZ()->setLabelFormat(QStringLiteral("%d"));
  // The first depth row at the front, deeper rows behind it: the graph's
  // depth axis runs from the back to the front.
  Graph->axisZ()->setReversed(false);
  Graph->axisY()->setLabelFormat(QStringLiteral("%.4g"));
  for (QValue3DAxis* axis : {Graph->axisX(), Graph->axisY(), Graph->axisZ()}) axis->setTitleVisible(true);

  Surface = new QSurface3DSeries;
  Surface->setObjectName(name + QStringLiteral("Surface"));
  Surface->setDrawMode(QSurface3DSeries::DrawSurface);
  Surface->setFlatShadingEnabled(false);
  Graph->addSeries(Surface);

  Window = window;
  Bottom = bottom;
  Walls = {Item(Graph, QStringLiteral(":/meshes/box.obj"), OneColour(back)),
           Item(Graph, QStringLiteral(":/meshes/box.obj"), OneColour(side))};
  setContour({});

  Q3DCamera* camera = Graph->scene()->activeCamera();
  const std::array<QCustom3DItem*, 2> walls = Walls;
  QObject::connect(camera, &Q3DCamera::xRotationChanged, Graph, [camera, walls] { PlaceWalls(camera, walls); });
  PlaceWalls(camera, walls);
}

void TSurface3D::setGrid(int columns, int rows, const std::vector<double>& values, const QImage& colours,
                         const QString& valueTitle) {
  Columns = columns;
  Rows = rows;
  if (!Graph) return;
  auto* data = new QSurfaceDataArray;
  if (columns >= 2 && rows >= 2) {
    data->reserve(rows);
    for (int d = 1; d <= rows; ++d) {
      auto* row = new QSurfaceDataRow(columns);
      for (int t = 1; t <= columns; ++t)
        (*row)[t - 1].setPosition(
            QVector3D(float(t), float(values[std::size_t(rows * (t - 1) + d - 1)]), float(d)));
      data->append(row);
    }
  }
  Surface->dataProxy()->resetArray(data);
  // One texel per cell: the texture's columns run along the time axis, its
  // rows along the depth axis.
  Surface->setTexture(colours);
  Graph->axisX()->setRange(1, float(std::max(2, columns)));
  Graph->axisZ()->setRange(1, float(std::max(2, rows)));
  Graph->axisY()->setTitle(valueTitle);
}

void TSurface3D::setContour(const std::vector<TContourLine>& lines) {
  if (!Graph) return;
  ContourImage = QImage(ContourTexture, ContourTexture, QImage::Format_ARGB32);
  ContourImage.fill(Qt::transparent);
  if (Columns >= 2 && Rows >= 2) {
    QPainter painter(&ContourImage);
    painter.setRenderHint(QPainter::Antialiasing);
    // Grid coordinates onto the floor: the first column on the left, the
    // first depth row at the front.
    const double sx = (ContourTexture - 1) / double(Columns - 1);
    const double sy = (ContourTexture - 1) / double(Rows - 1);
    for (const TContourLine& line : lines) {
      painter.setPen(QPen(line.Colour, 6));
      QPainterPath path;
      bool joined = false;
      for (qsizetype i = 0; i < line.Xs.size() && i < line.Ys.size(); ++i) {
        if (std::isnan(line.Xs[i]) || std::isnan(line.Ys[i])) {
          joined = false;
          continue;
        }
        const QPointF p((line.Xs[i] - 1) * sx, (line.Ys[i] - 1) * sy);
        if (joined)
          path.lineTo(p);
        else
          path.moveTo(p);
        joined = true;
      }
      painter.drawPath(path);
    }
  }
  paintFloor();
}

void TSurface3D::paintFloor() {
  // The level lines lie on the bottom wall, which takes the window's colour
  // when the walls are clear: a texture drawn over the wall with
  // transparency would wash its colours out. A new item for every picture: a
  // texture given to an item that has not been drawn yet shows black.
  QImage texture(ContourTexture, ContourTexture, QImage::Format_RGB32);
  texture.fill(WallsShown ? Bottom : Window);
  if (ContourShown) QPainter(&texture).drawImage(0, 0, ContourImage);
  // The new item before the old one goes, so that it cannot take the old
  // one's address, by which the graph would take it for the old one.
  QCustom3DItem* old = Floor;
  Floor = Item(Graph, QStringLiteral(":/meshes/box.obj"), texture);
  if (old) Graph->removeCustomItem(old);
  PlaceBottom(Floor);
  Floor->setVisible(WallsShown || ContourShown);
}

void TSurface3D::setView(double rotation, double elevation, double zoom) {
  if (!Graph) return;
  double horizontal = std::fmod(360 - rotation, 360.0);
  if (horizontal > 180) horizontal -= 360;
  Graph->scene()->activeCamera()->setCameraPosition(float(horizontal), float(360 - elevation), float(zoom));
}

void TSurface3D::setSurfaceVisible(bool visible) {
  if (Graph) Surface->setVisible(visible);
}

void TSurface3D::setContourVisible(bool visible) {
  ContourShown = visible;
  if (Graph) paintFloor();
}

void TSurface3D::setWallsSolid(bool solid) {
  WallsShown = solid;
  if (!Graph) return;
  for (QCustom3DItem* wall : Walls) wall->setVisible(solid);
  paintFloor();
}

QImage TSurface3D::image(const QSize& size) const { return Graph ? Graph->renderToImage(4, size) : QImage(); }

}  // namespace vadogui
