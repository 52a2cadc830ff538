// kitchenplan: the production plan for kitchens A and B, in one window.

#include <cstdio>
#include <cstring>

#include "platform/gui/application.h"
#include "window/main_window.h"

int main(int argc, char** argv) {
    // Answered before anything of Qt is made, so it needs no display. Any
    // other argument is left alone, as before.
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        if (std::fputs("kitchenplan " KITCHENPLAN_VERSION "\n", stdout) < 0 ||
            std::fflush(stdout) != 0) {
            std::perror("kitchenplan: cannot write standard output");
            return 74;  // EX_IOERR, as kitchenplan-batch
        }
        return 0;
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
    application.Run();
    return 0;
}
