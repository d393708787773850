#pragma once

#include "ControlTable.h"

#include <QRect>

// A place of the control table at the window's scale, as Qt's rectangle.
inline QRect GeometryOf(ControlPlace place, double scale = 1) {
  const ControlPlace scaled = ScaledPlace(place, scale);
  return {scaled.Left, scaled.Top, scaled.Width, scaled.Height};
}
