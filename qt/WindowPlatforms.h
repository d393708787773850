#pragma once

#include <string>
#include <string_view>

// Qt's platforms for the window, in the form QT_QPA_PLATFORM takes: names
// separated by ';', tried in turn, each with its arguments after a ':'.

// The one platform that needs no display.
inline constexpr std::string_view OffscreenPlatform = "offscreen";

// What the environment asks for: QT_QPA_PLATFORM when it is set, else the
// platforms of the displays it names, Wayland's before X11's as Qt tries
// them; empty when it asks for nothing. A variable not set is null.
std::string RequestedPlatforms(const char* platformVariable, const char* x11Display, const char* waylandDisplay);

bool NamesOffscreenPlatform(std::string_view platforms);

// The platforms with the offscreen one as the last resort.
std::string WithOffscreenLast(std::string_view platforms);
