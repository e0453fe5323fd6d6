// Printing, the program's side: the shared printer and the print job, which reach Qt's print
// support only through the printing module, loaded here when first needed.
#include "printing.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibrary>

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

std::optional<QString> PrintText(QPrinter &printer, const QString &text, const QFont &font,
                                 const QString &title) {
    return Printing().Print(printer, text, font, title);
}

} // namespace forms
