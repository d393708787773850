#pragma once

#include "TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A folder of the fuzz target's own under TMPDIR (or /tmp), removed at exit.
inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    const char* parent = std::getenv("TMPDIR");
    return MakeTemporaryFolder(parent != nullptr && *parent != '\0' ? parent : "/tmp").string();
  }();
  static const bool removedAtExit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
  }) == 0;
  (void)removedAtExit;
  return folder;
}
