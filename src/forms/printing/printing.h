// Printing the notes: the one printer of the run, the two printing commands as the main window
// calls them, and the routine that lays the whole note text out page after page on a printer.
// Everything that needs Qt's print support sits in the printing module (printingmodule.cpp), a
// library of its own that is loaded when something is first printed or set up: loading and
// relocating Qt's print support at every start-up would slow every start for a command most runs
// never use.
#pragma once

#include <QString>

#include <memory>
#include <optional>

class QFont;
class QPrinter;
class QWidget;

namespace forms {

// What the printing module does for the rest of the program.
class PrintingModule {
public:
    virtual ~PrintingModule() = default;

    virtual QPrinter *NewPrinter() = 0;
    virtual void DeletePrinter(QPrinter *printer) = 0;
    // Qt's print dialog and the program's printer set-up dialog (the real desktop's).
    virtual bool RunPrintDialog(QWidget *parent, QPrinter &printer) = 0;
    virtual void RunPrinterSetupDialog(QWidget *parent, QPrinter &printer) = 0;
    // PrintText below, given the note text and the font to print it in.
    virtual std::optional<QString> Print(QPrinter &printer, const QString &text, const QFont &font,
                                         const QString &title) = 0;
};

// The printing module, loaded from its file beside the program on first use (see
// PRUHOMAT_PRINTING_MODULE) unless a program hands over one linked into it. A module that
// cannot be loaded is an error with a Czech message; nothing else changes.
PrintingModule &Printing();
// Makes `module` the printing module of the process; for programs that link the module's code
// in (the tests), before anything prints.
void UsePrinting(PrintingModule &module);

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
// Where the print dialog left a range of pages on the printer, only those pages are printed. An
// empty text prints one empty page. Returns the Czech text of a failure (no printer, a range past
// the end of the notes, the job could not be started, the queue refused it), or nothing when the
// job reached the queue.
std::optional<QString> PrintText(QPrinter &printer, const QString &text, const QFont &font,
                                 const QString &title);

} // namespace forms
