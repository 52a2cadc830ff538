#include "plan/run.h"

#include "plan/candidate.h"
#include "plan/stages.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/message_sink.h"

namespace plan {

const Stages& PlanStages() {
    static const Stages stages{NahTo4ek, Dopusk, Maximum};
    return stages;
}

std::optional<CellAddress> ReadEntries(const CellReader& cellText, Coefficients& entries) {
    for (int column = 1; column <= kProducts; ++column) {
        for (int row = 1; row <= kDepartments; ++row) {
            // The conversion error is the one failure a run handles itself:
            // the user sees the bad-entry message, never the platform's text.
            try {
                entries[column][row] = platform::StrToInt(cellText(column, row));
            } catch (const platform::EConvertError&) {
                return CellAddress{column, row};
            }
        }
    }
    return std::nullopt;
}

void ConvertToPercentages(Coefficients& entries) {
    for (int p = 1; p <= kProducts; ++p)
        for (int d = 1; d <= kDepartments; ++d) entries[p][d] = Percentage(entries[p][d]);
}

void RunCalculation(const CellReader& cellText, const Stages& stages) {
    // Another library in the process (a printer or display driver, say) may
    // have lowered the x87 precision since start-up; the result depends on it.
    platform::SetFpuState();
    if (ReadEntries(cellText, Coef)) {
        // Only the first bad cell is reported; the values stored so far are
        // rewritten by the next run before anything reads them.
        platform::ShowMessage(kBadEntryMessage);
        return;
    }
    ConvertToPercentages(Coef);
    stages.nahTo4ek();
    stages.dopusk();
    stages.maximum();
}

}  // namespace plan
