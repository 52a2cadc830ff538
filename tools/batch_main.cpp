// kitchenplan-batch: the calculation without the window, for scripts and
// regression checks. Reads cases on standard input, answers on standard output.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <unistd.h>
#endif

#include "exact/problem.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/float_format.h"
#include "tools/batch.h"
#include "tools/scenario_batch.h"

namespace {

// The help names the what-if defaults and limits in words.
static_assert(analysis::kProgramPrices == exact::Prices{1500, 1250} && exact::kMinPriceCents == 1 &&
                  exact::kMaxPriceCents == 100'000'000 && exact::kMinChangePercent == -99 &&
                  exact::kMaxExpandPercent == 1000 && exact::kDefaultExpandPercent == 10,
              "the help text below names these values: change it with them");
// The text goes out whole through WriteAll, so its lone percent signs ("E % more", "keeping 80 %
// of") print as they stand; used as a printf format they would be read as conversions. Backslashes
// are escaped once for C++: four in the source print as two, and "\\t" in the printf example
// prints as \t for the shell to interpret. The assertion above guards just the prices and
// percentages. The quantity limits, option names, JSON members and exit statuses described here
// have to be kept in step by hand.
constexpr const char* kHelp =
    "Usage: kitchenplan-batch < CASES\n"
    "       kitchenplan-batch --explain [--price-a P] [--price-b Q] [--expand E]\n"
    "                         [--min-a N] [--max-a N] [--min-b N] [--max-b N]\n"
    "                         [--price-curve a|b [--price-from P] [--price-to Q]]\n"
    "                         < CASES\n"
    "       kitchenplan-batch --scenario FILE...\n"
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
    "                   \"y\", \"value\", ...}: the most valuable whole plan at the\n"
    "                   prices given (of equals, the one with most A),\n"
    "                   {\"status\": \"unbounded\", \"products\": [\"A\", \"B\"]} or\n"
    "                   {\"status\": \"not-applicable\", \"reason\"} or {\"status\":\n"
    "                   \"infeasible\", \"reason\"} (no whole plan meets the\n"
    "                   bounds: which department cannot carry the least plan\n"
    "                   they allow, by how much); when optimal also\n"
    "                   \"value_text\"  the value as an exact decimal\n"
    "                   \"price_range_a\", \"price_range_b\"  {\"low\", \"high\"}: how far\n"
    "                       that price may move, the other one fixed, with the\n"
    "                       plan still a best one; \"high\": null for no limit\n"
    "                   \"fractional_optimum\"  {\"x\", \"y\", \"value\"} if part units\n"
    "                       could be made\n"
    "                   \"integer_hull\"  [[x, y], ...]: corners of the hull of all\n"
    "                       whole plans, counter-clockwise from [0, 0]\n"
    "                   \"expansion\"  per department in grid order, null where it\n"
    "                       limits nothing, else the best plan with E % more\n"
    "                       capacity there (less for a negative E):\n"
    "                       {\"department\", \"percent\", \"x\", \"y\", \"value_text\",\n"
    "                       \"gain_text\"}, the gain negative for a loss; the\n"
    "                       last four null where after a loss no plan meets\n"
    "                       the bounds\n"
    "                   \"loads\"  per department in grid order, null where it\n"
    "                       limits nothing, else the share of its capacity the\n"
    "                       plan uses, in percent\n"
    "                   \"capacity_ranges\"  per department in grid order, null\n"
    "                       where it limits nothing, else {\"low\", \"high\",\n"
    "                       \"next\", \"below\"}: the plan stays best with that\n"
    "                       department's capacity from low (its load) up to\n"
    "                       high, in percent,\n"
    "                       the others as they are; at high {\"x\", \"y\",\n"
    "                       \"value_text\"} is best; \"high\" and \"next\": null\n"
    "                       where more capacity there alone never helps;\n"
    "                       \"below\" {\"x\", \"y\", \"value_text\"}: the best plan\n"
    "                       just below low, null where none is left\n"
    "                   Fractions are strings \"n\" or \"n/d\", money strings in\n"
    "                   currency units with a point (\"537.5\")\n"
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
    "  prices           {\"a\", \"b\"}: the prices used, e.g. {\"a\": \"15\", \"b\": \"12.5\"}\n"
    "  expand_percent   E, the percentage used for \"expansion\"\n"
    "  orders           {\"min_a\", \"max_a\", \"min_b\", \"max_b\"}: the bounds used,\n"
    "                   null where none was given\n"
    "  price_curve      only with --price-curve; null after a bad entry, else\n"
    "                   {\"price\": \"a\" or \"b\", \"from\", \"to\", \"answer\", \"best\"}:\n"
    "                   as that price runs from \"from\" to \"to\", the other and\n"
    "                   the bounds kept, \"answer\" {\"x\", \"y\", \"value_from\",\n"
    "                   \"value_to\"} is the program's answer and its value at\n"
    "                   both ends (null after an error), \"best\" {\"status\",\n"
    "                   \"pieces\"} the best whole plan: each piece {\"from\",\n"
    "                   \"to\", \"x\", \"y\", \"value_from\", \"value_to\"} a stretch of\n"
    "                   prices where that plan is best, exact (the pieces meet\n"
    "                   where the best plan changes); all fractions\n"
    "  Doubles are the shortest text that reads back to the same double. A load\n"
    "  or value is held in extended precision and written as a string, so that\n"
    "  no reader rounds it: \"100.00000000000000222\" is an overload.\n"
    "  Example:\n"
    "    printf '61\\t85\\t32\\t0\\t60\\t51\\t0\\t37\\n' | kitchenplan-batch --explain\n"
    "\n"
    "Options of --explain (each at most once, before or after it; --price-a=P\n"
    "works too):\n"
    "  --price-a P  price of one kitchen A (default 15)\n"
    "  --price-b Q  price of one kitchen B (default 12.5)\n"
    "               A price is above 0 and at most 1000000, with at most two\n"
    "               digits after a point or comma: 20, 10.5, 10,50.\n"
    "  --expand E   capacity added in \"expansion\", in percent: a whole number\n"
    "               from -99 to 1000, not 0 (default 10); -20 asks what a\n"
    "               department keeping 80 % of its capacity would bring\n"
    "  --min-a N, --max-a N, --min-b N, --max-b N\n"
    "               the least and greatest quantity of kitchens A or B that\n"
    "               the best whole plan and its what-if members hold to:\n"
    "               a whole number from 0 to 2147483647, a least quantity\n"
    "               not above the greatest (default: none)\n"
    "  --price-curve a|b  add \"price_curve\": the price of kitchens A or B\n"
    "               running over a range, the other price as given\n"
    "  --price-from P, --price-to Q\n"
    "               that range, prices as above, P not above Q (default: half\n"
    "               to twice the price; only with --price-curve)\n"
    "  The answer, the candidates and everything else stay at the program's own\n"
    "  prices, without bounds. A wrong value, or an option without --explain,\n"
    "  is named on standard error with status 2, and no case is read.\n"
    "\n"
    "--scenario FILE...: each scenario file (.kitchenplan, as the window and the\n"
    "  web page save it) answered with the --explain line its eight cells give\n"
    "  at its prices and E, one line a file in the order given. A file that\n"
    "  cannot be read or is no scenario is named on standard error with the\n"
    "  reason and not answered; the others still are (status 2). The options\n"
    "  of --explain are not taken: the file gives the prices and E.\n"
    "\n"
    "Exit status:\n"
    "  0   every line answered\n"
    "  2   some line or scenario file refused, or a wrong argument\n"
    "  74  reading standard input or writing standard output failed; standard\n"
    "      error says which and why, and answers may be missing\n";

// KITCHENPLAN_VERSION has to be a macro that expands to a string literal: the three neighbouring
// literals are joined at compile time, so an undefined macro or a bare number stops the build
// here.
constexpr const char* kVersion = "kitchenplan-batch " KITCHENPLAN_VERSION "\n";

#ifdef _WIN32
// Differs from the text in the other branch by the key that ends input at a Windows console. A
// change to the rest of the wording belongs in both branches.
constexpr const char* kTerminalHint =
    "kitchenplan-batch: reading cases from standard input, one per line (eight "
    "TAB-separated texts); end with Ctrl+Z, Enter\n";
#else
// On a Unix terminal Ctrl+D ends the input when typed at the start of a line; after other
// characters it just hands over what was typed so far.
constexpr const char* kTerminalHint =
    "kitchenplan-batch: reading cases from standard input, one per line (eight "
    "TAB-separated texts); end with Ctrl+D\n";
#endif

// Decides nothing but whether main prints the hint. A wrong yes would add a line to standard error
// and leave the answers and the exit status as they are. Each platform needs its own test, and the
// headers included at the top follow the same three-way split.
bool StandardInputIsATerminal() {
#ifdef _WIN32
    // _isatty promises just a nonzero value, not 1, hence the comparison with 0. It is nonzero for
    // character devices in general, so input redirected from NUL also gets the hint.
    return _isatty(_fileno(stdin)) != 0;
#elif defined(__EMSCRIPTEN__)
    // Under node the C library takes every standard stream for a terminal;
    // node itself knows.
    return EM_ASM_INT({ return require('tty').isatty(0) ? 1 : 0; }) != 0;
#else
    // Pipes, regular files and a closed descriptor all give 0 here, so none of them brings up the
    // hint.
    return isatty(STDIN_FILENO) != 0;
#endif
}

}  // namespace

// Works in a fixed order: stream modes first, then the command line, then the modes that read no
// cases, and last the number settings and the answering of standard input. A wrong command line
// therefore ends the run before any case is read. The status that the batch functions return is
// passed on unchanged as the exit status of the process.
int main(int argc, char** argv) {
#ifdef _WIN32
    // Bytes in, bytes out, as on Linux: no CR LF translation, and a Ctrl-Z
    // in a cell is just a bad entry, not the end of the input.
    _setmode(_fileno(stdin), _O_BINARY);
    // In text mode the C library would write each LF as CR LF, and answer lines would no longer
    // end in the plain LF that the help promises.
    _setmode(_fileno(stdout), _O_BINARY);
    // Set before the command line is looked at, because the messages about a wrong one are the
    // first thing that can be written here.
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // Adds const at both levels, an implicit conversion in C++, to match the element type of the
    // span that ParseCommandLine takes.
    const char* const* arguments = argv;
    // Leaves out the program name: with argc 3 the span holds the 2 arguments after it. A caller
    // may start a process with argc 0; argc - 1 would then be -1 and turn into a huge size_t, so
    // that case gets an empty span. The pointer arguments + 1 is still valid then, since argv has
    // a null entry at index argc, and it is not read through.
    const batch::Command command = batch::ParseCommandLine(
        {arguments + 1, argc > 1 ? static_cast<std::size_t>(argc - 1) : std::size_t{0}});
    // Both error members are checked before the mode is used. Asking for two modes, such as --help
    // --version, counts as an unexpected argument, so it ends here with a message instead of the
    // help text. If both members were set, this message alone would appear.
    if (command.unexpected) {
        // The argument is passed as data for %s, so a percent sign typed by the user prints
        // literally. The message goes to standard error, which keeps standard output free for
        // answers.
        std::fprintf(stderr, "kitchenplan-batch: unexpected argument '%s' (try --help)\n",
                     command.unexpected->c_str());
        return batch::kExitRefused;
    }
    if (command.refused) {
        // The reason already names the option and its value, so just the program name and the
        // pointer to --help are added around it.
        std::fprintf(stderr, "kitchenplan-batch: %s (try --help)\n", command.refused->c_str());
        return batch::kExitRefused;
    }
    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // here when a mode is added. Without a case of its own, a new mode would fall out of the
    // switch and be treated as plain answering of standard input.
    switch (command.mode) {
        case batch::Command::Mode::kHelp:
            // Returns before standard input is touched, so it works without any input. It can
            // still fail: when the text cannot be written or flushed, for example to a full disk,
            // the status is 74 instead of 0.
            return batch::WriteAll(kHelp, stdout, stderr);
        case batch::Command::Mode::kVersion:
            return batch::WriteAll(kVersion, stdout, stderr);
        case batch::Command::Mode::kScenario:
            // Files, not standard input: no hint, the same number texts.
            platform::LoadFormatSettingsFromLocale();
            // This case returns before the same two calls further down are reached, so it makes
            // them itself, in the same order. A setup step added there for the answers is needed
            // here as well.
            platform::SetFpuState();
            // command.whatIf is not handed over, because each scenario file brings its own prices
            // and percentage.
            return batch::AnswerScenarios(command.scenarioFiles, stdout, stderr);
        // Both modes read cases from standard input, so they leave the switch to share the hint
        // and the number settings, and part again just before the answering.
        case batch::Command::Mode::kAnswer:
        case batch::Command::Mode::kExplain:
            break;
    }
    if (StandardInputIsATerminal()) {
        // Started by hand without input: say what it waits for instead of
        // seeming to hang. Never when reading a pipe or a file.
        std::fputs(kTerminalHint, stderr);
        // The C standard promises just that stderr is not fully buffered. Flushing gets the hint
        // out before the program blocks waiting for the first line.
        std::fflush(stderr);
    }
    // Has to come before the first answer is formatted, because the decimal separator in the
    // answers follows the locale: 12.5 under LC_ALL=C, 12,5 where the comma is used.
    platform::LoadFormatSettingsFromLocale();
    platform::SetFpuState();
    if (command.mode == batch::Command::Mode::kExplain) {
        // One object serves the whole input, so its writer's buffer is reused from line to line.
        // It is a local of this block and outlives the AnswerAll call that uses it.
        batch::Explainer explainer(command.whatIf);
        // The capture has to be by reference: CaseAnswerer is a std::function, which needs a
        // copyable target, and Explainer has its copy constructor deleted. The reference stays
        // valid because AnswerAll finishes before explainer is destroyed.
        return batch::AnswerAll(stdin, stdout, stderr,
                                [&explainer](std::string_view line, std::string& out) {
                                    // The result is passed through, since false is how a line
                                    // without eight fields is refused: AnswerAll then reports its
                                    // line number, goes on with the next line and ends with status
                                    // 2.
                                    return explainer.Append(line, out);
                                });
    }
    // With no answerer given, the default AppendAnswer writes the plain message or error line. The
    // what-if options play no part here.
    return batch::AnswerAll(stdin, stdout, stderr);
}
