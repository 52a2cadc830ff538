// The page's core: the calculation and the whole analysis, compiled to
// WebAssembly, behind the functions the page's script calls: one takes a
// JSON request and returns the JSON document of everything to show
// (tools/view_json.h), one what pointing at one of the curve's samples
// (or, over a price, at a price) tells, one the pictures' pixels for the
// sizes they are drawn at, one the version. The page decides nothing
// itself: it lays out and draws.

#include <emscripten/emscripten.h>

#include <string>

#include "platform/runtime/arithmetic.h"
#include "tools/scenario_json.h"
#include "tools/view_json.h"

namespace {

batch::ViewSession session;
// The last answer, kept until the next call so that the script can read it.
std::string answer;

}  // namespace

extern "C" {

// `request` and the results are UTF-8 texts ending in a NUL byte.
EMSCRIPTEN_KEEPALIVE const char* kitchenplan_view(const char* request) {
    platform::SetFpuState();
    answer = session.Answer(request);
    return answer.c_str();
}

// The program's version, for the printed page's line "date   kitchenplan X".
EMSCRIPTEN_KEEPALIVE const char* kitchenplan_version() {
    return KITCHENPLAN_VERSION;
}

EMSCRIPTEN_KEEPALIVE const char* kitchenplan_curve_info(int index) {
    answer = index < 0 ? std::string() : session.CurveInfo(static_cast<std::size_t>(index));
    return answer.c_str();
}

// What pointing at the price `at` (currency units) of a curve over a price
// tells.
EMSCRIPTEN_KEEPALIVE const char* kitchenplan_price_info(double at) {
    answer = session.PriceInfo(at);
    return answer.c_str();
}

// The chart's and the curve's plots, ticks and labels for the pictures'
// sizes (tools/view_json.h, ViewSession::Layout), from the last view: a
// resize or print lays the pictures out again without the analysis.
EMSCRIPTEN_KEEPALIVE const char* kitchenplan_layout(const char* request) {
    answer = session.Layout(request);
    return answer.c_str();
}

// The last view's departments' table (0) or curve's points (1) as a CSV
// file to download; empty when it has none.
EMSCRIPTEN_KEEPALIVE const char* kitchenplan_csv(int kind) {
    answer = session.Csv(kind);
    return answer.c_str();
}

// A scenario file's text read for the page (tools/scenario_json.h): the
// cells, prices, E, curve, name and note, or {"refused": message}. The file
// name, which may be left out, is what the message calls the file; the
// curve's prices are written with the page's decimal separator.
EMSCRIPTEN_KEEPALIVE const char* kitchenplan_scenario_read(const char* text, const char* fileName,
                                                           const char* separator) {
    answer = batch::ScenarioReadJson(text, fileName != nullptr ? fileName : "",
                                     separator != nullptr ? separator : ".");
    return answer.c_str();
}

// The file text of a scenario in that same shape, or {"failure": why}.
EMSCRIPTEN_KEEPALIVE const char* kitchenplan_scenario_write(const char* scenario) {
    answer = batch::ScenarioWriteJson(scenario);
    return answer.c_str();
}

}  // extern "C"
