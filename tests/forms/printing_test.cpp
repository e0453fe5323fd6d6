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

#include <QAction>
#include <QFontInfo>
#include <QTabWidget>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPageRanges>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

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

// Qt's real print dialog, answered from inside its modal loop by `choose`, then "Tisk"; every
// message box that opens after it is read and closed. Returns the texts of those boxes.
QStringList AnswerRealPrintDialog(const std::function<void()> &print,
                                  const std::function<void(QPrintDialog &)> &choose) {
    QStringList reports;
    bool answered = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            if (answered) {
                ADD_FAILURE() << "the print dialog did not take the choice: "
                              << reports.join(QLatin1Char('\n')).toStdString();
                dialog->reject();
                return;
            }
            answered = true;
            choose(*dialog);
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            if (!buttons) {
                ADD_FAILURE() << "the print dialog has no buttons";
                dialog->reject();
                return;
            }
            // Clicked from the event loop: what the dialog opens then is answered by this timer.
            QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok), &QPushButton::click,
                                      Qt::QueuedConnection);
        } else if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            reports << box->text();
            box->accept();
        }
    });
    answer.start(20);
    print();
    return reports;
}

// How the pages are chosen: in the real dialog's range from/to, or in the field of pages that Qt's
// dialog shows for CUPS printers (lists of pages and ranges). That field leaves the
// pages on the printer and also hands them to CUPS as the job option "page-ranges"; it is filled
// here as the dialog leaves the printer, because Qt 6.4 refuses the field in the offscreen
// dialog. In the texts, %1 stands for the last page of the notes and %2 for the page after it.
struct PageChoiceCase {
    const char *Name;
    const char *Field;   // the field of pages; empty: the real dialog's range From to To instead
    int From = 0;        // 0: the page after the last one
    int To = 0;          // 0: the page after the last one
    const char *Pages;   // the note pages that are to reach the queue, in order ("1,3-5")
    const char *Refusal; // or, when nothing is to be printed, the start of the report
};

void PrintTo(const PageChoiceCase &choice, std::ostream *out) {
    *out << choice.Name;
}

class PrintingPageChoiceTest : public PrintingTest,
                               public ::testing::WithParamInterface<PageChoiceCase> {};

// The program prints exactly the pages chosen, and CUPS is not asked to choose again among them
// (it used to get "page-ranges" as well and kept a page of those sent, or none); pages past the
// end of the notes are refused before anything is sent.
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
    const bool field = *choice.Field;
    // What Qt's dialog leaves on the printer when the field of pages is filled in.
    const auto fillField = [&](QPrinter &current) {
        const QString pages = withPages(choice.Field);
        current.setPrintRange(QPrinter::PageRange);
        current.setPageRanges(QPageRanges::fromString(pages));
        ASSERT_FALSE(current.pageRanges().isEmpty());
        QPrintEngine &engine = *current.printEngine();
        const auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
        engine.setProperty(cupsOptions, engine.property(cupsOptions).toStringList()
                                            << QStringLiteral("page-ranges") << pages);
        // Only Qt's CUPS engine keeps options under that key: they are what the job will get.
        ASSERT_TRUE(engine.property(cupsOptions).toStringList().contains(pages));
    };
    const auto print = [&] {
        if (field) {
            desktop.OnPrintDialog = fillField;
            PrintNotes(desktop, nullptr, printer, notes, NoTitle);
        } else {
            PrintNotes(real, nullptr, printer, notes, NoTitle);
        }
    };
    const auto choose = [&](QPrintDialog &dialog) {
        auto *range = dialog.findChild<QRadioButton *>(QStringLiteral("printRange"));
        auto *from = dialog.findChild<QSpinBox *>(QStringLiteral("from"));
        auto *to = dialog.findChild<QSpinBox *>(QStringLiteral("to"));
        ASSERT_TRUE(range && from && to) << "the print dialog has no range of pages";
        range->setChecked(true);
        from->setValue(choice.From ? choice.From : all.Pages + 1);
        to->setValue(choice.To ? choice.To : all.Pages + 1);
    };
    if (*choice.Refusal) {
        const QList<int> jobsBefore = Scheduler().JobIds();
        desktop.PrintDialogAnswers.push_back(true);
        QStringList reports = AnswerRealPrintDialog(print, choose);
        if (field)
            reports = desktop.Calls.filter(QStringLiteral("Error: "))
                          .replaceInStrings(QStringLiteral("Error: "), QString());
        EXPECT_EQ(Scheduler().JobIds(), jobsBefore);
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].startsWith(withPages(choice.Refusal))) << reports[0].toStdString();
        return;
    }

    PrintedJob chosen;
    const QStringList reports =
        AnswerRealPrintDialog([&] { chosen = PrintThroughDialog(desktop, print); }, choose);
    EXPECT_EQ(reports, QStringList());
    QStringList expected;
    int count = 0;
    for (const QString &pages : withPages(choice.Pages).split(QLatin1Char(','))) {
        const QStringList ends = pages.split(QLatin1Char('-'));
        expected << LinesOfPages(all.Document, ends.first().toInt(), ends.last().toInt());
        count += ends.last().toInt() - ends.first().toInt() + 1;
    }
    EXPECT_EQ(chosen.Pages, count);
    EXPECT_EQ(chosen.Lines, expected);
    EXPECT_EQ(Scheduler().JobAttribute(QString::fromLatin1(PdfQueue), chosen.Id,
                                       QStringLiteral("page-ranges")),
              std::nullopt);
}

const char *const PastTheEnd = "Zvolené strany %2 leží za koncem poznámek (počet stran: %1)";

INSTANTIATE_TEST_SUITE_P(
    Choices, PrintingPageChoiceTest,
    ::testing::Values(PageChoiceCase{"ListOfPages", "2,4", 0, 0, "2,4", ""},
                      PageChoiceCase{"RangesAndAPage", "1-2,4-5", 0, 0, "1,2,4,5", ""},
                      PageChoiceCase{"RangeRunningPastTheEnd", "%1-9999", 0, 0, "%1", ""},
                      PageChoiceCase{"FromTo", "", 2, 3, "2,3", ""},
                      PageChoiceCase{"PagePastTheEnd", "2,%2", 0, 0, "", PastTheEnd},
                      PageChoiceCase{"OnlyTheLastOfTwoRangesPastTheEnd", "1-2,%2-9999", 0, 0, "",
                                     "Zvolené strany %2-9999 leží za koncem"},
                      PageChoiceCase{"FromToPastTheEnd", "", 0, 0, "", PastTheEnd}),
    [](const auto &info) { return std::string(info.param.Name); });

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

    const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {job.Document});
    static const QRegularExpression sizeLine(
        QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
        QRegularExpression::MultilineOption);
    const auto size = sizeLine.match(info.Output);
    ASSERT_TRUE(size.hasMatch()) << info.Output.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), paper.Points.width(), 1.0)
        << info.Output.toStdString();
    EXPECT_NEAR(size.captured(2).toDouble(), paper.Points.height(), 1.0)
        << info.Output.toStdString();
    EXPECT_TRUE(info.Output.contains(QRegularExpression(QStringLiteral("Page rot:\\s+0\\b"))))
        << info.Output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PrintingPaperTest,
    ::testing::Values(PaperCase{"A4Portrait", "A4", false, QSizeF(595.3, 841.9)},
                      PaperCase{"A4Landscape", "A4", true, QSizeF(841.9, 595.3)},
                      PaperCase{"A5Landscape", "A5", true, QSizeF(595.3, 419.5)}),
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
