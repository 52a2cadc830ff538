/*
 * Answers a list of scenario files in order, with results on one stream and refusals on the other.
 * Each file is read whole, parsed, and its cells, prices and percent go to an Explainer that
 * appends to one shared string. That string is written when a file is refused and once more at the
 * end, so a refusal does not stop the run but a failed write does.
 */
#include "tools/scenario_batch.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "analysis/scenario.h"
#include "tools/batch.h"

namespace batch {

FileText ReadFileText(const std::string& path, std::size_t limit) {
    FileText file;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
    if (!in) {
        file.error = std::strerror(errno);
        return file;
    }
    std::array<char, std::size_t{64} * 1024> block{};
    while (file.text.size() <= limit) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), in.get());
        file.text.append(block.data(), got);
        // A short block means either the end of the file or a read error; the ferror test after
        // the loop tells which.
        if (got < block.size()) break;
    }
    if (std::ferror(in.get())) {
        // A folder opens on Linux and fails only here.
        file.error = std::strerror(errno != 0 ? errno : EIO);
        file.text.clear();
    }
    return file;
}

int AnswerScenarios(const std::vector<std::string>& files, std::FILE* out, std::FILE* err) {
    bool refused = false;
    std::string answers;
    for (const std::string& path : files) {
        const FileText file = ReadFileText(path, analysis::kScenarioMaxBytes);
        // An unreadable file is turned into the same kind of result as an unparsable one, so the
        // branch below handles both.
        const analysis::ScenarioRead read =
            file.error.empty() ? analysis::ReadScenario(file.text, path)
                               : analysis::ScenarioRead{
                                     std::nullopt, analysis::ScenarioUnreadable(path, file.error)};
        if (!read.scenario) {
            // Answers so far go out first, so that the two streams keep order.
            if (WriteAll(answers, out, err) != kExitAnswered) return kExitIoError;
            // Without this the answers just written would go out again with the next write.
            answers.clear();
            std::fprintf(err, "kitchenplan-batch: %s\n", read.refusal.c_str());
            refused = true;
            continue;
        }
        const analysis::Scenario& scenario = *read.scenario;
        WhatIfOptions options;
        // The reader has accepted both prices already.
        exact::ParsePrice(scenario.priceA, &options.prices.centsA);
        exact::ParsePrice(scenario.priceB, &options.prices.centsB);
        options.expandPercent = scenario.expandPercent;
        std::array<std::string_view, kFieldsPerCase> fields;
        // The fields are views into the scenario's cells, which live in `read` until this round
        // ends.
        for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = scenario.cells[i];
        Explainer(options).AppendFields(fields, answers);
        answers.push_back('\n');
    }
    if (WriteAll(answers, out, err) != kExitAnswered) return kExitIoError;
    return refused ? kExitRefused : kExitAnswered;
}

}  // namespace batch
