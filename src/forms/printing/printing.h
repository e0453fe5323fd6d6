// Printing: the one printer of the run and the routine that lays a note text out page after page
// on a printer.
// Everything that needs Qt's print support sits in the printing module (printingmodule.cpp), a
// library of its own that is loaded when something is first printed or set up: loading and
// relocating Qt's print support at every start-up would slow every start for a command most runs
// never use.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QFont;
class QPrinter;
class QWidget;

namespace forms {

// What the printing module does for the rest of the program. The module is a Qt plug-in whose
// interface id carries the version of this interface (PRUHOMAT_PRINTING_MODULE_IID): whoever
// changes the class below raises the version, so that a module of an older or newer build is
// refused before any of its code runs.
class PrintingModule {
public:
    virtual ~PrintingModule() = default;

    virtual QPrinter *NewPrinter() = 0;
    virtual void DeletePrinter(QPrinter *printer) = 0;
    // Qt's print dialog and the program's printer set-up dialog (the real desktop's).
    virtual bool RunPrintDialog(QWidget *parent, QPrinter &printer) = 0;
    virtual void RunPrinterSetupDialog(QWidget *parent, QPrinter &printer) = 0;
    // PrintText below, given the note text and the font to print it in; a progress window with
    // Cancel, modal over `parent`, shows while a long text is prepared and printed.
    virtual std::optional<QString> Print(QWidget *parent, QPrinter &printer, const QString &text,
                                         const QFont &font, const QString &title) = 0;
};

} // namespace forms

#define PRUHOMAT_PRINTING_MODULE_IID "org.pruhomat.Pruhomat.PrintingModule/2"
Q_DECLARE_INTERFACE(forms::PrintingModule, PRUHOMAT_PRINTING_MODULE_IID)

namespace forms {

// Loads the printing module from its file beside the program on first use (see
// PRUHOMAT_PRINTING_MODULE), unless a program has handed over one linked into it; Printing() then
// gives it. Returns nothing when the module is there, else the Czech text of the failure, which
// names the file. Only a whole module of this build is loaded: a missing, damaged or cut-short
// file, another build's module or one that provides no printing is refused, and none of its code
// is run.
[[nodiscard]] std::optional<QString> LoadPrinting();
// The loaded printing module; only after LoadPrinting has succeeded.
PrintingModule &Printing();
// Makes `module` the printing module of the process; for programs that link the module's code
// in (the tests), before anything prints.
void UsePrinting(PrintingModule &module);
// Makes `file` the module file to load next time printing is needed, forgetting the module
// loaded so far; for tests of the loading.
void UsePrintingModuleFile(const QString &file);

// The printer of the run, shared by the print dialog and the printer set-up dialog so that a
// printer chosen in either is preselected in the next. It is made on first use only: asking the
// printing system for its printers must not slow start-up.
class SharedPrinter {
public:
    SharedPrinter();
    ~SharedPrinter();
    SharedPrinter(const SharedPrinter &) = delete;
    SharedPrinter &operator=(const SharedPrinter &) = delete;

    QPrinter &Printer();
    bool Created() const { return printer_ != nullptr; }

private:
    struct Deleter {
        void operator()(QPrinter *printer) const { Printing().DeletePrinter(printer); }
    };
    std::unique_ptr<QPrinter, Deleter> printer_;
};

// Prints text on `printer` as one job named `title`, in `font`, on the printer's full printable
// area; pages break between lines, never through one, and a note of any length prints every line.
// Where the print dialog left pages to print (a list of pages and ranges, odd or even pages only),
// exactly those pages are printed, odd or even by their number in the notes, and the scheduler is
// not asked to choose again. An empty text prints one empty page. A long text shows a progress
// window modal over `parent`; cancelled there, nothing is sent. Returns the Czech text of a
// failure (no printer, pages past the end of the notes, no chosen page odd or even as asked, a
// field of pages that held no list, the job could not be started, the queue refused it), or
// nothing when the job reached the queue or was cancelled. The printing module must be loaded
// (LoadPrinting).
std::optional<QString> PrintText(QWidget *parent, QPrinter &printer, const QString &text,
                                 const QFont &font, const QString &title);

} // namespace forms
