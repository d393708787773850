#pragma once

#include "PassView.h"

// Text on a background the tool colours: black or white, whichever stands
// out more, as the contrast ratio of the sRGB relative luminances measures
// it ((lighter + 0.05) / (darker + 0.05), from 1 to 21). Black or white
// always reaches 4.5 against any background, the least for readable text.

double ContrastRatio(Colour first, Colour second);

Colour ReadableTextColour(Colour background);
