#include "plan/run.h"

#include "plan/plan_data.h"
#include "plan/stages.h"
#include "platform/arithmetic.h"
#include "platform/convert.h"
#include "platform/dialogs.h"

namespace plan {

void ConvertToPercentages() {
    for (int p = 1; p <= kProducts; ++p) {
        for (int d = 1; d <= kDepartments; ++d) {
            double& c = Coef[p][d];
            if (c != 0) c = static_cast<double>(platform::Divide(100, c));
        }
    }
}

void RunCalculation(const CellReader& cellText, const Stages& stages) {
    // Another library in the process (a printer or display driver, say) may
    // have lowered the x87 precision since start-up; the result depends on it.
    platform::SetFpuState();
    for (int column = 1; column <= kProducts; ++column) {
        for (int row = 1; row <= kDepartments; ++row) {
            const auto entry = platform::TryStrToInt(cellText(column, row));
            if (!entry) {
                // Only the first bad cell is reported; the values stored so
                // far are rewritten by the next run before anything reads them.
                platform::ShowMessage(kBadEntryMessage);
                return;
            }
            Coef[column][row] = *entry;
        }
    }
    ConvertToPercentages();
    stages.nahTo4ek();
    stages.dopusk();
    stages.maximum();
}

void RunCalculation(const CellReader& cellText) {
    static const Stages kStages{NahTo4ek, Dopusk, Maximum};
    RunCalculation(cellText, kStages);
}

}  // namespace plan
