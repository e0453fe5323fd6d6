// The About and Help windows: their layout and texts, their modal run, the link labels and the
// read-only help text, on the real dialogs with the scripted desktop.
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/infowindow.h"
#include "tests/support/modal_run.h"
#include "tests/support/scripted_desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace {

using forms::TForm2;
using forms::TForm3;
using forms::testing::ScriptedDesktop;

// The address comes from a build macro, so the tests follow it: the two link texts in the About
// table and the URL expected from the desktop are all derived from this one value.
const QString WebAddress = QStringLiteral(PRUHOMAT_WEB_ADDRESS);

// One control as laid out: place (width and height 0 where it sizes itself to its text), text,
// font, hint.
struct Control {
    // Matched against the widget's object name, both when CheckLayout looks the control up and
    // when it decides whether a child is listed in the table.
    const char *Name;
    // The position is relative to the window. A Width of 0 makes CheckLayout skip the size
    // comparison, but the control must still lie inside the client area and hold its text.
    int X, Y, Width, Height;
    QString Text;
    bool Bold = false;
    int PixelSize = 11;
    QString Hint = {};
};

const QString AuthorsPage = QStringLiteral("Stránky autora...");

// The expected About window. Label11 shows only the host of the web address, while Label14 shows
// the address without its scheme: RemoveScheme leaves the leading "//", which mid(2) cuts off
// before the arrows are put round the rest. Button texts keep their "&", since
// QAbstractButton::text() returns the mnemonic mark too.
const std::vector<Control> &AboutLayout() {
    static const std::vector<Control> layout{
        {"Label1", 25, 8, 213, 33, QStringLiteral("- Pruhomat -"), true, 27},
        {"Label2", 16, 48, 0, 0, QStringLiteral("Aplikace:"), true},
        {"Label3", 88, 48, 0, 0, QStringLiteral("Pruhomat")},
        {"Label4", 16, 64, 0, 0, QStringLiteral("Verze:"), true},
        {"Label5", 88, 64, 0, 0, QStringLiteral("1.0")},
        {"Label6", 16, 80, 0, 0, QStringLiteral("Autor:"), true},
        {"Label7", 88, 80, 0, 0, QStringLiteral("Tým Pruhomat")},
        {"Label8", 16, 96, 0, 0, QStringLiteral("Podpora:"), true},
        {"Label9", 88, 96, 0, 0, QStringLiteral(PRUHOMAT_SUPPORT_EMAIL)},
        {"Label10", 16, 112, 0, 0, QStringLiteral("Www:"), true},
        {"Label11", 88, 112, 0, 0, QUrl(WebAddress).host(), false, 11, AuthorsPage},
        {"Label12", 16, 128, 0, 0, QStringLiteral("Licence:"), true},
        {"Label14", 48, 148, 165, 16,
         QStringLiteral("-> %1 <-")
             .arg(QUrl(WebAddress).toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash).mid(2)),
         false, 13, AuthorsPage},
        {"Bevel1", 16, 171, 233, 2, QString()},
        {"Label15", 16, 184, 0, 0, QStringLiteral("Přejeme příjemnou práci!")},
        {"Button1", 176, 180, 75, 25, QStringLiteral("&OK"), false, 11,
         QStringLiteral("Skoro celý můj životopis :-)")},
    };
    return layout;
}

// Blanks count here: the lines are joined with '\n' and compared exactly with the memo's plain
// text, so leading and trailing spaces and the empty entries must match the window's text. The
// number of entries is also the least number of lines the visibility test accepts.
const QStringList HelpText{
    QStringLiteral(" Pomocí tohoto programu lze jednoduše určit "),
    QStringLiteral(" číselnou hodnotu odporu podle jeho barevného "),
    QStringLiteral(" kódu."),
    QStringLiteral(""),
    QStringLiteral(" 1. Zvolte kartu podle počtu pruhů na odporu."),
    QStringLiteral(" 2. Nastavte barvy."),
    QStringLiteral(" 3. Klikněte na tlačítko Zobrazit."),
    QStringLiteral(" "),
    QStringLiteral(" - Číslo uvedené v % udává maximální povolenou"),
    QStringLiteral("   odchylku od jmenovité hodnoty odporu rezistrou."),
    QStringLiteral(""),
    QStringLiteral(" - Číslo s příponou ppm/°C udává teplotní "),
    QStringLiteral("   koeficient daného odporu."),
};

// The two rectangles overlap by design: the memo covers x 5 to 255 and y 5 to 204, and the button
// at 176,176 with size 75 x 25 lies wholly inside that. The pair therefore has to be allowed
// explicitly when this table is checked.
const std::vector<Control> &HelpLayout() {
    static const std::vector<Control> layout{
        {"Memo1", 5, 5, 251, 200, HelpText.join(QLatin1Char('\n'))},
        {"Button1", 176, 176, 75, 25, QStringLiteral("&OK"), false, 11,
         QStringLiteral("Snad to je srozumitelné :-)")},
    };
    return layout;
}

// Tries each kind of control in turn. A widget of another kind, such as the line Bevel1, gives an
// empty string, which equals the empty text in its table row. A null pointer also falls through
// the casts to the empty string.
QString TextOf(const QWidget *widget) {
    if (auto label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto memo = qobject_cast<const QTextEdit *>(widget))
        return memo->toPlainText();
    return QString();
}

// Checks every control of a window against its layout table, that each text fits its control,
// that nothing leaves the client area, and that no two controls overlap except where allowed.
void CheckLayout(QDialog &window, const std::vector<Control> &layout,
                 const std::set<std::pair<QString, QString>> &overlapsAllowed = {}) {
    window.show();
    // A fatal assertion here or below leaves only CheckLayout; the calling test goes on with its
    // next statement.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The same 262 x 211 that CheckFrame requires of the window, so valid pixels run from 0 to 261
    // across and 0 to 210 down.
    const QRect client(0, 0, 262, 211);
    std::vector<QWidget *> controls;
    for (const Control &expected : layout) {
        SCOPED_TRACE(expected.Name);
        auto *widget = window.findChild<QWidget *>(QLatin1String(expected.Name));
        // Fatal, because the pointer is dereferenced in the following checks and again in the
        // overlap loop.
        ASSERT_NE(widget, nullptr);
        controls.push_back(widget);
        // Being a direct child makes pos() and geometry() window coordinates, which the
        // client-area and overlap checks rely on.
        EXPECT_EQ(widget->parentWidget(), &window);
        EXPECT_EQ(widget->pos(), QPoint(expected.X, expected.Y));
        if (expected.Width > 0) {
            EXPECT_EQ(widget->size(), QSize(expected.Width, expected.Height));
        }
        EXPECT_TRUE(client.contains(widget->geometry()))
            << widget->geometry().x() << "," << widget->geometry().y() << " " << widget->width()
            << "x" << widget->height();
        EXPECT_EQ(TextOf(widget), expected.Text);
        EXPECT_EQ(widget->font().bold(), expected.Bold);
        EXPECT_EQ(widget->font().pixelSize(), expected.PixelSize);
        EXPECT_EQ(widget->toolTip(), expected.Hint);
        if (auto label = qobject_cast<QLabel *>(widget)) {
            // The drawn text, not the nominal line height, has to fit inside the label.
            const QFontMetrics metrics(label->font());
            // Height is judged by the ink because a label may be lower than its font's line height
            // and still show its text whole. Width is judged by the advance, which includes the
            // blanks.
            const QRect ink = metrics.tightBoundingRect(label->text());
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
            EXPECT_LE(ink.height(), label->height());
        }
    }
    // Compares each pair once, with the earlier table row as the first name. An allowed overlap
    // must be given in that same order: {"Memo1", "Button1"} matches, the reverse would not.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const std::pair names{controls[i]->objectName(), controls[j]->objectName()};
            if (!overlapsAllowed.count(names)) {
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << names.first.toStdString() << " overlaps " << names.second.toStdString();
            }
        }
    // No hint anywhere but on the controls the table gives one.
    for (const QWidget *child : window.findChildren<QWidget *>()) {
        const bool listed = std::any_of(layout.begin(), layout.end(), [&](const Control &c) {
            return child->objectName() == QLatin1String(c.Name);
        });
        if (!listed) {
            EXPECT_TRUE(child->toolTip().isEmpty()) << child->objectName().toStdString();
        }
    }
    window.hide();
}

// What both windows share: frame, size, place on the screen, ground and fonts.
void CheckFrame(QDialog &window, const QString &caption) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), caption);
    EXPECT_EQ(window.size(), QSize(262, 211));
    // Equal minimum and maximum sizes mean the user cannot resize the window; together with the
    // size check above they fix it at 262 x 211.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    // The frame's corner is compared, not the client area's, so the expected point includes
    // whatever title bar and border the platform adds.
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(219, 144));
    EXPECT_EQ(window.palette().color(QPalette::Window), forms::ButtonFaceColour());
    // The face really found on this machine, not a fallback.
    EXPECT_EQ(QFontInfo(window.font()).family(), QString::fromLatin1(forms::WindowFaceName));
    EXPECT_EQ(window.font().pixelSize(), 11);
    window.hide();
}

TEST(AboutWindow, HasItsFrameAndPlace) {
    // Declared before the window that is given it, so it is destroyed after that window. The other
    // tests keep the same order.
    ScriptedDesktop desktop;
    TForm2 about(desktop);
    EXPECT_EQ(about.objectName(), QStringLiteral("Form2"));
    CheckFrame(about, QStringLiteral("O programu"));
}

TEST(HelpWindow, HasItsFrameAndPlace) {
    ScriptedDesktop desktop;
    TForm3 help(desktop);
    EXPECT_EQ(help.objectName(), QStringLiteral("Form3"));
    CheckFrame(help, QStringLiteral("Nápověda"));
}

TEST(AboutWindow, ControlsAreLaidOutWithTheirTexts) {
    ScriptedDesktop desktop;
    TForm2 about(desktop);
    CheckLayout(about, AboutLayout());
    // What the table has no column for is checked here: the title's typeface, the maroon closing
    // line and the sunken rule.
    EXPECT_EQ(QFontInfo(about.Label1->font()).family(), QString::fromLatin1(forms::TitleFaceName));
    EXPECT_EQ(about.Label15->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(about.Bevel1->frameShape(), QFrame::HLine);
    EXPECT_EQ(about.Bevel1->frameShadow(), QFrame::Sunken);
}

TEST(HelpWindow, ControlsAreLaidOutWithTheirTexts) {
    ScriptedDesktop desktop;
    TForm3 help(desktop);
    // The button stands on top of the memo, so this one overlap is expected; the next test makes
    // sure that it hides no text.
    CheckLayout(help, HelpLayout(), {{QStringLiteral("Memo1"), QStringLiteral("Button1")}});
}

// Works out where the ink of each displayed line falls, in window coordinates, and requires it to
// lie inside the memo's viewport and off the OK button. It goes through the laid-out lines rather
// than the paragraphs, so a line wrapped by the memo is checked piece by piece.
TEST(HelpWindow, EveryLineIsVisibleAndClearOfTheButton) {
    ScriptedDesktop desktop;
    TForm3 help(desktop);
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QTextEdit *memo = help.Memo1;
    const QRect button = help.Button1->geometry();
    // The viewport is moved into the help window's coordinates, the system Button1's geometry is
    // already in, so the two can be compared directly.
    const QRect viewport(memo->viewport()->mapTo(&help, QPoint(0, 0)), memo->viewport()->size());
    int lines = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout *layout = block.layout();
        // The outer counter advances with each displayed line, so a paragraph wrapped into two
        // lines adds 2 to it.
        for (int i = 0; i < layout->lineCount(); ++i, ++lines) {
            const QTextLine line = layout->lineAt(i);
            // Trailing blanks draw nothing; only the inked part must fit and stay clear.
            QString inked = block.text().mid(line.textStart(), line.textLength());
            while (!inked.isEmpty() && inked.back().isSpace())
                inked.chop(1);
            const QFontMetricsF metrics(memo->font());
            // The ink lies between the font's ascent above and descent below the baseline; a
            // line's own box may be taller than the pitch the lines are set at.
            const qreal baseline = layout->position().y() + line.y() +
                                   (line.leadingIncluded() ? line.leading() : 0) + line.ascent();
            QTextCursor lineStart(block);
            // textStart() counts from the start of the block, whereas a cursor takes a position in
            // the whole document, hence the sum.
            lineStart.setPosition(block.position() + line.textStart());
            // The left edge comes from cursorRect in viewport coordinates and the top from the
            // document layout; the two agree as long as the text is not scrolled. toAlignedRect
            // rounds outwards, so a partly covered pixel counts as covered.
            const QRect onWindow =
                QRectF(
                    QPointF(memo->cursorRect(lineStart).left(), baseline - metrics.ascent()),
                    QSizeF(metrics.horizontalAdvance(inked), metrics.ascent() + metrics.descent()))
                    .toAlignedRect()
                    .translated(viewport.topLeft());
            SCOPED_TRACE(inked.toStdString());
            EXPECT_TRUE(viewport.contains(onWindow))
                << onWindow.top() << ".." << onWindow.bottom() << " of " << viewport.top() << ".."
                << viewport.bottom();
            // A blank line draws nothing, so it may run level with the button.
            if (!inked.isEmpty()) {
                EXPECT_FALSE(onWindow.intersects(button));
            }
        }
    }
    // Wrapping may add lines, so this is a lower bound. It also keeps the test from passing when
    // the loops met no laid-out lines.
    EXPECT_GE(lines, HelpText.size());
}

// Shows a window modally and runs whileOpen inside its modal loop (see modal_run.h).
bool RunModal(QDialog &window, const std::function<int()> &showModal,
              const std::function<void()> &whileOpen) {
    // Only adapts the callbacks: the result of ShowModal is dropped, and so is the dialog
    // argument, because the callers here already hold the window.
    return forms::testing::RunModal(
        window, [&] { showModal(); }, [&](QDialog &) { whileOpen(); });
}

enum class Window { About, Help };
// The order matters: ModalRunName uses the value as an index into its list of names.
enum class Closing { OkClick, AltO, EnterOnOk, CloseBox };

// One desktop with both windows on it. Members are built in the order of declaration, so Desktop
// must stay first: the initialisers of About and Help use it.
struct Windows {
    ScriptedDesktop Desktop;
    TForm2 About{Desktop};
    TForm3 Help{Desktop};

    QDialog &Get(Window which) {
        // The cast gives both branches a common type; TForm2 and TForm3 are otherwise unrelated
        // operands for the conditional operator.
        return which == Window::About ? static_cast<QDialog &>(About) : Help;
    }
    // The returned function captures this, so it may be called only while the Windows object is
    // alive.
    std::function<int()> ShowModal(Window which) {
        if (which == Window::About)
            return [this] { return About.ShowModal(); };
        return [this] { return Help.ShowModal(); };
    }
};

void Close(QDialog &window, Closing how) {
    auto *ok = window.findChild<QPushButton *>(QStringLiteral("Button1"));
    switch (how) {
    case Closing::OkClick: QTest::mouseClick(ok, Qt::LeftButton); break;
    // The key goes to whichever child has the focus, not to the button, so it is the "&OK"
    // mnemonic that has to find the button.
    case Closing::AltO: QTest::keyClick(window.focusWidget(), Qt::Key_O, Qt::AltModifier); break;
    case Closing::EnterOnOk: QTest::keyClick(ok, Qt::Key_Return); break;
    case Closing::CloseBox: {
        // What the window manager sends when the close box is pressed.
        QCloseEvent event;
        // Sent to the QWindow rather than to the dialog, so the close takes the way through Qt's
        // window handling. sendEvent delivers at once and does not take ownership, which is why
        // the event can live on the stack.
        QApplication::sendEvent(window.windowHandle(), &event);
        break;
    }
    }
}

// Runs over each pair of a window and a way of closing it, 2 x 4 = 8 cases.
class ModalRun : public ::testing::TestWithParam<std::tuple<Window, Closing>> {};

TEST_P(ModalRun, TakesAllInputUntilClosedAndOpensAgainAsBefore) {
    const Window which = std::get<0>(GetParam());
    const Closing how = std::get<1>(GetParam());
    Windows windows;
    QDialog &window = windows.Get(which);
    auto *ok = window.findChild<QPushButton *>(QStringLiteral("Button1"));
    // Taken before the window is first shown, so the second opening is compared with the text as
    // constructed, not with what the first run left behind.
    const QString textBefore = TextOf(window.findChild<QWidget *>(
        which == Window::About ? QStringLiteral("Label14") : QStringLiteral("Memo1")));

    // The checks have to run inside the callback, since the window is modal only while ShowModal
    // is running. Closing comes last, as it ends that state.
    EXPECT_TRUE(RunModal(window, windows.ShowModal(which), [&] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        EXPECT_EQ(QApplication::focusWidget(), ok);
        Close(window, how);
    }));
    EXPECT_FALSE(window.isVisible());

    // Opened again: the same text, closed again the ordinary way.
    EXPECT_TRUE(RunModal(window, windows.ShowModal(which), [&] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(
            TextOf(window.findChild<QWidget *>(which == Window::About ? QStringLiteral("Label14")
                                                                      : QStringLiteral("Memo1"))),
            textBefore);
        QTest::mouseClick(ok, Qt::LeftButton);
    }));
    // Opening and closing go through no desktop service: no message, dialog or URL request may
    // have been recorded over both runs.
    EXPECT_TRUE(windows.Desktop.Calls.isEmpty());
}

// Builds the readable suffix of each test: About with AltO, whose value is 1, picks ways[1] and
// gives "AboutAltO". GoogleTest requires these names to be unique and without spaces.
std::string ModalRunName(const ::testing::TestParamInfo<std::tuple<Window, Closing>> &info) {
    static const char *const ways[] = {"OkClick", "AltO", "EnterOnOk", "CloseBox"};
    return std::string(std::get<0>(info.param) == Window::About ? "About" : "Help") +
           ways[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(BothWindows, ModalRun,
                         ::testing::Combine(::testing::Values(Window::About, Window::Help),
                                            ::testing::Values(Closing::OkClick, Closing::AltO,
                                                              Closing::EnterOnOk,
                                                              Closing::CloseBox)),
                         ModalRunName);

// The OK button is no cancel button: Escape leaves either window open. Enter presses OK only while
// OK has the focus, not from the help text.
TEST(InformationWindows, EscapeLeavesThemOpen) {
    for (const Window which : {Window::About, Window::Help}) {
        SCOPED_TRACE(which == Window::About ? "About" : "Help");
        Windows windows;
        QDialog &window = windows.Get(which);
        EXPECT_TRUE(RunModal(window, windows.ShowModal(which), [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(window.isVisible());
            // Tab moves the focus from OK into the help text, so that Escape and Return are then
            // tried from there. Return would close the window if OK acted as the dialog's default
            // button.
            if (which == Window::Help) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                ASSERT_TRUE(window.isVisible());
            }
            Close(window, Closing::OkClick);
        }));
    }
}

// OK takes the focus (it has it when the window opens); the two links are reached with Tab only,
// so that they open from the keyboard too; nothing else takes the focus.
TEST(AboutWindow, OnlyTheOkButtonAndTheLinksTakeTheFocus) {
    ScriptedDesktop desktop;
    TForm2 about(desktop);
    // Goes through all descendants, so a control added later must either refuse the focus or be
    // named here. TabFocus on the links means that clicking one does not take the focus away from
    // OK.
    for (const QWidget *child : about.findChildren<QWidget *>())
        if (child == about.Label11 || child == about.Label14) {
            EXPECT_EQ(child->focusPolicy(), Qt::TabFocus) << child->objectName().toStdString();
        } else if (child != about.Button1) {
            EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
        }
    // A default button would react to Enter from elsewhere in the dialog; OK must react only when
    // it has the focus itself.
    EXPECT_FALSE(about.Button1->isDefault());
}

TEST(HelpWindow, TabGoesFromTheButtonToTheTextAndBack) {
    ScriptedDesktop desktop;
    TForm3 help(desktop);
    EXPECT_TRUE(RunModal(
        help, [&] { return help.ShowModal(); },
        [&] {
            EXPECT_EQ(QApplication::focusWidget(), help.Button1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), help.Memo1);
            // In the memo Tab has to move on instead of being taken as text; otherwise keyboard
            // users could not get back to the button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), help.Button1);
            // Alt+O still closes with the focus in the text.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        }));
    EXPECT_FALSE(help.Button1->isDefault());
}

TEST(AboutWindow, LinkLabelsOpenTheWebPageAndLeaveTheWindowOpen) {
    ScriptedDesktop desktop;
    TForm2 about(desktop);
    // The form in which the scripted desktop records a request to open a URL; no browser is
    // involved.
    const QString opened = QStringLiteral("Open URL: ") + QUrl(WebAddress).toString();
    EXPECT_TRUE(RunModal(
        about, [&] { return about.ShowModal(); },
        [&] {
            QTest::mouseClick(about.Label11, Qt::LeftButton);
            QTest::mouseClick(about.Label14, Qt::LeftButton);
            // Every click asks the desktop again.
            QTest::mouseClick(about.Label11, Qt::LeftButton);
            EXPECT_EQ(desktop.Calls, QStringList({opened, opened, opened}));
            EXPECT_TRUE(about.isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), &about);
            // Pressed on the link but let go elsewhere: no click.
            QTest::mousePress(about.Label14, Qt::LeftButton);
            // The point is relative to the label, so -5,-5 lies above and to the left of it. A
            // link that opened on press, or on any release, would add a fourth call.
            QTest::mouseRelease(about.Label14, Qt::LeftButton, {}, QPoint(-5, -5));
            EXPECT_EQ(desktop.Calls.size(), 3);
            QTest::mouseClick(about.Button1, Qt::LeftButton);
        }));
    EXPECT_EQ(desktop.Calls.size(), 3);
}

TEST(AboutWindow, LinkLabelsLookLikeTheOtherLabels) {
    ScriptedDesktop desktop;
    TForm2 about(desktop);
    // The casts give the list one element type, so both links can go through the same loop.
    for (const QLabel *link :
         {static_cast<QLabel *>(about.Label11), static_cast<QLabel *>(about.Label14)}) {
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_FALSE(link->font().underline());
        EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
        // Label3 stands for the ordinary labels: its colour is the reference, so the test holds
        // whatever the palette's text colour is.
        EXPECT_EQ(link->palette().color(QPalette::WindowText),
                  about.Label3->palette().color(QPalette::WindowText));
        EXPECT_FALSE(link->accessibleName().isEmpty());
    }
}

TEST(HelpWindow, TextCanBeSelectedButNotChanged) {
    ScriptedDesktop desktop;
    TForm3 help(desktop);
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QTextEdit *memo = help.Memo1;
    const QString text = memo->toPlainText();
    memo->setFocus();

    // Typing, deleting, cutting and pasting are all tried before the single comparison below,
    // which needs the text to have survived every one of them.
    QTest::keyClicks(memo, QStringLiteral("abc"));
    for (int key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete})
        QTest::keyClick(memo, Qt::Key(key));
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), text);

    // Select all is kept (cut did nothing) and copies the whole text.
    EXPECT_EQ(
        memo->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
        text);

    // A double click selects a word with the mouse.
    const QRect first = memo->cursorRect(QTextCursor(memo->document()->findBlockByNumber(0)));
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, first.center() + QPoint(20, 0));
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("Pomocí"));

    // Read-only is asked for directly as well, since the key presses above cover only some ways of
    // editing. With both scroll bars off, the whole text has to fit, which the line visibility
    // test checks.
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(memo->palette().color(QPalette::Base), forms::Light3DColour());
}

} // namespace
