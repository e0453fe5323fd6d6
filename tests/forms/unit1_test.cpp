// The main window driven as a user drives it, on the offscreen platform with a scripted desktop:
// the start state, the designed places and sizes, evaluating band by band with its warnings,
// picking versus typing, switching band counts by tab, keyboard and menu, the resets, keyboard
// order and accelerators, hints and accessible names, and the application's error report.
#include "colourcode/colourcode.h"
#include "forms/Unit1.h"
#include "forms/app/application.h"
#include "tests/support/scripted_desktop.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using forms::BandTab;
using forms::Panel;
using forms::TForm1;
namespace SystemColours = forms::SystemColours;

// Decodes UTF-8 explicitly, because the expected texts hold Czech letters. The pair of overloads
// lets literals and the views returned by the colourcode functions be compared with Qt texts
// alike.
QString U(const char *text) {
    return QString::fromUtf8(text);
}
// A view need not end in a zero byte, so its size is passed along with its data.
QString U(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The result line as a user sees it: each of the seven cells' text, "-" for a hidden cell.
QStringList ResultLine(const TForm1 &form) {
    QStringList cells;
    // The order matters: Shown() lists its texts the same way, digit and unit cells first, then
    // tolerance (Label11), then temperature coefficient (Label12). isHidden() asks about the
    // label's own state, so the answer does not depend on whether its parents are on screen.
    for (QLabel *label : {form.Label3, form.Label4, form.Label5, form.Label6, form.Label7,
                          form.Label11, form.Label12})
        cells << (label->isHidden() ? QStringLiteral("-") : label->text());
    return cells;
}

// Seven cells that are shown and empty. A hidden cell reads "-" and would not match, so comparing
// with this list also checks that no cell is hidden.
const QStringList EmptyLine = {"", "", "", "", "", "", ""};

// The expected counterpart of ResultLine(), built from a reading instead of from the labels.
// Tolerance and coefficient carry no Visible flag here, so a window that hides one of those two
// labels fails the comparison.
QStringList Shown(const colourcode::Reading &reading) {
    QStringList cells;
    for (const auto &cell : reading.Cells)
        cells << (cell.Visible ? QString::fromStdString(cell.Text) : QStringLiteral("-"));
    return cells << QString::fromStdString(reading.ToleranceText)
                 << QString::fromStdString(reading.TempCoefficientText);
}

class MainWindow : public ::testing::Test {
protected:
    // Declared before Form, so it is destroyed after the window that calls it.
    forms::testing::ScriptedDesktop Desktop;
    std::unique_ptr<TForm1> Form;

    // Each test gets a fresh window. Focus changes and key presses need an active window, so the
    // set-up waits for that; if the wait fails, the fatal assertion keeps the test body from
    // running.
    void SetUp() override {
        Form = std::make_unique<TForm1>(Desktop);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // Takes the band count, not an index: three bands give index 0, six give 3. It goes through
    // Tabs(), which gives all tabs their controls, so a test about a tab that is not yet built
    // must not call it.
    const BandTab &Tab(int bandCount) const { return Form->Tabs()[bandCount - 3]; }

    // Picks an item from the picker's drop-down list with the keyboard, as a user does.
    static void Pick(QComboBox *picker, const char *name) {
        // findText() matches exactly and by case, so the name must be spelled as the list spells
        // it. A failed assertion leaves only this helper; the calling test runs on.
        const int index = picker->findText(U(name));
        ASSERT_GE(index, 0) << name;
        picker->showPopup();
        QAbstractItemView *list = picker->view();
        // Only the highlight is set by code. Return then commits it through the drop-down list, so
        // Qt reports a choice made by the user, which setting the picker's own index from code
        // would not do.
        list->setCurrentIndex(picker->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_EQ(picker->currentText(), U(name));
    }

    // The old text is selected first, so the first key replaces it and the rest append. An empty
    // text sends no key and leaves the field as it was.
    static void Type(QComboBox *picker, const QString &text) {
        picker->setFocus();
        picker->lineEdit()->selectAll();
        // Key by key, each carrying its character, Czech letters included.
        for (QChar ch : text) {
            // The key code is the upper-case code point, as Qt numbers its letter keys, while the
            // event's text carries the character as typed. For "ž" the code is that of "Ž" and the
            // text stays "ž".
            QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, ch.toUpper().unicode(), Qt::NoModifier,
                              QString(ch));
            // Sent to the picker itself, as a real key press is when the picker has the focus; the
            // picker passes it on to its typing field.
            QApplication::sendEvent(picker, &press);
            QApplication::sendEvent(picker, &release);
        }
    }

    // Fills the pickers from the first band on. Fewer names than bands leave the remaining pickers
    // untouched, which the Switching tests use; more names than bands would run past the last
    // picker.
    void ChooseAll(int bandCount, std::initializer_list<const char *> names) {
        int k = 0;
        for (const char *name : names)
            Pick(Tab(bandCount).Pickers[k++], name);
    }

    // A real mouse click in the middle of the tab, so the tab bar decides by itself whether
    // anything changes. Tabs stand in order of band count, hence the minus three.
    void ClickTab(int bandCount) {
        QTabBar *bar = Form->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(bandCount - 3).center());
    }

    // Collects all checked items rather than the first, so that comparing with a list of one also
    // shows that the other three are unchecked.
    QStringList Marks() const {
        QStringList marked;
        for (QAction *item : {Form->N3prouky1, Form->N4prouky1, Form->N5prouk1, Form->N6prouk1})
            if (item->isChecked())
                marked << item->text();
        return marked;
    }

    // In slot order from left to right, which gives the digits of ShownSwatches() their meaning.
    QList<Panel *> Swatches() const {
        return {Form->Panel2, Form->Panel3, Form->Panel4, Form->Panel5, Form->Panel6, Form->Panel7};
    }

    // Which of the six swatches are shown, "1" or "0" each: four bands give "111010".
    QString ShownSwatches() const {
        QString shown;
        // Panel5 is the slot a four-band resistor skips: its fourth band takes Panel6, hence the
        // zero in the middle of "111010". Three bands give "111000", five "111110" and six
        // "111111".
        for (Panel *swatch : Swatches())
            shown += swatch->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
        return shown;
    }

    // The state after a switch or a reset. It covers the pickers of all tabs, not just the active
    // one, and the hidden swatches as well as the shown ones. Notes are left out on purpose of the
    // check: callers test them separately, since their fate differs between the commands.
    void ExpectBlank() const {
        for (const BandTab &tab : Form->Tabs())
            for (int k = 1; k <= tab.BandCount; ++k)
                EXPECT_EQ(tab.Pickers[k - 1]->currentText(), U(colourcode::PlaceholderText(k)))
                    << tab.Pickers[k - 1]->objectName().toStdString();
        EXPECT_EQ(ResultLine(*Form), EmptyLine);
        for (Panel *swatch : Swatches())
            EXPECT_EQ(swatch->ColourRole(), SystemColours::Light3D)
                << swatch->objectName().toStdString();
    }
};

// ----- Start -----------------------------------------------------------------------------------

TEST_F(MainWindow, StartsOnThreeBandsWithBlankPickersAndTheDesignedSwatchColours) {
    EXPECT_EQ(Form->windowTitle(), "Pruhomat");
    EXPECT_EQ(Form->PageControl1->currentWidget(), Form->TabSheet1);
    EXPECT_EQ(Marks(), QStringList{U("3 proužky")});
    EXPECT_EQ(ShownSwatches(), "111000");
    for (const BandTab &tab : Form->Tabs()) {
        // Bands are numbered from one in the placeholder functions, while the layout and the
        // pickers are indexed from zero, hence k - 1 in the loop below.
        const colourcode::BandLayout layout = colourcode::LayoutOf(tab.BandCount);
        for (int k = 1; k <= tab.BandCount; ++k) {
            QComboBox *picker = tab.Pickers[k - 1];
            EXPECT_EQ(picker->currentText(), U(colourcode::PlaceholderText(k)));
            // The picker's entries must equal the offered colours in the same order with nothing
            // added. The placeholder is therefore text in the field, not an entry that could be
            // picked.
            QStringList offered;
            for (colourcode::BandColour colour : layout[k - 1].Offered)
                offered << U(colourcode::ColourName(colour));
            QStringList items;
            for (int i = 0; i < picker->count(); ++i)
                items << picker->itemText(i);
            EXPECT_EQ(items, offered) << picker->objectName().toStdString();
        }
        EXPECT_TRUE(tab.Notes->toPlainText().isEmpty());
        EXPECT_EQ(tab.Notes->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }
    EXPECT_EQ(ResultLine(*Form), EmptyLine);
    EXPECT_EQ(Form->Label13->text(), "R=");
    // At the start only the first swatch has the blank colour; the other five still have the face
    // colour until a switch or reset blanks them. That is why ExpectBlank() does not fit here.
    EXPECT_EQ(Form->Panel2->ColourRole(), SystemColours::Light3D);
    for (Panel *swatch : {Form->Panel3, Form->Panel4, Form->Panel5, Form->Panel6, Form->Panel7})
        EXPECT_EQ(swatch->ColourRole(), SystemColours::BtnFace);
    EXPECT_EQ(Form->Panel8()->ColourRole(), SystemColours::Light3D);
    for (Panel *indicator : {Form->Panel9(), Form->Panel10(), Form->Panel11()})
        EXPECT_EQ(indicator->ColourRole(), SystemColours::BtnFace);
    // Blank and face colours must be told apart, or the start state would not show.
    EXPECT_NE(Form->Panel2->Colour(), Form->Panel3->Colour());
    EXPECT_EQ(Form->StatusPanel1->text(),
              "   Aplikace: Pruhomat  (verze 1.0)                            ");
    EXPECT_FALSE(Form->StatusPanel2->text().trimmed().isEmpty());
}

// The tabs other than the first get their controls when first shown; they must look exactly as
// they would had every tab been built at the start.
TEST_F(MainWindow, ATabBuiltWhenFirstShownLooksAsIfBuiltAtTheStart) {
    // A second window next to the fixture's. Tabs() runs before show(), so all its controls exist
    // from the start, while the fixture's window builds a tab when the loop first clicks it.
    TForm1 built(Desktop);
    built.Tabs();
    built.show();
    // Three bands is left out because that tab is already on screen. The order is not ascending,
    // so a tab's look must not depend on the ones before it being built first.
    for (int bandCount : {4, 6, 5}) {
        SCOPED_TRACE(bandCount);
        std::array<QImage, 2> looks;
        const std::array<TForm1 *, 2> forms = {Form.get(), &built};
        for (std::size_t i = 0; i < forms.size(); ++i) {
            // Qt may draw an active window differently from an inactive one, so each window is
            // made active before its picture is taken.
            forms[i]->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(forms[i]));
            QTabBar *bar = forms[i]->PageControl1->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(bandCount - 3).center());
            looks[i] = forms[i]->grab().toImage();
        }
        // QImage compares pixel by pixel, and the picture holds the whole window, so a difference
        // in the shared controls outside the tab counts too.
        EXPECT_TRUE(looks[0] == looks[1]);
    }
}

TEST_F(MainWindow, CannotBeResizedOrMaximised) {
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Form->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The client area below the menu bar.
    EXPECT_EQ(Form->centralWidget()->size(), QSize(320, 407));
    // The status bar starts right where the 407 pixels of client area end. Its 19 pixels bring the
    // sum to the 426 below the menu bar that the next check expects.
    EXPECT_EQ(Form->StatusBar1->geometry(), QRect(0, Form->menuBar()->height() + 407, 320, 19));
    EXPECT_EQ(Form->height(), Form->menuBar()->height() + 426);
}

// ----- Geometry ----------------------------------------------------------------------------------

struct Place {
    // The object name by which the control is looked up. Places are relative to the parent, so
    // controls on different tabs may share the same coordinates.
    const char *Name;
    int Left, Top, Width, Height; // Width/Height 0: auto-sized, not checked
};

// The designed places, relative to each control's parent.
const Place DesignedPlaces[] = {
    {"GroupBox1", 8, 8, 305, 393},     {"PageControl1", 8, 16, 289, 249},
    {"Label1", 8, 280, 32, 13},        {"Panel1", 8, 296, 289, 57},
    {"Label13", 8, 368, 20, 16},       {"Label3", 32, 368, 0, 16},
    {"Label4", 46, 368, 0, 16},        {"Label5", 60, 368, 0, 16},
    {"Label6", 76, 368, 0, 16},        {"Label7", 92, 368, 0, 16},
    {"Label11", 206, 368, 0, 13},      {"Label12", 243, 368, 0, 13},
    {"Panel2", 16, 8, 17, 41},         {"Panel3", 56, 8, 17, 41},
    {"Panel4", 96, 8, 17, 41},         {"Panel5", 136, 8, 17, 41},
    {"Panel6", 202, 8, 17, 41},        {"Panel7", 248, 8, 17, 41},
    {"Label2", 8, 8, 121, 13},         {"Label14", 8, 8, 121, 13},
    {"Label15", 8, 8, 121, 13},        {"Label16", 8, 8, 121, 13},
    {"Label8", 8, 32, 7, 16},          {"Label9", 8, 64, 7, 16},
    {"Label10", 8, 96, 7, 16},         {"Label20", 8, 128, 7, 16},
    {"Label25", 8, 160, 7, 16},        {"Label31", 8, 192, 7, 16},
    {"ComboBox1", 24, 32, 145, 21},    {"ComboBox2", 24, 64, 145, 21},
    {"ComboBox7", 24, 128, 145, 21},   {"ComboBox12", 24, 160, 145, 21},
    {"ComboBox18", 24, 192, 145, 21},  {"SpeedButton1", 176, 8, 23, 22},
    {"SpeedButton6", 200, 8, 23, 22},  {"SpeedButton11", 224, 8, 23, 22},
    {"SpeedButton16", 248, 8, 23, 22}, {"RichEdit1", 176, 32, 97, 85},
    {"RichEdit4", 176, 32, 97, 85},    {"Panel8", 248, 1, 23, 5},
    {"Panel9", 248, 0, 23, 5},         {"Panel10", 248, 0, 23, 5},
    {"Panel11", 248, 0, 23, 5},        {"Button1", 200, 192, 75, 25},
    {"Button2", 200, 128, 75, 25},     {"Button9", 200, 160, 75, 25},
    {"Button7", 200, 192, 75, 25},     {"Button8", 200, 128, 75, 25},
    {"Button12", 200, 160, 75, 25},
};

TEST_F(MainWindow, ControlsStandAtTheirDesignedPlacesAndHoldTheirTexts) {
    Form->Tabs(); // the tabs not yet shown get their controls too
    for (const Place &place : DesignedPlaces) {
        SCOPED_TRACE(place.Name);
        // The search goes through all levels below the window. A control that does not exist yet
        // gives null, and the assertion then ends the test before the remaining places are
        // checked.
        auto *control = Form->findChild<QWidget *>(QString::fromLatin1(place.Name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->pos(), QPoint(place.Left, place.Top));
        if (place.Width) {
            EXPECT_EQ(control->size(), QSize(place.Width, place.Height));
        } else {
            // The height is compared for auto-sized labels too: Label3 with {32, 368, 0, 16} may
            // have any width but must be 16 high.
            EXPECT_EQ(control->height(), place.Height);
        }
        // A caption that is wider than its designed box would be clipped.
        if (auto *label = qobject_cast<QLabel *>(control); label && place.Width) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), place.Width);
        }
    }
    // Every tab page holds the lowest button, and the result labels grow with their text.
    EXPECT_GE(Form->TabSheet1->height(), 192 + 25);
    // Button1 stands at 200, 192 and is 75 by 25, so the page must be at least 275 wide and 217
    // high to show it whole.
    EXPECT_GE(Form->TabSheet1->width(), 200 + 75);
    // Yellow, violet and red make 4,7 KOhmů, which puts the unit into Label5, a label with no
    // designed width that must have grown to fit it.
    ChooseAll(3, {"Žlutá", "Fialová", "Červená"});
    Form->Button1()->click();
    EXPECT_GE(Form->Label5->width(), Form->Label5->fontMetrics().horizontalAdvance("KOhmů"));
}

// ----- Evaluate ----------------------------------------------------------------------------------

struct EvaluationCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char *Title;
    int BandCount;
    // Needs one entry for each band, since the test indexes it up to BandCount.
    std::vector<const char *> Picked; // nullptr: left on its placeholder
    // Stated by hand as a cross-check on the number of nullptr entries in Picked.
    int WarnedBands;                  // how many warnings, in band order
    QStringList Final;                // empty: what the composer makes of the picker texts
    // GoogleTest finds this function by the argument's type and prints the title in its messages
    // instead of the raw bytes of the case.
    friend void PrintTo(const EvaluationCase &c, std::ostream *os) { *os << c.Title; }
};

class Evaluation : public MainWindow, public ::testing::WithParamInterface<EvaluationCase> {};

TEST_P(Evaluation, WarnsBandByBandOverTheLineSoFarAndEndsWithTheReading) {
    const EvaluationCase &c = GetParam();
    const BandTab &tab = Tab(c.BandCount);
    // The window starts on three bands. For other counts the tab must be changed before anything
    // is picked, because a tab change blanks the pickers.
    if (c.BandCount != 3)
        Form->PageControl1->setCurrentWidget(tab.Sheet);
    std::vector<std::string> texts;
    for (int k = 0; k < c.BandCount; ++k) {
        if (c.Picked[k])
            Pick(tab.Pickers[k], c.Picked[k]);
        // Placeholders are recorded along with the picked colours, since the window hands both to
        // the same evaluation. The strings must stay alive and unmoved, as views into them go to
        // the composer at the end.
        texts.push_back(tab.Pickers[k]->currentText().toStdString());
    }
    // Each warning must stand over the reading of the bands before it.
    QStringList warned;
    // Runs in the middle of the button's click, which is the only moment when the half-built
    // result line can be seen. It refers to locals of this test, so it must not be called after
    // the test body ends.
    Desktop.OnWarn = [&](const QString &text) {
        int band = 1;
        // Finds the band from the warning's text. The search stops at six without a match, so an
        // unknown text is treated as band six here and then fails the comparison of the whole list
        // below.
        while (U(colourcode::PlaceholderWarning(band)) != text && band < 6)
            ++band;
        // Rebuilds what the line should show at this point. With only the middle of three bands
        // missing, the warning is for band 2 and the line must hold the reading of band 1 alone.
        colourcode::Reading soFar;
        for (int k = 1; k < band; ++k)
            colourcode::ApplyBand(soFar, c.BandCount, k, texts[k - 1]);
        EXPECT_EQ(ResultLine(*Form), Shown(soFar)) << text.toStdString();
        warned << text;
    };
    // A result of an earlier press must not survive the clearing of this one.
    Form->Label12->setText(QStringLiteral("100 ppm/°C"));
    Form->Label6->hide();
    // The click returns after the evaluation is done, and the scripted desktop answers warnings
    // without waiting for a user, so warned is complete on the next line.
    tab.Evaluate->click();
    QStringList expectedWarnings;
    for (int k = 1; k <= c.BandCount; ++k)
        if (!c.Picked[k - 1])
            expectedWarnings << U(colourcode::PlaceholderWarning(k));
    EXPECT_EQ(warned.size(), c.WarnedBands);
    EXPECT_EQ(warned, expectedWarnings);
    // A literal Final pins the texts independently of the composer; an empty one only demands that
    // the window agrees with it.
    EXPECT_EQ(ResultLine(*Form),
              c.Final.isEmpty()
                  ? Shown(colourcode::ComposeReading(
                        c.BandCount, std::vector<std::string_view>(texts.begin(), texts.end())))
                  : c.Final);
    // Counts all calls to the desktop, so a confirmation or an error report on top of the expected
    // warnings would fail here.
    EXPECT_EQ(Desktop.Calls.size(), c.WarnedBands);
}

// Worked example: yellow 4, violet 7 and red times 100 make 4700 ohms, shown as "4,", "7" and
// "KOhmů" with the two spare cells hidden. Three bands have no tolerance band, so "25%" appears
// even when nothing is chosen, whereas four unchosen bands leave that cell empty.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, Evaluation,
    ::testing::Values(EvaluationCase{"FourBandsNothingChosen",
                                     4,
                                     {nullptr, nullptr, nullptr, nullptr},
                                     4,
                                     {"", "", "", "", "", "", ""}},
                      EvaluationCase{"ThreeBandsNothingChosen",
                                     3,
                                     {nullptr, nullptr, nullptr},
                                     3,
                                     {"", "", "", "", "", "25%", ""}},
                      EvaluationCase{
                          "ThreeBandsMiddleMissing", 3, {"Žlutá", nullptr, "Červená"}, 1, {}},
                      EvaluationCase{"ThreeBandsAllChosen",
                                     3,
                                     {"Žlutá", "Fialová", "Červená"},
                                     0,
                                     {"4,", "7", "KOhmů", "-", "-", "25%", ""}},
                      EvaluationCase{"SixBandsLastMissing",
                                     6,
                                     {"Hnědá", "Černá", "Černá", "Červená", "Zlatá", nullptr},
                                     1,
                                     {}}),
    [](const ::testing::TestParamInfo<EvaluationCase> &info) { return info.param.Title; });

// ----- Pickers -----------------------------------------------------------------------------------

TEST_F(MainWindow, APickPaintsTheBandsSwatch) {
    // ComboBox2 is the second band and Panel3 its swatch: in the first three slots the panel's
    // number is the band's plus one.
    Pick(Form->ComboBox2(), "Zelená");
    EXPECT_EQ(Form->Panel3->Colour(), QColor(0x00, 0x80, 0x00));
    // A second pick on the same band must replace the colour of the first.
    Pick(Form->ComboBox2(), "Šedá");
    EXPECT_EQ(Form->Panel3->Colour(), QColor(0x80, 0x80, 0x80));
    // The arrow keys select from the list as well.
    Form->ComboBox2()->setFocus();
    // White follows grey in the list, so one step down from the last pick lands on it without
    // opening the list.
    QTest::keyClick(Form->ComboBox2(), Qt::Key_Down);
    EXPECT_EQ(Form->ComboBox2()->currentText(), U("Bílá"));
    EXPECT_EQ(Form->Panel3->Colour(), QColor(0xFF, 0xFF, 0xFF));

    // Four bands: the tolerance band paints the set-apart slot; silver follows the theme.
    Form->N4prouky1->trigger();
    Pick(Form->ComboBox7(), "Stříbrná");
    EXPECT_EQ(Form->Panel6->ColourRole(), SystemColours::ActiveBorder);
    // The slot that four bands skip must stay hidden and blank, which shows that the pick did not
    // paint the slot next to the third band.
    EXPECT_TRUE(Form->Panel5->isHidden());
    EXPECT_EQ(Form->Panel5->ColourRole(), SystemColours::Light3D);
    // Gold on the third band is a multiplier, and it is painted in that band's own slot, Panel4.
    Pick(Form->ComboBox6(), "Zlatá");
    EXPECT_EQ(Form->Panel4->Colour(), QColor(0xFF, 0xCC, 0x00));
}

TEST_F(MainWindow, TypedTextNeverPaintsNorJoinsTheListButIsEvaluated) {
    const QColor before = Form->Panel3->Colour();
    // The text names a colour in the list exactly, the case in which an editable combo box would
    // most easily take Enter for a choice.
    Type(Form->ComboBox2(), U("Modrá"));
    // Enter on a text that names an item must not act as a pick, wherever the key lands.
    QTest::keyClick(Form->ComboBox2(), Qt::Key_Return);
    QTest::keyClick(Form->ComboBox2()->lineEdit(), Qt::Key_Enter);
    Form->Button2()->setFocus(); // leaving the field neither
    EXPECT_EQ(Form->ComboBox2()->currentText(), U("Modrá"));
    EXPECT_EQ(Form->Panel3->Colour(), before);
    // Qt's editable combo box by default adds an entered text to its list, so an unchanged count
    // shows that this is switched off.
    EXPECT_EQ(Form->ComboBox2()->count(), 10);

    Type(Form->ComboBox1(), U("žlutá")); // not a colour name: lower case
    QTest::keyClick(Form->ComboBox1(), Qt::Key_Return);
    EXPECT_EQ(Form->ComboBox1()->count(), 9);
    Pick(Form->ComboBox3(), "Černá");
    Form->Button1()->click();
    // No warning comes even for a text that names no colour: only the placeholder itself is warned
    // about.
    EXPECT_TRUE(Desktop.Calls.isEmpty()) << Desktop.Calls.join('\n').toStdString();
    // The lower-case "žlutá" gives no first digit, the typed "Modrá" counts as 6, and black
    // multiplies by one, so the unit is plain ohms.
    EXPECT_EQ(ResultLine(*Form), (QStringList{"", "6", "Ohmů", "-", "-", "25%", ""}));
}

// The commands read English colour names; a picker takes only the Czech ones, whatever the case.
TEST_F(MainWindow, AnEnglishColourNameIsNoColourInAPicker) {
    // Taken before the typing, so the check holds whatever colour the swatch has at the start.
    const QColor before = Form->Panel2->Colour();
    Pick(Form->ComboBox2(), "Fialová");
    Pick(Form->ComboBox3(), "Červená");
    for (const char *typed : {"yellow", "Yellow"}) {
        Type(Form->ComboBox1(), U(typed));
        QTest::keyClick(Form->ComboBox1(), Qt::Key_Return);
        EXPECT_EQ(Form->Panel2->Colour(), before) << typed;
        Form->Button1()->click();
        EXPECT_TRUE(Desktop.Calls.isEmpty()) << Desktop.Calls.join('\n').toStdString();
        // The red multiplier puts a comma after the first digit. With no digit for the unknown
        // text, the comma stands alone, where yellow would give "4,".
        EXPECT_EQ(ResultLine(*Form), (QStringList{",", "7", "KOhmů", "-", "-", "25%", ""}))
            << typed;
    }
}

// ----- Switching ---------------------------------------------------------------------------------

enum class Road { TabClick, CtrlTab, Menu };

// One change of tab: the band counts before and after, the way it is made, and the state of the
// swatch row expected afterwards.
struct SwitchCase {
    const char *Title;
    int From, To;
    // Ctrl+Tab moves to the next tab, so with CtrlTab the count in To has to be one more than in
    // From.
    Road By;
    QString Swatches;
    // The number of the band that the set-apart slot stands for. It is "4" with four bands but "5"
    // with both five and six, since the sixth band has Panel7.
    QString Panel6Caption;
    friend void PrintTo(const SwitchCase &c, std::ostream *os) { *os << c.Title; }
};

class Switching : public MainWindow, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switching, EveryRoadMarksShowsTheSwatchesAndBlanksEverything) {
    const SwitchCase &c = GetParam();
    if (c.From != 3)
        Form->PageControl1->setCurrentWidget(Tab(c.From).Sheet);
    // Three names do for any starting tab, because these colours are offered on the first three
    // bands of each; further bands keep their placeholders.
    ChooseAll(c.From, {"Hnědá", "Černá", "Červená"});
    // This is the three-band button even when another tab is active. It then finds its own pickers
    // unchosen, warns three times and still leaves "25%" on the shared line, so there is a result
    // for the switch to clear.
    Form->Button1()->click();
    Desktop.Calls.clear();
    // Put on the tab being left, to show at the end that blanking does not reach the notes.
    Tab(c.From).Notes->setPlainText(QStringLiteral("kept"));
    switch (c.By) {
    case Road::TabClick: ClickTab(c.To); break;
    case Road::CtrlTab:
        // The key must go in where the keyboard focus is, inside a picker, so that the picker has
        // to let Ctrl+Tab through to the tab control.
        Tab(c.From).Pickers[0]->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        break;
    case Road::Menu: Tab(c.To).MenuItem->trigger(); break;
    }
    EXPECT_EQ(Form->PageControl1->currentWidget(), Tab(c.To).Sheet);
    EXPECT_EQ(Marks(), QStringList{Tab(c.To).MenuItem->text()});
    EXPECT_EQ(ShownSwatches(), c.Swatches);
    EXPECT_EQ(Form->Panel6->Caption(), c.Panel6Caption);
    ExpectBlank();
    EXPECT_EQ(Tab(c.From).Notes->toPlainText(), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, Switching,
    ::testing::Values(SwitchCase{"ClickFiveFromThree", 3, 5, Road::TabClick, "111110", "5"},
                      SwitchCase{"CtrlTabToFourFromThree", 3, 4, Road::CtrlTab, "111010", "4"},
                      SwitchCase{"MenuFourFromSix", 6, 4, Road::Menu, "111010", "4"},
                      SwitchCase{"MenuSixFromThree", 3, 6, Road::Menu, "111111", "5"},
                      // The active count's own item changes no tab but still blanks.
                      SwitchCase{"MenuOfTheActiveCount", 5, 5, Road::Menu, "111110", "5"}),
    [](const ::testing::TestParamInfo<SwitchCase> &info) { return info.param.Title; });

// The counterpart of choosing the active count in the menu, which does blank: a click on the tab
// already shown is no change, so picks, swatches and result all stay.
TEST_F(MainWindow, ClickingTheActiveTabChangesNothing) {
    ChooseAll(3, {"Hnědá", "Černá", "Červená"});
    Form->Button1()->click();
    const QStringList line = ResultLine(*Form);
    ClickTab(3);
    EXPECT_EQ(Form->ComboBox1()->currentText(), U("Hnědá"));
    EXPECT_EQ(Form->Panel2->Colour(), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(ResultLine(*Form), line);
}

// The caption is rewritten when the slot is shown again, not when it is hidden. After four bands
// and back to three the hidden panel still says "4", and the move to five bands makes it "5".
TEST_F(MainWindow, TheToleranceSlotKeepsItsCaptionWhileHidden) {
    Form->N4prouky1->trigger();
    Form->N3prouky1->trigger();
    EXPECT_TRUE(Form->Panel6->isHidden());
    EXPECT_EQ(Form->Panel6->Caption(), "4");
    ClickTab(5);
    EXPECT_EQ(Form->Panel6->Caption(), "5");
}

// ----- Resets ------------------------------------------------------------------------------------

TEST_F(MainWindow, ResetRightAfterStartOnlyBlanksTheOtherSwatches) {
    // Button2 is the three-band reset. Before it the first swatch is already blank and the other
    // five have the face colour, so the visible effect is on those, hidden ones included.
    Form->Button2()->click();
    for (Panel *swatch : Swatches())
        EXPECT_EQ(swatch->ColourRole(), SystemColours::Light3D);
    EXPECT_EQ(ShownSwatches(), "111000");
    EXPECT_EQ(ResultLine(*Form), EmptyLine);
}

TEST_F(MainWindow, F4ResetsTheActiveTabOnly) {
    ClickTab(6);
    ChooseAll(6, {"Hnědá", "Černá", "Černá", "Červená", "Zlatá", "Hnědá"});
    // Fills the result line, so the reset has something to clear. All six bands are chosen, so no
    // warning is logged and the count of six further down starts from zero.
    Form->Button7()->click();
    Tab(6).Notes->setPlainText(QStringLiteral("notes"));
    // Sent to a picker on purpose: a Qt combo box opens its list on F4 by itself, and the window's
    // shortcut has to win over that.
    QTest::keyClick(Form->ComboBox14(), Qt::Key_F4);
    ExpectBlank();
    EXPECT_EQ(Tab(6).Notes->toPlainText(), "notes");
    EXPECT_EQ(Form->PageControl1->currentWidget(), Form->TabSheet4);
    EXPECT_EQ(Marks(), QStringList{U("6 proužků")});
    // The sixth picker is on its own placeholder again, so evaluating warns about it.
    Form->Button7()->click();
    EXPECT_EQ(Desktop.Calls.size(), 6);
    // The scripted desktop logs a warning as "Warn: " and its text. The last of the six must be
    // for band six, as the warnings come in band order.
    EXPECT_EQ(Desktop.Calls.last(), U("Warn: ") + U(colourcode::PlaceholderWarning(6)));
}

TEST_F(MainWindow, ResetAllEmptiesEveryNotesPaneOnlyAfterOk) {
    Form->N4prouky1->trigger();
    ChooseAll(4, {"Hnědá", "Černá", "Červená", "Zlatá"});
    // Evaluates with all four bands chosen, so there is a result to lose and nothing yet in the
    // desktop's log.
    Form->Button3()->click();
    for (const BandTab &tab : Form->Tabs())
        tab.Notes->setPlainText(QStringLiteral("note %1").arg(tab.BandCount));
    const QStringList line = ResultLine(*Form);

    // The first round refuses the confirmation: the question must be asked once, and the line, the
    // pickers and all the notes must stay.
    Desktop.ConfirmAnswers = {false};
    QTest::keyClick(Form->ComboBox4(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(Desktop.Calls, QStringList{U("Confirm: Všechna aktuální data budou smazána !")});
    EXPECT_EQ(ResultLine(*Form), line);
    EXPECT_EQ(Form->ComboBox4()->currentText(), U("Hnědá"));
    for (const BandTab &tab : Form->Tabs())
        EXPECT_FALSE(tab.Notes->toPlainText().isEmpty());

    Desktop.ConfirmAnswers = {true};
    // The second round takes the menu command instead of Ctrl+F4, so both ways to reset everything
    // are covered.
    Form->ResetAll1->trigger();
    for (const BandTab &tab : Form->Tabs())
        EXPECT_TRUE(tab.Notes->toPlainText().isEmpty());
    ExpectBlank();
    // The band count is not part of what is reset: the swatch row, the caption and the active tab
    // stay those of four bands.
    EXPECT_EQ(ShownSwatches(), "111010");
    EXPECT_EQ(Form->Panel6->Caption(), "4");
    EXPECT_EQ(Form->PageControl1->currentWidget(), Form->TabSheet2);
}

// ----- Keyboard ----------------------------------------------------------------------------------

TEST_F(MainWindow, AcceleratorsPressTheActiveTabsButtonsOnly) {
    ClickTab(4);
    // A button pressed by its accelerator shows itself pressed and clicks a moment later.
    QTest::keyClick(Form->ComboBox4(), Qt::Key_Z, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Desktop.Calls.size() == 4; }));
    // Gives a second button with the same accelerator time for its delayed click, which would
    // raise the count above four.
    QTest::qWait(300);
    EXPECT_EQ(Desktop.Calls.size(), 4); // four bands, none chosen: the four-band button alone
    // Something other than the placeholder must stand here, or the reset by Alt+R could not be
    // told from no reset.
    Pick(Form->ComboBox4(), "Hnědá");
    QTest::keyClick(Form->ComboBox5(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return Form->ComboBox4()->currentText() == U("Proužek 1"); }));
    // The reset just blanked this picker, so it is filled again before the next check.
    Pick(Form->ComboBox4(), "Hnědá");
    Form->Button2()->click(); // the three-band reset clears the shared line and swatches only
    EXPECT_EQ(Form->ComboBox4()->currentText(), U("Hnědá"));
}

TEST_F(MainWindow, PickerListsShowTheirItemsThirteenPixelsHigh) {
    QComboBox *picker = Form->ComboBox3(); // twelve names: the list scrolls after eight
    picker->showPopup();
    QAbstractItemView *list = picker->view();
    // Row heights can be relied on only once the list's window is really on screen, so the test
    // waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(list->visualRect(picker->model()->index(row, 0)).height(), 13) << row;
    picker->hidePopup();
}

TEST_F(MainWindow, EnterAndSpacePressTheFocusedButton) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Each key must bring its own three warnings, so the log starts empty in each round.
        Desktop.Calls.clear();
        Form->Button1()->setFocus();
        QTest::keyClick(Form->Button1(), key);
        EXPECT_EQ(Desktop.Calls.size(), 3) << key; // three unchosen bands, three warnings
    }
}

TEST_F(MainWindow, TabMovesThroughPickersThenTheButtonsAndTheNotes) {
    // Returns the starting control and the one reached after each step, so six steps give seven
    // names. The start must be on the visible tab, since a hidden control cannot take the focus
    // and the lambda reads the focused widget without testing for null.
    const auto walk = [](QWidget *start, int steps) {
        start->setFocus();
        QStringList names{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    // On this tab the evaluate button comes right after the first picker; on the four-band tab
    // below, the pickers come first and then the buttons.
    EXPECT_EQ(walk(Form->ComboBox1(), 6),
              (QStringList{"ComboBox1", "Button1", "ComboBox2", "ComboBox3", "Button2", "Button9",
                           "RichEdit1"}));
    ClickTab(4);
    EXPECT_EQ(walk(Form->ComboBox4(), 7),
              (QStringList{"ComboBox4", "ComboBox5", "ComboBox6", "ComboBox7", "Button3", "Button4",
                           "Button10", "RichEdit2"}));
}

// A tab's keyboard order comes with its controls, before the tab is ever on screen: the focus
// chain of a tab that has not been shown already leads through its controls in the designed
// order, and the Tab key follows it once the tab is shown.
TEST_F(MainWindow, ATabNotYetShownAlreadyHasItsKeyboardOrder) {
    const std::vector<std::pair<int, QStringList>> cases = {
        {4,
         {"ComboBox4", "ComboBox5", "ComboBox6", "ComboBox7", "Button3", "Button4", "Button10",
          "RichEdit2"}},
        {5,
         {"ComboBox8", "ComboBox9", "ComboBox10", "ComboBox11", "ComboBox12", "Button5", "Button6",
          "Button11", "RichEdit3"}},
        {6,
         {"ComboBox13", "ComboBox14", "ComboBox15", "ComboBox16", "ComboBox17", "ComboBox18",
          "Button7", "Button8", "Button12", "RichEdit4"}},
    };
    // Each round first reads the order from the hidden tab and then shows that tab, so the tabs
    // still to come have not been on screen.
    for (const auto &[bandCount, expected] : cases) {
        SCOPED_TRACE(bandCount);
        // The window's own Tab() takes an index from zero, unlike the fixture's function of the
        // same name, which takes the band count.
        const BandTab &tab = Form->Tab(bandCount - 3);
        ASSERT_FALSE(tab.Sheet->isVisible());
        // The controls on the sheet that the focus chain reaches, from the first picker on, each
        // named by the sheet's own child it belongs to (a picker's typing field passes the focus
        // on to its picker).
        QStringList chain;
        // Qt links the window's widgets into a ring. The walk starts at the first picker and stops
        // at the first widget outside the sheet, so it ends even though the ring has no end.
        for (QWidget *w = tab.Pickers[0]; tab.Sheet->isAncestorOf(w); w = w->nextInFocusChain()) {
            // Widgets that the Tab key skips, or that hand their focus to another, are no stops of
            // their own.
            if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                continue;
            QWidget *control = w;
            // Climbs from an inner part, such as one inside a picker or the notes pane, to the
            // control that stands directly on the sheet.
            while (control->parentWidget() != tab.Sheet)
                control = control->parentWidget();
            // Neighbouring parts of one control count once. A control met again later, after
            // another one, is listed twice and fails the comparison.
            if (chain.isEmpty() || chain.back() != control->objectName())
                chain << control->objectName();
        }
        EXPECT_EQ(chain, expected);

        ClickTab(bandCount);
        tab.Pickers[0]->setFocus();
        QStringList walked{QApplication::focusWidget()->objectName()};
        // Starts at one because the first expected name is the picker focused above, before any
        // key is pressed.
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(walked, expected);
    }
}

// ----- Hints and accessible names ----------------------------------------------------------------

TEST_F(MainWindow, HintsOnlyWhereDesigned) {
    Form->Tabs(); // the tabs not yet shown get their controls too
    QStringList hinted;
    // Looks through all widgets, Qt's inner ones included, so a hint on an unexpected widget shows
    // up as an extra name.
    for (QWidget *widget : Form->findChildren<QWidget *>())
        if (!widget->toolTip().isEmpty())
            hinted << widget->objectName();
    hinted.sort();
    QStringList expected{"Label11", "Label12"};
    for (int i = 1; i <= 12; ++i)
        expected << QStringLiteral("Button%1").arg(i);
    for (int i = 1; i <= 16; ++i)
        expected << QStringLiteral("SpeedButton%1").arg(i);
    // Both lists are sorted as text, which puts "Button10" before "Button2"; the order in which
    // the controls were created plays no part.
    expected.sort();
    EXPECT_EQ(hinted, expected);
    EXPECT_EQ(Form->Button1()->toolTip(), "Zobrazit hodnotu rezistoru...");
    EXPECT_EQ(Form->Label12->toolTip(), U("Teplotní koeficient daného odporu... "));
}

// Asks Qt's accessibility layer, the source a screen reader uses, rather than the widget's own
// property. Qt owns the interface, so it is not deleted here.
QString AccessibleName(QWidget *widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

TEST_F(MainWindow, ScreenReadersFindEveryControlByAMeaningfulName) {
    Form->Tabs(); // the tabs not yet shown get their controls too
    for (QWidget *widget : Form->findChildren<QWidget *>()) {
        // Tool buttons and panels are included even if they take no keyboard focus, because they
        // too mean something to the user.
        const bool reachable = widget->focusPolicy() != Qt::NoFocus ||
                               qobject_cast<QToolButton *>(widget) || qobject_cast<Panel *>(widget);
        // Typing fields are left out as parts of their pickers, and so are unnamed widgets and
        // those Qt names with "qt_", which the form does not define.
        if (reachable && !qobject_cast<QLineEdit *>(widget) && !widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QLatin1String("qt_"))) {
            EXPECT_FALSE(AccessibleName(widget).isEmpty()) << widget->objectName().toStdString();
        }
    }
    EXPECT_EQ(AccessibleName(Form->Button1()), "Zobrazit");
    EXPECT_EQ(AccessibleName(Form->ComboBox5()), U("Proužek 2"));
    EXPECT_EQ(AccessibleName(Form->SpeedButton7()), "Hledat...");
    ClickTab(4);
    // The name follows the band that the slot stands for at the moment: Panel6 is band 4 here
    // because the four-band tab is active.
    EXPECT_EQ(AccessibleName(Form->Panel6), U("Proužek 4 – barva"));
    ChooseAll(4, {"Hnědá", "Černá", "Červená", "Zlatá"});
    Form->Button3()->click();
    EXPECT_EQ(AccessibleName(Form->Label11), Form->Label11->text());
    // Without this check the comparison above would also pass with two empty texts.
    EXPECT_FALSE(Form->Label11->text().isEmpty());
}

// ----- Errors ------------------------------------------------------------------------------------

// How an exception is reported and what it ends: boundaries_test.cpp.

// Qt's own texts, such as the standard buttons of the message boxes, come in Czech like the rest.
TEST(Application, QtsOwnTextsAreCzech) {
    // The box is built but not shown; its standard buttons have their texts from the start, so no
    // window has to be driven.
    QMessageBox box(QMessageBox::Warning, U("Zbystřete prosím..."), U("Text"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), U("Zrušit"));
}

TEST(Application, AFailedStartUpIsReportedAndEndsWithAFailureStatus) {
    forms::testing::ScriptedDesktop desktop;
    // The lambda needs its return type written out, since a body that only throws would otherwise
    // be taken to return nothing.
    const int status = forms::RunApplication(
        desktop, []() -> int { throw std::runtime_error("Okno nelze vytvořit."); });
    EXPECT_NE(status, 0);
    EXPECT_EQ(desktop.Calls, QStringList{U("Error: Okno nelze vytvořit.")});
    // A run that succeeds afterwards passes its own status through, so the failure before it
    // leaves no mark on the next run.
    EXPECT_EQ(forms::RunApplication(desktop, [] { return 0; }), 0);
}

} // namespace
