#pragma once

#include <string>

// The picture files --plot writes.
enum class PlotFormat { Png, Svg };

// By the file name's extension, .png or .svg in either case; any other is an error.
PlotFormat PlotFormatOf(const std::string& fileName);
