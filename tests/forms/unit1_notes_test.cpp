// The notes panes of the real main window, driven through its buttons, menu items, shortcuts and
// find dialogs on the offscreen platform with a scripted desktop and real files in temporary
// folders: "Z&apsat", opening and saving through each tab's own dialogs, the wrap switch and its
// indicator, the find walk with its warning and heading, and Reset All under the search.
#include "forms/Unit1.h"
#include "forms/notes/finddialog.h"
#include "tests/support/scripted_desktop.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <sys/resource.h>

namespace {

using forms::BandTab;
using forms::TForm1;
namespace SystemColours = forms::SystemColours;

// Takes UTF-8, as the literals with Czech letters are stored. A letter such as "ů" is two bytes
// there but one QChar here, which is why the positions expected by the find tests count characters
// and not bytes.
QString U(const char *text) {
    return QString::fromUtf8(text);
}

// A file that cannot be opened gives a marker text instead of an empty array, so a save that wrote
// nothing at all cannot pass for a correctly saved empty file, as the last test expects one.
QByteArray ReadBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Replaces the whole file. The ASSERT macros return from this helper alone: the failure is
// recorded, but the calling test runs on with whatever the file holds.
void WriteBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The two ends in document order, whichever of them the cursor stands at. With nothing selected
// both are the cursor's position, so (0, 0) means an untouched cursor at the top.
std::pair<int, int> Selection(const QPlainTextEdit *notes) {
    return {notes->textCursor().selectionStart(), notes->textCursor().selectionEnd()};
}

// The first setPosition() moves anchor and cursor together, the second moves the cursor and leaves
// the anchor behind. With start equal to end this drops the selection, which is how a test sends
// the next search back to a given place.
void Select(QPlainTextEdit *notes, int start, int end) {
    QTextCursor cursor(notes->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    notes->setTextCursor(cursor);
}

// Waits until window has the keyboard. Qt's qWaitForWindowActive() cannot tell: it also counts a
// main window whose dialog is active, and a dialog whose main window is.
bool WaitUntilActive(QWidget *window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Key presses go where the platform sends them: to the window that has the keyboard.
void Press(QKeyCombination key) {
    // Null while no window of the program is active, so a test has to wait with WaitUntilActive()
    // before it presses keys. The assertion ends this helper only, not the test.
    QWindow *window = QGuiApplication::focusWindow();
    ASSERT_TRUE(window);
    QTest::keyClick(window, key.key(), key.keyboardModifiers());
}
// Looks the window up again for each character, because a key may itself move the keyboard to
// another window. Each char goes out as one key, so the text has to be plain ASCII: a UTF-8 "ů"
// would arrive as two keys.
void Type(const char *text) {
    for (const char *c = text; *c; ++c) {
        QWindow *window = QGuiApplication::focusWindow();
        ASSERT_TRUE(window);
        QTest::keyClick(window, *c);
    }
}

class Notes : public ::testing::Test {
protected:
    // Declared before Form, so it is destroyed after it: the window is built on this desktop, and
    // the tests go on scripting answers here while the window is in use.
    forms::testing::ScriptedDesktop Desktop;
    std::unique_ptr<TForm1> Form;
    QTemporaryDir Dir;

    // Each test gets a new window, and waits until it is active, since shortcuts and typed keys
    // would otherwise have no window to go to.
    void SetUp() override {
        Form = std::make_unique<TForm1>(Desktop);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    QString Path(const char *name) const { return Dir.filePath(QString::fromLatin1(name)); }
    // Maps 3 to 6 bands onto the indexes 0 to 3, so Tab(5) is Tabs()[2]. Nothing checks the range.
    const BandTab &Tab(int bandCount) const { return Form->Tabs()[bandCount - 3]; }

    // Picks the colours by their visible text, in the order of the pickers, then presses the tab's
    // own button. A name that is not in the list makes findText() return -1, which clears that
    // picker instead of failing here, so a misspelt colour shows up only in the result.
    void Evaluate(int bandCount, std::initializer_list<const char *> names) {
        int k = 0;
        for (const char *name : names) {
            QComboBox *picker = Tab(bandCount).Pickers[k++];
            picker->setCurrentIndex(picker->findText(U(name)));
        }
        Tab(bandCount).Evaluate->click();
    }

    // Uses a real mouse click on the tab's rectangle, which relies on the tab bar having its tabs
    // in the order of Tabs(). The assertion catches a click that landed on another tab.
    void ClickTab(int bandCount) {
        QTabBar *bar = Form->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(bandCount - 3).center());
        ASSERT_EQ(Form->PageControl1->currentWidget(), Tab(bandCount).Sheet);
    }

    // Presses the dialog's own find-next button, as the user does.
    static void PressFindNext(forms::FindDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("FindNextButton"))->click();
    }
};

// ----- "Z&apsat" ---------------------------------------------------------------------------------

TEST_F(Notes, WriteAppendsTheFiveValueCellsAsOneLine) {
    // Yellow 4, violet 7 and red, times 100, make 4700 ohms, shown as "4, 7 KOhmů". The cells are
    // joined by single spaces, so five empty ones give four spaces, and the two empty ones after
    // the unit give the two trailing spaces. Notes that are empty or end in a line break get the
    // line and a break after it; after "poznámka" the break goes in front and none follows, so the
    // second press again has to put one in front.
    const struct {
        const char *name;
        bool evaluated; // after "Žlutá", "Fialová", "Červená" on three bands
        const char *before;
        int presses;
        const char *after;
    } cases[] = {
        {"before any evaluation", false, "", 1, "    \n"},
        {"after an evaluation", true, "", 1, "4, 7 KOhmů  \n"},
        {"three presses", true, "", 3, "4, 7 KOhmů  \n4, 7 KOhmů  \n4, 7 KOhmů  \n"},
        {"no line break at the end", true, "poznámka", 2, "poznámka\n4, 7 KOhmů  \n4, 7 KOhmů  "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form->Button2()->click(); // a blank result line
        if (c.evaluated) {
            Evaluate(3, {"Žlutá", "Fialová", "Červená"});
            ASSERT_EQ(Form->Label11->text(), "25%"); // shown beside the value, not written
            ASSERT_TRUE(Form->Label6->isHidden() && Form->Label7->isHidden());
        }
        Form->RichEdit1()->setPlainText(U(c.before));
        for (int i = 0; i < c.presses; ++i)
            QTest::mouseClick(Form->Button9(), Qt::LeftButton);
        EXPECT_EQ(Form->RichEdit1()->toPlainText(), U(c.after));
    }

    // Saved, every line ends with CR LF, the last one included.
    Desktop.FileAnswers = {Path("zapsano.txt")};
    // The window still shows the value evaluated in the last case, so the three presses write the
    // same line again without a new evaluation.
    Form->RichEdit1()->clear();
    for (int i = 0; i < 3; ++i)
        Form->Button9()->click();
    Form->SpeedButton2()->click();
    // The file is in Windows-1250, where "ů" is the single byte F9, and each "\n" of the notes
    // becomes CR LF.
    EXPECT_EQ(ReadBytes(Path("zapsano.txt")), QByteArray("4, 7 KOhm\xF9  \r\n").repeated(3));
}

// ----- Opening and saving ------------------------------------------------------------------------

TEST_F(Notes, EachTabsButtonsActOnItsOwnNotesAndDialogsOnly) {
    // Different text on each tab, so that a button wired to the wrong notes changes a text that is
    // checked below.
    for (const BandTab &tab : Form->Tabs())
        tab.Notes->setPlainText(QStringLiteral("notes %1").arg(tab.BandCount));
    for (const BandTab &tab : Form->Tabs()) {
        SCOPED_TRACE(tab.BandCount);
        const QString file = Path("tab.txt");
        // The literal is split after \xF8, the "ř" of Windows-1250, because a hex escape takes in
        // every hex digit that follows: written in one piece, the "e" of "eno" would become part
        // of it.
        const QByteArray opened =
            QByteArray("otev\xF8") + "eno " + QByteArray::number(tab.BandCount);
        WriteBytes(file, opened);
        Desktop.FileAnswers = {file};
        tab.Open->click();
        EXPECT_EQ(tab.Notes->toPlainText(), U("otevřeno %1").arg(tab.BandCount));
        EXPECT_EQ(tab.OpenDialog->LastFileName, file);

        Desktop.FileAnswers = {Path("saved.txt")};
        tab.Write->click();
        tab.Save->click();
        // Nothing has been evaluated, so the line written is the four spaces of five empty cells.
        // The opened text had no line break at its end, hence the CR LF in front and none behind.
        EXPECT_EQ(ReadBytes(Path("saved.txt")), opened + "\r\n    ");
        EXPECT_EQ(tab.SaveDialog->LastFileName, Path("saved.txt"));

        tab.Wrap->click();
        EXPECT_EQ(tab.Notes->lineWrapMode(), QPlainTextEdit::NoWrap);

        tab.Find->click();
        EXPECT_TRUE(Form->Finder(tab).isVisible());
        // Closed before the next round, because the check below wants every other tab's dialog
        // hidden, those of the tabs already handled included.
        tab.Finder->close();

        for (const BandTab &other : Form->Tabs()) {
            if (&other == &tab)
                continue;
            // Tabs with fewer bands had their turn in an earlier round, and their notes, file
            // names and wrapping have rightly changed. Only the later ones must still be as they
            // started.
            if (other.BandCount > tab.BandCount) {
                EXPECT_EQ(other.Notes->toPlainText(),
                          QStringLiteral("notes %1").arg(other.BandCount));
                EXPECT_TRUE(other.OpenDialog->LastFileName.isEmpty());
                EXPECT_TRUE(other.SaveDialog->LastFileName.isEmpty());
                EXPECT_EQ(other.Notes->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            }
            EXPECT_FALSE(other.Finder->isVisible());
        }
    }
    // One open and one save for each of the four tabs, in that order. Comparing the whole list
    // also shows that no error or warning came up in between.
    QStringList calls;
    for (int t = 0; t < 4; ++t)
        calls << U("Open: Otevřít soubor...") << U("Save: Uložit soubor...");
    EXPECT_EQ(Desktop.Calls, calls);
}

TEST_F(Notes, TheFileMenuUsesTheActiveTabsDialogsAndOffersTheLastFileAgain) {
    for (const BandTab &tab : Form->Tabs())
        tab.Notes->setPlainText(QStringLiteral("notes %1").arg(tab.BandCount));
    Form->N5prouk1->trigger();
    WriteBytes(Path("pět.txt"), "5 prou\x9Ek\xF9\r\n12 KOhm\xF9\r\n");

    Desktop.FileAnswers = {Path("pět.txt")};
    // The key goes to ComboBox8 and not to the notes, so the shortcut has to work wherever the
    // focus is on the tab, and still act on that tab's notes.
    QTest::keyClick(Form->ComboBox8(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Form->RichEdit3()->toPlainText(), U("5 proužků\n12 KOhmů\n"));
    EXPECT_EQ(Form->OpenDialog3.LastFileName, Path("pět.txt"));
    for (const BandTab *other : {&Tab(3), &Tab(4), &Tab(6)}) {
        EXPECT_EQ(other->Notes->toPlainText(), QStringLiteral("notes %1").arg(other->BandCount));
        EXPECT_TRUE(other->OpenDialog->LastFileName.isEmpty());
    }

    // Cancelled: nothing changes, and the name chosen before is still the one offered.
    Form->Otevt1->trigger();
    // The one scripted answer was used up by the opening above, which leaves this dialog without a
    // file name, the same as a cancelled one.
    EXPECT_EQ(Form->RichEdit3()->toPlainText(), U("5 proužků\n12 KOhmů\n"));

    Form->Button11()->click();               // "    " as the third line
    Desktop.FileAnswers = {Path("uloženo")}; // typed without an extension
    QTest::keyClick(Form->ComboBox8(), Qt::Key_S, Qt::ControlModifier);
    // The notes ended in a line break, so the blank line got its own after it. The name is used as
    // typed: no extension is added.
    EXPECT_EQ(ReadBytes(Path("uloženo")), "5 prou\x9Ek\xF9\r\n12 KOhm\xF9\r\n    \r\n");
    Form->RichEdit3()->setPlainText(QStringLiteral("replaced"));
    Desktop.FileAnswers = {Path("uloženo")};
    Form->Uloit1->trigger(); // onto the existing file, without a question
    // The new text is shorter than the file it replaces, so a leftover tail of the old contents
    // would show here. No line break is added to a last line that has none.
    EXPECT_EQ(ReadBytes(Path("uloženo")), "replaced");

    EXPECT_EQ(Desktop.Calls,
              (QStringList{U("Open: Otevřít soubor..."), U("Open: Otevřít soubor..."),
                           U("Save: Uložit soubor..."), U("Save: Uložit soubor...")}));
    // Opening and saving remember their names separately: the first save offers an empty name
    // although "pět.txt" had been opened, and the second offers the name saved before.
    EXPECT_EQ(Desktop.LastFileNamesOffered,
              (QStringList{QString(), Path("pět.txt"), QString(), Path("uloženo")}));
}

TEST_F(Notes, AFileThatCannotBeReadOrWrittenIsReportedAndTheNotesStay) {
    // The button is a pointer to the member function that returns it, so that opening and saving
    // share one loop. In the last case "Ω" has no byte in Windows-1250, and the message has to
    // name the character and its line rather than write a substitute.
    const struct {
        const char *name;
        QToolButton *(TForm1::*button)();
        const char *path;
        const char *notes;
        const char *message;
    } cases[] = {
        {"open a missing file", &TForm1::SpeedButton5, "chybí.txt", "moje", "neexistuje"},
        {"save into a missing folder", &TForm1::SpeedButton6, "chybí/n.txt", "moje", "neexistuje"},
        {"save a character outside the code page", &TForm1::SpeedButton6, "n.txt", "odpor Ω",
         "znak „Ω“ (U+03A9) na řádku 1"},
    };
    Form->N4prouky1->trigger();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves exactly two entries to expect for each case: the file dialog and, after it, the
        // error.
        Desktop.Calls.clear();
        Form->RichEdit2()->setPlainText(U(c.notes));
        Desktop.FileAnswers = {Path(c.path)};
        (Form.get()->*c.button)()->click();
        ASSERT_EQ(Desktop.Calls.size(), 2);
        EXPECT_TRUE(Desktop.Calls[1].startsWith(U("Error: "))) << Desktop.Calls[1].toStdString();
        EXPECT_TRUE(Desktop.Calls[1].contains(U(c.message))) << Desktop.Calls[1].toStdString();
        EXPECT_EQ(Form->RichEdit2()->toPlainText(), U(c.notes));
        // Also holds for the character that cannot be encoded, where the folder exists and the
        // file could be created: a refused save must not leave an empty or half-written file
        // behind.
        EXPECT_FALSE(QFile::exists(Path(c.path)));
    }
    // The name that failed is offered again, to be corrected.
    Form->SpeedButton5()->click();
    // This is the name from the first case. The two failed saves after it did not disturb it,
    // since they belong to the save dialog.
    EXPECT_EQ(Desktop.LastFileNamesOffered.last(), Path("chybí.txt"));
}

// A save that the system refuses because the file would pass the process's file-size limit
// (ulimit -f) is a failed save like a full disk: the message, the old file as it was and every
// tab's notes kept. The system's default answer to such a write is to end the process.
TEST_F(Notes, ASaveOverTheFileSizeLimitIsReportedAndEveryNoteStays) {
    const QString path = Path("n.txt");
    WriteBytes(path, "old notes\r\n");
    // One byte a character, so each note is 114,001 bytes with its digit: well over the limit of
    // 50,000 set below, while the old file's 11 bytes are under it.
    const QString note = QString(114'000, QLatin1Char('x'));
    for (const BandTab &tab : Form->Tabs())
        tab.Notes->setPlainText(note + QString::number(tab.BandCount));
    Form->N4prouky1->trigger();
    Desktop.FileAnswers = {path};
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered. The hard one stays as it was, so the process may raise the
    // soft limit again afterwards.
    rlimit limit = saved;
    limit.rlim_cur = 50'000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Form->SpeedButton6()->click();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit is back in place before the first assertion, which could leave the test early and
    // would otherwise pass the limit on to whatever runs next in this process.
    ASSERT_EQ(Desktop.Calls.size(), 2);
    EXPECT_TRUE(Desktop.Calls[1].contains(U("se nepodařilo uložit")))
        << Desktop.Calls[1].toStdString();
    // The old contents can survive only if the save does not truncate or overwrite the file before
    // the new contents are completely written.
    EXPECT_EQ(ReadBytes(path), "old notes\r\n");
    for (const BandTab &tab : Form->Tabs())
        EXPECT_EQ(tab.Notes->toPlainText(), note + QString::number(tab.BandCount));
}

// ----- Wrap switch -------------------------------------------------------------------------------

QString AccessibleDescription(QWidget *widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

TEST_F(Notes, TheWrapSwitchTogglesWrappingAndItsIndicator) {
    ClickTab(4);
    Form->RichEdit2()->setPlainText(QString(200, QLatin1Char('x')));
    const QString hint = U("Řádky nejsou zalomeny...");
    const struct {
        QPlainTextEdit::LineWrapMode mode;
        bool maroon;
        QString hint;
    } afterPress[] = {
        {QPlainTextEdit::NoWrap, true, hint},
        {QPlainTextEdit::WidgetWidth, false, QString()}, // cl3DLight, not the start colour
        {QPlainTextEdit::NoWrap, true, hint},
    };
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press + 1);
        QTest::mouseClick(Form->SpeedButton8(), Qt::LeftButton);
        const auto &expected = afterPress[press];
        EXPECT_EQ(Form->RichEdit2()->lineWrapMode(), expected.mode);
        // The indicator has either a fixed colour or a system colour. Maroon is fixed, so its role
        // is empty; with wrapping on again the role is set, and the role is compared rather than
        // the shade, which depends on the palette.
        if (expected.maroon) {
            EXPECT_EQ(Form->Panel9()->Colour(), QColor(128, 0, 0));
            EXPECT_EQ(Form->Panel9()->ColourRole(), std::nullopt);
        } else {
            EXPECT_EQ(Form->Panel9()->ColourRole(), SystemColours::Light3D);
        }
        EXPECT_EQ(Form->Panel9()->toolTip(), expected.hint);
        EXPECT_EQ(AccessibleDescription(Form->Panel9()), expected.hint);
        // Wrapping is a matter of display: switching it must not put line breaks into the one long
        // line.
        EXPECT_EQ(Form->RichEdit2()->toPlainText(), QString(200, QLatin1Char('x')));
    }
    // The other tabs' notes and indicators are left alone, also across switches of tab.
    ClickTab(3);
    EXPECT_EQ(Form->Panel8()->ColourRole(), SystemColours::Light3D);
    EXPECT_EQ(Form->RichEdit1()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(Form->RichEdit2()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Form->Panel9()->toolTip(), hint);
}

// ----- Find --------------------------------------------------------------------------------------

TEST_F(Notes, FindNextWalksThroughTheMatchesThenWarnsKeepingTheLastOne) {
    Form->RichEdit1()->setPlainText(QStringLiteral("abc abc"));
    QString headingDuringWarning;
    // Called while the warning is up. Once PressFindNext() returns, the heading has already
    // changed, so this is the one moment at which the order of the two can be seen.
    Desktop.OnWarn = [&](const QString &) { headingDuringWarning = Form->Label2()->text(); };
    QTest::mouseClick(Form->SpeedButton3(), Qt::LeftButton);
    ASSERT_TRUE(Form->FindDialog1()->isVisible());
    EXPECT_EQ(Form->FindDialog1()->FindText(), QString()) << "nothing was selected";

    // The first search of all: the heading changes only after the warning is closed.
    Form->FindDialog1()->SetFindText(QStringLiteral("abd"));
    PressFindNext(Form->FindDialog1());
    EXPECT_EQ(headingDuringWarning, U("Vyberte barevné schéma:"));
    EXPECT_EQ(Form->Label2()->text(), U("Hledat výraz..."));
    EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(0, 0));
    Desktop.Calls.clear();

    Form->FindDialog1()->SetFindText(QStringLiteral("abc"));

    PressFindNext(Form->FindDialog1());
    EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(0, 3));
    // Asks for the window's own focus widget, which is meaningful even while the find dialog is
    // the active window.
    EXPECT_EQ(Form->focusWidget(), Form->RichEdit1());
    PressFindNext(Form->FindDialog1());
    // Each search starts at the end of the selection: from 3 it finds 4 to 7, and from 7 there is
    // nothing left. It does not go round to the top, so the third press warns.
    EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(4, 7));
    EXPECT_TRUE(Desktop.Calls.isEmpty());
    Form->ComboBox1()->setFocus();
    PressFindNext(Form->FindDialog1());
    EXPECT_EQ(Desktop.Calls, QStringList{U("Warn: Hledaný výraz nenalezen !")});
    EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(4, 7));
    EXPECT_EQ(Form->focusWidget(), Form->ComboBox1()) << "not found leaves the focus";
}

// A click on "Zrušit" gives that button the focus, which makes it the dialog's default for as long
// as it has the focus. The dialog opened again must not keep it so: Enter in the text field then
// searches instead of closing the dialog.
TEST_F(Notes, EnterSearchesInADialogClosedWithZrusitAndOpenedAgain) {
    Form->RichEdit1()->setPlainText(QStringLiteral("abc abc"));
    forms::FindDialog *dialog = Form->FindDialog1();
    auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("FindText"));
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("CancelButton"));
    QTest::mouseClick(Form->SpeedButton3(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntilActive(dialog));
    // Has to be a real mouse click. QAbstractButton::click() would close the dialog too, but
    // without giving the button the focus this test is about.
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_FALSE(dialog->isVisible());

    Form->activateWindow();
    ASSERT_TRUE(WaitUntilActive(Form.get()));
    QTest::mouseClick(Form->SpeedButton3(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntilActive(dialog));
    QTest::keyClicks(text, QStringLiteral("abc"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "Enter pressed \"Zrušit\"";
    EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(0, 3));
}

TEST_F(Notes, FindIsCaseSensitiveAndMatchesInsideWordsWhateverTheDialogSays) {
    Form->RichEdit1()->setPlainText(U("OHMŮ ohmů KOhmů"));
    Form->SpeedButton3()->click();
    forms::FindDialog *dialog = Form->FindDialog1();
    // All three options are set against what the search really does, so that obeying any of them
    // would change the result.
    dialog->findChild<QCheckBox *>(QStringLiteral("WholeWord"))->setChecked(true);
    dialog->findChild<QCheckBox *>(QStringLiteral("MatchCase"))->setChecked(false);
    dialog->findChild<QRadioButton *>(QStringLiteral("Up"))->setChecked(true);
    for (const char *wanted : {"Ohmů", "Ohm"}) {
        SCOPED_TRACE(wanted);
        Select(Form->RichEdit1(), 0, 0);
        dialog->SetFindText(U(wanted));
        PressFindNext(dialog);
        // The "O" of "KOhmů" is at 11. Ignoring case would stop at 0, whole words only would find
        // nothing, and neither would a search upwards from the top.
        EXPECT_EQ(Selection(Form->RichEdit1()).first, 11);
    }
    EXPECT_TRUE(Desktop.Calls.isEmpty());
}

TEST_F(Notes, TheFindButtonOffersTheSelectionAndTheSearchGoesOnAfterIt) {
    Form->RichEdit1()->setPlainText(U("4, 7 KOhmů\n10 KOhmů\n"));
    Select(Form->RichEdit1(), 5, 10);
    Form->SpeedButton3()->click();
    EXPECT_EQ(Form->FindDialog1()->FindText(), U("KOhmů"));
    PressFindNext(Form->FindDialog1());
    // The selection itself, 5 to 10, is not found again: the search starts at 10, passes the line
    // break and "10 ", and finds the second word at 14.
    EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(14, 19));
}

TEST_F(Notes, ASearchOnAHiddenTabNeitherSwitchesTabsNorTakesTheFocus) {
    ClickTab(6);
    Form->RichEdit4()->setPlainText(U("1 KOhmů\n2 KOhmů"));
    Form->SpeedButton15()->click();
    Form->FindDialog4()->SetFindText(U("KOhmů"));
    ClickTab(3);
    Form->ComboBox2()->setFocus();
    ASSERT_TRUE(Form->FindDialog4()->isVisible()) << "the dialog stays open across tabs";
    // Read before the search, as the heading the other tabs have to keep.
    const QString heading = Form->Label14()->text();

    for (const auto &[start, end] : {std::make_pair(2, 7), std::make_pair(10, 15)}) {
        PressFindNext(Form->FindDialog4());
        EXPECT_EQ(Selection(Form->RichEdit4()), std::make_pair(start, end));
        EXPECT_EQ(Form->PageControl1->currentWidget(), Form->TabSheet1);
        EXPECT_EQ(Form->focusWidget(), Form->ComboBox2());
    }
    PressFindNext(Form->FindDialog4());
    EXPECT_EQ(Desktop.Calls, QStringList{U("Warn: Hledaný výraz nenalezen !")});
    EXPECT_EQ(Form->PageControl1->currentWidget(), Form->TabSheet1);
    // The first tab's heading changes, whichever tab searched; the others keep theirs.
    EXPECT_EQ(Form->Label2()->text(), U("Hledat výraz..."));
    for (QLabel *other : {Form->Label14(), Form->Label15(), Form->Label16()})
        EXPECT_EQ(other->text(), heading);
    EXPECT_FALSE(Form->RichEdit1()->textCursor().hasSelection());
}

TEST_F(Notes, AfterAMatchTheKeysGoToTheNotesAndF3SearchesOn) {
    Form->RichEdit1()->setPlainText(QStringLiteral("abc abc"));
    QTest::mouseClick(Form->SpeedButton3(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntilActive(Form->FindDialog1()));
    Type("abc");
    Press(Qt::Key_Return);

    ASSERT_TRUE(WaitUntilActive(Form.get())) << "the notes' window is the active one";
    // Asks the whole application, not just the window as other tests do: the keyboard must really
    // have left the dialog for the notes.
    EXPECT_EQ(QApplication::focusWidget(), Form->RichEdit1());
    EXPECT_TRUE(Form->FindDialog1()->isVisible()) << "the dialog stays open beside it";
    EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(0, 3));
    // Typing replaces the selected match, which leaves "Z abc" with the cursor at 1 and moves the
    // remaining match to 2.
    Type("Z");
    EXPECT_EQ(Form->RichEdit1()->toPlainText(), U("Z abc"));

    Press(Qt::Key_F3); // nothing selected: from the top again
    EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(2, 5));
    EXPECT_TRUE(Desktop.Calls.isEmpty());
    Press(Qt::Key_F3);
    EXPECT_EQ(Desktop.Calls, QStringList{U("Warn: Hledaný výraz nenalezen !")});
    EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(2, 5));
}

TEST_F(Notes, CtrlFAndF3ActOnTheActiveTabOnly) {
    for (const BandTab &tab : Form->Tabs())
        tab.Notes->setPlainText(U("KOhmů KOhmů"));
    Form->FindDialog1()->SetFindText(U("KOhmů")); // another tab's text, which F3 must not use
    ClickTab(5);

    Press(QKeyCombination(Qt::ControlModifier, Qt::Key_F));
    for (const BandTab &tab : Form->Tabs())
        EXPECT_EQ(Form->Finder(tab).isVisible(), tab.BandCount == 5) << tab.BandCount;
    ASSERT_TRUE(WaitUntilActive(Form->FindDialog3()));
    // One letter shorter than the first tab's text, so the length of the match tells whose text F3
    // used: 0 to 4 is this dialog's, 0 to 5 would be the other's.
    Type("KOhm");
    Press(Qt::Key_Escape); // closed; it keeps its text for the next F3
    ASSERT_FALSE(Form->FindDialog3()->isVisible());
    Form->activateWindow();
    ASSERT_TRUE(WaitUntilActive(Form.get()));

    Press(Qt::Key_F3);
    EXPECT_EQ(Selection(Form->RichEdit3()), std::make_pair(0, 4));
    Press(Qt::Key_F3);
    EXPECT_EQ(Selection(Form->RichEdit3()), std::make_pair(6, 10));
    for (const BandTab &tab : Form->Tabs()) {
        if (tab.BandCount != 5) {
            EXPECT_FALSE(tab.Notes->textCursor().hasSelection()) << tab.BandCount;
        }
    }
    EXPECT_EQ(Form->Label2()->text(), U("Hledat výraz..."));

    // Nothing to look for yet on the tab of six bands: F3 opens its find dialog instead.
    ClickTab(6);
    // An empty search text must not count as a failed search, so no warning is expected below.
    Press(Qt::Key_F3);
    EXPECT_TRUE(Form->FindDialog4()->isVisible());
    EXPECT_FALSE(Form->RichEdit4()->textCursor().hasSelection());
    EXPECT_EQ(Selection(Form->RichEdit3()), std::make_pair(6, 10));
    EXPECT_TRUE(Desktop.Calls.isEmpty());
}

// Each control of the find dialog has its own Alt key, and Alt+D is "Najít &další": it searches.
TEST_F(Notes, EveryControlOfTheFindDialogHasItsOwnAccessKey) {
    Form->RichEdit1()->setPlainText(QStringLiteral("abc abc"));
    Form->SpeedButton3()->click();
    forms::FindDialog *dialog = Form->FindDialog1();
    ASSERT_TRUE(WaitUntilActive(dialog));
    QMap<QKeySequence, QString> owners;
    // Texts without an access key are passed over. When two controls share a key, the second
    // replaces the first in the map, so the count below falls short as well.
    const auto take = [&](const QString &text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty())
            return;
        EXPECT_FALSE(owners.contains(key))
            << key.toString().toStdString() << ": " << owners.value(key).toStdString() << ", "
            << text.toStdString();
        owners.insert(key, text);
    };
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        take(button->text());
    for (QLabel *label : dialog->findChildren<QLabel *>())
        take(label->text());
    for (QGroupBox *box : dialog->findChildren<QGroupBox *>())
        take(box->title());
    EXPECT_EQ(owners.size(), 6) << "find text, find-next, two check boxes, two directions";

    auto *up = dialog->findChild<QRadioButton *>(QStringLiteral("Up"));
    auto *down = dialog->findChild<QRadioButton *>(QStringLiteral("Down"));
    // A button's access key presses it as a click would, shown down for a moment first.
    Press(QKeyCombination(Qt::AltModifier, Qt::Key_H));
    EXPECT_TRUE(QTest::qWaitFor([up] { return up->isChecked(); }));
    // "Up" was chosen just before, so "Down" is certain to be unchecked now and this key has
    // something to change.
    Press(QKeyCombination(Qt::AltModifier, Qt::Key_O));
    EXPECT_TRUE(QTest::qWaitFor([down] { return down->isChecked(); }));
    dialog->SetFindText(QStringLiteral("abc"));
    Press(QKeyCombination(Qt::AltModifier, Qt::Key_D));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->RichEdit1()->textCursor().hasSelection(); }));
    EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(0, 3));
}

TEST_F(Notes, FindDialogsAreNamedForScreenReadersByTheirTab) {
    // Czech says "proužky" after 3 and 4 but "proužků" after 5 and 6, so the names differ in more
    // than the number.
    const char *names[] = {"Najít v poznámkách – 3 proužky", "Najít v poznámkách – 4 proužky",
                           "Najít v poznámkách – 5 proužků", "Najít v poznámkách – 6 proužků"};
    for (const BandTab &tab : Form->Tabs()) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(tab.Finder)->text(QAccessible::Name),
                  U(names[tab.BandCount - 3]));
    }
}

// ----- Reset All ---------------------------------------------------------------------------------

TEST_F(Notes, SearchAndSaveSeeTheNotesAsTheyAreAfterResetAllAndReplacedText) {
    // Short and long notes: the search keeps a copy of the text beside the note area, and a
    // change far from the end of a long text is handled differently from one near it.
    for (int lines : {2, 2000}) {
        SCOPED_TRACE(lines);
        QByteArray bytes;
        for (int i = 0; i < lines; ++i)
            bytes += "4, 7 KOhm\xF9  \r\n";
        WriteBytes(Path("n.txt"), bytes);
        Desktop.FileAnswers = {Path("n.txt")};
        Form->SpeedButton1()->click();
        Form->SpeedButton3()->click();
        Form->FindDialog1()->SetFindText(U("KOhmů"));
        PressFindNext(Form->FindDialog1()); // the copy is made now
        ASSERT_EQ(Selection(Form->RichEdit1()), std::make_pair(5, 10));

        // Answers the question that Reset All asks before it clears anything.
        Desktop.ConfirmAnswers = {true};
        Form->ResetAll1->trigger();
        Desktop.Calls.clear();
        // The notes are empty now. A search in the copy made before the reset would still find
        // "KOhmů", most plainly in the long text.
        PressFindNext(Form->FindDialog1());
        EXPECT_EQ(Desktop.Calls, QStringList{U("Warn: Hledaný výraz nenalezen !")});
        Desktop.FileAnswers = {Path("empty.txt")};
        Form->SpeedButton2()->click();
        EXPECT_EQ(ReadBytes(Path("empty.txt")), QByteArray());

        Form->RichEdit1()->setPlainText(U("nové KOhmů"));
        PressFindNext(Form->FindDialog1());
        // The same positions as in the old text, by way of "nové " being five characters long like
        // "4, 7 ".
        EXPECT_EQ(Selection(Form->RichEdit1()), std::make_pair(5, 10));
        Form->Button9()->click();
        Desktop.FileAnswers = {Path("new.txt")};
        Form->SpeedButton2()->click();
        EXPECT_EQ(ReadBytes(Path("new.txt")), "nov\xE9 KOhm\xF9\r\n    ");
        // Both rounds share one window, so the dialog is closed for the next one to open it
        // afresh.
        Form->FindDialog1()->close();
    }
}

} // namespace
