// The desktop layer as a boundary of the program, and the real desktop: Qt's message boxes, file
// dialogs and print dialog, our own printer set-up dialog (those two from the printing module),
// and the desktop's browser through QDesktopServices (no shell, no command string).
#include "forms/app/desktop.h"

#include "forms/app/boundary.h"
#include "forms/printing/printing.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace forms {
namespace {

std::optional<QString> RunFileDialog(QWidget *parent, const FileDialogRequest &request,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.Title);
    dialog.setAcceptMode(mode);
    // An open dialog does not insist that the named file exists; opening reports that itself.
    dialog.setFileMode(QFileDialog::AnyFile);
    // Replacing an existing file is not asked about, and no extension is added to a typed name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QString());
    dialog.setNameFilters(QtFileFilter(request.Filter).split(QStringLiteral(";;")));
    if (!request.LastFileName.isEmpty())
        dialog.selectFile(request.LastFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtFileFilter(const QString &filter) {
    // "Prostý text (*.txt)|*.txt|Všechny soubory (*.*)|*.*" names each entry by its description;
    // Qt reads the patterns from the parentheses of the description. "*.*" means every file.
    const auto parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (parts[i + 1] == QLatin1String("*.*"))
            description.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
        entries << description;
    }
    return entries.join(QStringLiteral(";;"));
}

template <typename Call> void Desktop::Guarded(QWidget *parent, Call &&call) {
    if (const std::optional<QString> failure = AtBoundary(std::forward<Call>(call)))
        ReportError(parent, *failure);
}

void Desktop::Warn(QWidget *parent, const QString &text) {
    Guarded(parent, [&] { DoWarn(parent, text); });
}

bool Desktop::Confirm(QWidget *parent, const QString &text) {
    bool confirmed = false;
    Guarded(parent, [&] { confirmed = DoConfirm(parent, text); });
    return confirmed;
}

void Desktop::ReportError(QWidget *parent, const QString &text) {
    DoReportError(parent, text);
}

std::optional<QString> Desktop::ChooseFileToOpen(QWidget *parent,
                                                 const FileDialogRequest &request) {
    std::optional<QString> path;
    Guarded(parent, [&] { path = DoChooseFileToOpen(parent, request); });
    return path;
}

std::optional<QString> Desktop::ChooseFileToSave(QWidget *parent,
                                                 const FileDialogRequest &request) {
    std::optional<QString> path;
    Guarded(parent, [&] { path = DoChooseFileToSave(parent, request); });
    return path;
}

bool Desktop::RunPrintDialog(QWidget *parent, QPrinter &printer) {
    bool confirmed = false;
    Guarded(parent, [&] { confirmed = DoRunPrintDialog(parent, printer); });
    return confirmed;
}

void Desktop::RunPrinterSetupDialog(QWidget *parent, QPrinter &printer) {
    Guarded(parent, [&] { DoRunPrinterSetupDialog(parent, printer); });
}

void Desktop::OpenUrl(QWidget *parent, const QUrl &url) {
    Guarded(parent, [&] { DoOpenUrl(parent, url); });
}

void QtDesktop::DoWarn(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(WarningCaption), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

bool QtDesktop::DoConfirm(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(WarningCaption), text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void QtDesktop::DoReportError(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> QtDesktop::DoChooseFileToOpen(QWidget *parent,
                                                     const FileDialogRequest &request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDesktop::DoChooseFileToSave(QWidget *parent,
                                                     const FileDialogRequest &request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

bool QtDesktop::DoRunPrintDialog(QWidget *parent, QPrinter &printer) {
    return Printing().RunPrintDialog(parent, printer);
}

void QtDesktop::DoRunPrinterSetupDialog(QWidget *parent, QPrinter &printer) {
    Printing().RunPrinterSetupDialog(parent, printer);
}

void QtDesktop::DoOpenUrl(QWidget *, const QUrl &url) {
    // The result is not looked at: a page that cannot be opened is not reported.
    QDesktopServices::openUrl(url);
}

} // namespace forms
