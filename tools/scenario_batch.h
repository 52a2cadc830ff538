#pragma once

// kitchenplan-batch --scenario FILE...: each scenario file answered with the
// --explain line its cells give at its prices and E, as that line would be
// answered on standard input with --price-a, --price-b and --expand set so.

#include <cstdio>
#include <string>
#include <vector>

namespace batch {

// Answers the files in order on `out`, one line each. A file that cannot be
// read or is no scenario is named on `err` with the reason and gets no line;
// the others are still answered. Returns kExitAnswered, kExitRefused when a
// file was refused, or kExitIoError when writing `out` failed.
int AnswerScenarios(const std::vector<std::string>& files, std::FILE* out, std::FILE* err);

// A file's whole text, at most `limit` + 1 bytes of it (enough to tell that it
// is too large), or the system's reason for not reading it.
struct FileText {
    std::string text;
    std::string error;  // empty when read
};
FileText ReadFileText(const std::string& path, std::size_t limit);

}  // namespace batch
