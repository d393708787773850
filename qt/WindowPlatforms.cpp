/*
 * Builds and searches the platform list as text: RequestedPlatforms makes it from the
 * environment's values, and WithOffscreenLast appends the last resort unless
 * NamesOffscreenPlatform finds it there already.
 */
#include "WindowPlatforms.h"

std::string RequestedPlatforms(const char* platformVariable, const char* x11Display, const char* waylandDisplay) {
  // Qt takes an empty QT_QPA_PLATFORM for none.
  if (platformVariable != nullptr && *platformVariable != '\0') return platformVariable;
  std::string platforms;
  if (waylandDisplay != nullptr) platforms = "wayland";
  // With both displays set the list is "wayland;xcb".
  if (x11Display != nullptr) platforms += platforms.empty() ? "xcb" : ";xcb";
  return platforms;
}

bool NamesOffscreenPlatform(std::string_view platforms) {
  while (!platforms.empty()) {
    const std::size_t end = platforms.find(';');
    const std::string_view entry = platforms.substr(0, end);
    // Just the name before ':' counts, so "offscreen:a=b" matches; without a ':' find gives npos
    // and the whole entry is compared.
    if (entry.substr(0, entry.find(':')) == OffscreenPlatform) return true;
    if (end == std::string_view::npos) break;
    platforms.remove_prefix(end + 1);
  }
  return false;
}

std::string WithOffscreenLast(std::string_view platforms) {
  if (NamesOffscreenPlatform(platforms)) return std::string(platforms);
  std::string list(platforms);
  if (!list.empty()) list += ';';
  return list.append(OffscreenPlatform);
}
