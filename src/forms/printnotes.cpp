// The printing commands of the main window: the dialogs through the desktop layer, the job
// through the printing module.
#include "printnotes.h"

#include "desktop.h"
#include "notespane.h"
#include "printing.h"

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

void PrintNotes(Desktop &desktop, QWidget *parent, SharedPrinter &printer,
                const QPlainTextEdit &notes, const QString &title) {
    QPrinter &current = printer.Printer();
    if (!desktop.RunPrintDialog(parent, current))
        return;
    if (const auto failure = PrintText(current, NoteText(notes), PrintFont(notes), title))
        desktop.ReportError(parent, *failure);
}

void SetUpPrinter(Desktop &desktop, QWidget *parent, SharedPrinter &printer) {
    desktop.RunPrinterSetupDialog(parent, printer.Printer());
}

} // namespace forms
