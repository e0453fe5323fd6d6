// The windows for everyone: texts the program colours itself stay readable under a dark and a
// high-contrast colour scheme (and exactly as designed under the light one), a screen reader reads
// the result line as one sentence and hears when it changes, never an empty cell nor one named
// after the group box, and the keys of the notes' glyph buttons work on the active tab and are
// told to screen readers.
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/infowindow.h"
#include "forms/look/contrast.h"
#include "forms/notes/finddialog.h"
#include "tests/support/colourschemes.h"
#include "tests/support/scripted_desktop.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using forms::TForm1;
using forms::TForm2;
using forms::TForm3;

QString U(const char *text) {
    return QString::fromUtf8(text);
}

const QColor Maroon(128, 0, 0);

// ----- Colour schemes ----------------------------------------------------------------------------

struct Scheme {
    const char *Name;
    QPalette Palette; // empty: the application's own (light) palette
};

// The colour most pixels of the widget's place show in the window's picture: its ground.
QColor GroundOf(const QImage &shot, const QWidget &window, const QWidget &widget) {
    const QRect place(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    QHash<QRgb, int> counts;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most))
            most = it.key();
    return QColor::fromRgb(most);
}

// Some pixel of the widget's place shows the ink, give or take the smoothing of small letters.
bool Shows(const QImage &shot, const QWidget &window, const QWidget &widget, const QColor &ink) {
    const QRect place(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    const auto near = [&ink](QRgb pixel) {
        return std::abs(qRed(pixel) - ink.red()) <= 40 &&
               std::abs(qGreen(pixel) - ink.green()) <= 40 &&
               std::abs(qBlue(pixel) - ink.blue()) <= 40;
    };
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (near(shot.pixel(x, y)))
                return true;
    return false;
}

// The text of widget, drawn in its palette's role, stands out enough from the ground the window
// really paints behind it; and it is really drawn in that colour.
void ExpectReadable(QWidget &window, QWidget &widget, QPalette::ColorRole role) {
    SCOPED_TRACE(widget.objectName().toStdString());
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor ink = widget.palette().color(role);
    const QColor ground = GroundOf(shot, window, widget);
    EXPECT_GE(forms::ContrastRatio(ink, ground), forms::MinimumTextContrast)
        << ink.name().toStdString() << " on " << ground.name().toStdString();
    EXPECT_TRUE(Shows(shot, window, widget, ink)) << ink.name().toStdString();
}

// A desktop switches its scheme while the program runs; Qt hands a new application palette on to
// the windows only from within the running event loop.
void SwitchWhileRunning(const QPalette &palette) {
    QTimer::singleShot(0, qApp, [&palette] {
        QApplication::setPalette(palette);
        // The windows hear of it on the loop's next turn.
        QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    });
    QApplication::exec();
}

class Schemes : public ::testing::TestWithParam<Scheme> {
protected:
    forms::testing::ScriptedDesktop Desktop;
    const QPalette Designed = QApplication::palette();

    // Windows are made under the light palette and switched while they run, as a desktop does.
    void SwitchScheme() {
        if (GetParam().Palette != QPalette())
            SwitchWhileRunning(GetParam().Palette);
    }
    void TearDown() override { SwitchWhileRunning(Designed); }
};

TEST_P(Schemes, ProgramColouredTextsStayReadableOnTheirGround) {
    TForm1 form(Desktop);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Every cell filled: six bands with a temperature coefficient.
    form.N6prouk1->trigger();
    const forms::BandTab &tab = form.Tabs()[3];
    int k = 0;
    for (const char *name : {"Oranžová", "Oranžová", "Bílá", "Stříbrná", "Zelená", "Hnědá"}) {
        QComboBox *picker = tab.Pickers[k++];
        picker->setCurrentIndex(picker->findText(U(name)));
    }
    form.Button7()->click();
    for (QLabel *cell :
         {form.Label3, form.Label4, form.Label5, form.Label6, form.Label11, form.Label12})
        ASSERT_FALSE(cell->text().isEmpty()) << cell->objectName().toStdString();
    SwitchScheme();

    for (QLabel *label : {form.Label13, form.Label3, form.Label4, form.Label5, form.Label6,
                          form.Label11, form.Label12})
        ExpectReadable(form, *label, QPalette::WindowText);
    // The swatch captions, each on its band's colour: black as designed in the light scheme,
    // readable in the others (the white band's "3" vanished in light text before).
    {
        const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (forms::Panel *swatch :
             {form.Panel2, form.Panel3, form.Panel4, form.Panel5, form.Panel6, form.Panel7}) {
            if (!swatch->isVisible())
                continue;
            SCOPED_TRACE(swatch->objectName().toStdString());
            const QColor ink = swatch->CaptionColour();
            if (GetParam().Palette == QPalette()) {
                EXPECT_EQ(ink, QColor(Qt::black));
                continue;
            }
            EXPECT_GE(forms::ContrastRatio(ink, swatch->Colour()), forms::MinimumTextContrast)
                << ink.name().toStdString() << " on " << swatch->Colour().name().toStdString();
            EXPECT_TRUE(Shows(shot, form, *swatch, ink)) << ink.name().toStdString();
        }
    }
    // The first picker, highlighted as designed, on its own tab.
    form.N3prouky1->trigger();
    ExpectReadable(form, *form.ComboBox1()->lineEdit(), QPalette::Text);

    TForm2 about(Desktop);
    about.show();
    ExpectReadable(about, *about.Label15, QPalette::WindowText);
    TForm3 help(Desktop);
    help.show();
    ExpectReadable(help, *help.Memo1->viewport(), QPalette::Text);

    if (GetParam().Palette == QPalette()) {
        // The light scheme: every colour exactly as designed.
        EXPECT_EQ(form.Label13->palette().color(QPalette::WindowText), QColor(Qt::black));
        for (QLabel *cell : {form.Label3, form.Label7, form.Label11, form.Label12})
            EXPECT_EQ(cell->palette().color(QPalette::WindowText), Maroon);
        EXPECT_EQ(form.ComboBox1()->palette().color(QPalette::Text), QColor(Qt::black));
        EXPECT_EQ(form.ComboBox1()->palette().color(QPalette::Base),
                  Designed.color(QPalette::Light));
        EXPECT_EQ(about.Label15->palette().color(QPalette::WindowText), Maroon);
        EXPECT_EQ(help.Memo1->palette().color(QPalette::Text), Designed.color(QPalette::Text));
    } else {
        // The maroon keeps its hue: a lighter or darker red, never another colour.
        const QColor cell = form.Label3->palette().color(QPalette::WindowText);
        EXPECT_EQ(cell.hslHue(), 0);
        EXPECT_NE(cell, Maroon);
    }

    // Back to the light scheme while the windows run: the designed colours return.
    SwitchWhileRunning(Designed);
    EXPECT_EQ(form.Label3->palette().color(QPalette::WindowText), Maroon);
    EXPECT_EQ(form.Label13->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(about.Label15->palette().color(QPalette::WindowText), Maroon);
}

INSTANTIATE_TEST_SUITE_P(LightDarkAndHighContrast, Schemes,
                         ::testing::Values(Scheme{"Light", QPalette()},
                                           Scheme{"Dark", forms::schemes::Dark()},
                                           Scheme{"HighContrast", forms::schemes::HighContrast()}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(ReadableColour, KeepsWhatPassesAndOtherwiseTheHueAtTheLeastChangeThatPasses) {
    const QColor dark(0x22, 0x20, 0x20), light(0xef, 0xef, 0xef);
    EXPECT_EQ(forms::ReadableColour(Maroon, light, Qt::black), Maroon);
    // Black on a dark ground without a hue of its own: the scheme's text colour.
    EXPECT_EQ(forms::ReadableColour(Qt::black, dark, QColor(0xe0, 0xe0, 0xe0)),
              QColor(0xe0, 0xe0, 0xe0));
    for (const QColor &ground :
         {dark, QColor(Qt::black), QColor(0x80, 0x80, 0x80), QColor(0x00, 0x00, 0x80)}) {
        SCOPED_TRACE(ground.name().toStdString());
        const QColor red = forms::ReadableColour(Maroon, ground, Qt::black);
        EXPECT_GE(forms::ContrastRatio(red, ground), forms::MinimumTextContrast);
        EXPECT_EQ(red.hslHue(), 0);
        // The least change: one step of lightness less would not pass.
        const QColor nearer = QColor::fromHsl(0, red.hslSaturation(),
                                              red.lightness() + (red.lightness() > 64 ? -2 : 2));
        EXPECT_LT(forms::ContrastRatio(nearer, ground), forms::MinimumTextContrast);
    }
    EXPECT_NEAR(forms::ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(forms::ContrastRatio(Maroon, light), forms::ContrastRatio(light, Maroon), 1e-12);
}

// The luminance behind every contrast check, worked out without the maths library, against the
// sRGB formula with std::pow: every 8-bit channel value, and 16-bit values between them.
TEST(RelativeLuminance, FollowsTheSrgbFormula) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    for (int value = 0; value < 65536; value += value % 257 == 0 ? 1 : 97) {
        const double wanted = 0.7152 * linear(value / 65535.0);
        EXPECT_NEAR(forms::RelativeLuminance(QColor::fromRgba64(0, quint16(value), 0)), wanted,
                    1e-14 * wanted)
            << value;
    }
}

// ----- The result line for screen readers -------------------------------------------------------

// Kept as (object, type) pairs: the events themselves live only during the call.
QList<std::pair<QObject *, QAccessible::Event>> &Heard() {
    static QList<std::pair<QObject *, QAccessible::Event>> heard;
    return heard;
}

void Listen(QAccessibleEvent *event) {
    Heard().append({event->object(), event->type()});
}

class ScreenReader : public ::testing::Test {
protected:
    forms::testing::ScriptedDesktop Desktop;
    std::unique_ptr<TForm1> Form;

    void SetUp() override {
        // Qt hands accessibility events on only while a bridge to assistive technology is
        // active (never on the offscreen platform); then they are heard here as well.
        QAccessible::installUpdateHandler(Listen);
        QAccessible::setActive(true);
        Form = std::make_unique<TForm1>(Desktop);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Heard().clear();
    }
    void TearDown() override {
        Form.reset();
        QAccessible::installUpdateHandler(nullptr);
    }

    void Evaluate(int bandCount, std::initializer_list<const char *> names) {
        const forms::BandTab &tab = Form->Tabs()[bandCount - 3];
        const std::array<QAction *, 4> items = {Form->N3prouky1, Form->N4prouky1, Form->N5prouk1,
                                                Form->N6prouk1};
        if (Form->PageControl1->currentWidget() != tab.Sheet)
            items[bandCount - 3]->trigger();
        int k = 0;
        for (const char *name : names) {
            QComboBox *picker = tab.Pickers[k++];
            picker->setCurrentIndex(picker->findText(U(name)));
        }
        Heard().clear();
        tab.Evaluate->click();
    }

    QString Spoken() const {
        return QAccessible::queryAccessibleInterface(Form->Label13)->text(QAccessible::Name);
    }
    int Announcements() const {
        return static_cast<int>(Heard().count({Form->Label13, QAccessible::NameChanged}));
    }

    // Every accessible object of the window, depth first.
    QList<QAccessibleInterface *> Tree() const {
        QList<QAccessibleInterface *> all{QAccessible::queryAccessibleInterface(Form.get())};
        for (qsizetype i = 0; i < all.size(); ++i)
            for (int c = 0; c < all[i]->childCount(); ++c)
                if (QAccessibleInterface *child = all[i]->child(c))
                    all.append(child);
        return all;
    }

    // Nothing but the group box itself is read under the group box's title, and every cell that
    // is empty or hidden is left out altogether.
    void ExpectNothingReadUnderTheGroupTitle() const {
        const QString title = Form->GroupBox1->title();
        for (QAccessibleInterface *object : Tree()) {
            if (object->object() == Form->GroupBox1)
                continue;
            EXPECT_NE(object->text(QAccessible::Name).trimmed(), title.trimmed())
                << object->object()->objectName().toStdString();
        }
        for (QLabel *cell : {Form->Label3, Form->Label4, Form->Label5, Form->Label6, Form->Label7,
                             Form->Label11, Form->Label12}) {
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(cell);
            if (cell->isHidden() || cell->text().isEmpty()) {
                EXPECT_TRUE(read->state().invisible) << cell->objectName().toStdString();
                EXPECT_TRUE(read->text(QAccessible::Name).isEmpty());
                EXPECT_TRUE(read->text(QAccessible::Description).isEmpty());
            } else {
                EXPECT_EQ(read->text(QAccessible::Name), cell->text());
            }
        }
    }
};

struct Evaluation {
    int BandCount;
    std::initializer_list<const char *> Names;
    const char *Spoken;
};

TEST_F(ScreenReader, ReadsTheResultAsOneSentenceAfterEachEvaluation) {
    EXPECT_EQ(Spoken(), U("Odpor: žádná hodnota"));
    ExpectNothingReadUnderTheGroupTitle();
    const Evaluation evaluations[] = {
        {3, {"Žlutá", "Fialová", "Červená"}, "Odpor 4,7 KOhmů, tolerance 25%"},
        {3, {"Žlutá", "Fialová", "Stříbrná"}, "Odpor 0,47 Ohmů, tolerance 25%"},
        {4, {"Hnědá", "Černá", "Oranžová", "Zlatá"}, "Odpor 10 KOhmů, tolerance 5%"},
        {5, {"Červená", "Červená", "Černá", "Hnědá", "Hnědá"}, "Odpor 2,20 KOhmů, tolerance 1%"},
        {6,
         {"Oranžová", "Oranžová", "Bílá", "Stříbrná", "Zelená", "Hnědá"},
         "Odpor 3,39 Ohmů, tolerance 0,5%, teplotní koeficient 100 ppm/°C"},
        // The sixth band not chosen: a warning, and no coefficient to read.
        {6,
         {"Oranžová", "Oranžová", "Bílá", "Stříbrná", "Zelená"},
         "Odpor 3,39 Ohmů, tolerance 0,5%"},
    };
    for (const Evaluation &evaluation : evaluations) {
        SCOPED_TRACE(evaluation.Spoken);
        if (evaluation.Names.size() < static_cast<std::size_t>(evaluation.BandCount))
            Form->Button8()->click(); // back to the placeholders
        Evaluate(evaluation.BandCount, evaluation.Names);
        EXPECT_EQ(Spoken(), U(evaluation.Spoken));
        // Announced once, when the whole line stands; not band by band.
        if (QAccessible::isActive()) {
            EXPECT_EQ(Announcements(), 1);
        }
        ExpectNothingReadUnderTheGroupTitle();
    }
    // The visible line is as it always was: cells, not the sentence.
    EXPECT_EQ(Form->Label13->text(), "R=");
}

// ----- Keys --------------------------------------------------------------------------------------

class Keys : public ScreenReader {};

TEST_F(Keys, CtrlHSwitchesTheWrappingOfTheActiveTabOnly) {
    const std::array<QAction *, 4> items = {Form->N3prouky1, Form->N4prouky1, Form->N5prouk1,
                                            Form->N6prouk1};
    for (int active = 0; active < 4; ++active) {
        SCOPED_TRACE(active + 3);
        items[active]->trigger();
        const forms::BandTab &tab = Form->Tabs()[active];
        // From a picker and from the notes alike.
        for (QWidget *focus :
             {static_cast<QWidget *>(tab.Pickers[0]), static_cast<QWidget *>(tab.Notes)}) {
            focus->setFocus();
            const bool wrapped = tab.Notes->lineWrapMode() == QPlainTextEdit::WidgetWidth;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
            EXPECT_NE(tab.Notes->lineWrapMode() == QPlainTextEdit::WidgetWidth, wrapped);
            EXPECT_EQ(tab.WrapIndicator->toolTip().isEmpty(), !wrapped);
            for (const forms::BandTab &other : Form->Tabs())
                if (&other != &tab) {
                    EXPECT_EQ(other.Notes->lineWrapMode(), QPlainTextEdit::WidgetWidth);
                }
        }
        EXPECT_EQ(tab.Notes->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }
}

// Each glyph button takes no focus and tells a screen reader its key instead. The key told, pressed
// in the window, does what the button does, on the active tab only: told one key and bound to
// another, the button would send the user to a key that does nothing, or something else.
TEST_F(Keys, TheKeyEachGlyphButtonTellsDoesWhatTheButtonDoes) {
    const QString prefix = U("Klávesová zkratka ");
    const auto toldKey = [&prefix](QToolButton *button) {
        const QString told =
            QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description);
        EXPECT_TRUE(told.startsWith(prefix)) << told.toStdString();
        const QKeySequence key =
            QKeySequence::fromString(told.mid(prefix.size()), QKeySequence::PortableText);
        EXPECT_EQ(key.count(), 1) << told.toStdString();
        return key.isEmpty() ? QKeyCombination() : key[0];
    };
    const auto press = [](QKeyCombination key) {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    };
    const std::array<QAction *, 4> items = {Form->N3prouky1, Form->N4prouky1, Form->N5prouk1,
                                            Form->N6prouk1};
    for (int active = 0; active < 4; ++active) {
        SCOPED_TRACE(active + 3);
        items[active]->trigger();
        const forms::BandTab &tab = Form->Tabs()[active];
        tab.Pickers[0]->setFocus();

        // Open and save: the tab's file dialogs, as the buttons ask for them.
        for (QToolButton *button : {tab.Open, tab.Save}) {
            SCOPED_TRACE(button->objectName().toStdString());
            Desktop.Calls.clear();
            button->click();
            const std::string byButton = Desktop.Calls.join(" | ").toStdString();
            ASSERT_FALSE(byButton.empty());
            Desktop.Calls.clear();
            press(toldKey(button));
            EXPECT_EQ(Desktop.Calls.join(" | ").toStdString(), byButton);
        }
        Desktop.Calls.clear();

        // Wrap: the tab's notes switch, and back with the second press.
        const QPlainTextEdit::LineWrapMode wrap = tab.Notes->lineWrapMode();
        press(toldKey(tab.Wrap));
        EXPECT_NE(tab.Notes->lineWrapMode(), wrap);
        press(toldKey(tab.Wrap));
        EXPECT_EQ(tab.Notes->lineWrapMode(), wrap);

        // Find: the tab's own find dialog opens, no other tab's.
        press(toldKey(tab.Find));
        for (const forms::BandTab &other : Form->Tabs()) {
            EXPECT_EQ(Form->Finder(other).isVisible(), &other == &tab) << other.BandCount;
        }
        // Neither wrap nor find asks the desktop anything.
        EXPECT_TRUE(Desktop.Calls.isEmpty()) << Desktop.Calls.join(' ').toStdString();
        Form->Finder(tab).hide();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
}

// A key bound twice in one window does nothing in Qt (the shortcut is ambiguous): the window's
// keys, menu items and its own alike, differ from each other and from the Alt keys of the menus
// and of the active tab's buttons.
TEST_F(Keys, NoKeyIsTakenTwice) {
    QStringList keys;
    for (QAction *action : Form->findChildren<QAction *>())
        for (const QKeySequence &key : action->shortcuts())
            keys << key.toString();
    for (QShortcut *shortcut : Form->findChildren<QShortcut *>())
        keys << shortcut->key().toString();
    ASSERT_FALSE(Form->findChildren<QShortcut *>().isEmpty());
    QStringList alt;
    for (QMenu *menu : {Form->Soubor1, Form->Monosti1, Form->Npovda1})
        alt << QKeySequence::mnemonic(menu->title()).toString();
    const forms::BandTab &tab = Form->Tabs()[0];
    for (QPushButton *button : {tab.Evaluate, tab.ResetButton, tab.Write})
        alt << QKeySequence::mnemonic(button->text()).toString();
    for (const QString &key : keys) {
        EXPECT_EQ(keys.count(key), 1) << key.toStdString();
        EXPECT_FALSE(alt.contains(key)) << key.toStdString();
    }
    EXPECT_EQ(alt.removeDuplicates(), 0) << alt.join(' ').toStdString();
}

TEST(AboutWindow, TheLinksAreReachedWithTabAndOpenWithEnterOrSpace) {
    forms::testing::ScriptedDesktop desktop;
    TForm2 about(desktop);
    about.show();
    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    const QRect placeBefore = about.Label14->geometry();
    EXPECT_EQ(QApplication::focusWidget(), about.Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about.Label11);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about.Label14);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    const QString opened = QStringLiteral("Open URL: ") + TForm2::WebAddress().toString();
    EXPECT_EQ(desktop.Calls, QStringList({opened, opened, opened}));
    EXPECT_TRUE(about.isVisible());
    // Framed while focused, yet in its place.
    EXPECT_EQ(about.Label14->geometry(), placeBefore);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about.Button1);
}

} // namespace
