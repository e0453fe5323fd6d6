// The desktop layer: every message box, file dialog, printing dialog and web-page call the
// windows make goes through Desktop, so that handlers can be driven by tests with a scripted
// desktop. QtDesktop is the real one.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class QWidget;
class QPrinter;

namespace forms {

// The caption of the program's own message boxes and of the platform error report.
inline constexpr const char *WarningCaption = "Zbystřete prosím...";
inline constexpr const char *ApplicationTitle = "Pruhomat";

// What a file dialog shows: its title, its filter ("Name (*.ext)|*.ext|..." pairs) and the
// file name chosen in it last time, offered again.
struct FileDialogRequest {
    QString Title;
    QString Filter;
    QString LastFileName;
};

// The calls of the windows go to the public routines, which make the desktop one of the program's
// boundaries (boundary.h): what a desktop raises while it shows a dialog (the platform's failure,
// or memory running out) goes to the error report, and the call then answers as a cancelled
// dialog would, so that nothing is done and no exception leaves the handler. A desktop does the
// work in the protected Do... routine of each call.
class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal warning with one OK button and the caption "Zbystřete prosím...".
    void Warn(QWidget *parent, const QString &text);
    // A modal warning with OK and Cancel, Cancel the default; true only for OK.
    bool Confirm(QWidget *parent, const QString &text);
    // The platform error report: the error text, the caption "Pruhomat", an error icon, OK. What
    // it raises is passed on: a report that cannot be shown leaves nothing to report it.
    void ReportError(QWidget *parent, const QString &text);
    // A modal open or save dialog; the chosen path, or nothing when cancelled.
    std::optional<QString> ChooseFileToOpen(QWidget *parent, const FileDialogRequest &request);
    std::optional<QString> ChooseFileToSave(QWidget *parent, const FileDialogRequest &request);
    // The print dialog on the shared printer; true when the user confirmed it.
    bool RunPrintDialog(QWidget *parent, QPrinter &printer);
    // The printer set-up dialog (printer, paper, orientation) on the shared printer.
    void RunPrinterSetupDialog(QWidget *parent, QPrinter &printer);
    // Opens a web address in the desktop's browser; a page that cannot be opened is not reported.
    void OpenUrl(QWidget *parent, const QUrl &url);

protected:
    virtual void DoWarn(QWidget *parent, const QString &text) = 0;
    virtual bool DoConfirm(QWidget *parent, const QString &text) = 0;
    virtual void DoReportError(QWidget *parent, const QString &text) = 0;
    virtual std::optional<QString> DoChooseFileToOpen(QWidget *parent,
                                                      const FileDialogRequest &request) = 0;
    virtual std::optional<QString> DoChooseFileToSave(QWidget *parent,
                                                      const FileDialogRequest &request) = 0;
    virtual bool DoRunPrintDialog(QWidget *parent, QPrinter &printer) = 0;
    virtual void DoRunPrinterSetupDialog(QWidget *parent, QPrinter &printer) = 0;
    virtual void DoOpenUrl(QWidget *parent, const QUrl &url) = 0;

private:
    // Runs one call of the desktop. What it raises is reported, and the caller's answer is left as
    // a cancelled dialog leaves it.
    template <typename Call> void Guarded(QWidget *parent, Call &&call);
};

// Converts a "Name (*.ext)|*.ext|..." filter into the form Qt's file dialogs take.
QString QtFileFilter(const QString &filter);

class QtDesktop final : public Desktop {
protected:
    void DoWarn(QWidget *parent, const QString &text) override;
    bool DoConfirm(QWidget *parent, const QString &text) override;
    void DoReportError(QWidget *parent, const QString &text) override;
    std::optional<QString> DoChooseFileToOpen(QWidget *parent,
                                              const FileDialogRequest &request) override;
    std::optional<QString> DoChooseFileToSave(QWidget *parent,
                                              const FileDialogRequest &request) override;
    bool DoRunPrintDialog(QWidget *parent, QPrinter &printer) override;
    void DoRunPrinterSetupDialog(QWidget *parent, QPrinter &printer) override;
    void DoOpenUrl(QWidget *parent, const QUrl &url) override;
};

} // namespace forms
