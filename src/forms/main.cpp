// Start-up of Pruhomat: the application object, the main window Form1, the About window Form2
// and the Help window Form3 (both hidden until asked for), then the message loop. "Konec" or
// closing the main window ends the loop with status 0; a failed start-up is reported and ends
// with a failure status.
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "desktop.h"

int main(int argc, char *argv[]) {
    forms::QtDesktop desktop;
    forms::Application application(argc, argv, desktop);
    return forms::RunApplication(desktop, [&] {
        forms::TForm1 Form1(desktop);
        // Made after the main window and destroyed before it. Their parent is the main window,
        // so that the window manager keeps them above it and gives them no task-bar entry of
        // their own; each keeps its designed place on the screen.
        TForm2 Form2(desktop, &Form1);
        TForm3 Form3(desktop, &Form1);
        Form1.SetInformationWindows(Form2, Form3);
        Form1.move(192, 114);
        Form1.show();
        return forms::Application::exec();
    });
}
