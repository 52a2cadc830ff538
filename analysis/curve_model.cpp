#include "analysis/curve_model.h"

#include <algorithm>
#include <limits>

#include "analysis/numbers.h"
#include "analysis/whatif_report.h"
#include "analysis/wording.h"

namespace analysis {

std::pair<std::int32_t, std::int32_t> DefaultCurveRange(std::int32_t value) {
    if (value == 0) return {0, 100};
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const std::int64_t half = value / 2;
    const std::int64_t twice = std::clamp<std::int64_t>(2 * std::int64_t{value}, kLow, kHigh);
    // A negative entry runs from twice to half, so that the range increases.
    return value > 0 ? std::pair<std::int32_t, std::int32_t>(static_cast<std::int32_t>(half),
                                                             static_cast<std::int32_t>(twice))
                     : std::pair<std::int32_t, std::int32_t>(static_cast<std::int32_t>(twice),
                                                             static_cast<std::int32_t>(half));
}

std::optional<std::int32_t> ParseCurveBound(std::string_view text) {
    text = TrimSpaces(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    // -2^31 .. 2^31 - 1.
    const std::int64_t largest = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
    const auto magnitude = DigitsUpTo(text, largest);
    if (!magnitude) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -*magnitude : *magnitude);
}

Curve PlanCurve(const exact::Problem& problem, const CurveChoice& choice, const Format& format) {
    Curve curve;
    curve.defined = true;
    curve.current = exact::EntryOf(problem.entries, choice.product, choice.department);
    const auto [from, to] = DefaultCurveRange(curve.current);
    SweepRequest& request = curve.request;
    request.entries = problem.entries;
    request.prices = problem.prices;
    request.product = choice.product;
    request.department = choice.department;
    request.from = choice.from.value_or(from);
    request.to = choice.to.value_or(to);
    if (request.from > request.to) std::swap(request.from, request.to);
    request.maxPoints = choice.points;
    request.separator = format.separator;
    return curve;
}

void SweepCurve(Curve& curve) {
    if (!curve.defined || curve.swept) return;
    curve.points = Sweep(curve.request);
    curve.swept = true;
}

Curve MakeCurve(const exact::Problem& problem, const CurveChoice& choice, const Format& format) {
    Curve curve = PlanCurve(problem, choice, format);
    SweepCurve(curve);
    return curve;
}

bool SameInputs(const Curve& a, const Curve& b) {
    return a.defined == b.defined && a.current == b.current && a.request == b.request;
}

bool KeepsChosenRange(const Curve& curve, std::int32_t before) {
    const SweepRequest& range = curve.request;
    // No curve (a bad entry) says nothing of where the entry is.
    return !curve.defined || curve.current == before ||
           (curve.current >= range.from && curve.current <= range.to);
}

CurveModel MakeCurveModel(const Curve& curve, const Format& format) {
    const SweepRequest& request = curve.request;
    CurveModel model;
    const std::string prices = format.Prices(request.prices);
    const std::string legacyPrices = format.Prices(kProgramPrices);
    model.xTitle = words::EntryName(request.product, request.department);
    model.yTitle = words::CurveValueAxis(prices);
    model.title = words::CurveTitle(model.xTitle, Grouped(std::to_string(request.from)),
                                    Grouped(std::to_string(request.to)), prices);
    model.current = curve.current;
    model.currentLabel = words::CurveNow(curve.current);
    model.legend = {{LegendSymbol::kAnswerCurve, words::CurveAnswerLegend(legacyPrices, prices)},
                    {LegendSymbol::kBestCurve, std::string(words::kLegendBest)}};

    double low = 0;
    double high = 0;
    bool any = false;
    const auto take = [&](double v) {
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    };
    // The description's money comes from the exact values; the doubles are
    // for the picture only.
    std::optional<std::int64_t> answerLow, answerHigh, bestLow, bestHigh;
    const auto widen = [](std::optional<std::int64_t>& lo, std::optional<std::int64_t>& hi,
                          std::int64_t v) {
        lo = lo ? std::min(*lo, v) : v;
        hi = hi ? std::max(*hi, v) : v;
    };
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        const SweepPoint& point = curve.points[i];
        CurveSample sample;
        sample.entry = point.entry;
        if (point.legacy == SweepPoint::Legacy::kMessage && point.legacyValueCents)
            sample.answerValue = static_cast<double>(*point.legacyValueCents) / 100;
        if (point.bestStatus == exact::Status::kOptimal)
            sample.bestValue = static_cast<double>(point.bestValueCents) / 100;
        sample.same = sample.answerValue && sample.bestValue &&
                      *point.legacyValueCents == point.bestValueCents;
        if (sample.answerValue) {
            take(*sample.answerValue);
            widen(answerLow, answerHigh, *point.legacyValueCents);
        }
        if (sample.bestValue) {
            take(*sample.bestValue);
            widen(bestLow, bestHigh, point.bestValueCents);
        }
        // An error stretch runs from this entry to the next sample's.
        if (point.legacy != SweepPoint::Legacy::kMessage) {
            const double to = i + 1 < curve.points.size()
                                  ? static_cast<double>(curve.points[i + 1].entry)
                                  : static_cast<double>(point.entry) + 1;
            const std::string name(LegacyGapText(point.legacy));
            if (!model.gaps.empty() && model.gaps.back().to == point.entry &&
                model.gaps.back().name == name)
                model.gaps.back().to = to;
            else
                model.gaps.push_back({static_cast<double>(point.entry), to, name});
        }
        model.samples.push_back(sample);
    }

    // The value axis is fitted to the band the values span, with room above
    // and below, rather than run from 0: the differences are what matter.
    if (!any) {
        low = 0;
        high = 1;
    }
    const double span = high - low;
    const double pad = span > 0 ? span * 0.08 : std::max(1.0, std::abs(high) * 0.05);
    model.view.left = request.from;
    model.view.right = request.to > request.from ? request.to : request.from + 1.0;
    model.view.bottom = low - pad;
    model.view.top = high + pad;

    const auto range = [&format](const std::optional<std::int64_t>& lo,
                                 const std::optional<std::int64_t>& hi) {
        return lo ? std::optional(words::ValueRange(format.Money(*lo), format.Money(*hi)))
                  : std::nullopt;
    };
    std::vector<std::string> gapTexts;
    for (const CurveGap& gap : model.gaps)
        gapTexts.push_back(words::CurveGapText(
            gap.name, Grouped(std::to_string(static_cast<std::int64_t>(gap.from))),
            Grouped(std::to_string(static_cast<std::int64_t>(gap.to)))));
    model.description = words::CurveDescription(model.title, range(answerLow, answerHigh),
                                                range(bestLow, bestHigh), gapTexts);
    return model;
}

}  // namespace analysis
