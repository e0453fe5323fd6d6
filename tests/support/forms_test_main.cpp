// Entry point of the window tests: one application object for the whole run, on Qt's offscreen
// platform whatever the caller's environment, with a scripted desktop for handler errors and the
// printing module's code linked in.
#include "forms/app/application.h"
#include "forms/printing/module/printingmodule.h"
#include "tests/support/scripted_desktop.h"

#include <gtest/gtest.h>

forms::testing::ScriptedDesktop &ApplicationDesktop() {
    static forms::testing::ScriptedDesktop desktop;
    return desktop;
}

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application application(argc, argv, ApplicationDesktop());
    forms::Application::ShowProgramIcon();
    forms::UsePrinting(forms::QtPrinting());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
