#pragma once

// Everything a front end shows for the grid's eight texts and the what-if
// settings, as one JSON document: the box the run shows (or its error
// report), the summary and the candidates, the chart model, the stability
// of the best plan, the departments' table, the curve, what a copy or a
// print says first of a refused field ("refusedNote"), and, in a session's
// first document only, the words of the captions and the palette ("words",
// "palette"), which never change. The web page calls this through WebAssembly and
// only lays out and draws what it gets; no number in it is decided by the
// page.
//
// Only a request with a "curve" member gets the curve (a thousand runs and
// best plans); without one, the document has no "curve" member ("curve":
// null is for a bad entry). The request is JSON too:
//   {"cells": [eight texts: column 1 rows 1..4, then column 2],
//    "prices": {"a": "15", "b": "12,5"},  texts as typed (point or comma)
//    "expand": "10",                       text as typed
//    "curve": {"product": 0, "department": 0, "from": "30", "to": "122",
//              "shown": true,              the range's ends as typed (or
//                                          numbers); null: the default's;
//                                          "shown": false reads the choice
//                                          without sweeping the curve
//              "over": "price", "price": 1, optional: over kitchens B's
//              "priceFrom": "6,25",        price (0: A's), its range's ends
//              "priceTo": "25"},           as typed; null: the default's
//    "separator": ",",                     the decimal separator to write
//    "compare": {a request as above}}      optional: a scenario pinned as А;
//                                          the document then holds
//                                          "comparison" (tools/compare_json.h)
// A price, percentage or end of the curve's range that is not valid is
// named under "refused" ("a", "b", "expand", "curveFrom", "curveTo", and
// over a price "curvePriceFrom", "curvePriceTo") with its reason, and the
// what-if parts then use the last valid values the request gives under
// "accepted" ({"prices": {"a", "b"}, "expand", "curve": {"from", "to",
// "priceFrom", "priceTo"}}, as the core last reported them under "prices",
// "expand" and "curveRange"), or the program's own.
// A curve over a price adds those members and its own "curve" member
// ("over": "price", the samples' prices as "at", "joined" lines); a
// document of any other request has none of them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/compare.h"
#include "analysis/view.h"

namespace batch {

// The document for a request; a request that is not JSON of this shape gets
// {"failure": "why"}.
std::string ViewJson(std::string_view request);

// The same, keeping the last view for what is asked of it afterwards: the
// text of one of the curve's thousand samples is made only when a pointer
// rests on it.
class ViewSession {
  public:
    std::string Answer(std::string_view request);
    // What the curve's sample `index` of the last answer tells (both plans
    // and their values); empty when there is none.
    std::string CurveInfo(std::size_t index) const;
    // What pointing at `at` (a price, currency units) of the last answer's
    // curve over a price tells; empty when there is none.
    std::string PriceInfo(double at) const;
    // The pixels of the last view's pictures, laid out again without the
    // analysis: the plots, their ticks and every label's box (placed by
    // analysis/placement.h). The request names each picture's size and the
    // font's, and may name the part of the chart in view:
    //   {"fontSize": 12, "chart": {"width": 640, "height": 430,
    //    "view": {"left", "right", "bottom", "top"}}, "curve": {"width", "height"},
    //    "compare": {"width", "height"}}
    // A picture not asked for, or not in the last view, is null.
    std::string Layout(std::string_view request) const;
    // The last view's departments' table (kind 0) or curve's points (1) as
    // a CSV file (analysis/csv.h), the curve swept for it where the view
    // had not; empty when it has none.
    std::string Csv(int kind);

  private:
    std::optional<analysis::View> view_;
    // The scenario pinned as А, its request's text, and the comparison.
    std::string pinnedRequest_;
    std::optional<analysis::View> pinned_;
    std::optional<analysis::Comparison> comparison_;
    bool answered_ = false;  // the words and the palette were sent
};

}  // namespace batch
