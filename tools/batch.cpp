#include "tools/batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "analysis/explain.h"
#include "plan/run.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/error_report.h"
#include "platform/runtime/float_format.h"
#include "platform/runtime/message_sink.h"
#include "tools/explain_json.h"

namespace batch {

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::array<std::string_view, kFieldsPerCase>> SplitFields(std::string_view line) {
    std::array<std::string_view, kFieldsPerCase> fields;
    std::size_t count = 0;
    for (std::size_t start = 0;; ++count) {
        const std::size_t tab = line.find('\t', start);
        if (count < fields.size()) fields[count] = line.substr(start, tab - start);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (count + 1 != fields.size()) return std::nullopt;
    return fields;
}

bool AppendAnswer(std::string_view line, std::string& out) {
    const auto fields = SplitFields(line);
    if (!fields) return false;
    std::string answer;
    const platform::ScopedMessageSink sink([&answer](std::string_view text) {
        // A run shows at most one box; were there more, the last would stand.
        answer = "message\t" + Escape(text);
    });
    try {
        plan::RunCalculation(plan::ReaderOf(*fields), plan::PlanStages());
    } catch (const std::exception& error) {
        // What the window's general error report would show; like it, put the
        // arithmetic back in its start-up state for the next case.
        platform::SetFpuState();
        answer = "error\t" + Escape(platform::ErrorReportText(error));
    }
    out += answer;
    return true;
}

struct Explainer::State {
    ExplainWriter writer;
    exact::Prices prices;
    WhatIf whatIf;
};

Explainer::Explainer(const WhatIfOptions& options) : state_(std::make_unique<State>()) {
    state_->prices = options.prices;
    state_->whatIf.expandPercent = options.expandPercent;
}

Explainer::~Explainer() = default;

bool Explainer::Append(std::string_view line, std::string& out) {
    const auto fields = SplitFields(line);
    if (!fields) return false;
    AppendFields(*fields, out);
    return true;
}

void Explainer::AppendFields(const std::array<std::string_view, kFieldsPerCase>& fields,
                             std::string& out) {
    // The answer's text as the plain mode writes it, with the locale's
    // separator.
    const analysis::Analysis analysis = analysis::Analyze(
        plan::ReaderOf(fields), state_->prices, platform::CurrentFormatSettings().decimalSeparator);
    WhatIf& whatIf = state_->whatIf;
    whatIf.expansion = {};
    whatIf.ranges = {};
    if (const exact::Solution* solution = analysis.Optimal()) {
        whatIf.expansion = exact::Expand(analysis.problem, whatIf.expandPercent, *solution);
        whatIf.ranges = exact::RangeCapacities(analysis.problem, *solution);
    }
    state_->writer.Append(analysis, whatIf, out);
}

namespace {

std::optional<std::string> AnswerWith(const CaseAnswerer& answer, std::string_view line) {
    std::string out;
    if (!answer(line, out)) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> AnswerCase(std::string_view line) {
    return AnswerWith(AppendAnswer, line);
}

std::optional<std::string> ExplainCase(std::string_view line, const WhatIfOptions& options) {
    Explainer explainer(options);
    return AnswerWith(
        [&explainer](std::string_view l, std::string& out) { return explainer.Append(l, out); },
        line);
}

namespace {

// Says which stream failed and the system's reason, as the last word of a run
// whose answers are lost or incomplete.
int ReportIoFailure(std::FILE* err, const char* what, int error) {
    // A stream can fail without the system naming a cause; never say "Success".
    if (error == 0) error = EIO;
    std::fprintf(err, "kitchenplan-batch: cannot %s: %s\n", what, std::strerror(error));
    std::fflush(err);
    return kExitIoError;
}

constexpr const char* kWriting = "write standard output";
constexpr const char* kReading = "read standard input";

// Writes `text` to `out`; false, with errno from the failed call, when not all
// of it went out.
bool Put(std::string_view text, std::FILE* out) {
    errno = 0;
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

// Flushes `out` and asks whether any write to it failed on the way: a write
// error that the buffer hid until now is still a lost answer.
bool Flush(std::FILE* out) {
    errno = 0;
    return std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace

namespace {

// "--price-a 20" or "--price-a=20": the option's name, and its value if the
// argument holds it.
struct OptionArgument {
    std::string_view name;
    std::optional<std::string_view> value;
};

constexpr std::array<std::string_view, 3> kWhatIfOptions = {"--price-a", "--price-b", "--expand"};

std::optional<OptionArgument> AsWhatIfOption(std::string_view argument) {
    for (const std::string_view name : kWhatIfOptions) {
        if (argument == name) return OptionArgument{name, std::nullopt};
        if (argument.starts_with(name) && argument.size() > name.size() &&
            argument[name.size()] == '=')
            return OptionArgument{name, argument.substr(name.size() + 1)};
    }
    return std::nullopt;
}

std::string Quoted(std::string_view name, std::string_view value) {
    return std::string(name) + " '" + std::string(value) + "'";
}

// Why `value` is no price for option `name`, or nothing when *cents holds it.
std::optional<std::string> ReadPrice(std::string_view name, std::string_view value,
                                     std::int64_t* cents) {
    switch (exact::ParsePrice(value, cents)) {
        case exact::PriceError::kNone:
            return std::nullopt;
        case exact::PriceError::kEmpty:
            return std::string(name) + ": the price is missing";
        case exact::PriceError::kNotANumber:
            return Quoted(name, value) +
                   ": not a price (digits, then at most two after a point or comma)";
        case exact::PriceError::kTooManyDecimals:
            return Quoted(name, value) + ": more than two digits after the point or comma";
        case exact::PriceError::kNotPositive:
            return Quoted(name, value) + ": a price must be above 0";
        case exact::PriceError::kTooLarge:
            return Quoted(name, value) + ": a price must be at most " +
                   std::to_string(exact::kMaxPriceCents / 100);
    }
    return Quoted(name, value) + ": not a price";
}

// Why `value` is no percentage for --expand, or nothing when *percent holds it.
std::optional<std::string> ReadPercent(std::string_view name, std::string_view value,
                                       std::int32_t* percent) {
    if (value.empty()) return std::string(name) + ": the percentage is missing";
    std::int32_t read = 0;
    for (const char c : value) {
        if (c < '0' || c > '9' || read > exact::kMaxExpandPercent) {
            read = -1;
            break;
        }
        read = read * 10 + (c - '0');
    }
    if (read < exact::kMinExpandPercent || read > exact::kMaxExpandPercent)
        return Quoted(name, value) + ": a whole number from " +
               std::to_string(exact::kMinExpandPercent) + " to " +
               std::to_string(exact::kMaxExpandPercent);
    *percent = read;
    return std::nullopt;
}

}  // namespace

Command ParseCommandLine(std::span<const char* const> arguments) {
    Command command;
    bool mode_given = false;
    std::array<bool, kWhatIfOptions.size()> option_given{};
    std::optional<std::string_view> first_option;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (const auto option = AsWhatIfOption(argument)) {
            std::string_view value;
            if (option->value) {
                value = *option->value;
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            const std::size_t which = static_cast<std::size_t>(
                std::find(kWhatIfOptions.begin(), kWhatIfOptions.end(), option->name) -
                kWhatIfOptions.begin());
            if (option_given[which]) {
                command.refused = std::string(option->name) + " given twice";
                return command;
            }
            option_given[which] = true;
            if (!first_option) first_option = option->name;
            std::optional<std::string> why;
            if (option->name == "--price-a")
                why = ReadPrice(option->name, value, &command.whatIf.prices.centsA);
            else if (option->name == "--price-b")
                why = ReadPrice(option->name, value, &command.whatIf.prices.centsB);
            else
                why = ReadPercent(option->name, value, &command.whatIf.expandPercent);
            if (why) {
                command.refused = std::move(why);
                return command;
            }
            continue;
        }
        if (command.mode == Command::Mode::kScenario && !argument.starts_with("--")) {
            command.scenarioFiles.emplace_back(argument);
            continue;
        }
        Command::Mode mode{};
        if (argument == "--help") {
            mode = Command::Mode::kHelp;
        } else if (argument == "--explain") {
            mode = Command::Mode::kExplain;
        } else if (argument == "--version") {
            mode = Command::Mode::kVersion;
        } else if (argument == "--scenario") {
            mode = Command::Mode::kScenario;
        } else {
            command.unexpected = argument;
            return command;
        }
        if (mode_given) {
            command.unexpected = argument;
            return command;
        }
        command.mode = mode;
        mode_given = true;
    }
    // A scenario file gives its own prices and E.
    if (first_option && command.mode != Command::Mode::kExplain)
        command.refused = std::string(*first_option) + " works only with --explain";
    else if (command.mode == Command::Mode::kScenario && command.scenarioFiles.empty())
        command.refused = "--scenario needs at least one file";
    return command;
}

int AnswerAll(std::FILE* in, std::FILE* out, std::FILE* err, const CaseAnswerer& answer) {
    // Input is read in pieces of this size and the answers to each piece
    // written in one go, instead of a system call per line.
    constexpr std::size_t kBlock = std::size_t{64} * 1024;
    // Answers go out whenever this much has gathered too: explained answers
    // are some seventy times the size of their input, and a buffer that
    // stays in the cache writes faster than one of megabytes.
    constexpr std::size_t kAnswersBlock = std::size_t{64} * 1024;
    int status = kExitAnswered;
    long long number = 0;
    std::string answers;
    // errno of a failed write; the lines after it are not answered.
    std::optional<int> write_error;
    const auto answer_line = [&](std::string_view line) {
        if (write_error) return;
        ++number;
        if (answer(line, answers)) {
            answers += '\n';
            if (answers.size() >= kAnswersBlock) {
                if (!Put(answers, out)) write_error = errno;
                answers.clear();
            }
        } else {
            std::fprintf(
                err, "kitchenplan-batch: line %lld: expected %d TAB-separated fields, skipped\n",
                number, kFieldsPerCase);
            status = kExitRefused;
        }
    };

    LineReader reader;
    std::vector<char> piece(kBlock);
    for (bool more = true; more;) {
        errno = 0;
        const std::size_t n = std::fread(piece.data(), 1, piece.size(), in);
        const bool read_failed = std::ferror(in) != 0;
        const int read_error = errno;
        more = n == piece.size();
        reader.Feed(std::string_view(piece.data(), n), answer_line);
        if (!more && !read_failed) reader.Finish(answer_line);
        if (write_error) return ReportIoFailure(err, kWriting, *write_error);
        if (!Put(answers, out)) return ReportIoFailure(err, kWriting, errno);
        answers.clear();
        if (read_failed) {
            // The answers to what was read before the failure have gone out;
            // a line cut short by it is not answered.
            if (!Flush(out)) ReportIoFailure(err, kWriting, errno);
            return ReportIoFailure(err, kReading, read_error);
        }
    }
    if (!Flush(out)) return ReportIoFailure(err, kWriting, errno);
    return status;
}

int WriteAll(std::string_view text, std::FILE* out, std::FILE* err) {
    if (!Put(text, out) || !Flush(out)) return ReportIoFailure(err, kWriting, errno);
    return kExitAnswered;
}

}  // namespace batch
