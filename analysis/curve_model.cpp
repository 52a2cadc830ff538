/*
 * Turns a problem and a choice of entry or price into a curve ready to draw, in three steps that
 * must keep their order: plan, sweep, model. PlanCurve copies the inputs and settles the range,
 * SweepCurve fills in the results once, and MakeCurveModel reads them, sending a price curve down
 * its own path. Both paths fit the value axis with FitValues, but entry curves compare whole cents
 * while price curves compare exact fractions; doubles serve the drawing. SameInputs and
 * KeepsChosenRange look at the planned inputs alone, so they work on a curve that has not been
 * swept.
 */
#include "analysis/curve_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/numbers.h"
#include "analysis/whatif_report.h"
#include "analysis/wording.h"

namespace analysis {

// Halving truncates toward zero: 61 gives 30 to 122, -61 gives -122 to -30, and 1 gives 0 to 2.
// Zero needs its own case, as half and twice would both be 0 and leave no range.
std::pair<std::int32_t, std::int32_t> DefaultCurveRange(std::int32_t value) {
    if (value == 0) return {0, 100};
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const std::int64_t half = value / 2;
    // Doubled in 64 bits and then clamped, so a large entry cannot overflow: 1500000000 doubles to
    // 3000000000 and is cut to 2147483647.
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
    // At most one sign is taken off, and what is left must pass as digits. The sign was noted
    // before this, because the text no longer shows it afterwards.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    // -2^31 .. 2^31 - 1.
    const std::int64_t largest = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
    // The bool adds 1 to the limit for a negative number, so 2147483648 is accepted after a minus
    // and refused without one.
    const auto magnitude = DigitsUpTo(text, largest);
    if (!magnitude) return std::nullopt;
    // The magnitude is negated while still 64 bits wide; 2147483648 itself would not fit the
    // result type, but -2147483648 does.
    return static_cast<std::int32_t>(negative ? -*magnitude : *magnitude);
}

// Settles everything a sweep needs without running one. The requests hold their own entries and
// prices, which is what lets SameInputs compare two curves later.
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
    // Each end falls back to its default on its own. With an entry of 61 and only a start of 200
    // chosen, the end defaults to 122, and the swap below turns 200 to 122 into 122 to 200.
    request.from = choice.from.value_or(from);
    request.to = choice.to.value_or(to);
    if (request.from > request.to) std::swap(request.from, request.to);
    request.maxPoints = choice.points;
    request.separator = format.separator;
    // The price request is added beside the entry's request, which stays filled in. When the curve
    // is over an entry, the price fields keep their initial values.
    if (choice.over == CurveOver::kPrice) {
        curve.over = CurveOver::kPrice;
        PriceCurveRequest& price = curve.priceRequest;
        price.entries = problem.entries;
        price.prices = problem.prices;
        price.bounds = problem.bounds;
        price.product = choice.priceProduct;
        price.separator = format.separator;
        curve.currentCents = exact::CentsOf(problem.prices, choice.priceProduct);
        const auto [low, high] = DefaultPriceRange(curve.currentCents);
        price.fromCents = choice.priceFrom.value_or(low);
        price.toCents = choice.priceTo.value_or(high);
        // Chosen and default ends can cross here too. PriceCurvePointText clamps to this range,
        // and std::clamp requires the low end not to exceed the high one.
        if (price.fromCents > price.toCents) std::swap(price.fromCents, price.toCents);
    }
    return curve;
}

std::optional<std::int64_t> ParsePriceBound(std::string_view text) {
    std::int64_t cents = 0;
    // The parsed cents are used only when the parser reports no error; every other result becomes
    // an empty optional, whatever the reason for the refusal.
    if (exact::ParsePrice(TrimSpaces(text), &cents) != exact::PriceError::kNone)
        return std::nullopt;
    return cents;
}

void SweepCurve(Curve& curve) {
    // An undefined curve is left unswept, and a second call does nothing, so callers may call this
    // freely before showing a curve. Changing a request after the sweep does not refresh the
    // results.
    if (!curve.defined || curve.swept) return;
    // Only the results for the kind of curve shown are filled: pieces for a price, points for an
    // entry. The other kind stays as it was.
    if (curve.over == CurveOver::kPrice)
        curve.price = SweepPrices(curve.priceRequest);
    else
        curve.points = Sweep(curve.request);
    curve.swept = true;
}

Curve MakeCurve(const exact::Problem& problem, const CurveChoice& choice, const Format& format) {
    Curve curve = PlanCurve(problem, choice, format);
    SweepCurve(curve);
    return curve;
}

// Results and the swept flag are left out on purpose of the comparison: a planned curve may equal
// a swept one, whose points then serve for both. The entry's request is ignored over a price,
// since it does not affect what is drawn.
bool SameInputs(const Curve& a, const Curve& b) {
    if (a.over != b.over) return false;
    if (a.over == CurveOver::kPrice)
        return a.defined == b.defined && a.currentCents == b.currentCents &&
               a.priceRequest == b.priceRequest;
    return a.defined == b.defined && a.current == b.current && a.request == b.request;
}

// With a chosen range of 30 to 50 and an entry that was 61, the range stays while the entry is 61,
// stays if it moves to 40, and is dropped if it moves to 70. Both ends count as inside.
bool KeepsChosenRange(const Curve& curve, std::int32_t before) {
    // A price's range is the user's until they go back to the default.
    if (curve.over == CurveOver::kPrice) return true;
    const SweepRequest& range = curve.request;
    // No curve (a bad entry) says nothing of where the entry is.
    return !curve.defined || curve.current == before ||
           (curve.current >= range.from && curve.current <= range.to);
}

namespace {

// The value axis fitted to the band the values span, with room above and
// below, rather than run from 0: the differences are what matter.
void FitValues(CurveModel& model, double low, double high, bool any) {
    // With no values at all the axis still needs a height, so it is fitted to 0 to 1, which the
    // padding widens to -0.08 to 1.08.
    if (!any) {
        low = 0;
        high = 1;
    }
    const double span = high - low;
    // A flat line has no span to take a share of, and a view of zero height could not be scaled.
    // It gets 5 % of its value, at least 1: a constant 1000 is shown from 950 to 1050, a constant
    // 5 from 4 to 6.
    const double pad = span > 0 ? span * 0.08 : std::max(1.0, std::abs(high) * 0.05);
    model.view.bottom = low - pad;
    model.view.top = high + pad;
}

exact::Rational CentsToPrice(std::int64_t cents) {
    // Kept as a fraction and not a double, so that prices compare exactly with the break points:
    // 1250 cents is exactly 25/2.
    return exact::Rational(exact::Integer(cents), exact::Integer(std::int64_t{100}));
}

// A value in currency units, exact where it is whole cents (it is at every
// price in cents), else as a fraction for a sentence.
std::string MoneyOf(const exact::Rational& value, const Format& format) {
    return format.Fraction(value);
}

// Builds the model from pieces, not evenly spaced samples. Within one piece the plan is fixed and
// its value is linear in the price, so the ends and the breaks are enough to draw the lines
// exactly.
CurveModel MakePriceCurveModel(const Curve& curve, const Format& format) {
    const PriceCurveRequest& request = curve.priceRequest;
    const PriceCurveData& data = curve.price;
    const exact::Product other =
        request.product == exact::Product::kA ? exact::Product::kB : exact::Product::kA;
    const std::string fixed = format.Money(exact::CentsOf(request.prices, other));
    CurveModel model;
    model.joined = true;
    model.xTitle = words::PriceCurveAxis(request.product);
    model.yTitle = words::PriceCurveValueAxis(other, fixed);
    model.title = words::PriceCurveTitle(request.product, format.Money(request.fromCents),
                                         format.Money(request.toCents), other, fixed);
    model.currentAt = CentsToPrice(curve.currentCents).ToDouble();
    model.currentLabel = words::PriceCurveNow(format.Money(curve.currentCents));
    // The answer is chosen at the program's prices, never at the running one.
    model.legend = {{LegendSymbol::kAnswerCurve,
                     words::CurveAnswerLegend(format.Prices(kProgramPrices), std::string())},
                    {LegendSymbol::kBestCurve, std::string(words::kLegendBest)}};

    const exact::Rational from = CentsToPrice(request.fromCents);
    const exact::Rational to = CentsToPrice(request.toCents);
    // The samples: the range's ends and every break point between; both
    // lines are straight from one to the next.
    std::vector<exact::Rational> at{from};
    // Starts at the second piece, since the start of the range is already in the list. Three
    // pieces give two break points and so four samples, or one sample when the range is a single
    // price and has no breaks.
    for (std::size_t i = 1; i < data.pieces.size(); ++i) at.push_back(data.pieces[i].from);
    if (to != from) at.push_back(to);
    // One outcome and one plan of the program's run stand for the whole range. Moving the price
    // changes what that plan is worth, not which plan it is.
    const bool answered = data.legacy == SweepPoint::Legacy::kMessage;
    double low = 0, high = 0;
    bool any = false;
    // The first value sets both ends, so the initial zeros never pull the axis down to 0.
    const auto take = [&](double v) {
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    };
    for (const exact::Rational& price : at) {
        CurveSample sample;
        sample.at = price.ToDouble();
        std::optional<exact::Rational> answer, best;
        // The same plan is valued again at each sample's price, while the best plan is looked up
        // by piece and may change between samples. Either can be missing, and its line then has no
        // value here.
        if (answered) answer = ValueAt(request, price, data.legacyPlan);
        if (const PricePiece* piece = PieceAt(data, price))
            best = ValueAt(request, price, piece->plan);
        if (answer) take(*(sample.answerValue = answer->ToDouble()));
        if (best) take(*(sample.bestValue = best->ToDouble()));
        // Compared as fractions, before rounding to double, so two different values that round
        // alike are not marked as the same.
        sample.same = answer && best && *answer == *best;
        model.samples.push_back(sample);
    }
    // The run's outcome does not vary along this curve, so an error makes a single gap over the
    // full range.
    if (!answered)
        model.gaps.push_back(
            {from.ToDouble(), to.ToDouble(), std::string(LegacyGapText(data.legacy))});
    model.view.left = from.ToDouble();
    // A range of one price is widened by a cent, since a view without width could not be scaled.
    model.view.right = to > from ? to.ToDouble() : from.ToDouble() + 0.01;
    FitValues(model, low, high, any);

    // The words, from the exact values: at prices in cents every value is
    // whole cents.
    const auto ends = [&](const exact::WholePlan& first, const exact::WholePlan& last) {
        const std::string a = MoneyOf(ValueAt(request, from, first), format);
        const std::string b = MoneyOf(ValueAt(request, to, last), format);
        return words::ValueRange(a, b);
    };
    std::optional<std::string> answerText;
    if (answered) answerText = ends(data.legacyPlan, data.legacyPlan);
    std::string bestText;
    std::vector<std::string> breaks;
    if (data.pieces.empty()) {
        bestText = NoBestPlanText(data.bestStatus);
    } else {
        // The first piece's plan is valued at the start and the last piece's at the end. These are
        // the values at the two ends of the range, not the smallest and largest along it.
        bestText = ends(data.pieces.front().plan, data.pieces.back().plan);
        // Each break names the plans on both sides of it, so n pieces give n - 1 sentences.
        for (std::size_t i = 1; i < data.pieces.size(); ++i)
            breaks.push_back(words::PriceBreak(format.Fraction(data.pieces[i].from),
                                               PlanText(data.pieces[i - 1].plan),
                                               PlanText(data.pieces[i].plan)));
    }
    std::vector<std::string> gapTexts;
    if (!answered) gapTexts.push_back(std::string(LegacyGapText(data.legacy)));
    model.description =
        words::PriceCurveDescription(model.title, answerText, bestText, breaks, gapTexts);
    return model;
}

}  // namespace

std::string PriceCurvePointText(const Curve& curve, double at, const Format& format) {
    const PriceCurveRequest& request = curve.priceRequest;
    const PriceCurveData& data = curve.price;
    const double cents = std::round(at * 100);
    // The double is bounded before the cast, because converting one outside the 64-bit range is
    // undefined; the outer clamp then brings it into the request's range. NaN and infinity cannot
    // be clamped usefully and fall back to the start of the range.
    const std::int64_t clamped =
        std::isfinite(cents) ? std::clamp(static_cast<std::int64_t>(std::clamp(cents, -1.0, 2e8)),
                                          request.fromCents, request.toCents)
                             : request.fromCents;
    const exact::Rational price = CentsToPrice(clamped);
    // When the run ended in an error, its text stands alone, with no plan to value.
    const std::string answer =
        data.legacy == SweepPoint::Legacy::kMessage
            ? words::CurvePlanValue(GroupedPlan(data.legacyText),
                                    MoneyOf(ValueAt(request, price, data.legacyPlan), format))
            : data.legacyText;
    const PricePiece* piece = PieceAt(data, price);
    const std::string best =
        piece ? words::CurvePlanValue(PlanText(piece->plan),
                                      MoneyOf(ValueAt(request, price, piece->plan), format))
              : std::string(NoBestPlanText(data.bestStatus));
    return words::PriceCurvePoint(request.product, format.Money(clamped), answer, best);
}

// Expects a swept curve: without points the samples and gaps stay empty and the axis falls back to
// FitValues' default.
CurveModel MakeCurveModel(const Curve& curve, const Format& format) {
    if (curve.over == CurveOver::kPrice) return MakePriceCurveModel(curve, format);
    const SweepRequest& request = curve.request;
    CurveModel model;
    const std::string prices = format.Prices(request.prices);
    const std::string legacyPrices = format.Prices(kProgramPrices);
    model.xTitle = words::EntryName(request.product, request.department);
    model.yTitle = words::CurveValueAxis(prices);
    model.title = words::CurveTitle(model.xTitle, Grouped(std::to_string(request.from)),
                                    Grouped(std::to_string(request.to)), prices);
    model.current = curve.current;
    model.currentAt = curve.current;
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
        sample.at = point.entry;
        // Both conditions are needed, as an answer may come without a value; that sample then has
        // no answer value but opens no gap either.
        if (point.legacy == SweepPoint::Legacy::kMessage && point.legacyValueCents)
            sample.answerValue = static_cast<double>(*point.legacyValueCents) / 100;
        if (point.bestStatus == exact::Status::kOptimal)
            sample.bestValue = static_cast<double>(point.bestValueCents) / 100;
        // Equality is tested in cents, not on the doubles. The checks before it also guard the
        // dereference, since answerValue is set only when the cents are there.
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
            // The last sample has no next entry, so its stretch is given a width of 1 to stay
            // visible.
            const double to = i + 1 < curve.points.size()
                                  ? static_cast<double>(curve.points[i + 1].entry)
                                  : static_cast<double>(point.entry) + 1;
            const std::string name(LegacyGapText(point.legacy));
            // Joins a stretch to the previous one when they touch and carry the same name. Points
            // at 10 and 20 with one error, then 30 without it, give 10 to 20, then 10 to 30. A
            // different error at 20 starts a new gap. The doubles hold whole 32-bit numbers
            // exactly, so == is reliable.
            if (!model.gaps.empty() && model.gaps.back().to == point.entry &&
                model.gaps.back().name == name)
                model.gaps.back().to = to;
            else
                model.gaps.push_back({static_cast<double>(point.entry), to, name});
        }
        model.samples.push_back(sample);
    }

    model.view.left = request.from;
    model.view.right = request.to > request.from ? request.to : request.from + 1.0;
    FitValues(model, low, high, any);

    const auto range = [&format](const std::optional<std::int64_t>& lo,
                                 const std::optional<std::int64_t>& hi) {
        // Testing the low end is enough, because widen sets both ends together.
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
