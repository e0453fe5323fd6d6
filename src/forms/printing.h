// Printing the notes: the one printer of the run, the two printing commands as the main window
// calls them, and the routine that lays the whole note text out page after page on a printer.
#pragma once

#include <QString>

#include <memory>
#include <optional>

class QPlainTextEdit;
class QPrinter;
class QWidget;

namespace forms {

class Desktop;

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
    std::unique_ptr<QPrinter> printer_;
};

// Prints the whole text of `notes` on `printer` as one job named `title`, in the font the notes
// show, on the printer's full printable area; pages break between lines, never through one, and a
// note of any length prints every line. Where the print dialog left a range of pages on the
// printer, only those pages are printed. An empty text prints one empty page. Returns the Czech
// text of a failure (no printer, a range past the end of the notes, the job could not be started,
// the queue refused it), or nothing when the job reached the queue.
std::optional<QString> PrintText(QPrinter &printer, const QPlainTextEdit &notes,
                                 const QString &title);

// "Tisk": the print dialog on the shared printer, then, unless it was cancelled, the job; a
// failure goes to the platform error report and nothing else changes.
void PrintNotes(Desktop &desktop, QWidget *parent, SharedPrinter &printer,
                const QPlainTextEdit &notes, const QString &title);

// "Nastavení tisku": the printer set-up dialog on the shared printer; its outcome is the
// printer's own business.
void SetUpPrinter(Desktop &desktop, QWidget *parent, SharedPrinter &printer);

} // namespace forms
