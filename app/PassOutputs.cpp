/*
 * Checks the output names of a pass and throws std::invalid_argument when two of them clash. Names
 * are compared as files, not as text, and an optional name must differ from the result files
 * before it is tested for writing.
 */
#include "PassOutputs.h"

#include "Files.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The file a path leads to, through links and "..", as far as it exists.
fs::path Resolved(const std::string& path) {
  std::error_code error;
  // Made absolute first, since weakly_canonical may leave a relative path relative when nothing of
  // it exists.
  const fs::path absolute = fs::absolute(path, error);
  if (error) return fs::path(path).lexically_normal();
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

// equivalent finds links to one existing file but fails when neither exists yet; the resolved
// paths then still match "a.json" with "./a.json".
bool SameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  return fs::equivalent(first, second, error) || Resolved(first) == Resolved(second);
}

void CheckOutputNamedBy(const char* option, const std::string& file, const PassOutputs& outputs,
                        const ResultFileNames& resultFiles) {
  if (file.empty()) return;
  for (const std::string* resultFile :
       {&outputs.ResultFile, &resultFiles.Validation, &resultFiles.Benchmark, &resultFiles.Comparison,
        &resultFiles.Results, &resultFiles.Accuracy})
    if (!resultFile->empty() && SameFile(file, *resultFile))
      throw std::invalid_argument(std::string(option) + " \"" + file +
                                  "\" names a result file of the tool, whose history it would replace");
  CheckOutputFileCanBeWritten(file);
}

}  // namespace

void CheckPassOutputs(const PassOutputs& outputs, const ResultFileNames& resultFiles) {
  CheckFileCanBeAppended(outputs.ResultFile);
  CheckOutputNamedBy("--json", outputs.JsonFile, outputs, resultFiles);
  CheckOutputNamedBy("--plot", outputs.PlotFile, outputs, resultFiles);
  // Both names must be set, because two empty ones would compare as the same file.
  if (!outputs.JsonFile.empty() && !outputs.PlotFile.empty() && SameFile(outputs.JsonFile, outputs.PlotFile))
    throw std::invalid_argument("--json and --plot name the same file \"" + outputs.JsonFile + "\"");
}
