// kitchenplan: the production plan for kitchens A and B, in one window.

#include <cstdio>

#include "platform/gui/application.h"
#include "window/main_window.h"

int main(int argc, char** argv) {
    // Without a display Qt would abort with a page of plugin diagnostics.
    if (!platform::TApplication::DisplayAvailable()) {
        std::fprintf(stderr,
                     "kitchenplan: no display to open the window on (DISPLAY is not set); "
                     "to run it without a screen use: xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    platform::TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Form1);
    application.Run();
    return 0;
}
