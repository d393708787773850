/*
 * Measures the contrast of two colours from their linear light and picks black or white text by
 * it.
 */
#include "TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Colour Black{0, 0, 0};
constexpr Colour White{255, 255, 255};

// One channel of sRGB, undone of its gamma.
double LinearChannel(std::uint8_t value) {
  const double share = value / 255.0;
  // Dark channels use the straight part of the curve: 10 gives a share of 0.039 and is divided, 11
  // gives 0.043 and takes the power.
  return share <= 0.04045 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(Colour colour) {
  return 0.2126 * LinearChannel(colour.Red) + 0.7152 * LinearChannel(colour.Green) +
         0.0722 * LinearChannel(colour.Blue);
}

}  // namespace

double ContrastRatio(Colour first, Colour second) {
  const double a = RelativeLuminance(first), b = RelativeLuminance(second);
  // Ordering the luminances makes the ratio independent of argument order.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Colour ReadableTextColour(Colour background) {
  // A tie goes to black. Pure red has luminance 0.2126, so black reaches about 5.25 against
  // white's 4.0 and wins.
  return ContrastRatio(Black, background) >= ContrastRatio(White, background) ? Black : White;
}
