// Exceptions and the program's boundaries: a failure raised at the desktop, at a note file, at the
// printer or by memory running out is reported through the error report by the handler that met
// it, before it can reach Qt's event handling, and the program goes on; an exception that no
// boundary expected ends the message loop and the program, with the report.
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/app/application.h"
#include "forms/app/boundary.h"
#include "forms/infowindow.h"
#include "forms/printing/module/printingmodule.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/test_helpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

// Texts in a failure message as they read.
void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using forms::TForm1;
using forms::testing::ScriptedDesktop;

QString U(const char *text) {
    return QString::fromUtf8(text);
}

const QString OutOfMemory = U("Nedostatek paměti: akci nelze dokončit.");

// What the error reports among the desktop's calls said.
QStringList Reports(const ScriptedDesktop &desktop) {
    QStringList reports;
    for (const QString &call : desktop.Calls)
        if (call.startsWith(QLatin1String("Error: ")))
            reports << call.mid(7);
    return reports;
}

// What Application::notify kept of an exception that reached it, if one did.
std::string Unexpected() {
    const std::exception_ptr kept = forms::Application::TakeUnexpected();
    return kept ? forms::Describe(kept).toStdString() : std::string();
}

class Boundaries : public ::testing::Test {
protected:
    ScriptedDesktop Desktop;
    std::unique_ptr<TForm1> Form;

    void SetUp() override {
        Form = std::make_unique<TForm1>(Desktop);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // Makes the next desktop call whose record starts with `call` raise `raise`, once.
    void FailAt(const QString &call, std::function<void()> raise) {
        Desktop.OnCall = [call, raise, failed = false](const QString &made) mutable {
            if (!failed && made.startsWith(call)) {
                failed = true;
                raise();
            }
        };
    }
};

// ----- The desktop -------------------------------------------------------------------------------

// Every call through the desktop layer, made to fail by a platform error or by memory running
// out, while the user works the window with mouse and keys: the failure is reported once, the
// handler goes no further than a cancelled dialog would, and the same command works next time.
TEST_F(Boundaries, AFailingDesktopCallIsReportedAndTheWindowGoesOn) {
    const struct {
        const char *name;
        const char *call; // the desktop call that fails, as the scripted desktop records it
        std::function<void(TForm1 &)> command;
    } cases[] = {
        {"open button",
         "Open: ", [](TForm1 &form) { QTest::mouseClick(form.SpeedButton1(), Qt::LeftButton); }},
        {"save button",
         "Save: ", [](TForm1 &form) { QTest::mouseClick(form.SpeedButton2(), Qt::LeftButton); }},
        {"evaluate with a band not chosen",
         "Warn: ", [](TForm1 &form) { QTest::mouseClick(form.Button1(), Qt::LeftButton); }},
        {"Reset All", "Confirm: ", [](TForm1 &form) { form.ResetAll1->trigger(); }},
        {"Tisk", "Print dialog", [](TForm1 &form) { form.Tisk1->trigger(); }},
        {"Nastavení tisku", "Printer setup dialog",
         [](TForm1 &form) { form.Nastaventisku1->trigger(); }},
        {"the About window's web link",
         "Open URL: ", [](TForm1 &form) { emit form.Form2().Label11->clicked(); }},
    };
    const struct {
        const char *name;
        std::function<void()> raise;
        QString reported;
    } failures[] = {
        {"platform error", [] { throw std::runtime_error("Dialog nelze ukázat."); },
         U("Dialog nelze ukázat.")},
        {"out of memory", [] { throw std::bad_alloc(); }, OutOfMemory},
    };
    for (const auto &c : cases)
        for (const auto &failure : failures) {
            SCOPED_TRACE(std::string(c.name) + ", " + failure.name);
            Form->RichEdit1()->setPlainText(U("moje poznámky"));
            Desktop.Calls.clear();
            FailAt(U(c.call), failure.raise);
            c.command(*Form);
            EXPECT_EQ(Reports(Desktop), QStringList{failure.reported})
                << Desktop.Calls.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(Form->RichEdit1()->toPlainText(), U("moje poznámky"));
            EXPECT_EQ(Unexpected(), "");

            Desktop.OnCall = nullptr;
            Desktop.Calls.clear();
            c.command(*Form);
            EXPECT_TRUE(Desktop.Calls.value(0).startsWith(U(c.call)))
                << Desktop.Calls.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(Reports(Desktop), QStringList());
        }
}

// ----- Printing ----------------------------------------------------------------------------------

// A printing module whose printer or job fails as the printing system might.
class FailingPrinting final : public forms::PrintingModule {
public:
    std::function<void()> OnNewPrinter, OnPrint;

    QPrinter *NewPrinter() override {
        if (OnNewPrinter)
            OnNewPrinter();
        return forms::QtPrinting().NewPrinter();
    }
    void DeletePrinter(QPrinter *printer) override { forms::QtPrinting().DeletePrinter(printer); }
    bool RunPrintDialog(QWidget *, QPrinter &) override { return true; }
    void RunPrinterSetupDialog(QWidget *, QPrinter &) override {}
    std::optional<QString> Print(QWidget *, QPrinter &, const QString &, const QFont &,
                                 const QString &) override {
        if (OnPrint)
            OnPrint();
        return std::nullopt;
    }
};

TEST_F(Boundaries, APrinterOrPrintJobThatFailsIsReportedAndTheWindowGoesOn) {
    const struct {
        const char *name;
        std::function<void(FailingPrinting &)> fail;
        QString reported;
    } cases[] = {
        {"the printer cannot be made",
         [](FailingPrinting &module) { module.OnNewPrinter = [] { throw std::bad_alloc(); }; },
         OutOfMemory},
        {"the job runs out of memory",
         [](FailingPrinting &module) { module.OnPrint = [] { throw std::bad_alloc(); }; },
         OutOfMemory},
        {"the job fails in the printing system",
         [](FailingPrinting &module) {
             module.OnPrint = [] { throw std::runtime_error("Tiskárna neodpovídá."); };
         },
         U("Tiskárna neodpovídá.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FailingPrinting module;
        c.fail(module);
        ScriptedDesktop desktop;
        {
            TForm1 form(desktop);
            forms::UsePrinting(module);
            form.RichEdit1()->setPlainText(U("4,7 KOhmů 5%"));
            desktop.PrintDialogAnswers = {true};
            form.Tisk1->trigger();
            EXPECT_EQ(Reports(desktop), QStringList{c.reported})
                << desktop.Calls.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(Unexpected(), "");
            module.OnNewPrinter = module.OnPrint = nullptr;
            desktop.Calls.clear();
            desktop.PrintDialogAnswers = {true};
            form.Tisk1->trigger();
            EXPECT_EQ(desktop.Calls, QStringList{U("Print dialog")});
        }
        forms::UsePrinting(forms::QtPrinting());
    }
}

// ----- Memory ------------------------------------------------------------------------------------

#if !defined(__SANITIZE_ADDRESS__)
// In a child process whose address space is cut down to a little more than it uses: saving and
// searching notes too large to copy once more fail with the report, and nothing else changes; with
// the limit lifted, both work.
[[noreturn]] void SaveAndFindWithLittleMemoryLeft(const QString &path) {
    ScriptedDesktop desktop;
    TForm1 form(desktop);
    const QString line = U("4,7 KOhmů 5% – odpor z krabičky u okna, druhá řada zleva\n");
    const QString notes = line.repeated((qsizetype(16) << 20) / line.size());
    form.RichEdit1()->setPlainText(notes);
    form.RichEdit1()->selectAll();
    const qint64 used = forms::testing::ProcessPages(0);
    if (used < 0)
        std::_Exit(2);
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    const rlimit unlimited = limit;
    limit.rlim_cur = rlim_t(used + (qint64(8) << 20));
    desktop.FileAnswers = {path};
    ::setrlimit(RLIMIT_AS, &limit);
    form.SpeedButton2()->click(); // save
    form.SpeedButton3()->click(); // find, with the whole text selected
    ::setrlimit(RLIMIT_AS, &unlimited);
    const QStringList reports = Reports(desktop);
    std::fprintf(stderr, "reports: %s\n", qPrintable(reports.join(QLatin1String(" | "))));
    if (reports != QStringList(2, OutOfMemory))
        std::_Exit(3);
    if (QFile::exists(path) || forms::NoteText(*form.RichEdit1()) != notes)
        std::_Exit(4);
    desktop.Calls.clear();
    desktop.FileAnswers = {path};
    form.SpeedButton2()->click();
    form.RichEdit1()->moveCursor(QTextCursor::End);
    form.SpeedButton3()->click();
    const qint64 saved = notes.size() + notes.count(QLatin1Char('\n')); // one byte each, CR LF
    if (!Reports(desktop).isEmpty() || QFile(path).size() != saved)
        std::_Exit(5);
    std::fprintf(stderr, "went on\n");
    std::_Exit(0);
}
#endif

TEST(BoundariesMemory, RunningOutOfMemoryOnTheWholeNotesIsReportedAndTheWindowGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velké.txt"));
    EXPECT_EXIT(SaveAndFindWithLittleMemoryLeft(path), ::testing::ExitedWithCode(0), "went on");
#endif
}

// Which exceptions each kind of boundary takes: one that reaches outside the program takes what
// the platform raises, one about memory only std::bad_alloc; anything else is passed on, to end
// the program.
TEST(BoundariesKinds, EachBoundaryTakesWhatItExpectsAndPassesOnTheRest) {
    struct NotAStandardException {};
    const auto outcome = [](auto boundary, std::function<void()> raise) {
        try {
            const std::optional<QString> failure = boundary([&] { raise(); });
            return failure ? *failure : QStringLiteral("<none>");
        } catch (...) {
            return QStringLiteral("<passed on>");
        }
    };
    const auto atBoundary = [](auto operation) { return forms::AtBoundary(operation); };
    const auto withinMemory = [](auto operation) { return forms::WithinMemory(operation); };
    const struct {
        const char *name;
        std::function<void()> raise;
        QString atBoundary, withinMemory;
    } cases[] = {
        {"nothing", [] {}, U("<none>"), U("<none>")},
        {"std::bad_alloc", [] { throw std::bad_alloc(); }, OutOfMemory, OutOfMemory},
        {"std::runtime_error", [] { throw std::runtime_error("Soubor je zamčený."); },
         U("Soubor je zamčený."), U("<passed on>")},
        {"no standard exception", [] { throw NotAStandardException(); }, U("<passed on>"),
         U("<passed on>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome(atBoundary, c.raise), c.atBoundary);
        EXPECT_EQ(outcome(withinMemory, c.raise), c.withinMemory);
    }
}

// ----- What no boundary expected -----------------------------------------------------------------

class Throwing final : public QObject {
public:
    bool event(QEvent *event) override {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Chyba v programu.");
        return QObject::event(event);
    }
};

// An exception that reaches Qt's event handling ends the message loop, or keeps it from starting
// when it came during start-up; the program then reports it and ends with a failure status.
TEST(Application, AnExceptionNoBoundaryExpectedEndsTheProgramWithTheReport) {
    const struct {
        const char *name;
        bool beforeTheLoop;
    } cases[] = {{"in the loop", false}, {"during start-up", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDesktop desktop;
        Throwing thrower;
        // A loop that went on would be ended by this safety net, with another status.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        const int status = forms::RunApplication(desktop, [&] {
            rescue.start(10000);
            if (c.beforeTheLoop) {
                QEvent event(QEvent::User);
                QCoreApplication::sendEvent(&thrower, &event);
            } else {
                QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
            }
            return forms::Application::Loop();
        });
        EXPECT_EQ(status, 1);
        EXPECT_EQ(
            desktop.Calls,
            QStringList{U("Error: Program skončil kvůli neočekávané chybě: Chyba v programu.")});
        EXPECT_EQ(Unexpected(), "");
    }
}

} // namespace
