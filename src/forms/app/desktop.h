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

class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal warning with one OK button and the caption "Zbystřete prosím...".
    virtual void Warn(QWidget *parent, const QString &text) = 0;
    // A modal warning with OK and Cancel, Cancel the default; true only for OK.
    virtual bool Confirm(QWidget *parent, const QString &text) = 0;
    // The platform error report: the error text, the caption "Pruhomat", an error icon, OK.
    virtual void ReportError(QWidget *parent, const QString &text) = 0;
    // A modal open or save dialog; the chosen path, or nothing when cancelled.
    virtual std::optional<QString> ChooseFileToOpen(QWidget *parent,
                                                    const FileDialogRequest &request) = 0;
    virtual std::optional<QString> ChooseFileToSave(QWidget *parent,
                                                    const FileDialogRequest &request) = 0;
    // The print dialog on the shared printer; true when the user confirmed it.
    virtual bool RunPrintDialog(QWidget *parent, QPrinter &printer) = 0;
    // The printer set-up dialog (printer, paper, orientation) on the shared printer.
    virtual void RunPrinterSetupDialog(QWidget *parent, QPrinter &printer) = 0;
    // Opens a web address in the desktop's browser; a failure is not reported.
    virtual void OpenUrl(QWidget *parent, const QUrl &url) = 0;
};

// Converts a "Name (*.ext)|*.ext|..." filter into the form Qt's file dialogs take.
QString QtFileFilter(const QString &filter);

class QtDesktop final : public Desktop {
public:
    void Warn(QWidget *parent, const QString &text) override;
    bool Confirm(QWidget *parent, const QString &text) override;
    void ReportError(QWidget *parent, const QString &text) override;
    std::optional<QString> ChooseFileToOpen(QWidget *parent,
                                            const FileDialogRequest &request) override;
    std::optional<QString> ChooseFileToSave(QWidget *parent,
                                            const FileDialogRequest &request) override;
    bool RunPrintDialog(QWidget *parent, QPrinter &printer) override;
    void RunPrinterSetupDialog(QWidget *parent, QPrinter &printer) override;
    void OpenUrl(QWidget *parent, const QUrl &url) override;
};

} // namespace forms
