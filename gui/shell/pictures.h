#pragma once
// The program's pictures, drawn rather than stored: 0 the sky with sun and
// rain, 1 a crop, 2 the soil column with its layers and groundwater; 110 by
// 110 pixels.
#include <QPixmap>

namespace vadogui {

QPixmap VadoPicture(int which);

}  // namespace vadogui
