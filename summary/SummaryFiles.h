#pragma once

#include "SummaryModel.h"

#include <cstddef>
#include <string>
#include <vector>

// The result files at the paths the user gives: a file is taken as it is,
// a folder is searched, its subfolders too, for files named as result
// files are (ArcSin_VERSION_KIND_PROCESSOR.txt, for the four kinds of
// blocks). Nothing is ever written to them.

// The files, sorted and each once. A path that is not there is an error;
// a file given by a name of another form is skipped with a warning.
std::vector<std::string> FindResultFiles(const std::vector<std::string>& paths, std::vector<std::string>& warnings);

// Reads every file, each up to the limit (one past it is skipped with a
// warning that says so), and summarises their blocks.
Summary SummariseResultFiles(const std::vector<std::string>& paths, std::size_t sizeLimit);

// Refuses an output named as a result file is, one of the files read or not.
void CheckOutputIsNoResultFile(const std::string& output, const char* option);
