/*
 * Builds the JSON line that explains one case, from the answer through the best whole plan and the
 * candidates to the settings used. ExplainWriter::Append fixes the order of the members and calls
 * the helpers above it, which write into the same Writer. The Writer fills a scratch buffer kept
 * between calls, and the finished line is copied to the caller's string at the end. Missing values
 * are mostly written as null, so that members and array positions stay put.
 */
#include "tools/explain_json.h"

#include <cstdint>
#include <optional>

#include "analysis/report.h"
#include "analysis/wording.h"
#include "tools/json_writer.h"

namespace batch {
namespace {

void WriteCents(Writer& w, std::int64_t cents) {
    w.Cents(cents);
}

void WriteFraction(Writer& w, const exact::Rational& fraction) {
    w.Fraction(fraction);
}

// The low end is always written; a range with no upper end has null as its high.
void WriteRange(Writer& w, const exact::PriceRange& range) {
    w.Open('{');
    WriteFraction(w.Key("low"), range.low);
    w.Key("high");
    if (range.high)
        WriteFraction(w, *range.high);
    else
        w.Null();
    w.Close('}');
}

// Adds members to an object that WriteBestPlan has already opened and will close, so it opens no
// bracket of its own. It is called for an optimal solution.
void WriteOptimum(Writer& w, const exact::Solution& solution, const WhatIf& whatIf) {
    w.Key("x").Int(solution.best.x);
    w.Key("y").Int(solution.best.y);
    // The number is for convenience: 53750 cents give 537.5. A double cannot hold every 64-bit
    // count of cents, so value_text carries the amount exactly, as a string.
    w.Key("value").Double(static_cast<double>(solution.valueCents) / 100);
    WriteCents(w.Key("value_text"), solution.valueCents);
    WriteRange(w.Key("price_range_a"), solution.rangeA);
    WriteRange(w.Key("price_range_b"), solution.rangeB);
    w.Key("fractional_optimum").Open('{');
    WriteFraction(w.Key("x"), solution.fractional.x);
    WriteFraction(w.Key("y"), solution.fractional.y);
    WriteFraction(w.Key("value"), solution.fractional.value);
    w.Close('}');
    w.Key("integer_hull").Open('[');
    for (const exact::WholePlan& corner : solution.hull) {
        w.Open('[');
        w.Int(corner.x);
        w.Int(corner.y);
        w.Close(']');
    }
    w.Close(']');
    w.Key("expansion").Open('[');
    for (const std::optional<exact::Expansion>& e : whatIf.expansion) {
        // An absent expansion leaves null in its place, so the later elements keep their
        // positions.
        if (!e) {
            w.Null();
            continue;
        }
        w.Open('{');
        // The enumerator counts from zero and the document from one: value 0 is written as
        // department 1.
        w.Key("department").Int(static_cast<int>(e->department) + 1);
        w.Key("percent").Int(e->percent);
        if (e->feasible) {
            w.Key("x").Int(e->plan.x);
            w.Key("y").Int(e->plan.y);
            WriteCents(w.Key("value_text"), e->valueCents);
            WriteCents(w.Key("gain_text"), e->gainCents);
        } else {
            // After a loss no plan meets the orders: the same members, null.
            for (const char* key : {"x", "y", "value_text", "gain_text"}) w.Key(key).Null();
        }
        w.Close('}');
    }
    w.Close(']');
    w.Key("loads").Open('[');
    // The loads are the low ends of the capacity ranges, so this array and capacity_ranges run
    // over the same elements and match position by position.
    for (const std::optional<exact::CapacityRange>& r : whatIf.ranges) {
        if (r)
            WriteFraction(w, r->low);
        else
            w.Null();
    }
    w.Close(']');
    w.Key("capacity_ranges").Open('[');
    for (const std::optional<exact::CapacityRange>& r : whatIf.ranges) {
        if (!r) {
            w.Null();
            continue;
        }
        w.Open('{');
        WriteFraction(w.Key("low"), r->low);
        w.Key("high");
        if (r->high)
            WriteFraction(w, *r->high);
        else
            w.Null();
        w.Key("next");
        // The next plan and its value are read only where the range has an upper end; without one
        // the member is null, whatever r->next holds.
        if (r->high) {
            w.Open('{');
            w.Key("x").Int(r->next.x);
            w.Key("y").Int(r->next.y);
            WriteCents(w.Key("value_text"), r->nextValueCents);
            w.Close('}');
        } else {
            w.Null();
        }
        w.Key("below");
        // Unlike next, below has a presence of its own and does not depend on high.
        if (r->below) {
            w.Open('{');
            w.Key("x").Int(r->below->plan.x);
            w.Key("y").Int(r->below->plan.y);
            WriteCents(w.Key("value_text"), r->below->valueCents);
            w.Close('}');
        } else {
            w.Null();
        }
        w.Close('}');
    }
    w.Close(']');
}

// The best plan's status as the document names it.
void WriteStatus(Writer& w, exact::Status status) {
    // Key and word are written together in each case, so a status that no case names adds no
    // member, instead of a key without a value that would break the JSON.
    switch (status) {
        case exact::Status::kOptimal:
            return w.Key("status").Word("optimal");
        case exact::Status::kUnbounded:
            return w.Key("status").Word("unbounded");
        case exact::Status::kNotApplicable:
            return w.Key("status").Word("not-applicable");
        case exact::Status::kInfeasible:
            return w.Key("status").Word("infeasible");
    }
}

void WriteBestPlan(Writer& w, const analysis::Analysis& analysis, const WhatIf& whatIf) {
    // The caller must have checked that the solution is there, as Append does; it is dereferenced
    // here without a test.
    const exact::Solution& solution = *analysis.solution;
    w.Open('{');
    WriteStatus(w, solution.status);
    // The status decides which members follow it: the full optimum, the products without a bound,
    // or a reason in words. A reader has to look at status first.
    switch (solution.status) {
        case exact::Status::kOptimal:
            WriteOptimum(w, solution, whatIf);
            break;
        case exact::Status::kUnbounded:
            w.Key("products").Open('[');
            if (solution.unboundedA) w.Word("A");
            if (solution.unboundedB) w.Word("B");
            w.Close(']');
            break;
        case exact::Status::kNotApplicable:
            w.Key("reason").Text(analysis::words::NegativeEntryReason(solution.negativeDepartment,
                                                                      solution.negativeProduct));
            break;
        case exact::Status::kInfeasible:
            // Numbers with a point, as the document's money and fractions.
            w.Key("reason").Text(analysis::InfeasibleReason(analysis, analysis::Format{}));
            break;
    }
    w.Close('}');
}

// The price curve: the range, the program's answer's value at its ends
// (null after an error), and the best plan piece by piece, every price and
// value an exact fraction in currency units.
void WritePriceCurve(Writer& w, const analysis::PriceCurveRequest& request,
                     const analysis::PriceCurveData& data) {
    // Cents over 100 make an exact fraction in currency units: 1250 cents become 25/2, with no
    // rounding through a double.
    const exact::Rational from(exact::Integer(request.fromCents),
                               exact::Integer(std::int64_t{100}));
    const exact::Rational to(exact::Integer(request.toCents), exact::Integer(std::int64_t{100}));
    w.Open('{');
    // Both literals are arrays of two chars, so the conditional keeps the array type from which
    // Word takes its length. Words of unequal length would decay to pointers and not compile.
    w.Key("price").Word(request.product == exact::Product::kA ? "a" : "b");
    WriteFraction(w.Key("from"), from);
    WriteFraction(w.Key("to"), to);
    w.Key("answer");
    // Only a message carries a plan to evaluate. That one plan is valued at both ends of the
    // range, while the pieces below each have their own plan.
    if (data.legacy == analysis::SweepPoint::Legacy::kMessage) {
        w.Open('{');
        w.Key("x").Int(data.legacyPlan.x);
        w.Key("y").Int(data.legacyPlan.y);
        WriteFraction(w.Key("value_from"), analysis::ValueAt(request, from, data.legacyPlan));
        WriteFraction(w.Key("value_to"), analysis::ValueAt(request, to, data.legacyPlan));
        w.Close('}');
    } else {
        w.Null();
    }
    w.Key("best").Open('{');
    WriteStatus(w, data.bestStatus);
    w.Key("pieces").Open('[');
    // Each piece is valued at its own ends with its own plan; with no pieces the array is empty,
    // not null.
    for (const analysis::PricePiece& piece : data.pieces) {
        w.Open('{');
        WriteFraction(w.Key("from"), piece.from);
        WriteFraction(w.Key("to"), piece.to);
        w.Key("x").Int(piece.plan.x);
        w.Key("y").Int(piece.plan.y);
        WriteFraction(w.Key("value_from"), analysis::ValueAt(request, piece.from, piece.plan));
        WriteFraction(w.Key("value_to"), analysis::ValueAt(request, piece.to, piece.plan));
        w.Close('}');
    }
    w.Close(']');
    w.Close('}');
    w.Close('}');
}

// The entries as whole numbers; the percentages (`texts` given) as doubles.
void WriteTable(Writer& w, const plan::Coefficients& table, DoubleTexts* texts) {
    w.Open('[');
    // Both indices start at 1, so element 0 of the table is never written. The outer array is by
    // product, the inner one by department.
    for (int p = 1; p <= plan::kProducts; ++p) {
        w.Open('[');
        for (int d = 1; d <= plan::kDepartments; ++d) {
            if (texts == nullptr)
                w.Int(static_cast<std::int64_t>(table[p][d]));
            else
                w.Double(table[p][d], *texts);
        }
        w.Close(']');
    }
    w.Close(']');
}

void WritePoint(Writer& w, const std::optional<plan::Point>& point, bool whole) {
    if (!point) return w.Null();
    w.Open('[');
    // The flag changes the form of the numbers: 3 is written as 3 for a whole plan and as 3.0 for
    // a corner. The casts would cut off a fraction, so whole must be true only for whole
    // coordinates.
    if (whole) {
        w.Int(static_cast<std::int64_t>(point->x));
        w.Int(static_cast<std::int64_t>(point->y));
    } else {
        w.Double(point->x);
        w.Double(point->y);
    }
    w.Close(']');
}

// Corner, whole, verdict, value and error are each null when the step has none, so a candidate
// dropped early has the same members as one carried to the end.
void WriteCandidate(Writer& w, const analysis::CandidateStep& step) {
    w.Open('{');
    w.Key("departments").Open('[');
    w.Int(step.departments.i);
    w.Int(step.departments.j);
    w.Close(']');
    WritePoint(w.Key("corner"), step.corner, false);
    WritePoint(w.Key("whole"), step.whole, true);
    w.Key("verdict");
    if (!step.verdict) {
        w.Null();
    } else {
        w.Open('{');
        switch (step.verdict->kind) {
            case plan::Verdict::Kind::kAdmissible:
                w.Key("kind").Word("admissible");
                break;
            case plan::Verdict::Kind::kNegative:
                w.Key("kind").Word("negative");
                break;
            // Only an overload names a department and its load. The load goes through Extended as
            // a string, since a JSON number read as a double could lose the small excess over the
            // limit.
            case plan::Verdict::Kind::kOverloaded:
                w.Key("kind").Word("overloaded");
                w.Key("department").Int(step.verdict->department);
                w.Key("load").Extended(step.verdict->load);
                break;
        }
        w.Close('}');
    }
    w.Key("value");
    // Also a string: 537.5 doubles to 1075 halves, which Extended writes as 537 followed by ".5".
    if (step.value)
        w.Extended(*step.value);
    else
        w.Null();
    w.Key("error");
    // An empty error text means there was none, and becomes null instead of an empty string.
    if (!step.error.empty())
        w.Text(step.error);
    else
        w.Null();
    w.Close('}');
}

}  // namespace

void ExplainWriter::Append(const analysis::Analysis& analysis, const WhatIf& whatIf,
                           std::string& out) {
    const analysis::ExplainedRun& run = analysis.run;
    // Every text in the object is the program's own UTF-8 (the cells are not
    // echoed): nothing to check byte by byte.
    Writer w(scratch_);
    w.Open('{');
    w.Key("answer").Open('{');
    const bool error = run.answerKind == analysis::ExplainedRun::AnswerKind::kError;
    // Two calls instead of a conditional argument: the words differ in length, and Word needs the
    // array type of its literal.
    if (error)
        w.Key("kind").Word("error");
    else
        w.Key("kind").Word("message");
    w.Key("text").Text(run.answer);
    w.Close('}');
    w.Key("best_whole_plan");
    if (analysis.solution)
        WriteBestPlan(w, analysis, whatIf);
    else
        w.Null();
    w.Key("bad_cell");
    // After a bad cell the tables are null and candidates is an empty array, so a reader can still
    // loop over candidates without a test.
    if (run.badCell) {
        w.Open('{');
        w.Key("column").Int(run.badCell->column);
        w.Key("row").Int(run.badCell->row);
        w.Close('}');
        w.Key("entries").Null();
        w.Key("percentages").Null();
        w.Key("candidates").Open('[');
        w.Close(']');
    } else {
        w.Null();
        WriteTable(w.Key("entries"), run.entries, nullptr);
        WriteTable(w.Key("percentages"), run.percentages, &percentTexts_);
        w.Key("candidates").Open('[');
        for (const analysis::CandidateStep& step : run.candidates) WriteCandidate(w, step);
        w.Close(']');
    }
    w.Key("chosen");
    // Zero stands for no chosen candidate and is written as null.
    if (run.chosen != 0)
        w.Int(run.chosen);
    else
        w.Null();
    w.Key("prices").Open('{');
    WriteCents(w.Key("a"), analysis.problem.prices.centsA);
    WriteCents(w.Key("b"), analysis.problem.prices.centsB);
    w.Close('}');
    w.Key("expand_percent").Int(whatIf.expandPercent);
    // Written with every line, null where no bound was asked, so that a
    // reader finds the same members whatever the options.
    w.Key("orders").Open('{');
    // Takes the key as well as the quantity, so that a bound not asked for still writes its
    // member, as null.
    const auto bound = [&w](const char* key, const std::optional<std::int32_t>& quantity) {
        w.Key(key);
        if (quantity)
            w.Int(*quantity);
        else
            w.Null();
    };
    bound("min_a", whatIf.least[exact::Index(exact::Product::kA)]);
    bound("max_a", whatIf.greatest[exact::Index(exact::Product::kA)]);
    bound("min_b", whatIf.least[exact::Index(exact::Product::kB)]);
    bound("max_b", whatIf.greatest[exact::Index(exact::Product::kB)]);
    w.Close('}');
    // Only when asked: the lines of every other option stay as they were.
    if (whatIf.priceCurveAsked) {
        w.Key("price_curve");
        // Asked for but without a request, the curve is null; not asked for, the member is absent
        // altogether.
        if (whatIf.priceRequest)
            WritePriceCurve(w, *whatIf.priceRequest, whatIf.priceCurve);
        else
            w.Null();
    }
    w.Close('}');
    // Written() covers this line alone; scratch_ itself is longer and may hold the tail of an
    // earlier line. The text is appended, so what out already held stays.
    out += w.Written();
}

}  // namespace batch
