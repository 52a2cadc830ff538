#include "tools/batch.h"

#include <array>
#include <istream>
#include <ostream>

#include "plan/run.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/error_report.h"
#include "platform/runtime/message_sink.h"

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

std::optional<std::string> AnswerCase(std::string_view line) {
    std::array<std::string_view, kFieldsPerCase> fields;
    std::size_t count = 0;
    for (std::size_t start = 0;; ++count) {
        const std::size_t tab = line.find('\t', start);
        if (count < fields.size()) fields[count] = line.substr(start, tab - start);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (count + 1 != fields.size()) return std::nullopt;

    std::string answer;
    const platform::ScopedMessageSink sink([&answer](std::string_view text) {
        // A run shows at most one box; were there more, the last would stand.
        answer = "message\t" + Escape(text);
    });
    try {
        plan::RunCalculation(plan::ReaderOf(fields), plan::PlanStages());
    } catch (const std::exception& error) {
        // What the window's general error report would show; like it, put the
        // arithmetic back in its start-up state for the next case.
        platform::SetFpuState();
        answer = "error\t" + Escape(platform::ErrorReportText(error));
    }
    return answer;
}

int AnswerAll(std::istream& in, std::ostream& out, std::ostream& err) {
    int status = 0;
    std::string line;
    for (long long number = 1; std::getline(in, line); ++number) {
        if (const auto answer = AnswerCase(line)) {
            out << *answer << '\n';
        } else {
            err << "kitchenplan-batch: line " << number << ": expected " << kFieldsPerCase
                << " TAB-separated fields, skipped\n";
            status = 2;
        }
    }
    out.flush();
    return status;
}

}  // namespace batch
