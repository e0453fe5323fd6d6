// Application set-up, the end of the program for an exception no boundary expected, and the
// guarded start-up.
#include "forms/app/application.h"

#include "forms/app/desktop.h"
#include "forms/look/fonts.h"
#include "forms/look/resources.h"
#include "forms/look/style.h"
#include "version/pruhomat_version.h"

#include <QLibraryInfo>
#include <QSettings>
#include <QThread>

#include <csignal>
#include <utility>

namespace forms {
namespace {

// The exception that reached Application::notify, kept until RunApplication reports it.
std::exception_ptr Unexpected;

// Qt's file dialog keeps its folder history, view and sidebar in the user's "QtProject" settings
// whenever it closes, cancelled or not, and reads them back the next time. This program keeps
// nothing between runs and has no settings of its own, so for this process the user's settings
// are looked for where no file can ever be made: under /dev/null, which is no folder. The file
// dialogs then start as Qt first shows them, every time, and write nothing.
void KeepNoUserSettings() {
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

// A write past the process's file-size limit (ulimit -f) ends the process by SIGXFSZ unless the
// signal is ignored; ignored, the write fails with EFBIG, and a save is refused with its message
// like one onto a full disk, instead of ending the program with every unsaved note.
void RefuseWritesPastTheFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    RefuseWritesPastTheFileSizeLimit();
    KeepNoUserSettings();
    setApplicationName(QString::fromUtf8(ApplicationTitle));
    setApplicationVersion(QStringLiteral(PRUHOMAT_VERSION));
    // The desktop entry of this name lets a desktop match the running program to its menu entry
    // (and its icon; the windows get theirs from ShowProgramIcon()).
    setDesktopFileName(QStringLiteral("pruhomat"));
    // One style on every desktop, so that the designed pixel places hold their texts the same.
    setStyle(new Style);
    // The window font for all the program's windows, its menus, message boxes and dialogs too,
    // set before the first of them is made: a line edit or text box lays out its still empty text
    // in the application's font before it takes its window's, and with the desktop's font there
    // every start would look that face up and load it for nothing.
    setFont(WindowFont());
    // OK, Zrušit and the file and print dialogs in Czech like the rest of the program, from Qt's
    // one Czech file, qtbase_cs.qm.
    if (QtTranslations_.load(QStringLiteral("qtbase_cs"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&QtTranslations_);
}

void Application::ShowProgramIcon() {
    setWindowIcon(pictures::ApplicationIcon());
}

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!Unexpected)
            Unexpected = std::current_exception();
        // Outside any loop (an event sent during start-up) there is none to end: Loop() then
        // does not start one.
        if (QThread::currentThread()->loopLevel() > 0)
            exit(1);
    }
    return false;
}

int Application::Loop() {
    return Unexpected ? 1 : exec();
}

std::exception_ptr Application::TakeUnexpected() {
    return std::exchange(Unexpected, nullptr);
}

QString Describe(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &standard) {
        const QString text = QString::fromLocal8Bit(standard.what());
        if (!text.isEmpty())
            return text;
    } catch (...) {
    }
    return QStringLiteral("Neznámá chyba aplikace.");
}

int RunApplication(Desktop &desktop, const std::function<int()> &startUpAndLoop) {
    try {
        const int status = startUpAndLoop();
        if (const std::exception_ptr unexpected = Application::TakeUnexpected()) {
            desktop.ReportError(nullptr,
                                QStringLiteral("Program skončil kvůli neočekávané chybě: %1")
                                    .arg(Describe(unexpected)));
            return 1;
        }
        return status;
    } catch (...) {
        Application::TakeUnexpected();
        desktop.ReportError(nullptr, Describe(std::current_exception()));
    }
    return 1;
}

} // namespace forms
