// Printing the notes. Qt hands the finished job to CUPS itself but does not say whether the queue
// took it; libcups keeps the outcome of the last request of this thread, so the routine asks it.
// The program does not link libcups: it and the score of libraries it needs (TLS, Kerberos,
// Avahi) would be loaded and relocated at every start-up. Qt's CUPS plug-in loads it when a
// printer is first used, and the routine looks its two functions up in that loaded copy.
#include "printing.h"

#include "desktop.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QLibrary>
#include <QPageLayout>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

#include <cups/cups.h>

namespace forms {
namespace {

QString PrinterLabel(const QPrinter &printer) {
    return printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName()
                                                            : printer.outputFileName();
}

// What libcups says of the last request of this thread, if it failed: the library as Qt's CUPS
// plug-in loaded it (so the same per-thread state), looked up at run time.
std::optional<QString> LastCupsFailure() {
    using LastError = ipp_status_t (*)();
    using LastErrorString = const char *(*)();
    const QString library = QStringLiteral("cups");
    const auto lastError =
        reinterpret_cast<LastError>(QLibrary::resolve(library, 2, "cupsLastError"));
    const auto lastErrorString =
        reinterpret_cast<LastErrorString>(QLibrary::resolve(library, 2, "cupsLastErrorString"));
    if (!lastError || !lastErrorString || lastError() < IPP_STATUS_ERROR_BAD_REQUEST)
        return std::nullopt;
    return QString::fromUtf8(lastErrorString());
}

QString Quoted(const QString &name) {
    return QStringLiteral("„") + name + QStringLiteral("“");
}

// The notes are set in screen pixels; on a printer a pixel is a printer dot, so the size is
// carried over as the same length in points instead.
QFont PrintFont(const QPlainTextEdit &notes) {
    QFont font = notes.font();
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / notes.logicalDpiY());
    return font;
}

// A copy of the notes laid out for the printer: the page is the printable area, the document
// has no margin of its own, and every line is broken to the page width whatever the wrap switch
// of the notes says, so that nothing runs off the paper.
std::unique_ptr<QTextDocument> LayOut(const QPlainTextEdit &notes, QPrinter &printer,
                                      const QSizeF &page) {
    std::unique_ptr<QTextDocument> document(notes.document()->clone());
    document->setDefaultFont(PrintFont(notes));
    document->setDocumentMargin(0);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    document->documentLayout()->setPaintDevice(&printer);
    // A paginated layout moves a line that would cross the bottom of a page to the next page.
    document->setPageSize(page);
    return document;
}

} // namespace

SharedPrinter::SharedPrinter() = default;
SharedPrinter::~SharedPrinter() = default;

QPrinter &SharedPrinter::Printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

std::optional<QString> PrintText(QPrinter &printer, const QPlainTextEdit &notes,
                                 const QString &title) {
    // Without any queue Qt falls back to writing a PDF file, and there is no file to write to.
    const bool native = printer.outputFormat() == QPrinter::NativeFormat;
    if (PrinterLabel(printer).isEmpty())
        return QStringLiteral("Není k dispozici žádná tiskárna.");

    // The full printable area: the printer's own unprintable edges are the only margins.
    QPageLayout pageLayout = printer.pageLayout();
    pageLayout.setMargins(pageLayout.minimumMargins());
    printer.setPageLayout(pageLayout);
    printer.setFullPage(false);
    printer.setDocName(title);

    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const auto document = LayOut(notes, printer, page);

    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("Tisk na tiskárně %1 nelze zahájit.")
            .arg(Quoted(PrinterLabel(printer)));

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const int pages = document->pageCount();
    bool pagesStarted = true;
    for (int index = 0; index < pages && pagesStarted; ++index) {
        if (index > 0)
            pagesStarted = printer.newPage();
        const QRectF view(QPointF(0, index * page.height()), page);
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        context.clip = view;
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    const bool ended = painter.end();
    if (!pagesStarted || !ended || printer.printerState() == QPrinter::Error)
        return QStringLiteral("Tisk na tiskárně %1 se nezdařil.")
            .arg(Quoted(PrinterLabel(printer)));

    // Qt has just sent the job with cupsPrintFile on this thread; an error status means the
    // queue is missing or refused the job.
    if (native) {
        if (const auto failure = LastCupsFailure())
            return QStringLiteral("Tiskárna %1 úlohu nepřijala: %2")
                .arg(Quoted(PrinterLabel(printer)), *failure);
    }
    return std::nullopt;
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
