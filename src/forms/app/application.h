// The application object of Pruhomat: Qt's application with the program's name and icon, the
// style and Czech translations of the standard dialogs, the desktop's font for the windows that
// use it, and a last line of defence that reports an exception escaping an event handler through
// the desktop's error report and carries on.
#pragma once

#include "desktop.h"

#include <QApplication>
#include <QTranslator>

#include <functional>

namespace forms {

class Application final : public QApplication {
public:
    Application(int &argc, char **argv, Desktop &desktop);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    // The main window sets the application font for a moment while it makes its text boxes
    // (WindowFontStandIn), after which Qt takes the application font for the program's own and no
    // longer follows the desktop's font when it changes; the program has no font of its own for
    // the application, so it follows the desktop itself, on each change of the desktop's theme.
    void FollowDesktopFont();

    Desktop &Desktop_;
    QTranslator QtTranslations_;
};

// Runs the start-up steps and then the message loop; returns the process's exit status. An
// exception escaping start-up is reported with the caption "Pruhomat" and ends the process with
// a failure status, so that a script starting the program sees that it did not start.
int RunApplication(Desktop &desktop, const std::function<int()> &startUpAndLoop);

} // namespace forms
