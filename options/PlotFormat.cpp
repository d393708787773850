/*
 * Picks the picture format from what follows the file name's last dot, lowered first, so "a.b.PNG"
 * is Png; a name with no dot, or nothing after it, throws.
 */
#include "PlotFormat.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

PlotFormat PlotFormatOf(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  std::string extension = dot == std::string::npos ? "" : fileName.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "png") return PlotFormat::Png;
  if (extension == "svg") return PlotFormat::Svg;
  throw std::invalid_argument("--plot draws a .png or an .svg file, not \"" + fileName + "\"");
}
