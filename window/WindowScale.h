#pragma once

// How much larger than designed a window is shown. The design was laid out
// for one font; a user's font larger by some ratio needs the window larger
// by as much for its captions to fit. The window, with the frame the window
// system adds, must still fit the room its screen offers, however large the
// ratio, and is never shown below MinimumWindowScale.

struct WindowExtent {
  int Width, Height;
};

inline constexpr double MinimumWindowScale = 0.5;

// `room` is the screen's available area less the frame.
double WindowScale(double fontRatio, WindowExtent designed, WindowExtent room);

// A designed length at the scale, to the nearest pixel.
int ScaledLength(int designed, double scale);
