#pragma once

#include "WindowScale.h"

#include <QRect>

// Where a control sits in its parent as designed, in pixels.
struct ControlPlace {
  int Left, Top, Width, Height;
};

// The place at the window's scale. The edges are scaled, not the width and
// height, so that controls that do not touch as designed never touch.
inline QRect GeometryOf(ControlPlace place, double scale = 1) {
  const int left = ScaledLength(place.Left, scale), top = ScaledLength(place.Top, scale);
  return {left, top, ScaledLength(place.Left + place.Width, scale) - left,
          ScaledLength(place.Top + place.Height, scale) - top};
}
