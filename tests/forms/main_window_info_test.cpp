// The About and Help windows as the running program reaches them from the main window's menu:
// shown modally over it, the main window deaf to keys and clicks meanwhile, closed and opened
// again as the same window; and the program's icon on every window.
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/look/resources.h"
#include "tests/support/modal_run.h"
#include "tests/support/scripted_desktop.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using forms::TForm1;
using forms::TForm2;
using forms::TForm3;

enum class Window { About, Help };

struct InformationCase {
    const char *Name;
    Window Which;
    QString Caption;
};

void PrintTo(const InformationCase &c, std::ostream *out) {
    *out << c.Name;
}

// The main window as start-up makes it; it makes the About and Help windows when first opened.
class InformationWindows : public ::testing::TestWithParam<InformationCase> {
protected:
    forms::testing::ScriptedDesktop Desktop;
    TForm1 Form{Desktop};
    TForm2 &About = Form.Form2();
    TForm3 &Help = Form.Form3();

    void SetUp() override {
        Form.show();
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        EXPECT_FALSE(About.isVisible());
        EXPECT_FALSE(Help.isVisible());
    }

    QDialog &Target() {
        return GetParam().Which == Window::About ? static_cast<QDialog &>(About) : Help;
    }

    // Opens the window the way a user does: F1 for Help, the menu item for About (it has no
    // shortcut). The keys go through the window system, as a user's keys do.
    void Open() {
        if (GetParam().Which == Window::Help)
            QTest::keyClick(Form.windowHandle(), Qt::Key_F1);
        else
            Form.OProgramu1->trigger();
    }

    // Opens the window and runs whileOpen inside its modal loop (see modal_run.h).
    bool OpenAndRun(const std::function<void(QDialog &)> &whileOpen) {
        return forms::testing::RunModal(
            Target(), [this] { Open(); }, whileOpen);
    }

    // A click and a key on the main window, through the window system as a user's are, that
    // each leave a trace when they get through: evaluating with nothing chosen warns, Ctrl+P
    // shows the print dialog.
    void PressOnMainWindow() {
        QTest::keyClick(Form.windowHandle(), Qt::Key_P, Qt::ControlModifier);
        QTest::mouseClick(Form.windowHandle(), Qt::LeftButton, {},
                          Form.Button1()->mapTo(&Form, Form.Button1()->rect().center()));
    }
};

TEST_P(InformationWindows, OpenModallyOverTheMainWindowWhichTakesNoInputMeanwhile) {
    QString textShown;
    EXPECT_TRUE(OpenAndRun([&](QDialog &window) {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), GetParam().Caption);
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        PressOnMainWindow();
        EXPECT_TRUE(Desktop.Calls.isEmpty()) << Desktop.Calls.join('\n').toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        textShown = Help.Memo1->toPlainText();
        // Alt+O, through the window system like the user's key.
        QTest::keyClick(window.windowHandle(), Qt::Key_O, Qt::AltModifier);
    }));
    EXPECT_TRUE(Desktop.Calls.isEmpty()) << Desktop.Calls.join('\n').toStdString();

    // Opened again: the same window with the same text, closed with its OK button.
    EXPECT_TRUE(OpenAndRun([&](QDialog &window) {
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        EXPECT_EQ(Help.Memo1->toPlainText(), textShown);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Button1")),
                          Qt::LeftButton);
    }));

    // The main window takes input again: the same click and key now reach it. (The offscreen
    // platform leaves no window active after a dialog closes; a window manager would.)
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    Desktop.PrintDialogAnswers.push_back(false);
    PressOnMainWindow();
    ASSERT_GE(Desktop.Calls.size(), 2) << Desktop.Calls.join('\n').toStdString();
    EXPECT_EQ(Desktop.Calls.first(), QStringLiteral("Print dialog"));
    EXPECT_TRUE(Desktop.Calls.last().startsWith(QStringLiteral("Warn: ")));
}

INSTANTIATE_TEST_SUITE_P(
    FromTheMenu, InformationWindows,
    ::testing::Values(InformationCase{"HelpByF1", Window::Help, QStringLiteral("Nápověda")},
                      InformationCase{"AboutByMenu", Window::About, QStringLiteral("O programu")}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(ApplicationIcon, EveryWindowShowsTheProgramsIcon) {
    forms::testing::ScriptedDesktop desktop;
    TForm1 form(desktop);
    for (const QWidget *window :
         {static_cast<QWidget *>(&form), static_cast<QWidget *>(&form.Form2()),
          static_cast<QWidget *>(&form.Form3())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)));
    }
}

} // namespace
