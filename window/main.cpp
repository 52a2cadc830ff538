// kitchenplan: the production plan for kitchens A and B, in one window.

#include <cstdio>

#include "platform/gui/application.h"
#include "window/main_window.h"

int main(int argc, char** argv) {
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
