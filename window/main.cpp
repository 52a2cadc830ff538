// kitchenplan: the production plan for kitchens A and B, in one window.

#include <QLabel>
#include <QMetaObject>
#include <QString>
#include <cstdio>
#include <cstring>

#include "platform/gui/application.h"
#include "window/button_row.h"
#include "window/main_window.h"

namespace {

constexpr const char* kUsage =
    "Usage: kitchenplan [FILE.kitchenplan]\n"
    "       kitchenplan --help | --version\n"
    "\n"
    "Opens the window: type how many units of kitchens A and B each department\n"
    "could handle alone, press \"Расчитать\" and read the plan in the box.\n"
    "F9 opens the analysis of the calculation.\n"
    "With a scenario file (saved from the analysis window or the web page),\n"
    "the analysis opens with the file's grid, prices and settings; nothing is\n"
    "run until you press the button.\n"
    "For scripts, the same calculation on lines of text: kitchenplan-batch.\n";

// Writes `text` to standard output: 0, or 74 (EX_IOERR, as kitchenplan-batch)
// when it cannot be written.
int Print(const char* text) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::perror("kitchenplan: cannot write standard output");
        return 74;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments follow kitchenplan-batch's rules, and are answered before
    // anything of Qt is made, so they need no display: --help and --version
    // each stand alone, and anything else is named and refused.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return Print("kitchenplan " KITCHENPLAN_VERSION "\n");
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return Print(kUsage);
    // One argument that is no option is a scenario file to open.
    const char* scenario = argc == 2 && argv[1][0] != '-' ? argv[1] : nullptr;
    if (argc > 1 && scenario == nullptr) {
        const bool firstStandsAlone = argv[1][0] != '-' || std::strcmp(argv[1], "--version") == 0 ||
                                      std::strcmp(argv[1], "--help") == 0;
        const char* unexpected = argc > 2 && firstStandsAlone ? argv[2] : argv[1];
        std::fprintf(stderr, "kitchenplan: unexpected argument '%s' (try --help)\n", unexpected);
        return 2;
    }
    // Without a display Qt would abort with a page of plugin diagnostics; one
    // that is set but cannot be reached gets the same line from the
    // application object.
    if (!platform::TApplication::DisplayAvailable()) {
        std::fprintf(stderr, "%s\n", qPrintable(platform::TApplication::NoDisplayLine(argv[0])));
        return 1;
    }
    platform::TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Form1);
    if (scenario != nullptr) {
        // Once the main window is shown, so that the analysis opens beside it.
        const QString path = QString::fromLocal8Bit(scenario);
        QMetaObject::invokeMethod(
            Form1,
            [path] {
                if (!Form1->OpenScenarioFile(path))
                    std::fprintf(stderr, "kitchenplan: %s\n",
                                 qPrintable(Form1->Analysis()->Buttons()->Status()->text()));
            },
            Qt::QueuedConnection);
    }
    application.Run();
    return 0;
}
