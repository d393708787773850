/*
 * Turns the paths a user gives into one summary. FindResultFiles expands folders through
 * AddFolder, sorts what it finds and keeps each file once by its SamenessKey. SummariseResultFiles
 * then reads those files in that order, gathers their blocks and warnings, and hands the blocks to
 * Summarise. A path that cannot be found or a folder that cannot be read stops the run with an
 * exception, while a single unreadable file costs only a warning.
 */
#include "SummaryFiles.h"

#include "ControlCharacters.h"
#include "Files.h"
#include "ResultFileReader.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The same file reached by two paths is one.
std::string SamenessKey(const std::string& path) {
  // weakly_canonical resolves links in the part of the path that exists; if it fails, the key is
  // the absolute path tidied by text alone, so links then stay unresolved.
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? fs::absolute(path).lexically_normal().string() : canonical.string();
}

void AddFolder(const std::string& folder, std::vector<std::string>& files) {
  std::error_code error;
  // Links to folders are not followed, so that a loop of them cannot hold the search.
  fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
  if (error) throw FileError("read the folder", folder, error.value());
  for (const fs::recursive_directory_iterator end; entry != end; entry.increment(error)) {
    if (error) throw FileError("read the folder", folder, error.value());
    // Kept apart from the loop's error, so that an entry whose type cannot be read is passed over
    // and does not end the search.
    std::error_code typeError;
    if (entry->is_regular_file(typeError) && ParseResultFileName(entry->path().filename().string()))
      files.push_back(entry->path().string());
  }
  // A failed increment moves the iterator to the end, which also ends the loop, so without this
  // check a folder read in part would pass for a whole one.
  if (error) throw FileError("read the folder", folder, error.value());
}

}  // namespace

std::vector<std::string> FindResultFiles(const std::vector<std::string>& paths, std::vector<std::string>& warnings) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing path can show in the status alone, with no error code set, hence the substitute
    // code.
    if (error || !fs::exists(status)) throw FileError("find", path, error ? error.value() : static_cast<int>(std::errc::no_such_file_or_directory));
    if (fs::is_directory(status)) {
      AddFolder(path, files);
    } else if (ParseResultFileName(fs::path(path).filename().string())) {
      files.push_back(path);
    } else {
      warnings.push_back(EscapeControlCharacters(path) +
                         ": not named as a result file (ArcSin_VERSION_KIND_PROCESSOR.txt), skipped");
    }
  }
  // Folder iteration has no fixed order; sorting makes the reading order repeatable and decides
  // which of two paths to one file is kept, the first.
  std::sort(files.begin(), files.end());
  std::vector<std::string> distinct;
  std::set<std::string> keys;
  for (const std::string& file : files)
    if (keys.insert(SamenessKey(file)).second) distinct.push_back(file);
  return distinct;
}

Summary SummariseResultFiles(const std::vector<std::string>& paths, std::size_t sizeLimit) {
  std::vector<std::string> warnings;
  std::vector<ResultBlock> blocks;
  for (const std::string& file : FindResultFiles(paths, warnings)) {
    // FindResultFiles returns only files whose names parse, so the dereference below always has a
    // value.
    const std::optional<ResultFileName> name = ParseResultFileName(fs::path(file).filename().string());
    std::string text;
    try {
      text = ReadFileText(file, sizeLimit);
    } catch (const FileError& error) {
      warnings.push_back(EscapeControlCharacters(error.what()) + ", skipped");
      continue;
    }
    FileReading reading = ReadResultFileText(file, *name, text);
    warnings.insert(warnings.end(), reading.Warnings.begin(), reading.Warnings.end());
    std::move(reading.Blocks.begin(), reading.Blocks.end(), std::back_inserter(blocks));
  }
  // Summarise builds a new Summary, so the warnings gathered here are put in afterwards.
  Summary summary = Summarise(std::move(blocks));
  summary.Warnings = std::move(warnings);
  return summary;
}

void CheckOutputIsNoResultFile(const std::string& output, const char* option) {
  // Every file the summary reads has a result file's name, so this keeps its
  // inputs too; a link of another name to one is replaced, never followed.
  if (ParseResultFileName(fs::path(output).filename().string()))
    throw std::invalid_argument(std::string(option) + " \"" + EscapeControlCharacters(output) +
                                "\" is named as a result file: --summary only reads them");
}
