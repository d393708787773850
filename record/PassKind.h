#pragma once

// The passes a front end records: each appends its report to a result file
// of its own and can be written as a JSON document and drawn as a plot.
enum class PassKind { ValidateAll, BenchmarkAll, CompareAll, Accuracy };
