#pragma once

// The batch front end's line handling: one case a line, eight TAB-separated
// cell texts in the order the run reads them (column 1 rows 1..4, then column
// 2 rows 1..4); one answer line per case.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace batch {

inline constexpr int kFieldsPerCase = 8;

// Backslash, CR and LF written as \\, \r and \n, so that an answer is one line.
std::string Escape(std::string_view text);

// Runs one case, exactly as a click on the button would, and returns its
// answer line without the LF: "message<TAB>TEXT" for what the plain message
// box would show, "error<TAB>TEXT" for what the general error report would.
// Returns nothing when the line does not hold exactly eight fields.
std::optional<std::string> AnswerCase(std::string_view line);

// Answers every line of `in` on `out`; a line without eight fields gets a
// message naming its line number on `err` and no answer. Returns the exit
// status: 2 if any line was refused, else 0.
int AnswerAll(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace batch
