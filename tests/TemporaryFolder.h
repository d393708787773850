#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

// A new, empty folder of a unique name inside parent, open to its owner
// alone; the caller removes it. For the tests and the fuzz targets, which
// each work in a folder of their own.
inline std::filesystem::path MakeTemporaryFolder(const std::filesystem::path& parent) {
  std::mt19937 generator(std::random_device{}());
  // A name another process took meanwhile is drawn again, a bounded number of times.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder = parent / ("tolmerin-" + std::to_string(generator() % 1000000));
    if (std::filesystem::create_directory(folder)) {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
      return folder;
    }
  }
  throw std::runtime_error("Cannot create a temporary folder in \"" + parent.string() +
                           "\": every name drawn was taken");
}
