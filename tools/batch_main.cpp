// kitchenplan-batch: the calculation without the window, for scripts and
// regression checks. Reads cases on standard input, answers on standard output.

#include <cstddef>
#include <cstdio>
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
    "       kitchenplan-batch --explain < CASES\n"
    "       kitchenplan-batch --help | --version\n"
    "\n"
    "Runs the kitchenplan calculation once per line of standard input, as one\n"
    "click on \"Расчитать\" would with those entries in the grid.\n"
    "\n"
    "Input: one case a line; eight cell texts separated by TAB, in the order\n"
    "  column 1 (kitchens A) rows 1-4, then column 2 (kitchens B) rows 1-4.\n"
    "  A line ends at LF or CR LF; the last line needs neither. A UTF-8\n"
    "  byte-order mark at the very start of the input is skipped, so a file\n"
    "  saved on Windows reads like one saved on Linux. Every other byte of a\n"
    "  text is used exactly as it stands, spaces and any other CR included.\n"
    "Output: one line per case, UTF-8, ending in LF:\n"
    "  message<TAB>TEXT  what the message box would show (result or bad entry)\n"
    "  error<TAB>TEXT    what the error report would show, full stop included\n"
    "  In TEXT a backslash is written \\\\, CR \\r and LF \\n.\n"
    "The decimal separator follows the locale (LC_ALL=C gives a point).\n"
    "A line without exactly eight fields is reported on standard error with its\n"
    "line number and not answered.\n"
    "\n"
    "--explain: one JSON object per case instead (JSON Lines, UTF-8):\n"
    "  answer           {\"kind\": \"message\" or \"error\", \"text\"}: the answer above,\n"
    "                   its text unescaped\n"
    "  best_whole_plan  null after a bad entry, else {\"status\": \"optimal\", \"x\",\n"
    "                   \"y\", \"value\"}: the most valuable whole plan (of equals, the\n"
    "                   one with most A), {\"status\": \"unbounded\", \"products\":\n"
    "                   [\"A\", \"B\"]} or {\"status\": \"not-applicable\", \"reason\"}\n"
    "  bad_cell         {\"column\", \"row\"} of the first bad entry, or null\n"
    "  entries, percentages  [[A's four departments], [B's four]], or null\n"
    "  candidates       the run's six corners in order (none after a bad entry):\n"
    "                   \"departments\" [i, j], \"corner\" [x, y] as computed,\n"
    "                   \"whole\" [x, y] after truncation, \"verdict\" {\"kind\":\n"
    "                   \"admissible\", \"negative\" or \"overloaded\" with\n"
    "                   \"department\" and \"load\" in percent}, \"value\" as compared\n"
    "                   for the answer, \"error\" that ended the run there;\n"
    "                   null where the run never got\n"
    "  chosen           the candidate (1-6) the answer shows, or null\n"
    "  Doubles are the shortest text that reads back to the same double. A load\n"
    "  or value is held in extended precision and written as a string, so that\n"
    "  no reader rounds it: \"100.00000000000000222\" is an overload.\n"
    "  Example: printf '61\\t85\\t32\\t0\\t60\\t51\\t0\\t37\\n' | kitchenplan-batch --explain\n"
    "\n"
    "Exit status:\n"
    "  0   every line answered\n"
    "  2   some line refused, or a wrong argument\n"
    "  74  reading standard input or writing standard output failed; standard\n"
    "      error says which and why, and answers may be missing\n";

constexpr const char* kVersion = "kitchenplan-batch " KITCHENPLAN_VERSION "\n";

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Bytes in, bytes out, as on Linux: no CR LF translation, and a Ctrl-Z
    // in a cell is just a bad entry, not the end of the input.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const char* const* arguments = argv;
    const batch::Command command = batch::ParseCommandLine(
        {arguments + 1, argc > 1 ? static_cast<std::size_t>(argc - 1) : std::size_t{0}});
    if (command.unexpected) {
        std::fprintf(stderr, "kitchenplan-batch: unexpected argument '%s' (try --help)\n",
                     command.unexpected->c_str());
        return batch::kExitRefused;
    }
    switch (command.mode) {
        case batch::Command::Mode::kHelp:
            return batch::WriteAll(kHelp, stdout, stderr);
        case batch::Command::Mode::kVersion:
            return batch::WriteAll(kVersion, stdout, stderr);
        case batch::Command::Mode::kAnswer:
        case batch::Command::Mode::kExplain:
            break;
    }
    platform::LoadFormatSettingsFromLocale();
    platform::SetFpuState();
    return batch::AnswerAll(stdin, stdout, stderr,
                            command.mode == batch::Command::Mode::kExplain
                                ? batch::AppendExplanation
                                : batch::AppendAnswer);
}
