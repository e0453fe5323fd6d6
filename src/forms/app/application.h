// The application object of Pruhomat: Qt's application with the program's name and icon, the
// style, the window font and Czech translations of the standard dialogs, no user settings read or
// written, and a last line of defence that reports an exception escaping an event handler through
// the desktop's error report and carries on.
#pragma once

#include "forms/app/desktop.h"

#include <QApplication>
#include <QTranslator>

#include <functional>

namespace forms {

class Application final : public QApplication {
public:
    Application(int &argc, char **argv, Desktop &desktop);

    // Every window and the task bar show the program's icon from here on. On X11, Qt hands a
    // window's icon to the window system twice while it makes the window, converting every size
    // each time; a window made before the program has its icon is handed it only once, when this
    // sets it. So the main window's native window is made first (main.cpp).
    static void ShowProgramIcon();

    bool notify(QObject *receiver, QEvent *event) override;

private:
    Desktop &Desktop_;
    QTranslator QtTranslations_;
};

// Runs the start-up steps and then the message loop; returns the process's exit status. An
// exception escaping start-up is reported with the caption "Pruhomat" and ends the process with
// a failure status, so that a script starting the program sees that it did not start.
int RunApplication(Desktop &desktop, const std::function<int()> &startUpAndLoop);

} // namespace forms
