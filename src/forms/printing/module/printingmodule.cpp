// The printing module: everything of printing that needs Qt's print support (the printer, Qt's
// print dialog, the printer set-up dialog and laying the notes out on pages), built into a
// library of its own that the program loads when it first prints.
//
// Qt hands the finished job to CUPS itself but does not say whether the queue took it; libcups
// keeps the outcome of the last request of this thread, so the routine asks it. The module does
// not link libcups (with the score of libraries it needs: TLS, Kerberos, Avahi): Qt's CUPS
// plug-in loads it when a printer is first used, and the routine looks its two functions up in
// that loaded copy.
#include "forms/printing/module/printingmodule.h"

#include "forms/printing/module/printersetupdialog.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFont>
#include <QLibrary>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPalette>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <cups/cups.h>

#include <algorithm>
#include <functional>
#include <limits>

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

// Whether `text` offers a place to break a line other than its line breaks. Where it offers none,
// breaking anywhere gives the very lines that breaking at word boundaries would; and it must be
// asked for: looking for a word boundary, Qt's layout measures every line on to the end of its
// paragraph, so a long line without blanks costs time in the square of its length.
bool HasBreakWithinLines(const QString &text) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < text.size();
         at = breaks.toNextBoundary()) {
        if (!breaks.boundaryReasons().testFlag(QTextBoundaryFinder::MandatoryBreak))
            return true;
    }
    return false;
}

// A piece of the note text laid out for the printer: the page is the printable area, the
// document has no margin of its own, and every line is broken to the page width whatever the wrap
// switch of the notes says, so that nothing runs off the paper.
std::unique_ptr<QTextDocument> LayOut(const QString &text, const QFont &font, QPrinter &printer,
                                      const QSizeF &page) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    document->setDocumentMargin(0);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(HasBreakWithinLines(text) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                 : QTextOption::WrapAnywhere);
    document->setDefaultTextOption(option);
    document->documentLayout()->setPaintDevice(&printer);
    // A paginated layout moves a line that would cross the bottom of a page to the next page.
    document->setPageSize(page);
    document->setPlainText(text);
    return document;
}

// Qt's text layout keeps its coordinates in 26.6 fixed point, so a document taller than about
// 33.5 million device pixels (some 2,300 pages at printer resolution) cannot be laid out: its
// page count comes out negative and nothing would be drawn. The text is therefore laid out in
// slices far below that height, each of at most this many lines and characters.
constexpr qsizetype SliceLines = 4000;
constexpr qsizetype SliceCharacters = 200'000;
// A slice whose layout is taller than this has lines of a size the slices were not made for.
constexpr qreal SafeLayoutHeight = 16'000'000;

// Where the slice that starts at `from` ends: after at most `lines` lines and `characters`
// characters, just before a line break where there is one, or at the end of the text.
qsizetype SliceEnd(const QString &text, qsizetype from, qsizetype lines, qsizetype characters) {
    const qsizetype limit = std::min(text.size(), from + characters);
    qsizetype end = from;
    for (qsizetype line = 0; line < lines; ++line) {
        const qsizetype next = text.indexOf(QLatin1Char('\n'), end);
        if (next < 0 || next >= limit)
            return limit;
        end = next + 1;
    }
    return end - 1;
}

// The position in the document of the first character on page `index` (counted from 0).
qsizetype FirstCharacterOfPage(const QTextDocument &document, int index, qreal pageHeight) {
    const qreal pageTop = index * pageHeight;
    qsizetype first = document.characterCount() - 1;
    QAbstractTextDocumentLayout &layout = *document.documentLayout();
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        const qreal blockTop = layout.blockBoundingRect(block).top();
        const QTextLayout &lines = *block.layout();
        bool before = false;
        for (int i = lines.lineCount() - 1; i >= 0; --i) {
            const QTextLine line = lines.lineAt(i);
            if (blockTop + line.y() < pageTop - 0.5) {
                before = true;
                break;
            }
            first = block.position() + line.textStart();
        }
        if (before)
            break;
    }
    return first;
}

// Draws one page of a laid-out slice onto the printer's current page.
void DrawPage(QPainter &painter, const QTextDocument &document, int index, const QSizeF &page) {
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const QRectF view(QPointF(0, index * page.height()), page);
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    context.clip = view;
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

// Odd or even pages only, by their number in the notes ("Sada stran" of the print dialog).
enum class PageSet { All, Odd, Even };

// The pages the print dialog asked for, counted from 1: those of `Ranges` (every page when it
// names none) that belong to `Set`.
struct PageChoice {
    QPageRanges Ranges;
    PageSet Set = PageSet::All;
    bool Contains(int page) const {
        return (Ranges.isEmpty() || Ranges.contains(page)) &&
               (Set == PageSet::All || (page % 2 == 1) == (Set == PageSet::Odd));
    }
    int Last() const {
        return Ranges.isEmpty() ? std::numeric_limits<int>::max() : Ranges.lastPage();
    }
};

// What printing the pages gave: whether every page could be laid out and started, how many pages
// the text fills (up to the last one asked for), how many of them were printed and whether the
// user stopped it.
struct PrintedPages {
    bool Ok = true;
    int Filled = 0;
    int Printed = 0;
    bool Cancelled = false;
};

// Told how far through the text the work is (0 to 1); false when the user has cancelled.
using ProgressStep = std::function<bool(double)>;

// Prints the text slice after slice: every page of a slice but its last is printed, and the
// next slice starts with the first character of that last page, so that the pages break exactly
// where one layout of the whole text would break them. Only the pages of `choice` are printed;
// without a painter the pages are only counted (those the text fills up to the last one chosen,
// and those of them that would be printed).
PrintedPages PrintPages(QPainter *painter, QPrinter &printer, const QString &text,
                        const QFont &font, const QSizeF &page, const PageChoice &choice,
                        const ProgressStep &progress) {
    PrintedPages result;
    const auto stopped = [&result] {
        result.Cancelled = true;
        return result;
    };
    const int lastChosen = choice.Last();
    const double length = std::max<qsizetype>(1, text.size());
    qsizetype from = 0;
    qsizetype lines = SliceLines;
    qsizetype characters = SliceCharacters;
    for (;;) {
        if (!progress(from / length))
            return stopped();
        const qsizetype end = SliceEnd(text, from, lines, characters);
        const bool last = end == text.size();
        const auto document = LayOut(text.mid(from, end - from), font, printer, page);
        const int pages = document->pageCount();
        if (pages <= 0 || document->size().height() > SafeLayoutHeight) {
            if (characters < 1000)
                return {false, result.Filled, result.Printed, false};
            lines = std::max<qsizetype>(1, lines / 2);
            characters /= 2;
            continue;
        }
        // The next slice starts with the first character of this slice's last page. A slice
        // that fills no more than one page gives nothing to print before it: take a larger one.
        qsizetype next = 0;
        if (!last) {
            if (pages >= 2)
                next = FirstCharacterOfPage(*document, pages - 1, page.height());
            if (next <= 0) {
                lines *= 2;
                characters *= 2;
                continue;
            }
        }
        const int done = last ? pages : pages - 1;
        for (int index = 0; index < done && result.Filled < lastChosen; ++index) {
            ++result.Filled;
            if (!choice.Contains(result.Filled))
                continue;
            if (painter) {
                if (result.Printed > 0 && !printer.newPage())
                    return {false, result.Filled, result.Printed, false};
                DrawPage(*painter, *document, index, page);
            }
            ++result.Printed;
            if (painter &&
                !progress((from + (last ? end - from : next) * (index + 1.0) / done) / length))
                return stopped();
        }
        if (last || result.Filled >= lastChosen)
            return result;
        from += next;
    }
}

// The chosen pages that lie wholly past the end of the notes, as the print dialog's field writes
// them ("7", "7-9").
QStringList PagesPastTheEnd(const PageChoice &choice, int filled) {
    QStringList past;
    for (const QPageRanges::Range &range : choice.Ranges.toRangeList()) {
        if (range.from > filled)
            past << (range.to == range.from
                         ? QString::number(range.from)
                         : QStringLiteral("%1-%2").arg(range.from).arg(range.to));
    }
    return past;
}

// The pages the print dialog left to print. Qt's dialog leaves them on the printer and, for a
// queue, also in the CUPS job options: the pages of its field of pages as "page-ranges" and the
// choice of odd or even pages only as "page-set", which reaches the program in no other way. The
// program prints exactly the pages chosen, so both are taken out of the job options: the
// scheduler would otherwise choose again among the pages it gets (and "page-set" counts them
// within the job, so a list with a gap came out as the wrong pages). The Czech reason, with
// nothing to print, where the choice cannot be honoured.
std::optional<QString> TakePageChoice(QPrinter &printer, PageChoice &choice) {
    choice = {};
    if (printer.printRange() == QPrinter::PageRange)
        choice.Ranges = printer.pageRanges();
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return std::nullopt; // only a queue takes job options
    QPrintEngine &engine = *printer.printEngine();
    const QStringList options = engine.property(CupsJobOptions).toStringList();
    QStringList kept;
    std::optional<QString> field;
    std::optional<QString> set;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options[i] == QLatin1String("page-ranges"))
            field = options[i + 1];
        else if (options[i] == QLatin1String("page-set"))
            set = options[i + 1];
        else
            kept << options[i] << options[i + 1];
    }
    if (kept.size() != options.size())
        engine.setProperty(CupsJobOptions, kept);

    // Whatever the field of pages holds is taken by the dialog (see RunPrintDialog); a text that
    // is no list of pages comes out as an empty list and would otherwise print every page.
    if (field && QPageRanges::fromString(*field).isEmpty())
        return QStringLiteral("Pole stran neobsahuje seznam stran a rozsahů oddělených čárkami "
                              "(například 1,3-5); nic nebylo vytištěno.");
    if (!set || *set == QLatin1String("all"))
        return std::nullopt;
    if (*set != QLatin1String("odd") && *set != QLatin1String("even"))
        return QStringLiteral("Sadu stran „%1“ nelze vytisknout; nic nebylo vytištěno.").arg(*set);
    choice.Set = *set == QLatin1String("odd") ? PageSet::Odd : PageSet::Even;
    // Qt's dialog states odd or even for the scheduler, which counts the pages of the job: where
    // the pages chosen start with an even one, the first page of the job is even in the notes, so
    // the dialog has swapped odd and even. Counted in the notes, they are swapped back.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() % 2 == 0)
        choice.Set = choice.Set == PageSet::Odd ? PageSet::Even : PageSet::Odd;
    return std::nullopt;
}

// The progress window of one print command: shown, modal, only when the work takes more than a
// moment; while it shows, the windows keep painting. The pages are first laid out, which may be
// cancelled; once the job has begun, Qt's print engine for CUPS cannot drop it (QPrinter::abort
// does nothing there), so from then on the window only tells how far the sending is.
class PrintProgress {
public:
    explicit PrintProgress(QWidget *parent)
        : dialog_(QStringLiteral("Připravují se stránky k tisku…"), QStringLiteral("Zrušit"), 0,
                  Steps, parent) {
        dialog_.setWindowTitle(QStringLiteral("Tisk"));
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        dialog_.setValue(0);
    }

    // The first half of the bar is the laying out, which may be cancelled; the second half is
    // the sending, which goes on to the end whatever is pressed.
    bool Preparing(double fraction) {
        Show(fraction / 2);
        return !dialog_.wasCanceled();
    }
    void StartSending() {
        dialog_.setCancelButton(nullptr);
        dialog_.setLabelText(QStringLiteral("Stránky se posílají tiskárně…"));
    }
    bool Sending(double fraction) {
        Show(0.5 + fraction / 2);
        return true;
    }

private:
    static constexpr int Steps = 10'000;

    void Show(double fraction) {
        dialog_.setValue(std::clamp(int(fraction * Steps), 0, Steps - 1));
        // Once the window has come up, the events are handled between steps (also should it
        // have been closed meanwhile), so that every window keeps painting.
        shown_ = shown_ || dialog_.isVisible();
        if (shown_)
            QCoreApplication::processEvents();
    }

    QProgressDialog dialog_;
    bool shown_ = false;
};

std::optional<QString> PrintNoteText(QWidget *parent, QPrinter &printer, const QString &text,
                                     const QFont &font, const QString &title) {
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
    PageChoice choice;
    if (const auto refused = TakePageChoice(printer, choice))
        return refused;
    // Without shaping, as Qt's PDF output needs it: shaped, the faces of the notes draw letter
    // pairs such as "ti" as one ligature glyph, which the PDF's text layer then leaves out, so
    // that a printed note could not be searched or copied whole. The letters look the same.
    QFont printFont = font;
    printFont.setStyleStrategy(
        QFont::StyleStrategy(printFont.styleStrategy() | QFont::PreferNoShaping));
    PrintProgress progress(parent);

    // The pages are laid out once before a job begins: so the work can still be cancelled with
    // nothing sent, and pages chosen past the end of the notes are found out before an empty or
    // partial job is sent.
    const PrintedPages counted =
        PrintPages(nullptr, printer, text, printFont, page, choice,
                   [&progress](double done) { return progress.Preparing(done); });
    if (counted.Cancelled)
        return std::nullopt;
    if (counted.Ok) {
        if (const QStringList past = PagesPastTheEnd(choice, counted.Filled); !past.isEmpty())
            return QStringLiteral("Zvolené strany %1 leží za koncem poznámek (počet stran: %2); "
                                  "nic nebylo vytištěno.")
                .arg(past.join(QLatin1Char(',')))
                .arg(counted.Filled);
        if (counted.Printed == 0 && choice.Set != PageSet::All)
            return choice.Set == PageSet::Even
                       ? QStringLiteral("Mezi zvolenými stranami není žádná sudá strana; nic "
                                        "nebylo vytištěno.")
                       : QStringLiteral("Mezi zvolenými stranami není žádná lichá strana; nic "
                                        "nebylo vytištěno.");
    }

    progress.StartSending();
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("Tisk na tiskárně %1 nelze zahájit.")
            .arg(Quoted(PrinterLabel(printer)));
    if (!PrintPages(&painter, printer, text, printFont, page, choice, [&progress](double done) {
             return progress.Sending(done);
         }).Ok) {
        // Reported as a failure; Qt drops the unfinished job where its print engine can.
        printer.abort();
        painter.end();
        return QStringLiteral("Tisk na tiskárně %1 se nezdařil.")
            .arg(Quoted(PrinterLabel(printer)));
    }
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error)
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

// The printer of the run as the module makes it: it also remembers the paper last confirmed in
// the printer set-up dialog, which the print dialog would otherwise drop (KeepPaperSetUp).
class RunPrinter final : public QPrinter {
public:
    RunPrinter() : QPrinter(QPrinter::HighResolution) {}

    std::optional<QPageSize> PaperSetUp;
};

bool Offers(const QPrinterInfo &queue, const QPageSize &paper) {
    const QList<QPageSize> sizes = queue.supportedPageSizes();
    return std::any_of(sizes.begin(), sizes.end(),
                       [&paper](const QPageSize &size) { return size.isEquivalentTo(paper); });
}

// Qt's print dialog writes the queue's default paper into the printer whenever it is confirmed,
// whatever paper the printer had, and no public call makes it offer another: a paper set up in
// "Nastavení tisku" would never reach a job. So where the paper comes back as the queue's default
// while the set-up confirmed another that the queue has, the set-up's is put back. A paper chosen
// in the dialog's "Vlastnosti" is kept, except the queue's default itself: chosen there on
// purpose, it cannot be told from the dialog's own doing, and the set-up's paper is printed. That
// is the lesser harm: the set-up's paper is one the user chose for this printer, and choosing the
// default in "Nastavení tisku" makes the two agree, where otherwise a paper set up would be
// dropped at every print. The orientation comes back as it was and needs nothing.
void KeepPaperSetUp(QPrinter &printer) {
    const auto *run = dynamic_cast<const RunPrinter *>(&printer);
    if (!run || !run->PaperSetUp)
        return;
    const QPrinterInfo queue(printer);
    const QPageSize paper = printer.pageLayout().pageSize();
    if (!paper.isEquivalentTo(queue.defaultPageSize()) || paper.isEquivalentTo(*run->PaperSetUp) ||
        !Offers(queue, *run->PaperSetUp))
        return;
    printer.setPageSize(*run->PaperSetUp);
}

class QtPrintingModule final : public QObject, public PrintingModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PRUHOMAT_PRINTING_MODULE_IID)
    Q_INTERFACES(forms::PrintingModule)

public:
    QPrinter *NewPrinter() override { return new RunPrinter; }
    void DeletePrinter(QPrinter *printer) override { delete printer; }

    bool RunPrintDialog(QWidget *parent, QPrinter &printer) override {
        // Qt 6.4's dialog checks its field of pages against the page range the printer held
        // before, not against what the field holds: on a printer without one it refused every
        // list of pages. With a range of one page, not in use, it takes what the field holds and
        // leaves it on the printer; the range's boxes open at 1 to 1.
        printer.setFromTo(1, 1);
        printer.setPrintRange(QPrinter::AllPages);
        QPrintDialog dialog(&printer, parent);
        // Printer, its properties and copies; no selection, no printing to a file. Where CUPS is
        // used, Qt's dialog shows a field of pages whatever it is asked (and would leave the
        // choice to the scheduler); the range is asked for here, so that every choice comes back
        // on the printer and the program prints exactly the pages chosen.
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize |
                          QAbstractPrintDialog::PrintPageRange);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        KeepPaperSetUp(printer);
        return true;
    }

    void RunPrinterSetupDialog(QWidget *parent, QPrinter &printer) override {
        // Qt's page set-up dialog offers no choice of printer on Linux, so our own one stands in.
        PrinterSetupDialog dialog(printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (auto *run = dynamic_cast<RunPrinter *>(&printer))
            run->PaperSetUp = printer.pageLayout().pageSize();
    }

    std::optional<QString> Print(QWidget *parent, QPrinter &printer, const QString &text,
                                 const QFont &font, const QString &title) override {
        return PrintNoteText(parent, printer, text, font, title);
    }
};

} // namespace

PrintingModule &QtPrinting() {
    static QtPrintingModule module;
    return module;
}

} // namespace forms

#include "printingmodule.moc"
