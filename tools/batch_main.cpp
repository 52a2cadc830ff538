// kitchenplan-batch: the calculation without the window, for scripts and
// regression checks. Reads cases on standard input, answers on standard output.

#include <cstring>
#include <iostream>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/runtime/arithmetic.h"
#include "platform/runtime/float_format.h"
#include "tools/batch.h"

namespace {

constexpr const char* kHelp =
    "Usage: kitchenplan-batch < CASES\n"
    "\n"
    "Runs the kitchenplan calculation once per line of standard input, as one\n"
    "click on \"Расчитать\" would with those entries in the grid.\n"
    "\n"
    "Input: one case a line; eight cell texts separated by TAB, in the order\n"
    "  column 1 (kitchens A) rows 1-4, then column 2 (kitchens B) rows 1-4.\n"
    "  Each text is used exactly as it stands, spaces included.\n"
    "Output: one line per case, UTF-8:\n"
    "  message<TAB>TEXT  what the message box would show (result or bad entry)\n"
    "  error<TAB>TEXT    what the error report would show, full stop included\n"
    "  In TEXT a backslash is written \\\\, CR \\r and LF \\n.\n"
    "The decimal separator follows the locale (LC_ALL=C gives a point).\n"
    "A line without exactly eight fields is reported on standard error with its\n"
    "line number and not answered; the exit status is then 2, otherwise 0.\n";

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Bytes in, bytes out, as on Linux: no CR LF translation, and a Ctrl-Z
    // in a cell is just a bad entry, not the end of the input.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << kHelp;
        return 0;
    }
    if (argc > 1) {
        std::cerr << "kitchenplan-batch: unexpected argument '" << argv[1] << "' (try --help)\n";
        return 2;
    }
    platform::LoadFormatSettingsFromLocale();
    platform::SetFpuState();

    // Untied and unsynchronised: without this every line read would flush
    // the output, one system call per case.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    return batch::AnswerAll(std::cin, std::cout, std::cerr);
}
