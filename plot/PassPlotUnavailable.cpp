// The plot in a build without Qt: every request ends with the reason.

#include "PassPlot.h"

#include <stdexcept>

namespace {

[[noreturn]] void RefusePlot() {
  throw std::runtime_error(
      "plotting needs the Qt build: this program was built without Qt (TOLMERIN_BUILD_WINDOW=OFF)");
}

}  // namespace

void EnsurePlotsCanBeDrawn() { RefusePlot(); }

void WritePassPlot(const PassRecord&, const std::string&) { RefusePlot(); }
