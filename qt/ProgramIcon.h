#pragma once

#include <QIcon>
#include <QImage>

// The program's icon: an arcsine curve on a white tile. Drawn at any size;
// the window, the About box and the desktop icon all come from here.
QImage DrawProgramIcon(int size);
QIcon ProgramIcon();
