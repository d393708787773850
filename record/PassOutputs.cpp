/*
 * Checks that the files a pass will write can be written and do not collide with each other, with
 * the tool's result files or with standard output. The checks work by throwing, and a return means
 * the target was accepted. SameFile underlies the comparisons between named files, so that two
 * spellings of one path count as one file.
 */
#include "PassOutputs.h"

#include "Files.h"
#include "PassTable.h"
#include "ResultFileFormats.h"
#include "StandardOutputFile.h"
#include "Utf8Path.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The file a path leads to, through links and "..", as far as it exists.
fs::path Resolved(const std::string& path) {
  // The error-code forms are used so that an odd path yields a fallback and no exception: first
  // the path as given, then the absolute one, each tidied by its text alone.
  std::error_code error;
  const fs::path absolute = fs::absolute(PathFromUtf8(path), error);
  if (error) return PathFromUtf8(path).lexically_normal();
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

bool SameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  // Equivalence asks the file system, so it finds hard links, but it needs existing files. The
  // resolved paths cover an output that has yet to be created.
  return fs::equivalent(PathFromUtf8(first), PathFromUtf8(second), error) || Resolved(first) == Resolved(second);
}

// Named as a result file is, of this machine or another, or as one of this
// machine's (the saved report's among them), whatever path leads to it.
bool NamesResultFile(const std::string& file, const PassTargets& targets, const ResultFileNames& resultFiles) {
  // Only the last part of the path is parsed, so such a name is refused in whatever folder it
  // lies.
  if (ParseResultFileName(Utf8FromPath(PathFromUtf8(file).filename()))) return true;
  // The pass table has no row for the Results file, so it is added by hand. The pointers borrow
  // from the arguments and live only for this call.
  std::vector<const std::string*> toolFiles{&targets.ResultFile, &resultFiles.Results};
  for (const PassRow& row : PassRows()) toolFiles.push_back(&(resultFiles.*row.ResultFile));
  for (const std::string* resultFile : toolFiles)
    if (!resultFile->empty() && SameFile(file, *resultFile)) return true;
  return false;
}

}  // namespace

void CheckResultFileTarget(const std::string& resultFile) { CheckFileCanBeAppended(resultFile); }

void CheckOutputTarget(const OutputTarget& output, const PassTargets& targets, const ResultFileNames& resultFiles) {
  if (NamesResultFile(output.File, targets, resultFiles))
    throw std::invalid_argument(std::string(output.Option) + " \"" + output.File +
                                "\" names a result file of the tool, whose history it would replace");
  CheckOutputFileCanBeWritten(output.File);
  CheckOutputIsNoEarlierOne(output, targets.Outputs);
}

void CheckOutputIsNoEarlierOne(const OutputTarget& output, std::span<const OutputTarget> outputs) {
  for (const OutputTarget& earlier : outputs) {
    // The list may already hold this output and later ones, so the loop stops at its own option.
    // With --json and --csv both naming a.txt, the check of --json stops at once and the check of
    // --csv throws.
    if (std::string_view(earlier.Option) == output.Option) break;
    if (SameFile(earlier.File, output.File))
      throw std::invalid_argument(std::string(earlier.Option) + " and " + output.Option + " name the same file \"" +
                                  earlier.File + "\"");
  }
}

void CheckStandardOutputIsNoTarget(const PassTargets& targets) {
  // An empty name means there is no result file to compare.
  if (!targets.ResultFile.empty() && StandardOutputIsFile(targets.ResultFile))
    throw std::runtime_error("Standard output is the result file \"" + targets.ResultFile +
                             "\", which the pass appends its block to: the report would follow it there");
  for (const OutputTarget& output : targets.Outputs)
    if (StandardOutputIsFile(output.File))
      throw std::runtime_error("Standard output is \"" + output.File + "\", which " + output.Option +
                               " replaces at the end: the report written to it would be lost");
}
