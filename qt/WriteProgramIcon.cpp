// Writes the program's icon as a PNG file, for the desktop: the same drawing
// the window shows.

#include "ProgramIcon.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write-program-icon SIZE FILE.png\n");
    return 1;
  }
  QGuiApplication application(argc, argv);
  if (!DrawProgramIcon(std::atoi(argv[1])).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "write-program-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
