// The main window's two printing commands on a note area: "Tisk" through the print dialog and
// "Nastavení tisku" through the printer set-up dialog, both on the shared printer of the run.
#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

namespace forms {

class Desktop;
class SharedPrinter;

// "Tisk": the print dialog on the shared printer, then, unless it was cancelled, the whole text
// of `notes` as it is then, as one job named `title`, in the font the notes show; a failure (a
// printing module that cannot be loaded, and what the printer or the job raise, printing being
// one of the program's boundaries) goes to the platform error report and nothing else changes.
void PrintNotes(Desktop &desktop, QWidget *parent, SharedPrinter &printer,
                const QPlainTextEdit &notes, const QString &title);

// "Nastavení tisku": the printer set-up dialog on the shared printer; its outcome is the
// printer's own business. A printing module that cannot be loaded or a printer that cannot be
// made goes to the error report.
void SetUpPrinter(Desktop &desktop, QWidget *parent, SharedPrinter &printer);

} // namespace forms
