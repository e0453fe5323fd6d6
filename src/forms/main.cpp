// Start-up of Pruhomat: the application object and the main window Form1, then the message loop.
// The About window Form2 and the Help window Form3 belong to the main window, which makes each
// when it is first opened. "Konec" or closing the main window ends the loop with status 0; a
// failed start-up is reported and ends with a failure status; so does a start without a display,
// said in Czech before Qt would abort. Where there is no session bus, none is started for the
// program (sessionbus.h).
#include "forms/Unit1.h"
#include "forms/app/application.h"
#include "forms/app/desktop.h"
#include "forms/display.h"
#include "forms/sessionbus.h"

#include <cstdio>

int main(int argc, char *argv[]) {
    if (const std::string missing = forms::MissingDisplay(argc, argv); !missing.empty()) {
        std::fputs(missing.c_str(), stderr);
        return 1;
    }
    forms::KeepSessionBusFromStarting();
    forms::QtDesktop desktop;
    forms::Application application(argc, argv, desktop);
    forms::EndDisplayCheck();
    return forms::RunApplication(desktop, [&] {
        forms::TForm1 Form1(desktop);
        Form1.move(192, 114);
        // The window exists in the window system before it gets the program's icon, so that the
        // icon is handed over once (Application::ShowProgramIcon()); show() would make it anyway.
        Form1.winId();
        forms::Application::ShowProgramIcon();
        Form1.show();
        return forms::Application::exec();
    });
}
