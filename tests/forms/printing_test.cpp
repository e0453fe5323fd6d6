// Printing the notes through the print path the main window uses, and from the main window's
// menu, against a real CUPS scheduler with a PDF queue: what reaches the queue is read back with
// poppler's tools.
#include "forms/Unit1.h"
#include "forms/app/desktop.h"
#include "forms/printing/module/printersetupdialog.h"
#include "forms/printing/module/printingmodule.h"
#include "forms/printing/printing.h"
#include "forms/printnotes.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/test_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

// Texts in failure messages as text, not as bytes.
void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}

namespace forms::testing {
namespace {

// The main window never names its print jobs: it passes a text member that stays empty.
const QString NoTitle;

class PrintingTest : public CupsPrintingTest {
protected:
    PrintingTest() {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(13);
        notes.setFont(font);
    }

    PrintedJob Print(const QString &title = NoTitle) {
        return PrintThroughDialog(
            desktop, [this, &title] { PrintNotes(desktop, nullptr, printer, notes, title); });
    }

    // Fills the notes with `count` numbered lines and returns them.
    QStringList WriteNumberedLines(int count) {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Řádek %1: 4,7 KOhmů 5%").arg(i, 3, 10, QLatin1Char('0'));
        notes.setPlainText(lines.join(QLatin1Char('\n')));
        return lines;
    }

    ScriptedDesktop desktop;
    SharedPrinter printer;
    NotesEdit notes;
};

TEST_F(PrintingTest, EmptyNotePrintsOneEmptyPage) {
    const PrintedJob job = Print();
    EXPECT_EQ(desktop.Calls, QStringList{QStringLiteral("Print dialog")});
    EXPECT_EQ(job.Pages, 1);
    EXPECT_EQ(job.Lines, QStringList());
}

// Where each line of the first page starts, in points from the paper's top left corner.
QList<QPointF> LineStarts(const QString &document, const QString &firstWord) {
    const ToolRun boxes =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), document, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QList<QPointF> starts;
    for (auto it = word.globalMatch(boxes.Output); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(3) == firstWord)
            starts << QPointF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return starts;
}

TEST_F(PrintingTest, LongNoteContinuesOnFurtherPagesWithEveryLineOnceAndInOrder) {
    const QStringList lines = WriteNumberedLines(150);
    notes.selectAll(); // the whole text is printed whatever is selected

    const PrintedJob job = Print();
    EXPECT_GE(job.Pages, 2);
    // A line cut at the bottom of a page would come out twice or not at all.
    EXPECT_EQ(job.Lines, lines);
    EXPECT_TRUE(job.Fonts.contains(QStringLiteral("LiberationSans"))) << job.Fonts.toStdString();

    // The size the notes show (13 pixels on a 96 dpi screen) is kept, not shrunk to 13 printer
    // dots, and the text starts at the printable area's corner: no margins of the program's own.
    const QList<QPointF> starts = LineStarts(job.Document, QStringLiteral("Řádek"));
    ASSERT_GE(starts.size(), 2);
    const double pitch = starts[1].y() - starts[0].y();
    const double shownPitch =
        QFontMetricsF(notes.font()).lineSpacing() * 72.0 / notes.logicalDpiY();
    EXPECT_NEAR(pitch, shownPitch, shownPitch * 0.1);
    const QMarginsF printable = printer.Printer().pageLayout().margins(QPageLayout::Point);
    EXPECT_NEAR(starts[0].x(), printable.left(), 1.5);
    EXPECT_GE(starts[0].y(), printable.top() - 0.5);
    EXPECT_LT(starts[0].y(), printable.top() + pitch);
}

// Qt lays text out in 26.6 fixed point: a document taller than about 33.5 million device pixels
// cannot be laid out as one (at the usual 1200 dpi some 2,300 pages; it came out as one blank
// page). A note past that height still prints every line, once and in order. The printer's
// resolution is raised here so that the height is passed with a few hundred pages.
TEST_F(PrintingTest, ANoteTallerThanOneLayoutCanHoldPrintsEveryLine) {
    printer.Printer().setResolution(24000);
    QStringList lines;
    for (int i = 0; i < 12000; ++i)
        lines << QStringLiteral("%1 4,7 KOhm 5%").arg(i, 7, 10, QLatin1Char('0'));
    notes.setPlainText(lines.join(QLatin1Char('\n')));
    const double height = QFontMetricsF(notes.font()).lineSpacing() / notes.logicalDpiY() *
                          printer.Printer().resolution() * lines.size();
    ASSERT_GT(height, 33.6e6) << "the note must be past what one layout holds";

    const PrintedJob job = Print();
    EXPECT_EQ(desktop.Calls, QStringList{QStringLiteral("Print dialog")});
    EXPECT_GT(job.Pages, 100);
    ASSERT_EQ(job.Lines.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        ASSERT_EQ(job.Lines[i], lines[i]) << "line " << i;
}

// The lines pdftotext finds on pages `first` to `last` of a PDF, blank lines left out.
QStringList LinesOfPages(const QString &document, int first, int last) {
    const ToolRun text =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                 QString::number(first), QStringLiteral("-l"), QString::number(last), document,
                 QStringLiteral("-")});
    QStringList lines;
    for (QString line : text.Output.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\f'));
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

// One step of answering the modal windows that a command opens: the window it is for and what it
// does there. A step that opens another modal window does so by a queued click, so that the next
// step answers that window from inside its own loop.
struct ModalStep {
    std::function<bool(QWidget &)> IsFor;
    std::function<void(QWidget &)> Act;
};

// Runs `run` and answers the modal windows that open meanwhile, step after step; every message
// box is read and closed. A window that is still open after the last step acted on it has not
// taken what was chosen: that fails, and the window is cancelled so that nothing hangs. Returns
// the texts of the message boxes.
QStringList AnswerModalWindows(const std::function<void()> &run,
                               const std::vector<ModalStep> &steps) {
    QStringList reports;
    std::size_t next = 0;
    QPointer<QWidget> last;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            reports << box->text();
            box->accept();
        } else if (next < steps.size() && steps[next].IsFor(*window)) {
            last = window;
            steps[next++].Act(*window);
        } else if (next == steps.size() && window == last) {
            ADD_FAILURE() << "the window did not take the choice: "
                          << reports.join(QLatin1Char('\n')).toStdString();
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->reject();
        }
    });
    answer.start(20);
    run();
    EXPECT_EQ(next, steps.size()) << "a window that was to be answered did not open";
    return reports;
}

bool IsPrintDialog(QWidget &window) {
    return qobject_cast<QPrintDialog *>(&window) != nullptr;
}

// Qt's print dialog: `choose` (if any) acts on it, then "Tisk" is pressed.
ModalStep InPrintDialog(const std::function<void(QPrintDialog &)> &choose = nullptr) {
    return {IsPrintDialog, [choose](QWidget &window) {
                auto &dialog = static_cast<QPrintDialog &>(window);
                if (choose)
                    choose(dialog);
                // Its own buttons, not those of its "Vlastnosti" window, which is its child too.
                auto *buttons =
                    dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
                ASSERT_TRUE(buttons) << "the print dialog has no buttons";
                QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok),
                                          &QPushButton::click, Qt::QueuedConnection);
            }};
}

// Qt's print dialog with `paper` chosen in its "Vlastnosti" window, then "Tisk".
std::vector<ModalStep> InPrintDialogWithPaper(const QString &paper) {
    const ModalStep openProperties{
        IsPrintDialog, [](QWidget &dialog) {
            auto *properties = dialog.findChild<QPushButton *>(QStringLiteral("properties"));
            ASSERT_TRUE(properties) << "no button for the properties";
            QMetaObject::invokeMethod(properties, &QPushButton::click, Qt::QueuedConnection);
        }};
    const ModalStep choosePaper{
        [](QWidget &window) {
            return !IsPrintDialog(window) &&
                   qobject_cast<QPrintDialog *>(window.parentWidget()) != nullptr;
        },
        [paper](QWidget &window) {
            auto *sizes = window.findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
            ASSERT_TRUE(sizes) << "the properties offer no paper";
            const int index = sizes->findText(paper);
            ASSERT_GE(index, 0) << paper.toStdString();
            sizes->setCurrentIndex(index);
            auto *buttons =
                window.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_TRUE(buttons);
            buttons->button(QDialogButtonBox::Ok)->click();
        }};
    return {openProperties, choosePaper, InPrintDialog()};
}

// The program's printer set-up dialog, acted on (and closed) by `act`.
ModalStep InPrinterSetUp(const std::function<void(QDialog &)> &act) {
    return {
        [](QWidget &window) { return window.objectName() == QLatin1String("PrinterSetupDialog"); },
        [act](QWidget &window) { act(static_cast<QDialog &>(window)); }};
}

// The size of the first page of a PDF in points, as pdfinfo reports it; invalid when it cannot be
// read. A page turned by the viewer (a rotation) would not be what was laid out, so it counts as
// unreadable.
QSizeF PageSizeOf(const QString &document) {
    const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {document});
    static const QRegularExpression sizeLine(
        QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
        QRegularExpression::MultilineOption);
    const auto size = sizeLine.match(info.Output);
    if (!size.hasMatch() ||
        !info.Output.contains(QRegularExpression(QStringLiteral("Page rot:\\s+0\\b")))) {
        ADD_FAILURE() << info.Output.toStdString();
        return QSizeF();
    }
    return QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
}

// The order of Qt's "Sada stran" list.
enum class PageSet { All, Odd, Even };

// The pages chosen in Qt's real print dialog: in its field of pages (a list of pages and ranges),
// or in its range "Strany od/do", or neither (all pages), each with a choice of "Sada stran". In
// the texts, %1 stands for the last page of the notes and %2 for the page after it.
struct PageChoiceCase {
    const char *Name;
    const char *Field = nullptr;  // typed in the field of pages
    const char *FromTo = nullptr; // "from-to" set in the range's boxes
    PageSet Set = PageSet::All;
    const char *Pages = "";   // the note pages that are to reach the queue, in order ("1,3-5";
                              // "2-9/2": every second page from 2 to 9)
    const char *Refusal = ""; // or, when nothing is to be printed, the start of the report
};

void PrintTo(const PageChoiceCase &choice, std::ostream *out) {
    *out << choice.Name;
}

// The page numbers that a case's text of pages stands for.
QList<int> PageNumbers(const QString &pages) {
    QList<int> numbers;
    for (const QString &item : pages.split(QLatin1Char(','))) {
        const QStringList range = item.section(QLatin1Char('/'), 0, 0).split(QLatin1Char('-'));
        const int step =
            item.contains(QLatin1Char('/')) ? item.section(QLatin1Char('/'), 1).toInt() : 1;
        for (int page = range.first().toInt(); page <= range.last().toInt(); page += step)
            numbers << page;
    }
    return numbers;
}

// Chooses a case's pages in Qt's print dialog.
void ChoosePages(QPrintDialog &dialog, const PageChoiceCase &choice,
                 const std::function<QString(const char *)> &withPages) {
    if (choice.Field) {
        auto *pages = dialog.findChild<QRadioButton *>(QStringLiteral("pagesRadioButton"));
        auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"));
        ASSERT_TRUE(pages && field) << "the print dialog has no field of pages";
        pages->setChecked(true);
        field->setText(withPages(choice.Field));
    } else if (choice.FromTo) {
        auto *range = dialog.findChild<QRadioButton *>(QStringLiteral("printRange"));
        auto *from = dialog.findChild<QSpinBox *>(QStringLiteral("from"));
        auto *to = dialog.findChild<QSpinBox *>(QStringLiteral("to"));
        ASSERT_TRUE(range && from && to) << "the print dialog has no range of pages";
        const QStringList ends = withPages(choice.FromTo).split(QLatin1Char('-'));
        range->setChecked(true);
        from->setValue(ends.first().toInt());
        to->setValue(ends.last().toInt());
    }
    auto *set = dialog.findChild<QComboBox *>(QStringLiteral("pageSetCombo"));
    ASSERT_TRUE(set) << "the print dialog offers no page set";
    ASSERT_EQ(set->count(), 3);
    set->setCurrentIndex(int(choice.Set));
}

class PrintingPageChoiceTest : public PrintingTest,
                               public ::testing::WithParamInterface<PageChoiceCase> {};

// The program prints exactly the pages chosen in either field, odd or even by their number in the
// notes where "Sada stran" asks for it, and CUPS is not asked to choose again among them: it used
// to get "page-ranges" and "page-set" as well and kept a page of those sent, or none, or the
// wrong ones. Pages past the end of the notes, a page set with none of the chosen pages in it and
// a field that is no list of pages are refused before anything is sent. The field of pages is
// used on the first print of the printer here, where Qt 6.4 refused whatever it held.
TEST_P(PrintingPageChoiceTest, ExactlyThePagesChosenAreSent) {
    const PageChoiceCase &choice = GetParam();
    WriteNumberedLines(400);
    const PrintedJob all = Print();
    ASSERT_GE(all.Pages, 5);
    const auto withPages = [&all](const char *text) {
        return QString::fromUtf8(text)
            .replace(QStringLiteral("%1"), QString::number(all.Pages))
            .replace(QStringLiteral("%2"), QString::number(all.Pages + 1));
    };

    QtDesktop real;
    QStringList reports;
    const auto print = [&] {
        reports = AnswerModalWindows(
            [&] { PrintNotes(real, nullptr, printer, notes, NoTitle); },
            {InPrintDialog([&](QPrintDialog &dialog) { ChoosePages(dialog, choice, withPages); })});
    };
    if (*choice.Refusal) {
        const QList<int> jobsBefore = Scheduler().JobIds();
        print();
        EXPECT_EQ(Scheduler().JobIds(), jobsBefore);
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].startsWith(withPages(choice.Refusal))) << reports[0].toStdString();
        return;
    }

    const PrintedJob chosen = PrintThroughDialog(desktop, print);
    EXPECT_EQ(reports, QStringList());
    QStringList expected;
    const QList<int> pages = PageNumbers(withPages(choice.Pages));
    for (int page : pages)
        expected << LinesOfPages(all.Document, page, page);
    EXPECT_EQ(chosen.Pages, pages.size());
    EXPECT_EQ(chosen.Lines, expected);
    for (const char *option : {"page-ranges", "page-set"}) {
        EXPECT_EQ(Scheduler().JobAttribute(QString::fromLatin1(PdfQueue), chosen.Id,
                                           QString::fromLatin1(option)),
                  std::nullopt)
            << option;
    }
}

const char *const PastTheEnd = "Zvolené strany %2 leží za koncem poznámek (počet stran: %1)";

INSTANTIATE_TEST_SUITE_P(
    Choices, PrintingPageChoiceTest,
    ::testing::Values(
        PageChoiceCase{.Name = "ListOfPages", .Field = "2,4", .Pages = "2,4"},
        PageChoiceCase{.Name = "OnePage", .Field = "2", .Pages = "2"},
        PageChoiceCase{.Name = "RangesAndAPage", .Field = "1-2,4-5", .Pages = "1-2,4-5"},
        PageChoiceCase{.Name = "RangeRunningPastTheEnd", .Field = "%1-9999", .Pages = "%1"},
        PageChoiceCase{.Name = "FromTo", .FromTo = "2-3", .Pages = "2-3"},
        PageChoiceCase{.Name = "PagePastTheEnd", .Field = "2,%2", .Refusal = PastTheEnd},
        PageChoiceCase{.Name = "OnlyTheLastOfTwoRangesPastTheEnd",
                       .Field = "1-2,%2-9999",
                       .Refusal = "Zvolené strany %2-9999 leží za koncem"},
        PageChoiceCase{.Name = "FromToPastTheEnd", .FromTo = "%2-%2", .Refusal = PastTheEnd},
        PageChoiceCase{.Name = "FieldHoldingNoListOfPages",
                       .Field = "druhá",
                       .Refusal = "Pole stran neobsahuje seznam stran"},
        PageChoiceCase{.Name = "ListWithAGapEvenPages",
                       .Field = "1,2,4",
                       .Set = PageSet::Even,
                       .Pages = "2,4"},
        PageChoiceCase{
            .Name = "ListWithAGapOddPages", .Field = "1,2,4", .Set = PageSet::Odd, .Pages = "1"},
        PageChoiceCase{.Name = "ListFromAnEvenPageOddPages",
                       .Field = "2-5",
                       .Set = PageSet::Odd,
                       .Pages = "3,5"},
        PageChoiceCase{
            .Name = "FromToEvenPages", .FromTo = "2-5", .Set = PageSet::Even, .Pages = "2,4"},
        PageChoiceCase{.Name = "AllOddPages", .Set = PageSet::Odd, .Pages = "1-%1/2"},
        PageChoiceCase{.Name = "NoChosenPageInThePageSet",
                       .Field = "1,3",
                       .Set = PageSet::Even,
                       .Refusal = "Mezi zvolenými stranami není žádná sudá"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Qt's print dialog leaves the field of pages and "Sada stran" as CUPS job options under the
// print-engine key that the program takes them from. Were they kept elsewhere, the program would
// not see them and CUPS would choose again among the pages sent.
TEST_F(PrintingTest, QtsDialogLeavesPagesAndPageSetUnderTheKeyTheProgramReads) {
    QPrinter &current = printer.Printer();
    bool accepted = false;
    const PageChoiceCase choice{.Name = "", .Field = "1,2,4", .Set = PageSet::Even};
    AnswerModalWindows([&] { accepted = QtPrinting().RunPrintDialog(nullptr, current); },
                       {InPrintDialog([&](QPrintDialog &dialog) {
                           ChoosePages(dialog, choice,
                                       [](const char *text) { return QString::fromUtf8(text); });
                       })});
    ASSERT_TRUE(accepted);
    const QStringList options = current.printEngine()->property(CupsJobOptions).toStringList();
    QMap<QString, QString> values;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        values.insert(options[i], options[i + 1]);
    EXPECT_EQ(values.value(QStringLiteral("page-ranges")), QStringLiteral("1-2,4"))
        << options.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(values.value(QStringLiteral("page-set")), QStringLiteral("even"))
        << options.join(QLatin1Char(' ')).toStdString();
}

// A line without blanks is broken anywhere to the page width; a line with blanks only between
// words. Either way every character is printed once and in order.
struct LongLineCase {
    const char *Name;
    QString Line;
    const char *Joint; // what stands between two printed lines in the note
};

void PrintTo(const LongLineCase &line, std::ostream *out) {
    *out << line.Name;
}

class PrintingLongLineTest : public PrintingTest,
                             public ::testing::WithParamInterface<LongLineCase> {};

TEST_P(PrintingLongLineTest, EveryCharacterIsPrintedOnceAndInOrder) {
    notes.setPlainText(GetParam().Line);
    const PrintedJob job = Print();
    EXPECT_GE(job.Lines.size(), 10);
    EXPECT_EQ(job.Lines.join(QString::fromUtf8(GetParam().Joint)), GetParam().Line);
}

QString Digits(int count) {
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QLatin1Char('0' + i % 10);
    return digits;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PrintingLongLineTest,
    ::testing::Values(
        LongLineCase{"WithoutBlanks", Digits(30'000), ""},
        LongLineCase{"WordsBetweenBlanks",
                     QStringList(2'000, QStringLiteral("Červená")).join(QLatin1Char(' ')), " "}),
    [](const auto &info) { return std::string(info.param.Name); });

// A print that takes a while shows a modal progress window and goes on handling events (the
// watch below runs only so); the job holds the text as it was when printing began, and Cancel,
// while the pages are being laid out, sends nothing and reports nothing.
class PrintingProgressTest : public PrintingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PrintingProgressTest, LongPrintShowsProgressAndPrintsTheTextAsItWas) {
    const bool cancel = GetParam();
    const QStringList lines = WriteNumberedLines(120'000);
    bool seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!progress || seen)
            return;
        seen = true;
        notes.setPlainText(QStringLiteral("Jiný text"));
        if (cancel) {
            auto *button = progress->findChild<QPushButton *>();
            ASSERT_TRUE(button);
            EXPECT_EQ(button->text(), QStringLiteral("Zrušit"));
            button->click();
        }
    });
    watch.start(20);

    if (cancel) {
        const QList<int> jobsBefore = Scheduler().JobIds();
        desktop.PrintDialogAnswers.push_back(true);
        PrintNotes(desktop, nullptr, printer, notes, NoTitle);
        EXPECT_TRUE(seen) << "no progress window";
        EXPECT_EQ(desktop.Calls, QStringList{QStringLiteral("Print dialog")});
        EXPECT_EQ(Scheduler().JobIds(), jobsBefore);
        return;
    }
    // Some two thousand pages: to a PDF file, which is read back at once, rather than through
    // the queue, whose PDF filter takes minutes over them.
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("poznamky.pdf"));
    printer.Printer().setOutputFileName(document);
    desktop.PrintDialogAnswers.push_back(true);
    PrintNotes(desktop, nullptr, printer, notes, NoTitle);
    EXPECT_TRUE(seen) << "no progress window";
    EXPECT_EQ(desktop.Calls, QStringList{QStringLiteral("Print dialog")});
    const QStringList printed = LinesOfPages(document, 1, std::numeric_limits<int>::max());
    ASSERT_EQ(printed.size(), lines.size());
    EXPECT_EQ(printed.first(), lines.first());
    EXPECT_EQ(printed.last(), lines.last());
}

INSTANTIATE_TEST_SUITE_P(Progress, PrintingProgressTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Cancelled" : "Finished"; });

TEST_F(PrintingTest, PrinterChosenInEitherDialogIsPreselectedNextTime) {
    EXPECT_FALSE(printer.Created()) << "the printer is made on first use only";
    ASSERT_TRUE(Scheduler().AddPdfQueue(QStringLiteral("Druha")).Ok);

    QStringList offered;
    desktop.OnPrinterSetupDialog = [](QPrinter &current) {
        current.setPrinterName(QStringLiteral("Druha"));
    };
    SetUpPrinter(desktop, nullptr, printer);
    desktop.OnPrintDialog = [&offered](QPrinter &current) { offered << current.printerName(); };
    PrintNotes(desktop, nullptr, printer, notes, NoTitle); // cancelled

    Print(); // chooses the PDF queue in the print dialog
    desktop.OnPrintDialog = [&offered](QPrinter &current) { offered << current.printerName(); };
    PrintNotes(desktop, nullptr, printer, notes, NoTitle); // cancelled

    EXPECT_EQ(offered, (QStringList{QStringLiteral("Druha"), QString::fromLatin1(PdfQueue)}));
}

// Paper and orientation chosen in the printer set-up dialog shape the pages that reach the queue,
// and the text is laid out on them: nothing is lost past the bottom of a landscape page.
struct PaperCase {
    const char *Name;
    const char *Paper;
    bool Landscape;
    QSizeF Points; // the page as pdfinfo reports it, width x height
};

void PrintTo(const PaperCase &paper, std::ostream *out) {
    *out << paper.Name;
}

class PrintingPaperTest : public PrintingTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrintingPaperTest, PagesHaveThePaperAndOrientationChosenInPrinterSetUp) {
    const PaperCase &paper = GetParam();
    desktop.OnPrinterSetupDialog = [&paper](QPrinter &current) {
        PrinterSetupDialog dialog(current);
        auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("PaperList"));
        ASSERT_TRUE(sizes);
        const int index = sizes->findText(QString::fromLatin1(paper.Paper));
        ASSERT_GE(index, 0) << paper.Paper;
        sizes->setCurrentIndex(index);
        dialog
            .findChild<QRadioButton *>(
                QString::fromLatin1(paper.Landscape ? "Landscape" : "Portrait"))
            ->setChecked(true);
        dialog.accept();
    };
    SetUpPrinter(desktop, nullptr, printer);

    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("%1. 470 KOhmů 2%").arg(i);
    notes.setPlainText(lines.join(QLatin1Char('\n')));
    const PrintedJob job = Print();
    EXPECT_EQ(job.Lines, lines);

    const QSizeF size = PageSizeOf(job.Document);
    EXPECT_NEAR(size.width(), paper.Points.width(), 1.0);
    EXPECT_NEAR(size.height(), paper.Points.height(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PrintingPaperTest,
    ::testing::Values(PaperCase{"A4Portrait", "A4", false, QSizeF(595.3, 841.9)},
                      PaperCase{"A4Landscape", "A4", true, QSizeF(841.9, 595.3)},
                      PaperCase{"A5Landscape", "A5", true, QSizeF(595.3, 419.5)}),
    [](const auto &info) { return std::string(info.param.Name); });

// The paper confirmed in "Nastavení tisku" reaches the job through Qt's own print dialog, which
// writes the queue's default paper into the printer whenever it is confirmed (A5 set up used to
// print on A4, and the set-up dialog showed A4 afterwards); a paper chosen in the print dialog's
// "Vlastnosti" is printed instead, and then shown by the set-up dialog.
struct SetUpPaperCase {
    const char *Name;
    const char *PrintDialogPaper; // chosen in the print dialog's "Vlastnosti"; null: not opened
    QSizeF Points;                // the spooled pages, width x height
    const char *SetUpShowsAfter;  // the paper the set-up dialog shows after the job
};

void PrintTo(const SetUpPaperCase &paper, std::ostream *out) {
    *out << paper.Name;
}

class PrintingSetUpPaperTest : public PrintingTest,
                               public ::testing::WithParamInterface<SetUpPaperCase> {};

TEST_P(PrintingSetUpPaperTest, PaperSetUpReachesTheJobThroughTheRealPrintDialog) {
    const SetUpPaperCase &paper = GetParam();
    QtDesktop real;
    AnswerModalWindows(
        [&] { SetUpPrinter(real, nullptr, printer); }, {InPrinterSetUp([](QDialog &dialog) {
            auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("PaperList"));
            ASSERT_TRUE(sizes);
            const int a5 = sizes->findText(QStringLiteral("A5"));
            ASSERT_GE(a5, 0) << "the queue offers no A5 paper";
            sizes->setCurrentIndex(a5);
            dialog.findChild<QRadioButton *>(QStringLiteral("Landscape"))->setChecked(true);
            dialog.accept();
        })});

    notes.setPlainText(QStringLiteral("4,7 KOhmů 5%"));
    const std::vector<ModalStep> steps =
        paper.PrintDialogPaper ? InPrintDialogWithPaper(QString::fromLatin1(paper.PrintDialogPaper))
                               : std::vector<ModalStep>{InPrintDialog()};
    const PrintedJob job = PrintThroughDialog(desktop, [&] {
        EXPECT_EQ(
            AnswerModalWindows([&] { PrintNotes(real, nullptr, printer, notes, NoTitle); }, steps),
            QStringList());
    });
    EXPECT_EQ(job.Lines, QStringList{QStringLiteral("4,7 KOhmů 5%")});
    const QSizeF size = PageSizeOf(job.Document);
    EXPECT_NEAR(size.width(), paper.Points.width(), 1.0);
    EXPECT_NEAR(size.height(), paper.Points.height(), 1.0);

    AnswerModalWindows(
        [&] { SetUpPrinter(real, nullptr, printer); }, {InPrinterSetUp([&paper](QDialog &dialog) {
            auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("PaperList"));
            ASSERT_TRUE(sizes);
            EXPECT_EQ(sizes->currentText(), QString::fromLatin1(paper.SetUpShowsAfter));
            EXPECT_TRUE(dialog.findChild<QRadioButton *>(QStringLiteral("Landscape"))->isChecked());
            dialog.reject();
        })});
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintingSetUpPaperTest,
                         ::testing::Values(SetUpPaperCase{"SetUpOnly", nullptr,
                                                          QSizeF(595.3, 419.5), "A5"},
                                           SetUpPaperCase{"OtherPaperInThePrintDialog", "A3",
                                                          QSizeF(1190.6, 841.9), "A3"}),
                         [](const auto &info) { return std::string(info.param.Name); });

// The queue shows the title the job was given; the main window gives none.
class PrintingTitleTest : public PrintingTest,
                          public ::testing::WithParamInterface<const char *> {};

TEST_P(PrintingTitleTest, QueueShowsTheJobUnderTheTitleGiven) {
    notes.setPlainText(QStringLiteral("2,2 KOhmů 10%"));
    const QString title = QString::fromUtf8(GetParam());
    const PrintedJob job = Print(title);
    EXPECT_EQ(job.Name, std::optional<QString>(title));
}

INSTANTIATE_TEST_SUITE_P(Titles, PrintingTitleTest, ::testing::Values("", "Poznámky"),
                         [](const auto &info) { return info.index == 0 ? "Empty" : "Named"; });

// A print command that does not reach a queue reports why and leaves everything as it was.
struct FailureCase {
    const char *Name;
    // Runs while the print dialog is open, before it is confirmed.
    std::function<void(QPrinter &, CupsScheduler &)> ChooseInDialog;
    const char *ReportStart; // the start of the error report
};

void PrintTo(const FailureCase &failure, std::ostream *out) {
    *out << failure.Name;
}

class PrintingFailureTest : public PrintingTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintingFailureTest, ReportsTheFailureAndChangesNothing) {
    notes.setPlainText(QStringLiteral("100 Ohmů 1%"));
    notes.document()->setModified(false);
    const QList<int> jobsBefore = Scheduler().JobIds();

    desktop.PrintDialogAnswers.push_back(true);
    desktop.OnPrintDialog = [](QPrinter &current) {
        GetParam().ChooseInDialog(current, Scheduler());
    };
    PrintNotes(desktop, nullptr, printer, notes, NoTitle);

    ASSERT_EQ(desktop.Calls.size(), 2) << desktop.Calls.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(desktop.Calls[0], QStringLiteral("Print dialog"));
    EXPECT_TRUE(desktop.Calls[1].startsWith(QStringLiteral("Error: ") +
                                            QString::fromUtf8(GetParam().ReportStart)))
        << desktop.Calls[1].toStdString();
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("100 Ohmů 1%"));
    EXPECT_FALSE(notes.document()->isModified());
    EXPECT_EQ(Scheduler().JobIds(), jobsBefore);
}

void AddQueueAndChooseIt(QPrinter &printer, CupsScheduler &scheduler, const QString &name) {
    ASSERT_TRUE(scheduler.AddPdfQueue(name).Ok);
    printer.setPrinterName(name);
    ASSERT_EQ(printer.printerName(), name);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PrintingFailureTest,
    ::testing::Values(
        FailureCase{"QueueRefusesJobs",
                    [](QPrinter &printer, CupsScheduler &scheduler) {
                        AddQueueAndChooseIt(printer, scheduler, QStringLiteral("Odmitajici"));
                        ASSERT_TRUE(scheduler
                                        .RunClient(QStringLiteral("cupsreject"),
                                                   {QStringLiteral("Odmitajici")})
                                        .Ok);
                    },
                    "Tiskárna „Odmitajici“ úlohu nepřijala: "},
        FailureCase{"QueueRemovedAfterItWasChosen",
                    [](QPrinter &printer, CupsScheduler &scheduler) {
                        AddQueueAndChooseIt(printer, scheduler, QStringLiteral("Zmizela"));
                        ASSERT_TRUE(
                            scheduler
                                .RunClient(QStringLiteral("lpadmin"),
                                           {QStringLiteral("-x"), QStringLiteral("Zmizela")})
                                .Ok);
                    },
                    "Tiskárna „Zmizela“ úlohu nepřijala: "},
        // What Qt falls back to when the system has no printer at all: a PDF file without a name.
        FailureCase{"NoPrinterAtAll",
                    [](QPrinter &printer, CupsScheduler &) {
                        printer.setOutputFormat(QPrinter::PdfFormat);
                    },
                    "Není k dispozici žádná tiskárna."}),
    [](const auto &info) { return std::string(info.param.Name); });

// Printing from the main window's "Soubor" menu.
class MainWindowPrintingTest : public CupsPrintingTest {
protected:
    ScriptedDesktop desktop;
    TForm1 form{desktop};

    QList<QPlainTextEdit *> AllNotes() {
        return {form.RichEdit1(), form.RichEdit2(), form.RichEdit3(), form.RichEdit4()};
    }
};

TEST_F(MainWindowPrintingTest, OnlyTheActiveTabsNotesArePrinted) {
    for (QPlainTextEdit *notes : AllNotes()) {
        const QString tab = notes->objectName();
        notes->setPlainText(QStringLiteral("Poznámka v %1\n4,7 KOhmů 5%").arg(tab));
    }
    form.N5prouk1->trigger();
    ASSERT_EQ(form.PageControl1->currentWidget(), form.TabSheet3);

    const PrintedJob job = PrintThroughDialog(desktop, [this] { form.Tisk1->trigger(); });
    EXPECT_EQ(desktop.Calls, QStringList{QStringLiteral("Print dialog")});
    EXPECT_EQ(job.Pages, 1);
    EXPECT_EQ(job.Lines, (QStringList{QStringLiteral("Poznámka v RichEdit3"),
                                      QStringLiteral("4,7 KOhmů 5%")}));
    // The window's own private title, which is empty, and the face the notes show.
    EXPECT_EQ(job.Name, std::optional<QString>(QString()));
    const QString face = QFontInfo(form.RichEdit3()->font()).family().remove(QLatin1Char(' '));
    EXPECT_TRUE(job.Fonts.contains(face)) << face.toStdString() << "\n" << job.Fonts.toStdString();
}

// In the notes' face "ti" and "tí" were drawn as one ligature glyph each, which the PDF's text
// layer left out ("třetí" came out as "tře", "tiskárny" as "skárny"): copying or searching a
// printed note failed. Every character of the notes is in the printed text, in the notes' face
// and at their size.
TEST_F(MainWindowPrintingTest, EveryCharacterOfTheNotesIsInThePrintedText) {
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("%1. třetí tiskárny: ti tí fi fl ffi tt ft Ohmů 4,7 KOhmů").arg(i);
    const QString text = lines.join(QLatin1Char('\n'));
    form.N3prouky1->trigger();
    form.RichEdit1()->setPlainText(text);

    const PrintedJob job = PrintThroughDialog(desktop, [this] { form.Tisk1->trigger(); });
    EXPECT_GE(job.Pages, 2);
    // Where the lines and pages break is the layout's; the characters are the note's.
    const auto squeezed = [](QString characters) {
        return characters.remove(QRegularExpression(QStringLiteral("[\\s\\f]")));
    };
    EXPECT_EQ(Difference(squeezed(job.Lines.join(QString())), squeezed(text)), "");

    const QString face = QFontInfo(form.RichEdit1()->font()).family().remove(QLatin1Char(' '));
    EXPECT_TRUE(job.Fonts.contains(face)) << face.toStdString() << "\n" << job.Fonts.toStdString();
    const QList<QPointF> starts = LineStarts(job.Document, QStringLiteral("KOhmů"));
    ASSERT_GE(starts.size(), 2);
    const double shownPitch = QFontMetricsF(form.RichEdit1()->font()).lineSpacing() * 72.0 /
                              form.RichEdit1()->logicalDpiY();
    EXPECT_NEAR(starts[1].y() - starts[0].y(), shownPitch, shownPitch * 0.1);
}

TEST_F(MainWindowPrintingTest, PrinterSetUpAndPrintShareOnePrinter) {
    ASSERT_TRUE(Scheduler().AddPdfQueue(QStringLiteral("Vedlejsi")).Ok);
    desktop.OnPrinterSetupDialog = [](QPrinter &current) {
        current.setPrinterName(QStringLiteral("Vedlejsi"));
    };
    form.Nastaventisku1->trigger();
    QString offered;
    desktop.OnPrintDialog = [&offered](QPrinter &current) { offered = current.printerName(); };
    form.Tisk1->trigger(); // cancelled
    EXPECT_EQ(desktop.Calls, (QStringList{QStringLiteral("Printer setup dialog"),
                                          QStringLiteral("Print dialog")}));
    EXPECT_EQ(offered, QStringLiteral("Vedlejsi"));
}

} // namespace
} // namespace forms::testing

int main(int argc, char **argv) {
    // Widgets without a display, whatever the caller's environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    forms::UsePrinting(forms::QtPrinting());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
