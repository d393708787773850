#pragma once

#include "WindowOperations.h"

#include <cstdint>

// Every variant of every precision, Single first, each selected from code
// and timed, the report sorted after every run.
void BenchmarkAll(WindowOperations& window, std::uint32_t passes);
