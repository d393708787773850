/*
 * Builds temporary names and recognises them again from the same mark, alphabet and lengths, so
 * both functions must change together. The builder takes a path and keeps its folder; the
 * recogniser compares bare names.
 */
#include "TemporaryFileName.h"

#include <random>

namespace {

constexpr std::string_view RandomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

#if defined(_WIN32)
constexpr std::string_view FolderSeparators = "/\\:";  // "C:name" is in the drive's current folder
#else
constexpr std::string_view FolderSeparators = "/";
#endif

}  // namespace

std::string TemporaryPathFor(const std::string& path) {
  // The callers serialise their writers: one generator is enough.
  static std::mt19937_64 generator{std::random_device{}()};
  // Both bounds are inclusive, so the last index is 61 for the 62 characters.
  std::uniform_int_distribution<std::size_t> pick(0, RandomCharacters.size() - 1);
  const std::size_t nameStart = path.find_last_of(FolderSeparators) + 1;  // npos + 1 is 0
  std::string temporary = path.substr(0, nameStart);
  temporary.append(TemporaryMark).append(path, nameStart).append(1, '.');
  for (std::size_t count = 0; count < TemporaryRandomLength; ++count) temporary += RandomCharacters[pick(generator)];
  return temporary.append(TemporaryEnd);
}

bool IsTemporaryNameOf(std::string_view name, std::string_view fileName) {
  if (name.size() != fileName.size() + TemporaryNameExtraLength || !name.starts_with(TemporaryMark) ||
      !name.ends_with(TemporaryEnd))
    return false;
  name.remove_prefix(TemporaryMark.size());
  // The exact length check above keeps this index in range: for "out.json", 29 characters less the
  // mark's 10 leave 19, with the dot at index 8.
  if (!name.starts_with(fileName) || name[fileName.size()] != '.') return false;
  const std::string_view random = name.substr(fileName.size() + 1, TemporaryRandomLength);
  return random.find_first_not_of(RandomCharacters) == std::string_view::npos;
}
