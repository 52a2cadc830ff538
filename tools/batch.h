#pragma once

// The batch front end's line handling: one case a line, eight TAB-separated
// cell texts in the order the run reads them (column 1 rows 1..4, then column
// 2 rows 1..4); one answer line per case.

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/program_prices.h"
#include "exact/whatif.h"
#include "plan/plan_data.h"

namespace batch {

inline constexpr int kFieldsPerCase = plan::kEntries;

// Exit statuses. Scripts tell a refused line (their input was wrong) from a
// lost answer (the machine failed them); 74 is EX_IOERR of <sysexits.h>.
inline constexpr int kExitAnswered = 0;
inline constexpr int kExitRefused = 2;  // some line refused, or a wrong command line
inline constexpr int kExitIoError = 74;

// The what-if questions --explain answers besides the run: the best whole
// plan at these prices, and what this much more capacity would bring.
struct WhatIfOptions {
    exact::Prices prices = analysis::kProgramPrices;
    // exact::kMinChangePercent to exact::kMaxExpandPercent, not 0.
    std::int32_t expandPercent = exact::kDefaultExpandPercent;
    // Committed orders and demand: each product's least and greatest
    // quantity, empty for none; a least never above its greatest.
    std::array<std::optional<std::int32_t>, exact::kProducts> least{};
    std::array<std::optional<std::int32_t>, exact::kProducts> greatest{};
    // --price-curve: whose price runs, over --price-from .. --price-to
    // (cents; empty: half to twice the price).
    std::optional<exact::Product> priceCurve = std::nullopt;
    std::optional<std::int64_t> priceFrom = std::nullopt;
    std::optional<std::int64_t> priceTo = std::nullopt;
    friend bool operator==(const WhatIfOptions&, const WhatIfOptions&) = default;
};

// What the command line asks for. Every mode stands alone, so the first
// argument that is not a mode or an option of --explain, or a second mode, is
// the unexpected one. The options of --explain (--price-a P, --price-b Q,
// --expand E, --min-a N, --max-a N, --min-b N, --max-b N, --price-curve a|b,
// --price-from P, --price-to Q, each also as
// --name=VALUE) may come before or after it, once each.
struct Command {
    enum class Mode { kAnswer, kExplain, kScenario, kHelp, kVersion };
    Mode mode = Mode::kAnswer;
    WhatIfOptions whatIf;
    // --scenario: the files named after it, at least one.
    std::vector<std::string> scenarioFiles;
    std::optional<std::string> unexpected;  // set when the command line is wrong
    // Set when an option of --explain is wrong (its value missing, not a
    // price, percentage or quantity, out of range, given twice or without
    // --explain, a least quantity above the greatest): the reason, naming
    // the option and the value as given.
    std::optional<std::string> refused;
};
Command ParseCommandLine(std::span<const char* const> arguments);

// Cuts the input into lines. A line ends at LF; one CR directly before the LF,
// or before the end of the input, belongs to the line end (files saved on
// Windows end their lines with CR LF), and a UTF-8 byte-order mark at the very
// start is skipped (Windows editors write one). Every other byte is part of
// its line, a CR anywhere else included. The input may come in pieces of any
// size: the lines do not depend on where it was cut.
class LineReader {
  public:
    // Calls `on_line(std::string_view)` for each line that `piece` completes.
    template <typename OnLine>
    void Feed(std::string_view piece, OnLine&& on_line);
    // The end of the input: passes on its last line if it had no LF.
    template <typename OnLine>
    void Finish(OnLine&& on_line);

  private:
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    static std::string_view WithoutCr(std::string_view line) {
        return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
    }

    std::string pending_;   // the start of a line that the next piece ends
    bool at_start_ = true;  // nothing but a part of a byte-order mark seen yet
};

// The eight TAB-separated fields of a case; nothing when there are more or fewer.
std::optional<std::array<std::string_view, kFieldsPerCase>> SplitFields(std::string_view line);

// Backslash, CR and LF written as \\, \r and \n, so that an answer is one line.
std::string Escape(std::string_view text);

// Runs one case, exactly as a click on the button would, and returns its
// answer line without the LF: "message<TAB>TEXT" for what the plain message
// box would show, "error<TAB>TEXT" for what the general error report would.
// Returns nothing when the line does not hold exactly eight fields.
std::optional<std::string> AnswerCase(std::string_view line);

// The same case explained (analysis/explain.h) with the what-if answers at
// `options`, as one JSON object on one line (tools/explain_json.h), without
// the LF. Returns nothing when the line does not hold exactly eight fields.
std::optional<std::string> ExplainCase(std::string_view line, const WhatIfOptions& options = {});

// AnswerCase that appends the answer to `out` instead, returning false (and
// appending nothing) for a line it refuses: AnswerAll gathers many answers
// in one buffer.
bool AppendAnswer(std::string_view line, std::string& out);

// Explains lines at the given options, one after another, reusing the
// writer's buffer (see ExplainWriter). One per output.
class Explainer {
  public:
    explicit Explainer(const WhatIfOptions& options);
    ~Explainer();
    Explainer(const Explainer&) = delete;
    Explainer& operator=(const Explainer&) = delete;

    bool Append(std::string_view line, std::string& out);
    // The same for eight texts given apart, which may hold a TAB or a line
    // break (a scenario file's cells).
    void AppendFields(const std::array<std::string_view, kFieldsPerCase>& fields, std::string& out);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// How a line is answered: AppendAnswer or an Explainer.
using CaseAnswerer = std::function<bool(std::string_view line, std::string& out)>;

// Answers every line of `in` on `out`; a line without eight fields gets a
// message naming its line number on `err` and no answer. A failure to read
// `in` or to write `out`, the final flush included, ends the run with a
// message on `err` naming the stream and the system's reason. Returns the exit
// status: kExitIoError after such a failure, else kExitRefused if any line was
// refused, else kExitAnswered.
int AnswerAll(std::FILE* in, std::FILE* out, std::FILE* err,
              const CaseAnswerer& answer = AppendAnswer);

// Writes `text` to `out` and flushes it; a failure is reported on `err` as in
// AnswerAll. Returns kExitAnswered or kExitIoError.
int WriteAll(std::string_view text, std::FILE* out, std::FILE* err);

template <typename OnLine>
void LineReader::Feed(std::string_view piece, OnLine&& on_line) {
    if (at_start_) {
        // Hold the first bytes back until they are known to be a mark or not.
        pending_.append(piece);
        if (pending_.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(pending_)) {
            return;
        }
        at_start_ = false;
        std::string held = std::move(pending_);
        pending_.clear();
        if (held.starts_with(kByteOrderMark)) held.erase(0, kByteOrderMark.size());
        Feed(held, on_line);
        return;
    }
    std::size_t lf = piece.find('\n');
    if (lf == std::string_view::npos) {
        pending_.append(piece);
        return;
    }
    if (!pending_.empty()) {
        pending_.append(piece.substr(0, lf));
        on_line(WithoutCr(pending_));
        pending_.clear();
        piece.remove_prefix(lf + 1);
        lf = piece.find('\n');
    }
    // Lines wholly inside this piece are passed on without a copy.
    while (lf != std::string_view::npos) {
        on_line(WithoutCr(piece.substr(0, lf)));
        piece.remove_prefix(lf + 1);
        lf = piece.find('\n');
    }
    pending_.assign(piece);
}

template <typename OnLine>
void LineReader::Finish(OnLine&& on_line) {
    // Bytes that only began a byte-order mark are text like any other.
    at_start_ = false;
    if (!pending_.empty()) on_line(WithoutCr(pending_));
    pending_.clear();
}

}  // namespace batch
