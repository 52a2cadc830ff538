// The page's core: the calculation and the whole analysis, compiled to
// WebAssembly, behind the functions the page's script calls: one takes a
// JSON request and returns the JSON document of everything to show
// (tools/view_json.h), one what pointing at one of the curve's samples
// tells, one the version. The page decides nothing itself: it lays out and
// draws.

#include <emscripten/emscripten.h>

#include <string>

#include "platform/runtime/arithmetic.h"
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

}  // extern "C"
