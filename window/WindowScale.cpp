/*
 * Caps the font's ratio at what the tighter axis allows; lengths are then scaled by the result.
 */
#include "WindowScale.h"

#include <algorithm>
#include <cmath>

double WindowScale(double fontRatio, WindowExtent designed, WindowExtent room) {
  const double fits = std::min(static_cast<double>(room.Width) / designed.Width,
                               static_cast<double>(room.Height) / designed.Height);
  // The minimum is applied last, so it wins even over fitting the room.
  return std::max(MinimumWindowScale, std::min(fontRatio, fits));
}

// Halves round away from zero: 5 at 0.5 gives 3.
int ScaledLength(int designed, double scale) { return static_cast<int>(std::lround(designed * scale)); }
