// Start-up of Pruhomat: the application object, the main window Form1, the About window Form2
// and the Help window Form3 (both hidden until asked for), then the message loop. "Konec" or
// closing the main window ends the loop with status 0; a failed start-up is reported and ends
// with a failure status.
#include "Unit1.h"
#include "application.h"
#include "desktop.h"

int main(int argc, char *argv[]) {
    forms::QtDesktop desktop;
    forms::Application application(argc, argv, desktop);
    return forms::RunApplication(desktop, [&] {
        forms::TForm1 Form1(desktop);
        // Form2 (TForm2, About) and Form3 (TForm3, Help) are created here, hidden, once their
        // units exist; Form1 passes them to its Nvod1Click and OProgramu1Click handlers.
        Form1.move(192, 114);
        Form1.show();
        return forms::Application::exec();
    });
}
