#include "SummaryFiles.h"

#include "ControlCharacters.h"
#include "Files.h"
#include "ResultFileReader.h"
#include "Utf8Path.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool IsResultFileName(const fs::path& path) { return ParseResultFileName(Utf8FromPath(path.filename())).has_value(); }

std::string Skipped(const fs::path& path, const std::string& why) {
  return EscapeControlCharacters(Utf8FromPath(path)) + ": " + why + ", skipped";
}

// The folder and its subfolders, one at a time (no recursion: a deep tree
// cannot exhaust the stack). Only what the entries themselves are counts:
// a link is never followed, so that nobody's link leads the search into a
// file or folder of another user's, and a loop of links cannot hold it.
void AddFolder(const std::string& top, std::vector<ResultFilePath>& files, std::vector<std::string>& warnings) {
  std::vector<fs::path> folders{PathFromUtf8(top)};
  while (!folders.empty()) {
    const fs::path folder = std::move(folders.back());
    folders.pop_back();
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
      const fs::path& path = entry->path();
      // Asked of the system: the library's entry takes a junction on Windows
      // for the folder it leads to.
      if (IsLinkAtPath(Utf8FromPath(path))) {
        if (IsResultFileName(path))
          warnings.push_back(Skipped(path, "a symbolic link in a folder, not followed (name it to read it)"));
        continue;
      }
      std::error_code gone;  // deleted meanwhile: nothing to read
      const fs::file_status status = entry->symlink_status(gone);
      if (fs::is_directory(status))
        folders.push_back(path);
      else if (!IsResultFileName(path))
        continue;
      else if (fs::is_regular_file(status))
        files.push_back({Utf8FromPath(path), Utf8FromPath(path)});
      else if (!gone)
        warnings.push_back(Skipped(path, "not a regular file"));
    }
    if (error) warnings.push_back(Skipped(folder, "a folder that cannot be read (" + error.message() + ")"));
  }
}

// A file the user names: a link is followed, but only to a file named as a
// result file is.
void AddNamedFile(const fs::path& path, std::vector<ResultFilePath>& files, std::vector<std::string>& warnings) {
  if (!IsResultFileName(path)) {
    warnings.push_back(Skipped(path, "not named as a result file (ArcSin_VERSION_KIND_PROCESSOR.txt)"));
    return;
  }
  const std::string named = Utf8FromPath(path);
  if (!IsLinkAtPath(named)) {
    files.push_back({named, named});
    return;
  }
  std::error_code error;
  const fs::path target = fs::canonical(path, error);
  if (error) throw FileError("find", named, error.value());
  if (!IsResultFileName(target)) {
    warnings.push_back(Skipped(path, "a symbolic link to a file not named as a result file"));
    return;
  }
  files.push_back({named, Utf8FromPath(target)});
}

// What the files read so far hold, and whether that reached the limit.
struct Holding {
  std::size_t Held = 0;
  bool Full = false;
};

// The file's blocks, with a warning instead when it is not read: not there
// or not a regular file any more, past its limit, or after the limit of all
// was reached. One already read by another name is not read again.
void ReadResultFile(const ResultFilePath& file, const SummaryReadLimits& limits, std::set<FileIdentity>& read,
                    Holding& holding, std::vector<ResultBlock>& blocks, std::vector<std::string>& warnings) {
  if (holding.Full) {
    warnings.push_back(Skipped(file.Shown, "not read: what the summary holds of the files before it passes the limit of " +
                                               std::to_string(limits.Held) + " bytes"));
    return;
  }
  std::string text;
  try {
    // The path opened ends in no link: the search saw none there, and a
    // named link has been resolved. One put there meanwhile is refused.
    FileForReading opened(file.Opened, LinkAtPath::Refuse);
    if (!read.insert(opened.Identity()).second) return;
    text = opened.ReadText(limits.File);
  } catch (const FileError& error) {
    warnings.push_back(EscapeControlCharacters(error.what()) + ", skipped");
    return;
  }
  const std::string name = Utf8FromPath(PathFromUtf8(file.Opened).filename());
  FileReading reading = ReadResultFileText(file.Shown, *ParseResultFileName(name), text, limits.Held - holding.Held);
  holding.Held += reading.Held;
  holding.Full = reading.HeldLimitReached;
  warnings.insert(warnings.end(), reading.Warnings.begin(), reading.Warnings.end());
  std::move(reading.Blocks.begin(), reading.Blocks.end(), std::back_inserter(blocks));
}

}  // namespace

std::vector<ResultFilePath> FindResultFiles(const std::vector<std::string>& paths, std::vector<std::string>& warnings) {
  std::vector<ResultFilePath> files;
  for (const std::string& path : paths) {
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(path), error);
    if (error || !fs::exists(status))
      throw FileError("find", path, error ? error.value() : static_cast<int>(std::errc::no_such_file_or_directory));
    if (fs::is_directory(status))
      AddFolder(path, files, warnings);
    else
      AddNamedFile(PathFromUtf8(path), files, warnings);
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

Summary SummariseResultFiles(const std::vector<std::string>& paths, const SummaryReadLimits& limits) {
  std::vector<std::string> warnings;
  std::vector<ResultBlock> blocks;
  std::set<FileIdentity> read;
  Holding holding;
  for (const ResultFilePath& file : FindResultFiles(paths, warnings))
    ReadResultFile(file, limits, read, holding, blocks, warnings);
  Summary summary = Summarise(std::move(blocks));
  summary.Warnings = std::move(warnings);
  return summary;
}

void CheckOutputIsNoResultFile(const std::string& output, const char* option) {
  // Every file the summary reads has a result file's name, so this keeps its
  // inputs too; a link of another name to one is replaced, never followed.
  if (ParseResultFileName(Utf8FromPath(PathFromUtf8(output).filename())))
    throw std::invalid_argument(std::string(option) + " \"" + EscapeControlCharacters(output) +
                                "\" is named as a result file: --summary only reads them");
}
