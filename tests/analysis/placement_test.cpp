// Where the charts' labels go, for the window and the page alike: the rules
// on small fixtures of marks and labels in pixels, then on real charts and
// curves.

#include "analysis/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "analysis/view.h"
#include "plan/run.h"

namespace {

// Set by copy: g++ 12's release build warns of a false overlap when a
// literal is assigned to the settings' separator in place.
const analysis::Format& Comma() {
    static const analysis::Format comma{","};
    return comma;
}

using analysis::LabelKind;
using analysis::LabelPlacer;
using analysis::PixelPoint;
using analysis::PixelRect;
using analysis::PlacedLabel;
namespace palette = analysis::palette;

using Cells = std::array<std::string, 8>;
const Cells kWorkedExample{"61", "85", "32", "0", "60", "51", "0", "37"};

const PixelRect kPlot{0, 0, 400, 300};
constexpr double kSize = 12;

double Distance(const PixelRect& rect, PixelPoint p) {
    const double x = std::clamp(p.x, rect.left, rect.Right());
    const double y = std::clamp(p.y, rect.top, rect.Bottom());
    return std::hypot(x - p.x, y - p.y);
}

const PlacedLabel* Find(const std::vector<PlacedLabel>& labels, const std::string& text) {
    for (const PlacedLabel& label : labels)
        if (label.text == text) return &label;
    return nullptr;
}

// What holds of every placement: on the plot, no two labels within a pixel
// of each other, none over a box no label may cover; a label beside its
// point nearer to it than to any other labelled point, or led to it by a
// line that ends at its mark's edge.
void ExpectSound(const std::vector<PlacedLabel>& labels, const PixelRect& plot,
                 const std::vector<PixelRect>& forGood, const std::vector<PixelPoint>& points,
                 const std::vector<double>& radii) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i].text);
        EXPECT_TRUE(plot.Contains(labels[i].box));
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].box.Adjusted(-1, -1, 1, 1).Intersects(labels[j].box))
                << "covers " << labels[j].text;
        for (const PixelRect& mark : forGood) EXPECT_FALSE(labels[i].box.Intersects(mark));
        if (labels[i].kind != LabelKind::kPoint && labels[i].kind != LabelKind::kMarkName) continue;
        const auto own = std::find(points.begin(), points.end(), labels[i].point);
        ASSERT_NE(own, points.end());
        if (labels[i].leaderTo) {
            const PixelPoint end = *labels[i].leaderTo;
            const double radius = radii[static_cast<std::size_t>(own - points.begin())];
            EXPECT_NEAR(std::hypot(end.x - own->x, end.y - own->y), radius, 1e-9);
            ASSERT_TRUE(labels[i].leaderFrom);
            EXPECT_NEAR(Distance(labels[i].box, *labels[i].leaderFrom), 0, 1e-9);
        } else {
            for (const PixelPoint& other : points)
                EXPECT_LE(Distance(labels[i].box, *own), Distance(labels[i].box, other));
        }
    }
}

TEST(LabelPlacement, LineFractionsAreExactTwentieths) {
    std::set<double> seen;
    for (const double t : analysis::kLineFractions) {
        // Every place is a whole number of twentieths, the ends left out.
        EXPECT_EQ(t * 20, std::round(t * 20));
        EXPECT_GT(t, 0);
        EXPECT_LT(t, 1);
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 19u);
    EXPECT_EQ(analysis::kLineFractions[0], 0.5);
    EXPECT_EQ(analysis::kLineFractions[1], 0.45);
    EXPECT_EQ(analysis::kLineFractions[2], 0.55);
}

TEST(LabelPlacement, TextIsMeasuredInLiberationSans) {
    // Advances in font units of 2048 to the em: "0" 1139, "А" 1366, the
    // thin space 410, the no-break space 569.
    EXPECT_DOUBLE_EQ(analysis::TextWidth("0", 2048), 1139);
    EXPECT_DOUBLE_EQ(analysis::TextWidth("А", 2048), 1366);
    EXPECT_DOUBLE_EQ(analysis::TextWidth("\u2009\u00a0", 2048), 410 + 569);
    EXPECT_DOUBLE_EQ(analysis::TextWidth("00", 12), 2 * 1139 * 12.0 / 2048);
    // A character the font lacks counts as an average one, not as nothing.
    EXPECT_GT(analysis::TextWidth("\u2070", 12), 4);
    EXPECT_GT(analysis::TextWidth("\xff", 12), 4);
    EXPECT_DOUBLE_EQ(analysis::LineHeight(2048), 1854 + 434);
}

// Labels crowd: five points a few pixels apart, each with its label, the
// answer's ring on one and its name.
TEST(LabelPlacement, CrowdedPointsKeepTheirOwnLabels) {
    LabelPlacer placer(kPlot, kSize);
    std::vector<PixelPoint> points;
    std::vector<double> radii;
    const PixelPoint ring{200, 150};
    placer.TakeForGood({ring.x - analysis::kAnswerBlocked, ring.y - analysis::kAnswerBlocked,
                        2 * analysis::kAnswerBlocked, 2 * analysis::kAnswerBlocked});
    for (int i = 0; i < 5; ++i) {
        const PixelPoint at{190.0 + 9 * i, 150.0 + (i % 2) * 8};
        placer.Take({at.x - 5, at.y - 5, 10, 10});
        placer.ForPoint(std::to_string(i) + ", " + std::to_string(i + 1), palette::kMuted, at,
                        analysis::kMarkRadius);
        points.push_back(at);
        radii.push_back(analysis::kMarkRadius);
    }
    placer.ForMark("ответ программы", palette::kAnswer, ring, analysis::kAnswerRadius);
    points.push_back(ring);
    radii.push_back(analysis::kAnswerRadius);
    const std::vector<PlacedLabel> labels = placer.Place();
    ASSERT_EQ(labels.size(), 6u);
    // Names first.
    EXPECT_EQ(labels.front().kind, LabelKind::kMarkName);
    const PixelRect ringBox{ring.x - analysis::kAnswerBlocked, ring.y - analysis::kAnswerBlocked,
                            2 * analysis::kAnswerBlocked, 2 * analysis::kAnswerBlocked};
    ExpectSound(labels, analysis::PixelRect{2, 2, 396, 296}, {ringBox}, points, radii);
    // So crowded that some stand away, on a leader line.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](const PlacedLabel& l) { return l.leaderTo.has_value(); }));
}

TEST(LabelPlacement, PointAtTheEdgeIsLabelledInsideThePlot) {
    LabelPlacer placer(kPlot, kSize);
    placer.ForPoint("12, 0", palette::kMuted, {400, 300}, analysis::kMarkRadius);
    const std::vector<PlacedLabel> labels = placer.Place();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(kPlot.Adjusted(2, 2, -2, -2).Contains(labels[0].box));
}

// A line's label: the value line's equation is left out where every place
// touches a mark; a department's name rather over the fewest marks.
TEST(LabelPlacement, ValueLineEquationOnlyWhereItTouchesNothing) {
    struct Case {
        const char* name;
        bool marksAlongTheLine;
        bool equationPlaced;
    };
    for (const Case c : {Case{"clear_line", false, true}, Case{"marks_all_along", true, false}}) {
        SCOPED_TRACE(c.name);
        LabelPlacer placer(kPlot, kSize);
        const PixelPoint from{20, 150};
        const PixelPoint to{380, 150};
        if (c.marksAlongTheLine)
            for (double x = 0; x <= 400; x += 8) placer.Take({x, 120, 8, 60});
        placer.ForValueLine("15x + 12,5y = 830", palette::kValueLine, from, to);
        placer.AlongLine("Сборка А", palette::kMuted, {20, 160}, {380, 160});
        const std::vector<PlacedLabel> labels = placer.Place();
        EXPECT_EQ(Find(labels, "15x + 12,5y = 830") != nullptr, c.equationPlaced);
        const PlacedLabel* department = Find(labels, "Сборка А");
        ASSERT_NE(department, nullptr);
        // The department's name comes before the equation, centred on its
        // line.
        EXPECT_EQ(labels.front().text, "Сборка А");
        EXPECT_NEAR(department->box.Centre().y, 160, 1e-9);
        if (const PlacedLabel* equation = Find(labels, "15x + 12,5y = 830")) {
            EXPECT_FALSE(equation->box.Adjusted(-1, -1, 1, 1).Intersects(department->box));
        }
    }
}

TEST(LabelPlacement, DepartmentNameKeepsOffOtherLines) {
    // Two lines crossing in the middle: each name away from the crossing.
    LabelPlacer placer(kPlot, kSize);
    placer.AlongLine("Штамповка", palette::kMuted, {20, 20}, {380, 280});
    placer.AlongLine("Отделка", palette::kMuted, {20, 280}, {380, 20});
    const std::vector<PlacedLabel> labels = placer.Place();
    ASSERT_EQ(labels.size(), 2u);
    const auto crossesOther = [](const PixelRect& box, PixelPoint a, PixelPoint b) {
        for (double t = 0; t <= 1; t += 1.0 / 512) {
            const PixelPoint p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            if (p.x > box.left && p.x < box.Right() && p.y > box.top && p.y < box.Bottom())
                return true;
        }
        return false;
    };
    EXPECT_FALSE(crossesOther(labels[0].box, {20, 280}, {380, 20}));
    EXPECT_FALSE(crossesOther(labels[1].box, {20, 20}, {380, 280}));
}

// The real chart of the worked example at several prices and sizes (the
// window's and the page's), marks as the front ends draw them.
TEST(ChartLabels, WorkedExampleAtItsPrices) {
    for (const std::int64_t centsA : {1500, 1000, 500}) {
        const analysis::Analysis analysis =
            analysis::Analyze(plan::ReaderOf(kWorkedExample), {centsA, 1250});
        const analysis::ChartModel chart =
            analysis::MakeChartModel(analysis, analysis::Format{","});
        for (const auto& [width, height] :
             {std::pair{760.0, 460.0}, std::pair{500.0, 320.0}, std::pair{1100.0, 520.0}}) {
            SCOPED_TRACE(std::to_string(centsA) + " at " + std::to_string(width));
            const analysis::ChartPicture picture =
                analysis::LayOutChart(chart, width, height, kSize, analysis::Format{","});
            const analysis::PixelTransform t(picture.plot, chart.view);
            std::vector<PixelPoint> points;
            std::vector<double> radii;
            for (const analysis::PlanPoint& plan : chart.plans) {
                points.push_back(t.ToPixel(plan.at.at));
                double radius = analysis::kMarkRadius;
                if (chart.answer && chart.answer->at == plan.at.at)
                    radius = analysis::kAnswerRadius + 1;
                if (chart.best && chart.best->at == plan.at.at)
                    radius = std::max(radius, analysis::kBestRadius + 1);
                radii.push_back(radius);
            }
            std::vector<PixelRect> forGood;
            if (chart.answer) {
                points.push_back(t.ToPixel(chart.answer->at));
                radii.push_back(analysis::kAnswerRadius);
                const PixelPoint at = points.back();
                forGood.push_back({at.x - analysis::kAnswerRadius, at.y - analysis::kAnswerRadius,
                                   2 * analysis::kAnswerRadius, 2 * analysis::kAnswerRadius});
            }
            if (chart.best) {
                points.push_back(t.ToPixel(chart.best->at));
                radii.push_back(analysis::kBestRadius);
                const PixelPoint at = points.back();
                forGood.push_back({at.x - analysis::kBestRadius, at.y - analysis::kBestRadius,
                                   2 * analysis::kBestRadius, 2 * analysis::kBestRadius});
            }
            ExpectSound(picture.labels, picture.plot, forGood, points, radii);
            // Every plan labelled once; the equation drawn where the
            // window's and the page's charts are (a smaller plot may have
            // no clear place for it), clear of every mark.
            for (const analysis::PlanPoint& plan : chart.plans)
                EXPECT_EQ(std::count_if(picture.labels.begin(), picture.labels.end(),
                                        [&](const PlacedLabel& l) { return l.text == plan.label; }),
                          1);
            const PlacedLabel* equation = Find(picture.labels, chart.valueLineLabel);
            if (width < 700 && equation == nullptr) continue;
            ASSERT_NE(equation, nullptr) << chart.valueLineLabel;
            for (const analysis::CandidateMarks& marks : chart.candidates)
                for (const auto* mark : {&marks.corner, &marks.whole}) {
                    if (!*mark) continue;
                    const PixelPoint at = t.ToPixel((**mark).at);
                    EXPECT_FALSE(equation->box.Intersects(
                        {at.x - analysis::kMarkRoom, at.y - analysis::kMarkRoom,
                         2 * analysis::kMarkRoom, 2 * analysis::kMarkRoom}));
                }
        }
    }
}

TEST(ChartLabels, AnswerThatIsTheBestPlanHasOneName) {
    // At the program's prices the worked example's answer 32  28 is the
    // best plan.
    const analysis::ChartModel best = analysis::MakeChartModel(
        analysis::Analyze(plan::ReaderOf(kWorkedExample)), analysis::Format{","});
    EXPECT_TRUE(best.answerIsBest);
    const analysis::ChartModel other = analysis::MakeChartModel(
        analysis::Analyze(plan::ReaderOf(kWorkedExample), {500, 1250}), analysis::Format{","});
    EXPECT_FALSE(other.answerIsBest);
    const auto names = [](const analysis::ChartModel& chart) {
        const std::vector<PlacedLabel> labels = analysis::ChartLabels(chart, {0, 0, 600, 400}, 12);
        return std::count_if(labels.begin(), labels.end(),
                             [](const PlacedLabel& l) { return l.kind == LabelKind::kMarkName; });
    };
    EXPECT_EQ(names(best), 1);
    EXPECT_EQ(names(other), 2);
}

TEST(AxisTicks, NeverASingleLabel) {
    struct Case {
        const char* name;
        double low;
        double high;
        int count;
    };
    for (const Case c :
         {Case{"one_tick_asked", 0, 100, 1}, Case{"short_plot", 0, 7, 1},
          Case{"span_between_round_numbers", 101, 180, 1}, Case{"billions", 2.1e9, 2.2e9, 1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_GE(analysis::AxisTicks(c.low, c.high, c.count, analysis::Format{","}).size(), 2u);
    }
    EXPECT_EQ(analysis::TickCount(100, 33), 3);
    EXPECT_EQ(analysis::TickCount(10, 33), 1);
}

// The curve's current value: its label hides neither line.
analysis::View CurveView(const Cells& cells, std::int64_t centsA, std::int64_t centsB) {
    analysis::Settings settings;
    settings.prices = {centsA, centsB};
    settings.format = Comma();
    settings.withCurve = true;
    return analysis::MakeView(plan::ReaderOf(cells), settings);
}

void ExpectCurrentLabelOffTheLines(const analysis::CurveModel& curve, double width, double height) {
    const analysis::CurvePicture picture =
        analysis::LayOutCurve(curve, width, height, 12, analysis::Format{","});
    const analysis::CurveLabels& labels = picture.labels;
    ASSERT_TRUE(labels.currentX);
    ASSERT_TRUE(labels.clear);
    const PixelRect& box = labels.current;
    EXPECT_TRUE(picture.plot.Contains(box));
    const analysis::PixelTransform t(picture.plot, curve.view);
    // Each step line as its segments, 3 pixels thick at most.
    const std::vector<analysis::CurveSample>& s = curve.samples;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double x0 = t.ToPixel({static_cast<double>(s[i].entry), 0}).x;
        const double x1 = i + 1 < s.size() ? t.ToPixel({static_cast<double>(s[i + 1].entry), 0}).x
                                           : picture.plot.Right();
        for (const auto& v : {s[i].answerValue, s[i].bestValue}) {
            if (!v) continue;
            const double y = t.ToPixel({0, *v}).y;
            const PixelRect stroke{x0 - 1.5, y - 1.5, x1 - x0 + 3, 3};
            EXPECT_FALSE(box.Intersects(stroke)) << "entry " << s[i].entry;
        }
    }
    for (const analysis::GapLabel& gap : labels.gaps) EXPECT_FALSE(box.Intersects(gap.box));
}

TEST(CurveLabels, CurrentValueLabelHidesNeitherLine) {
    struct Case {
        const char* name;
        Cells cells;
        std::int64_t centsA;
        std::int64_t centsB;
        double width;
        double height;
    };
    const Case cases[] = {
        {"worked_example", kWorkedExample, 1500, 1250, 760, 300},
        {"worked_example_narrow", kWorkedExample, 1500, 1250, 360, 200},
        // Values near the bottom of the plot where the label stood.
        {"cheap_answer", kWorkedExample, 1, 100000, 600, 260},
        {"thirty_two_bits",
         {"2147483647", "1", "1", "1", "2147483647", "1", "1", "1"},
         1500,
         1250,
         640,
         240},
        // The printed page's curve (880 by 148) of 32-bit grids, where
        // "сейчас 2 147 483 647" was overprinted by the curve.
        {"printed_largest_entries",
         {"2147483647", "2147483647", "2147483647", "2147483647", "2147483647", "2147483647",
          "2147483647", "2147483647"},
         1500,
         1250,
         880,
         148},
        {"printed_32_bit_grid",
         {"1873450929", "2045813311", "1500000000", "0", "1965532213", "1712346578", "0",
          "1999999999"},
         1500,
         1250,
         880,
         148},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const analysis::View view = CurveView(c.cells, c.centsA, c.centsB);
        ASSERT_FALSE(view.curveModel.samples.empty());
        ExpectCurrentLabelOffTheLines(view.curveModel, c.width, c.height);
    }
}

TEST(CurveLabels, NarrowErrorStretchIsNamedBesideItsEdge) {
    analysis::CurveModel curve;
    curve.view = {0, 100, 0, 10};
    for (int e = 0; e < 100; e += 10)
        curve.samples.push_back({e, static_cast<double>(e), 5.0, 6.0, false});
    curve.gaps = {{10, 11, "деление на ноль"}, {40, 90, "переполнение"}};
    curve.current = 95;
    curve.currentAt = 95;
    curve.currentLabel = "сейчас 95";
    const analysis::PixelRect plot{40, 20, 500, 200};
    const analysis::CurveLabels labels = analysis::PlaceCurveLabels(curve, plot, 12);
    ASSERT_EQ(labels.gaps.size(), 2u);
    // The narrow one: named beside its band, on the plot, off the band.
    EXPECT_FALSE(labels.gaps[0].named);
    EXPECT_GE(labels.gaps[0].box.left, labels.gaps[0].band.Right());
    EXPECT_TRUE(plot.Contains(labels.gaps[0].box));
    // The wide one inside its band.
    EXPECT_TRUE(labels.gaps[1].named);
    EXPECT_TRUE(labels.gaps[1].band.Contains(labels.gaps[1].box));
}

}  // namespace
