#pragma once

#include <string>

// Whether standard output is the regular file the path leads to (the same
// file, however it is reached): a redirection into a file the program is
// about to write itself. False when either cannot be looked at.
bool StandardOutputIsFile(const std::string& path);
