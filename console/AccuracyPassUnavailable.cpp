#include "AccuracyPass.h"

#include <stdexcept>

// A build without MPFR for its target.
void RunAccuracyPass(const CommandLine&, ResultFileSession&) {
  throw std::runtime_error("--accuracy is not in this build: MPFR was not found for its target (libmpfr-dev)");
}
