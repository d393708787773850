#pragma once

#include "Files.h"
#include "SummaryModel.h"

#include <cstddef>
#include <string>
#include <vector>

// The result files at the paths the user gives: a file is taken as it is,
// a folder is searched, its subfolders too, for files named as result
// files are (ArcSin_VERSION_KIND_PROCESSOR.txt, for the four kinds of
// blocks). Nothing is ever written to them.

// A result file to read: the path it is shown by, and the one opened,
// which is where a link the user named leads.
struct ResultFilePath {
  std::string Shown;
  std::string Opened;
  friend auto operator<=>(const ResultFilePath&, const ResultFilePath&) = default;
};

// The files, sorted and each path once. A path that is not there is an
// error. Skipped with a warning: a file given by a name of another form, a
// link given that leads to one, a folder or subfolder that cannot be read.
// The search follows no link: a link in a folder is skipped, with a warning
// when it is named as a result file.
std::vector<ResultFilePath> FindResultFiles(const std::vector<std::string>& paths, std::vector<std::string>& warnings);

// How much the summary reads: each file up to File bytes, read whole and
// let go before the next; of all of them together, blocks and warnings up
// to Held bytes (about: as the strings and structures count them), so that
// what it holds stays bounded however many files, or names of one file, it
// is given.
struct SummaryReadLimits {
  std::size_t File;
  std::size_t Held;
};
inline constexpr SummaryReadLimits SummaryLimits{ResultFileSizeLimit, ResultFileSizeLimit};

// Reads every file once, however many names lead to it (hard links), each
// opened without following a link and judged by the open file, and
// summarises their blocks. A file past the limit of its own is skipped with
// a warning naming it; one that passes the limit of all is read no further,
// and none after it is read, with a warning naming each.
Summary SummariseResultFiles(const std::vector<std::string>& paths, const SummaryReadLimits& limits = SummaryLimits);

// Refuses an output named as a result file is, one of the files read or not.
void CheckOutputIsNoResultFile(const std::string& output, const char* option);
