// The application object of Pruhomat: Qt's application with the program's name and icon, the
// style, the window font and Czech translations of the standard dialogs, no user settings read or
// written; and the end of the program for an exception that no boundary expected (boundary.h),
// which reached Qt's event handling.
#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <exception>
#include <functional>

namespace forms {

class Desktop;

class Application final : public QApplication {
public:
    Application(int &argc, char **argv);

    // Every window and the task bar show the program's icon from here on. On X11, Qt hands a
    // window's icon to the window system twice while it makes the window, converting every size
    // each time; a window made before the program has its icon is handed it only once, when this
    // sets it. So the main window's native window is made first (main.cpp).
    static void ShowProgramIcon();

    // Delivers an event. An exception that comes back here has passed through Qt's event
    // handling, after which Qt supports nothing but leaving the loop, and no boundary of the
    // program expected it: it is kept, every running loop is asked to end (the main loop then
    // returns, dialogs open over it close), and RunApplication reports it and ends the program.
    bool notify(QObject *receiver, QEvent *event) override;

    // Runs the message loop and returns its status; not at all when an exception that no
    // boundary expected has already been kept (one raised by an event during start-up).
    static int Loop();

    // The exception notify has kept, if any; it is forgotten.
    static std::exception_ptr TakeUnexpected();

private:
    QTranslator QtTranslations_;
};

// What an exception says: the text of a standard exception, else that it is unknown.
[[nodiscard]] QString Describe(const std::exception_ptr &error);

// Runs the start-up steps and then the message loop (Application::Loop); returns the process's
// exit status. An exception escaping start-up is reported with the caption "Pruhomat" and ends the
// process with a failure status, so that a script starting the program sees that it did not
// start; so does one that no boundary expected (Application::notify), reported once the loop has
// ended and the windows are gone.
int RunApplication(Desktop &desktop, const std::function<int()> &startUpAndLoop);

} // namespace forms
