/*
 * Matches by device and inode, so links and other spellings count; a terminal or pipe is ruled out
 * first.
 */
#include "StandardOutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

bool StandardOutputIsFile(const std::string& path) {
  struct stat output {};
  struct stat file {};
  if (fstat(STDOUT_FILENO, &output) != 0 || !S_ISREG(output.st_mode)) return false;
  return stat(path.c_str(), &file) == 0 && file.st_dev == output.st_dev && file.st_ino == output.st_ino;
}
