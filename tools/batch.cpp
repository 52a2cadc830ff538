#include "tools/batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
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
    exact::Bounds bounds;
    WhatIf whatIf;
    std::optional<exact::Product> priceCurve;
    std::optional<std::int64_t> priceFrom, priceTo;
};

Explainer::Explainer(const WhatIfOptions& options) : state_(std::make_unique<State>()) {
    state_->prices = options.prices;
    state_->whatIf.expandPercent = options.expandPercent;
    state_->whatIf.least = options.least;
    state_->whatIf.greatest = options.greatest;
    state_->bounds = {options.least[0], options.greatest[0], options.least[1], options.greatest[1]};
    state_->priceCurve = options.priceCurve;
    state_->priceFrom = options.priceFrom;
    state_->priceTo = options.priceTo;
    state_->whatIf.priceCurveAsked = options.priceCurve.has_value();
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
    const analysis::Analysis analysis =
        analysis::Analyze(plan::ReaderOf(fields), state_->prices,
                          platform::CurrentFormatSettings().decimalSeparator, state_->bounds);
    WhatIf& whatIf = state_->whatIf;
    whatIf.expansion = {};
    whatIf.ranges = {};
    if (const exact::Solution* solution = analysis.Optimal()) {
        whatIf.ranges = exact::RangeCapacities(analysis.problem, *solution);
        whatIf.expansion =
            analysis::ExpandOver(analysis.problem, whatIf.expandPercent, *solution, whatIf.ranges);
    }
    whatIf.priceRequest.reset();
    if (state_->priceCurve && !analysis.run.badCell) {
        analysis::PriceCurveRequest& request = whatIf.priceRequest.emplace();
        request.entries = analysis.problem.entries;
        request.prices = state_->prices;
        request.bounds = state_->bounds;
        request.product = *state_->priceCurve;
        request.separator = platform::CurrentFormatSettings().decimalSeparator;
        const auto [low, high] =
            analysis::DefaultPriceRange(exact::CentsOf(state_->prices, *state_->priceCurve));
        request.fromCents =
            state_->priceFrom.value_or(std::min(low, state_->priceTo.value_or(low)));
        request.toCents = state_->priceTo.value_or(std::max(high, request.fromCents));
        whatIf.priceCurve = analysis::SweepPrices(request);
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

constexpr std::array<std::string_view, 10> kWhatIfOptions = {
    "--price-a", "--price-b", "--expand",      "--min-a",      "--max-a",
    "--min-b",   "--max-b",   "--price-curve", "--price-from", "--price-to"};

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
// A loss is asked with a minus sign; 0 asks nothing.
std::optional<std::string> ReadPercent(std::string_view name, std::string_view value,
                                       std::int32_t* percent) {
    if (value.empty()) return std::string(name) + ": the percentage is missing";
    std::string_view digits = value;
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    bool whole = !digits.empty();
    std::int32_t magnitude = 0;
    for (const char c : digits) {
        // Past the limit already: stop before anything wraps.
        if (c < '0' || c > '9' || magnitude > exact::kMaxExpandPercent) {
            whole = false;
            break;
        }
        magnitude = magnitude * 10 + (c - '0');
    }
    const std::int32_t read = negative ? -magnitude : magnitude;
    if (!whole || !exact::IsChangePercent(read))
        return Quoted(name, value) + ": a whole number from " +
               std::to_string(exact::kMinChangePercent) + " to " +
               std::to_string(exact::kMaxExpandPercent) + ", not 0";
    *percent = read;
    return std::nullopt;
}

// Why `value` is no quantity for a bound, or nothing when *quantity holds it.
std::optional<std::string> ReadQuantity(std::string_view name, std::string_view value,
                                        std::optional<std::int32_t>* quantity) {
    if (value.empty()) return std::string(name) + ": the quantity is missing";
    std::int64_t read = 0;
    for (const char c : value) {
        if (c < '0' || c > '9' || read > std::numeric_limits<std::int32_t>::max()) {
            read = -1;
            break;
        }
        read = read * 10 + (c - '0');
    }
    if (read < 0 || read > std::numeric_limits<std::int32_t>::max())
        return Quoted(name, value) + ": a whole number from 0 to " +
               std::to_string(std::numeric_limits<std::int32_t>::max());
    *quantity = static_cast<std::int32_t>(read);
    return std::nullopt;
}

// The same for an end of the price curve's range, kept only when read.
std::optional<std::string> ReadPriceBound(std::string_view name, std::string_view value,
                                          std::optional<std::int64_t>* cents) {
    std::int64_t read = 0;
    std::optional<std::string> why = ReadPrice(name, value, &read);
    if (!why) *cents = read;
    return why;
}

// Why `value` names no product for --price-curve, or nothing when *product
// holds it.
std::optional<std::string> ReadProduct(std::string_view name, std::string_view value,
                                       std::optional<exact::Product>* product) {
    if (value == "a" || value == "A") {
        *product = exact::Product::kA;
    } else if (value == "b" || value == "B") {
        *product = exact::Product::kB;
    } else {
        return Quoted(name, value) + ": a or b, whose price runs";
    }
    return std::nullopt;
}

// Where the bound option `name` ("--min-a" ... "--max-b") is kept.
std::optional<std::int32_t>* BoundOf(WhatIfOptions& whatIf, std::string_view name) {
    const std::size_t product = name.ends_with('a') ? 0 : 1;
    return name.starts_with("--min") ? &whatIf.least[product] : &whatIf.greatest[product];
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
            else if (option->name == "--expand")
                why = ReadPercent(option->name, value, &command.whatIf.expandPercent);
            else if (option->name == "--price-curve")
                why = ReadProduct(option->name, value, &command.whatIf.priceCurve);
            else if (option->name == "--price-from" || option->name == "--price-to")
                why = ReadPriceBound(option->name, value,
                                     option->name == "--price-from" ? &command.whatIf.priceFrom
                                                                    : &command.whatIf.priceTo);
            else
                why = ReadQuantity(option->name, value, BoundOf(command.whatIf, option->name));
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
    if (first_option && command.mode != Command::Mode::kExplain) {
        command.refused = std::string(*first_option) + " works only with --explain";
        return command;
    }
    for (const exact::Product p : exact::kAllProducts) {
        const auto& least = command.whatIf.least[exact::Index(p)];
        const auto& greatest = command.whatIf.greatest[exact::Index(p)];
        if (least && greatest && *least > *greatest) {
            const char* letter = p == exact::Product::kA ? "a" : "b";
            command.refused = std::string("--min-") + letter + " " + std::to_string(*least) +
                              " is above --max-" + letter + " " + std::to_string(*greatest) +
                              ": no plan can meet both";
            return command;
        }
    }
    const WhatIfOptions& w = command.whatIf;
    if ((w.priceFrom || w.priceTo) && !w.priceCurve) {
        command.refused = std::string(w.priceFrom ? "--price-from" : "--price-to") +
                          " works only with --price-curve";
        return command;
    }
    if (w.priceFrom && w.priceTo && *w.priceFrom > *w.priceTo) {
        command.refused = "--price-from " + exact::FormatCents(*w.priceFrom, ".") +
                          " is above --price-to " + exact::FormatCents(*w.priceTo, ".");
        return command;
    }
    // A scenario file gives its own prices and E.
    if (command.mode == Command::Mode::kScenario && command.scenarioFiles.empty())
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
