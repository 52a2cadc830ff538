// The curve over a price. The best plan's value is held against an
// enumeration of every whole plan on small grids (with bounds at random,
// bounds that leave a line or a point, and bounds nothing meets) at every
// price in cents of the range, so that a break point a cent off, a tie taken
// the wrong way or a bound dropped shows. The worked example's figures are
// worked out by hand: at 12,5 per kitchen B the plans 23  37 and 32  28 are
// worth the same when A sells for 12,5 (23p + 462,5 = 32p + 350).

#include "analysis/price_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/curve_model.h"
#include "analysis/numbers.h"
#include "exact/whatif.h"

namespace {

using analysis::PriceCurveRequest;
using exact::Rational;

const exact::Entries kWorkedExample{{{61, 85, 32, 0}, {60, 51, 0, 37}}};

Rational Cents(std::int64_t cents) {
    return Rational(exact::Integer(cents), exact::Integer(std::int64_t{100}));
}

PriceCurveRequest Request(const exact::Entries& entries, exact::Product product,
                          std::int64_t fromCents, std::int64_t toCents,
                          exact::Prices prices = {1500, 1250}, exact::Bounds bounds = {}) {
    PriceCurveRequest request;
    request.entries = entries;
    request.prices = prices;
    request.bounds = bounds;
    request.product = product;
    request.fromCents = fromCents;
    request.toCents = toCents;
    request.separator = ",";
    return request;
}

// Every whole plan up to `limit` units of each product that the
// departments allow and the bounds keep.
std::vector<exact::WholePlan> AllowedPlans(const PriceCurveRequest& request, std::int64_t limit) {
    exact::Problem problem;
    problem.entries = request.entries;
    std::vector<exact::WholePlan> plans;
    for (std::int64_t x = 0; x <= limit; ++x)
        for (std::int64_t y = 0; y <= limit; ++y)
            if (exact::Allows(problem, {x, y}) && exact::WithinBounds(request.bounds, {x, y}))
                plans.push_back({x, y});
    return plans;
}

// The best value in cents when the running price is `cents`; empty when no
// plan is allowed.
std::optional<std::int64_t> EnumeratedBest(const PriceCurveRequest& request,
                                           const std::vector<exact::WholePlan>& plans,
                                           std::int64_t cents) {
    exact::Prices prices = request.prices;
    (request.product == exact::Product::kA ? prices.centsA : prices.centsB) = cents;
    std::optional<std::int64_t> best;
    for (const exact::WholePlan& plan : plans)
        best = std::max(best.value_or(0), exact::ValueCents(prices, plan));
    return best;
}

// What every curve keeps to: its pieces run from the range's start to its
// end without a gap, neighbours differ in plan and are worth the same where
// one ends and the next begins, and the best value at each price in cents is
// the enumeration's.
void ExpectMatchesEnumeration(const PriceCurveRequest& request, std::int64_t limit) {
    const analysis::PriceCurveData data = analysis::SweepPrices(request);
    const std::vector<exact::WholePlan> plans = AllowedPlans(request, limit);
    if (plans.empty()) {
        EXPECT_EQ(data.bestStatus, exact::Status::kInfeasible);
        EXPECT_TRUE(data.pieces.empty());
        return;
    }
    ASSERT_EQ(data.bestStatus, exact::Status::kOptimal);
    ASSERT_FALSE(data.pieces.empty());
    EXPECT_EQ(data.pieces.front().from, Cents(request.fromCents));
    EXPECT_EQ(data.pieces.back().to, Cents(request.toCents));
    for (std::size_t i = 0; i < data.pieces.size(); ++i) {
        const analysis::PricePiece& piece = data.pieces[i];
        EXPECT_TRUE(exact::WithinBounds(request.bounds, piece.plan));
        if (i == 0) continue;
        const analysis::PricePiece& before = data.pieces[i - 1];
        EXPECT_LT(before.from, before.to);
        EXPECT_EQ(before.to, piece.from);
        EXPECT_NE(before.plan, piece.plan);
        EXPECT_EQ(analysis::ValueAt(request, piece.from, before.plan),
                  analysis::ValueAt(request, piece.from, piece.plan));
    }
    for (std::int64_t cents = request.fromCents; cents <= request.toCents; ++cents) {
        const Rational price = Cents(cents);
        const analysis::PricePiece* piece = analysis::PieceAt(data, price);
        ASSERT_NE(piece, nullptr);
        const std::optional<std::int64_t> expected = EnumeratedBest(request, plans, cents);
        ASSERT_TRUE(expected);
        ASSERT_EQ(analysis::ValueAt(request, price, piece->plan), Cents(*expected))
            << "at " << cents << " cents";
    }
}

std::int32_t SmallEntry(std::mt19937& rng) {
    return rng() % 4 == 0 ? 0 : static_cast<std::int32_t>(rng() % 12 + 1);
}

std::optional<std::int32_t> MaybeBound(std::mt19937& rng) {
    return rng() % 3 == 0 ? std::optional<std::int32_t>(static_cast<std::int32_t>(rng() % 14))
                          : std::nullopt;
}

TEST(PriceCurve, BestValueIsTheEnumerationsAtEveryCentOfRandomGrids) {
    std::mt19937 rng(28);
    int checked = 0;
    int rationalBreaks = 0;
    while (checked < 150) {
        exact::Entries entries{};
        for (auto& product : entries)
            for (std::int32_t& entry : product) entry = SmallEntry(rng);
        exact::Bounds bounds;
        if (rng() % 2 == 0) {
            bounds = {MaybeBound(rng), MaybeBound(rng), MaybeBound(rng), MaybeBound(rng)};
            if (exact::CheckBounds(bounds) != exact::BoundsError::kNone) continue;
        }
        const exact::Product product = rng() % 2 == 0 ? exact::Product::kA : exact::Product::kB;
        const exact::Prices prices{static_cast<std::int64_t>(rng() % 3000 + 1),
                                   static_cast<std::int64_t>(rng() % 3000 + 1)};
        const std::int64_t from = rng() % 2500 + 1;
        const PriceCurveRequest request = Request(
            entries, product, from, from + static_cast<std::int64_t>(rng() % 600), prices, bounds);
        const analysis::PriceCurveData data = analysis::SweepPrices(request);
        // A product nothing limits has no best plan at any price.
        if (data.bestStatus == exact::Status::kUnbounded) continue;
        SCOPED_TRACE(testing::Message() << "case " << checked);
        ExpectMatchesEnumeration(request, 13);
        for (std::size_t i = 1; i < data.pieces.size(); ++i)
            rationalBreaks += data.pieces[i].from.IsDecimal(2) ? 0 : 1;
        ++checked;
    }
    // The break points the grids gave were not all whole cents.
    EXPECT_GT(rationalBreaks, 0);
}

TEST(PriceCurve, BoundsThatLeaveALineAPointOrNothing) {
    struct Case {
        const char* name;
        exact::Bounds bounds;
    };
    const Case cases[] = {
        {"a_fixed_to_a_line", {20, 20, std::nullopt, std::nullopt}},
        {"b_fixed_to_a_line", {std::nullopt, std::nullopt, 30, 30}},
        {"one_point", {25, 25, 30, 30}},
        {"greatest_a_cuts_the_best", {std::nullopt, 30, std::nullopt, std::nullopt}},
        {"least_b_nothing_meets", {std::nullopt, std::nullopt, 38, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const exact::Product product : exact::kAllProducts)
            ExpectMatchesEnumeration(
                Request(kWorkedExample, product, 500, 3000, {1500, 1250}, c.bounds), 61);
    }
}

TEST(PriceCurve, WorkedExampleBreaksWhereTheHandWorkedPricesSay) {
    using analysis::PricePiece;
    // A's price from 5 to 30, B at 12,5: 23  37 until 12,5, then 32  28.
    const analysis::PriceCurveData a =
        analysis::SweepPrices(Request(kWorkedExample, exact::Product::kA, 500, 3000));
    ASSERT_EQ(a.pieces.size(), 2u);
    EXPECT_EQ(a.pieces[0].plan, (exact::WholePlan{23, 37}));
    EXPECT_EQ(a.pieces[0].to, Rational(25, 2));
    EXPECT_EQ(a.pieces[1].plan, (exact::WholePlan{32, 28}));
    // B's price from 6,25 to 25, A at 15: 32  28 until 15, then 23  37.
    const analysis::PriceCurveData b =
        analysis::SweepPrices(Request(kWorkedExample, exact::Product::kB, 625, 2500));
    ASSERT_EQ(b.pieces.size(), 2u);
    EXPECT_EQ(b.pieces[0].plan, (exact::WholePlan{32, 28}));
    EXPECT_EQ(b.pieces[0].to, Rational(15));
    EXPECT_EQ(b.pieces[1].plan, (exact::WholePlan{23, 37}));
    // The program's answer is its own whatever the prices.
    EXPECT_EQ(a.legacyText, "32  28");
    EXPECT_EQ(a.legacyPlan, (exact::WholePlan{32, 28}));
    // A range that starts on the break: the plan that is best after it.
    const analysis::PriceCurveData onBreak =
        analysis::SweepPrices(Request(kWorkedExample, exact::Product::kA, 1250, 1250));
    ASSERT_EQ(onBreak.pieces.size(), 1u);
    EXPECT_EQ(onBreak.pieces[0].plan, (exact::WholePlan{32, 28}));
    // The same for B, whose plan after the break (23  37) comes later in
    // the hull's order than the one before.
    for (const std::int64_t to : {1500, 2500}) {
        const analysis::PriceCurveData onBreakB =
            analysis::SweepPrices(Request(kWorkedExample, exact::Product::kB, 1500, to));
        ASSERT_EQ(onBreakB.pieces.size(), 1u) << to;
        EXPECT_EQ(onBreakB.pieces[0].plan, (exact::WholePlan{23, 37})) << to;
    }
}

TEST(PriceCurve, RefusesWhatIsNoRangeOfPrices) {
    for (const auto& [from, to] : {std::pair<std::int64_t, std::int64_t>{0, 100},
                                   {200, 100},
                                   {100, exact::kMaxPriceCents + 1}})
        EXPECT_THROW(analysis::SweepPrices(Request(kWorkedExample, exact::Product::kA, from, to)),
                     std::invalid_argument)
            << from << ".." << to;
    EXPECT_EQ(analysis::DefaultPriceRange(1500),
              (std::pair<std::int64_t, std::int64_t>{750, 3000}));
    EXPECT_EQ(analysis::DefaultPriceRange(1), (std::pair<std::int64_t, std::int64_t>{1, 2}));
    EXPECT_EQ(
        analysis::DefaultPriceRange(exact::kMaxPriceCents),
        (std::pair<std::int64_t, std::int64_t>{exact::kMaxPriceCents / 2, exact::kMaxPriceCents}));
}

analysis::Curve PriceCurveOf(const exact::Entries& entries, exact::Prices prices,
                             exact::Product product, exact::Bounds bounds = {}) {
    exact::Problem problem;
    problem.entries = entries;
    problem.prices = prices;
    problem.bounds = bounds;
    analysis::CurveChoice choice;
    choice.over = analysis::CurveOver::kPrice;
    choice.priceProduct = product;
    return analysis::MakeCurve(problem, choice, analysis::Format{","});
}

// The model the front ends draw: straight lines through the range's ends and
// the break point, with the words a screen reader hears and pointing tells.
TEST(PriceCurveModel, WorkedExampleInWords) {
    const analysis::Format comma{","};
    const analysis::Curve curve = PriceCurveOf(kWorkedExample, {1500, 1250}, exact::Product::kA);
    const analysis::CurveModel model = analysis::MakeCurveModel(curve, comma);
    EXPECT_TRUE(model.joined);
    ASSERT_EQ(model.samples.size(), 3u);  // 7,5, the break at 12,5, and 30
    EXPECT_EQ(model.samples[0].at, 7.5);
    EXPECT_EQ(model.samples[1].at, 12.5);
    EXPECT_EQ(model.samples[2].at, 30);
    // 23  37 at 7,5: 172,5 + 462,5; the answer 32  28: 240 + 350.
    EXPECT_EQ(model.samples[0].bestValue, 635);
    EXPECT_EQ(model.samples[0].answerValue, 590);
    EXPECT_FALSE(model.samples[0].same);
    EXPECT_EQ(model.samples[1].bestValue, 750);
    EXPECT_TRUE(model.samples[1].same);
    EXPECT_TRUE(model.samples[2].same);
    EXPECT_EQ(model.currentAt, 15);
    EXPECT_EQ(model.currentLabel, "сейчас 15");
    EXPECT_EQ(model.xTitle, "Цена Кухни А");
    EXPECT_EQ(model.yTitle, "Стоимость, Кухни В по 12,5");
    EXPECT_EQ(model.legend.at(0).text, "ответ программы (выбран при ценах 15 и 12,5)");
    EXPECT_EQ(model.description,
              "Кривая по цене Кухни А от 7,5 до 30, Кухни В по 12,5. Ответ программы стоит от "
              "590 до 1310, лучший целый план — от 635 до 1310. Лучший план меняется при 12,5: "
              "23  37 → 32  28.");
    EXPECT_TRUE(model.gaps.empty());
    // Pointing tells the price to the cent, both plans and their values.
    EXPECT_EQ(analysis::PriceCurvePointText(curve, 10.004, comma),
              "Цена Кухни А = 10\nОтвет программы: 32  28, стоимость 670\n"
              "Лучший целый план: 23  37, стоимость 692,5");
    EXPECT_EQ(analysis::PriceCurvePointText(curve, 99, comma),
              "Цена Кухни А = 30\nОтвет программы: 32  28, стоимость 1310\n"
              "Лучший целый план: 32  28, стоимость 1310");
}

TEST(PriceCurveModel, AnErrorRunAndNoBestPlanAreSaid) {
    const analysis::Format comma{","};
    // Everything 0: the run divides by zero and nothing limits either product.
    const analysis::Curve idle = PriceCurveOf({}, {1500, 1250}, exact::Product::kB);
    const analysis::CurveModel model = analysis::MakeCurveModel(idle, comma);
    ASSERT_EQ(model.gaps.size(), 1u);
    EXPECT_EQ(model.gaps[0].from, 6.25);
    EXPECT_EQ(model.gaps[0].to, 25);
    for (const analysis::CurveSample& s : model.samples) {
        EXPECT_FALSE(s.answerValue);
        EXPECT_FALSE(s.bestValue);
    }
    EXPECT_NE(model.description.find("нет: выпуск ничем не ограничен"), std::string::npos);
    EXPECT_NE(model.description.find("Расчёт прерывается: деление на ноль"), std::string::npos);
    // Orders nothing meets: no best line, the answer's still drawn.
    const analysis::CurveModel orders =
        analysis::MakeCurveModel(PriceCurveOf(kWorkedExample, {1500, 1250}, exact::Product::kA,
                                              {40, std::nullopt, std::nullopt, std::nullopt}),
                                 comma);
    ASSERT_FALSE(orders.samples.empty());
    EXPECT_FALSE(orders.samples[0].bestValue);
    EXPECT_TRUE(orders.samples[0].answerValue);
    EXPECT_NE(orders.description.find("нет: заказы не выполнить"), std::string::npos);
}

}  // namespace
