// A view made without its curve says everything else as one made with it,
// and the curve swept later, or kept from the last key, is the one a view
// made with it sweeps at once.

#include "analysis/view.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "plan/run.h"
#include "random_grids.h"

namespace {

using Cells = random_grids::Cells;

// Set by copy: g++ 12's release build warns of a false overlap when a
// literal is assigned to the settings' separator in place.
const analysis::Format& Comma() {
    // Built once on first use and then shared. Its comma has to differ from a default Format,
    // because the last check in KeptCurveFollowsItsInputs relies on the two being different.
    static const analysis::Format comma{","};
    return comma;
}

// Every entry here is a valid whole number, so the curve is defined; other cases are made by
// changing this one.
const Cells kWorkedExample{"61", "85", "32", "0", "60", "51", "0", "37"};

// Compares two sweeps point by point, including the answers' texts, so a different separator
// counts as a difference too.
void ExpectSamePoints(const std::vector<analysis::SweepPoint>& a,
                      const std::vector<analysis::SweepPoint>& b) {
    // The sizes must agree before the loop indexes both vectors. In a helper, ASSERT leaves only
    // the helper, and the calling test carries on with its next check.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].entry, b[i].entry);
        EXPECT_EQ(a[i].legacy, b[i].legacy);
        EXPECT_EQ(a[i].legacyText, b[i].legacyText);
        EXPECT_EQ(a[i].legacyPlan, b[i].legacyPlan);
        EXPECT_EQ(a[i].legacyValueCents, b[i].legacyValueCents);
        EXPECT_EQ(a[i].bestStatus, b[i].bestStatus);
        EXPECT_EQ(a[i].bestPlan, b[i].bestPlan);
        EXPECT_EQ(a[i].bestValueCents, b[i].bestValueCents);
    }
}

// Checks what the drawn curve is made from: titles, bounds, samples, gaps, the current mark, the
// legend and the description. Each list's length is asserted before its elements are compared.
void ExpectSameModel(const analysis::CurveModel& a, const analysis::CurveModel& b) {
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.xTitle, b.xTitle);
    EXPECT_EQ(a.yTitle, b.yTitle);
    // The bounds are compared exactly, with no tolerance: both ways of making the curve are
    // expected to reach the same numbers.
    EXPECT_EQ(a.view.left, b.view.left);
    EXPECT_EQ(a.view.right, b.view.right);
    EXPECT_EQ(a.view.bottom, b.view.bottom);
    EXPECT_EQ(a.view.top, b.view.top);
    ASSERT_EQ(a.samples.size(), b.samples.size());
    for (std::size_t i = 0; i < a.samples.size(); ++i) {
        EXPECT_EQ(a.samples[i].entry, b.samples[i].entry) << i;
        EXPECT_EQ(a.samples[i].answerValue, b.samples[i].answerValue) << i;
        EXPECT_EQ(a.samples[i].bestValue, b.samples[i].bestValue) << i;
        EXPECT_EQ(a.samples[i].same, b.samples[i].same) << i;
    }
    ASSERT_EQ(a.gaps.size(), b.gaps.size());
    for (std::size_t i = 0; i < a.gaps.size(); ++i) {
        EXPECT_EQ(a.gaps[i].from, b.gaps[i].from) << i;
        EXPECT_EQ(a.gaps[i].to, b.gaps[i].to) << i;
        EXPECT_EQ(a.gaps[i].name, b.gaps[i].name) << i;
    }
    EXPECT_EQ(a.current, b.current);
    EXPECT_EQ(a.currentLabel, b.currentLabel);
    ASSERT_EQ(a.legend.size(), b.legend.size());
    // Only the legend's texts are compared; a difference in an entry's other members would pass
    // unnoticed.
    for (std::size_t i = 0; i < a.legend.size(); ++i) EXPECT_EQ(a.legend[i].text, b.legend[i].text);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.unavailable, b.unavailable);
}

// Everything but the curve, as a front end shows it in words.
void ExpectSameApartFromCurve(const analysis::View& a, const analysis::View& b) {
    // The view's text covers most of the comparison in one go; the checks that follow name further
    // members one by one.
    EXPECT_EQ(analysis::ViewAsText(a), analysis::ViewAsText(b));
    EXPECT_EQ(a.refusedNote, b.refusedNote);
    EXPECT_EQ(a.chartDescription, b.chartDescription);
    EXPECT_EQ(a.stability.exact, b.stability.exact);
    // Only the presence of a chart is compared here; its wording is covered by chartDescription.
    EXPECT_EQ(a.chart.has_value(), b.chart.has_value());
    ASSERT_EQ(a.departments.rows.size(), b.departments.rows.size());
    for (std::size_t i = 0; i < a.departments.rows.size(); ++i)
        EXPECT_EQ(a.departments.rows[i].exact, b.departments.rows[i].exact) << i;
    // What is asked of the curve is known without sweeping it, so these members must agree even
    // when one view has no points yet. `swept`, the points and the samples are left out because
    // they may differ.
    EXPECT_EQ(a.curve.defined, b.curve.defined);
    EXPECT_EQ(a.curve.request, b.curve.request);
    EXPECT_EQ(a.curve.current, b.curve.current);
    EXPECT_EQ(a.curveModel.unavailable, b.curveModel.unavailable);
}

// One input for MakeView; `name` appears in the trace of a failure.
struct Case {
    const char* name;
    Cells cells;
    exact::Prices prices;
    analysis::CurveChoice choice;
};

// The order matters: KeptCurveFollowsItsInputs takes the second case by index, so new cases belong
// after it.
std::vector<Case> Cases() {
    // "bad entry" has the letter O in "6O", which leaves the curve undefined. The range -2 to 3 in
    // "error stretch" takes in zero and both signs. "extreme entries" pairs the 32-bit limits with
    // a very high and a very low price.
    std::vector<Case> cases = {
        {"worked example", kWorkedExample, analysis::kProgramPrices, {}},
        {"range chosen",
         kWorkedExample,
         {500, 1250},
         {exact::Product::kB, exact::Department::kAssemblyB, 30, 122}},
        // The run divides by zero over part of the range.
        {"error stretch",
         {"10", "85", "32", "0", "20", "51", "0", "37"},
         analysis::kProgramPrices,
         {exact::Product::kB, exact::Department::kStamping, -2, 3}},
        {"bad entry", {"61", "85", "32", "0", "6O", "51", "0", "37"}, analysis::kProgramPrices, {}},
        {"all zero", Cells{"0", "0", "0", "0", "0", "0", "0", "0"}, analysis::kProgramPrices, {}},
        {"extreme entries",
         {"-2147483648", "2147483647", "1", "0", "2147483647", "-1", "0", "37"},
         {100'000'000, 1},
         {exact::Product::kA, exact::Department::kFinishing, std::nullopt, std::nullopt}},
    };
    // The fixed seed makes a failing random case repeatable. Adding or removing a draw changes the
    // cases that follow it.
    std::mt19937 rng(26);
    for (int n = 0; n < 12; ++n) {
        analysis::CurveChoice choice;
        choice.product = rng() % 2 ? exact::Product::kA : exact::Product::kB;
        choice.department = exact::kAllDepartments[rng() % 4];
        // Braced initialisers are evaluated left to right, so the cells are drawn before the two
        // prices. Adding 1 keeps each price between 1 and 100,000,000, never 0.
        cases.push_back({"random",
                         random_grids::RandomCells(rng, random_grids::EntryMix::kWithLargePositive),
                         {1 + static_cast<std::int64_t>(rng() % 100'000'000),
                          1 + static_cast<std::int64_t>(rng() % 100'000'000)},
                         choice});
    }
    return cases;
}

// Views made from the same case differ only in `withCurve`, so any other difference between them
// comes from MakeView.
analysis::Settings SettingsOf(const Case& c, bool withCurve) {
    analysis::Settings settings;
    settings.prices = c.prices;
    settings.curve = c.choice;
    settings.format = Comma();
    settings.withCurve = withCurve;
    return settings;
}

TEST(View, CurveSweptLaterIsTheOneSweptAtOnce) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const analysis::View eager =
            analysis::MakeView(plan::ReaderOf(c.cells), SettingsOf(c, true));
        // Not const, because AddCurve completes this same view in place.
        analysis::View lazy = analysis::MakeView(plan::ReaderOf(c.cells), SettingsOf(c, false));
        // Nothing swept, nothing else different.
        EXPECT_FALSE(lazy.curve.swept);
        EXPECT_TRUE(lazy.curve.points.empty());
        EXPECT_TRUE(lazy.curveModel.samples.empty());
        ExpectSameApartFromCurve(lazy, eager);
        // Asking for the curve sweeps it exactly when it is defined, and the next check ties that
        // to having no bad entry. For "6O" both flags are false, and AddCurve must then leave the
        // view unswept as well.
        EXPECT_EQ(eager.curve.swept, eager.curve.defined);
        EXPECT_EQ(eager.curve.defined, !eager.report.badEntry);

        // Gets nothing but the view, so MakeView must have left in it what the sweep needs.
        analysis::AddCurve(lazy);
        EXPECT_EQ(lazy.curve.swept, eager.curve.swept);
        ExpectSamePoints(lazy.curve.points, eager.curve.points);
        ExpectSameModel(lazy.curveModel, eager.curveModel);
        // Repeated after the sweep to show that AddCurve changed nothing outside the curve.
        ExpectSameApartFromCurve(lazy, eager);
    }
}

// A key that changes nothing the curve depends on (the percentage E) keeps
// the swept curve; one that does (a price, an entry, the range) does not.
TEST(View, KeptCurveFollowsItsInputs) {
    // The "range chosen" case: product B, kAssemblyB, from 30 to 122, at prices 500 and 1250. The
    // changes below each move away from these values.
    const Case c = Cases()[1];
    analysis::Settings settings = SettingsOf(c, true);
    analysis::View shown = analysis::MakeView(plan::ReaderOf(c.cells), settings);
    // Without a swept curve here there would be nothing to keep, and the checks that follow would
    // mean nothing.
    ASSERT_TRUE(shown.curve.swept);

    settings.withCurve = false;
    settings.expandPercent = 25;
    analysis::View next = analysis::MakeView(plan::ReaderOf(c.cells), settings);
    // The new view comes first and the one on screen second; true means the new view now has the
    // curve without sweeping it.
    ASSERT_TRUE(analysis::KeepCurve(next, shown));
    settings.withCurve = true;
    const analysis::View eager = analysis::MakeView(plan::ReaderOf(c.cells), settings);
    ExpectSamePoints(next.curve.points, eager.curve.points);
    ExpectSameModel(next.curveModel, eager.curveModel);
    // The rest must follow the new percentage, 25, and not be carried over from the view that was
    // shown.
    ExpectSameApartFromCurve(next, eager);

    // A full set of inputs in which each row below alters just one, so a wrongly kept curve points
    // to the input that was overlooked.
    struct Change {
        const char* name;
        Cells cells;
        exact::Prices prices;
        analysis::CurveChoice choice;
    };
    analysis::CurveChoice otherRange = c.choice;
    // 30 to 121 lies wholly inside the swept 30 to 122, yet the curve is not cut down and reused:
    // the range must match.
    otherRange.to = 121;
    analysis::CurveChoice otherEntry = c.choice;
    otherEntry.department = exact::Department::kStamping;
    Cells otherCells = c.cells;
    // This is the first cell, not the one the curve runs over, so the other entries count as
    // inputs of the curve too.
    otherCells[0] = "62";
    for (const Change& change : {Change{"price", c.cells, {500, 1200}, c.choice},
                                 Change{"range", c.cells, c.prices, otherRange},
                                 Change{"entry chosen", c.cells, c.prices, otherEntry},
                                 Change{"another entry", otherCells, c.prices, c.choice}}) {
        SCOPED_TRACE(change.name);
        analysis::Settings changed = settings;
        // The settings copied here ask for a curve; this has to be turned off, or MakeView would
        // sweep one itself and the check on `swept` would fail.
        changed.withCurve = false;
        changed.prices = change.prices;
        changed.curve = change.choice;
        // A fresh copy each round, so whatever KeepCurve does to its source cannot affect the next
        // change.
        analysis::View kept = eager;
        analysis::View made = analysis::MakeView(plan::ReaderOf(change.cells), changed);
        EXPECT_FALSE(analysis::KeepCurve(made, kept));
        // A refused keep leaves the new view unswept, still open to AddCurve.
        EXPECT_FALSE(made.curve.swept);
    }
    // Another separator writes the answers' texts otherwise.
    analysis::Settings dot = settings;
    dot.withCurve = false;
    // The numbers would be equal, but each point also holds its answer as text written with the
    // separator, so the old curve cannot serve.
    dot.format = analysis::Format{};
    analysis::View kept = eager;
    analysis::View made = analysis::MakeView(plan::ReaderOf(c.cells), dot);
    EXPECT_FALSE(analysis::KeepCurve(made, kept));
}

}  // namespace
