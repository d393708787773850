/*
 * Turns a count of following lines into an insertion index.
 */
#include "ReportView.h"

#include <stdexcept>
#include <string>

std::size_t ShownLineIndex(std::size_t shownLines, int followingLines) {
  // The sign is tested first, since the cast would turn -1 into a huge count.
  if (followingLines < 0 || static_cast<std::size_t>(followingLines) > shownLines)
    throw std::out_of_range("A report line cannot go before " + std::to_string(followingLines) + " of the " +
                            std::to_string(shownLines) + " lines shown");
  return shownLines - static_cast<std::size_t>(followingLines);
}
