#pragma once

#include "WindowScale.h"

class QLabel;
class QScreen;
class QWidget;

// The windows at the user's font: their designed places scaled by how much
// larger the user's font is than the one the design was drawn for, as far
// as the screen has room; their font the user's family.

// The design's font size, which its places were drawn for.
inline constexpr double DesignedFontPoints = 8;

// Whether the control's caption shows whole at its font and size.
bool CaptionFits(const QWidget& control);

// Gives the window the user's family at the largest size from `points` down
// to three quarters of it, in sixteenths, at which no caption of a button
// or a group is cut (the last when none fits); the size it gave.
double FitFontToCaptions(QWidget& window, double points);

// The size of the application's font, in points.
double UserFontPoints();

// What the screen offers a window inside its frame.
WindowExtent WindowRoom(const QScreen& screen);

// In the middle of its screen's available area, frame and all.
void CentreOnScreen(QWidget& window);

// Labels grow to their text from their top-left corner, never below the
// designed size.
void GrowToText(QLabel* label);
