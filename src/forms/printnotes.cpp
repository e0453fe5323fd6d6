// The printing commands of the main window: the dialogs through the desktop layer, the job
// through the printing module.
#include "forms/printnotes.h"

#include "forms/app/boundary.h"
#include "forms/app/desktop.h"
#include "forms/notes/notespane.h"
#include "forms/printing/printing.h"

#include <QFont>
#include <QPlainTextEdit>

namespace forms {
namespace {

// The notes are set in screen pixels; on a printer a pixel is a printer dot, so the size is
// carried over as the same length in points instead.
QFont PrintFont(const QPlainTextEdit &notes) {
    QFont font = notes.font();
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / notes.logicalDpiY());
    return font;
}

} // namespace

namespace {

// The shared printer, made on first use by the printing module, which is loaded first; or
// nothing when either fails, and then the reason has gone to the error report.
QPrinter *PrinterOrReport(Desktop &desktop, QWidget *parent, SharedPrinter &printer) {
    QPrinter *current = nullptr;
    const std::optional<QString> failure = AtBoundary([&]() -> std::optional<QString> {
        if (std::optional<QString> notLoaded = LoadPrinting())
            return notLoaded;
        current = &printer.Printer();
        return std::nullopt;
    });
    if (failure)
        desktop.ReportError(parent, *failure);
    return current;
}

} // namespace

void PrintNotes(Desktop &desktop, QWidget *parent, SharedPrinter &printer,
                const QPlainTextEdit &notes, const QString &title) {
    QPrinter *current = PrinterOrReport(desktop, parent, printer);
    if (!current || !desktop.RunPrintDialog(parent, *current))
        return;
    // The text as it is now: the job prints it whatever happens to the notes meanwhile.
    if (const std::optional<QString> failure = AtBoundary(
            [&] { return PrintText(parent, *current, NoteText(notes), PrintFont(notes), title); }))
        desktop.ReportError(parent, *failure);
}

void SetUpPrinter(Desktop &desktop, QWidget *parent, SharedPrinter &printer) {
    if (QPrinter *current = PrinterOrReport(desktop, parent, printer))
        desktop.RunPrinterSetupDialog(parent, *current);
}

} // namespace forms
