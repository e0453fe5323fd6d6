// Printing the notes, the program's side: the shared printer and the two printing commands, which
// reach Qt's print support only through the printing module, loaded here when first needed.
#include "printing.h"

#include "desktop.h"
#include "notespane.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibrary>
#include <QPlainTextEdit>

#include <stdexcept>

namespace forms {
namespace {

PrintingModule *Module = nullptr;

// The module's file, found from the program's own folder as it is installed, so that the build
// tree (which mirrors that layout) and any install prefix work alike.
PrintingModule &LoadModule() {
    QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                     QString::fromUtf8(PRUHOMAT_PRINTING_MODULE));
    using Entry = PrintingModule *(*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve("pruhomat_printing_module"));
    if (!entry)
        throw std::runtime_error(
            QStringLiteral("Tisk není k dispozici: modul tisku nelze načíst (%1).")
                .arg(library.errorString())
                .toStdString());
    // The library stays loaded for the rest of the run.
    return *entry();
}

// The notes are set in screen pixels; on a printer a pixel is a printer dot, so the size is
// carried over as the same length in points instead.
QFont PrintFont(const QPlainTextEdit &notes) {
    QFont font = notes.font();
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / notes.logicalDpiY());
    return font;
}

} // namespace

PrintingModule &Printing() {
    if (!Module)
        Module = &LoadModule();
    return *Module;
}

void UsePrinting(PrintingModule &module) {
    Module = &module;
}

SharedPrinter::SharedPrinter() = default;
SharedPrinter::~SharedPrinter() = default;

QPrinter &SharedPrinter::Printer() {
    if (!printer_)
        printer_.reset(Printing().NewPrinter());
    return *printer_;
}

std::optional<QString> PrintText(QPrinter &printer, const QPlainTextEdit &notes,
                                 const QString &title) {
    return Printing().Print(printer, NoteText(notes), PrintFont(notes), title);
}

void PrintNotes(Desktop &desktop, QWidget *parent, SharedPrinter &printer,
                const QPlainTextEdit &notes, const QString &title) {
    QPrinter &current = printer.Printer();
    if (!desktop.RunPrintDialog(parent, current))
        return;
    if (const auto failure = PrintText(current, notes, title))
        desktop.ReportError(parent, *failure);
}

void SetUpPrinter(Desktop &desktop, QWidget *parent, SharedPrinter &printer) {
    desktop.RunPrinterSetupDialog(parent, printer.Printer());
}

} // namespace forms
