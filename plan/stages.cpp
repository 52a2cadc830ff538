#include "plan/stages.h"

#include "plan/candidate.h"
#include "plan/plan_data.h"
#include "platform/runtime/float_format.h"
#include "platform/runtime/message_sink.h"

namespace plan {

void NahTo4ek() {
    for (int k = 1; k <= kCandidates; ++k) {
        const auto [i, j] = kCandidatePairs[k];
        const Point p = Corner(Coef, i, j);
        PointX[k] = p.x;
        PointY[k] = p.y;
    }
}

void Dopusk() {
    // All twelve coordinates are truncated before any test, so an
    // out-of-range value fails the run even in a slot that would be dropped.
    for (int k = 1; k <= kCandidates; ++k) {
        const Point whole = Truncate({PointX[k], PointY[k]});
        PointX[k] = whole.x;
        PointY[k] = whole.y;
    }
    for (int k = 1; k <= kCandidates; ++k) {
        if (Judge(Coef, {PointX[k], PointY[k]}).kind != Verdict::Kind::kAdmissible) {
            PointX[k] = 0;
            PointY[k] = 0;
        }
    }
}

void Maximum() {
    const int chosen = Choose(PointX, PointY);
    // Nothing of value: every slot holds (0, 0) by now.
    const Point best = chosen != 0 ? Point{PointX[chosen], PointY[chosen]} : Point{0, 0};
    platform::ShowMessage(ResultText(best, platform::CurrentFormatSettings().decimalSeparator));
}

}  // namespace plan
