// The main window's behaviour: evaluating the chosen bands into the result line, painting a
// band's swatch when a colour is picked, keeping the tabs, the menu's check marks and the swatch
// strip in step when the band count changes, and the reset commands. Every handler that exists
// once per tab is one line calling the shared routine with its tab's description.
#include "forms/Unit1.h"

#include "colourcode/colourcode.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/look/spokenresult.h"
#include "forms/printnotes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace forms {
namespace {

// The result-line labels are auto-sized: they grow to their text from their designed left edge
// and keep their designed height.
void SetAutoSizedText(QLabel *label, const QString &text) {
    label->setText(text);
    label->resize(label->sizeHint().width(), label->height());
}

} // namespace

// ----- Evaluate ------------------------------------------------------------------------------

void TForm1::Button1Click(QObject *) {
    Evaluate(Tab(0));
}
void TForm1::Button3Click(QObject *) {
    Evaluate(Tab(1));
}
void TForm1::Button5Click(QObject *) {
    Evaluate(Tab(2));
}
void TForm1::Button7Click(QObject *) {
    Evaluate(Tab(3));
}

void TForm1::Evaluate(const BandTab &tab) {
    ClearResultLine();
    colourcode::Reading reading;
    for (int k = 1; k <= tab.BandCount; ++k) {
        const QString text = tab.Pickers[k - 1]->currentText();
        if (text == Utf8(colourcode::PlaceholderText(k)))
            Desktop_.Warn(this, Utf8(colourcode::PlaceholderWarning(k)));
        colourcode::ApplyBand(reading, tab.BandCount, k, text.toStdString());
        // Shown band by band, so that a later warning stands over what the earlier bands gave.
        ShowReading(reading);
    }
    colourcode::FinishReading(reading, tab.BandCount);
    ShowReading(reading);
    AnnounceResultLine(*Label13, Announce::Always);
}

void TForm1::ShowReading(const colourcode::Reading &reading) {
    const std::array<QLabel *, colourcode::CellCount> cells = {Label3, Label4, Label5, Label6,
                                                               Label7};
    for (int i = 0; i < colourcode::CellCount; ++i) {
        SetAutoSizedText(cells[i], QString::fromStdString(reading.Cells[i].Text));
        cells[i]->setVisible(reading.Cells[i].Visible);
    }
    SetAutoSizedText(Label11, QString::fromStdString(reading.ToleranceText));
    SetAutoSizedText(Label12, QString::fromStdString(reading.TempCoefficientText));
}

void TForm1::ClearResultLine() {
    const std::array<QLabel *, 7> cells = {Label3, Label4,  Label5, Label6,
                                           Label7, Label11, Label12};
    for (QLabel *cell : cells)
        SetAutoSizedText(cell, QString());
    for (QLabel *cell : cells)
        cell->setVisible(true);
}

// ----- Pickers and swatches ------------------------------------------------------------------

void TForm1::ComboBox1Click(QObject *) {
    PaintSwatch(Tab(0), 1);
}
void TForm1::ComboBox2Click(QObject *) {
    PaintSwatch(Tab(0), 2);
}
void TForm1::ComboBox3Click(QObject *) {
    PaintSwatch(Tab(0), 3);
}
void TForm1::ComboBox4Click(QObject *) {
    PaintSwatch(Tab(1), 1);
}
void TForm1::ComboBox5Click(QObject *) {
    PaintSwatch(Tab(1), 2);
}
void TForm1::ComboBox6Click(QObject *) {
    PaintSwatch(Tab(1), 3);
}
void TForm1::ComboBox7Click(QObject *) {
    PaintSwatch(Tab(1), 4);
}
void TForm1::ComboBox8Click(QObject *) {
    PaintSwatch(Tab(2), 1);
}
void TForm1::ComboBox9Click(QObject *) {
    PaintSwatch(Tab(2), 2);
}
void TForm1::ComboBox10Click(QObject *) {
    PaintSwatch(Tab(2), 3);
}
void TForm1::ComboBox11Click(QObject *) {
    PaintSwatch(Tab(2), 4);
}
void TForm1::ComboBox12Click(QObject *) {
    PaintSwatch(Tab(2), 5);
}
void TForm1::ComboBox13Click(QObject *) {
    PaintSwatch(Tab(3), 1);
}
void TForm1::ComboBox14Click(QObject *) {
    PaintSwatch(Tab(3), 2);
}
void TForm1::ComboBox15Click(QObject *) {
    PaintSwatch(Tab(3), 3);
}
void TForm1::ComboBox16Click(QObject *) {
    PaintSwatch(Tab(3), 4);
}
void TForm1::ComboBox17Click(QObject *) {
    PaintSwatch(Tab(3), 5);
}
void TForm1::ComboBox18Click(QObject *) {
    PaintSwatch(Tab(3), 6);
}

void TForm1::PaintSwatch(const BandTab &tab, int position) {
    const QString text = tab.Pickers[position - 1]->currentText();
    const auto colour = colourcode::ColourAt(tab.BandCount, position, text.toStdString());
    if (!colour)
        return;
    const colourcode::SwatchPaint paint = colourcode::SwatchColour(*colour);
    Panel *swatch = tab.Swatches[position - 1];
    if (paint.Fixed)
        swatch->SetColour(QColor(paint.Fixed->Red, paint.Fixed->Green, paint.Fixed->Blue));
    else
        swatch->SetColour(SystemColours::ActiveBorder);
}

// ----- Band-count switching ------------------------------------------------------------------

void TForm1::TabSheet1Show(QObject *) {
    ShowSheet(Tab(0));
}
void TForm1::TabSheet2Show(QObject *) {
    ShowSheet(Tab(1));
}
void TForm1::TabSheet3Show(QObject *) {
    ShowSheet(Tab(2));
}
void TForm1::TabSheet4Show(QObject *) {
    ShowSheet(Tab(3));
}

void TForm1::ShowSheet(const BandTab &tab) {
    MarkBandCount(tab);
    // Swatches 1 to 3 always; the fourth slot from five bands, the tolerance slot from four,
    // the sixth on six bands only.
    const std::array<Panel *, 6> swatches = {Panel2, Panel3, Panel4, Panel5, Panel6, Panel7};
    const std::array<int, 6> shownFrom = {3, 3, 3, 5, 4, 6};
    for (int i = 0; i < 6; ++i)
        swatches[i]->setVisible(tab.BandCount >= shownFrom[i]);
    if (!tab.Panel6Caption.isEmpty())
        Panel6->SetCaption(tab.Panel6Caption);
}

void TForm1::PageControl1Change(QObject *) {
    BlankAllPickers();
    ClearResultLine();
    AnnounceResultLine(*Label13, Announce::WhenChanged);
    BlankSwatches();
}

void TForm1::N3prouky1Click(QObject *) {
    SwitchFromMenu(Tab(0));
}
void TForm1::N4prouky1Click(QObject *) {
    SwitchFromMenu(Tab(1));
}
void TForm1::N5prouk1Click(QObject *) {
    SwitchFromMenu(Tab(2));
}
void TForm1::N6prouk1Click(QObject *) {
    SwitchFromMenu(Tab(3));
}

void TForm1::SwitchFromMenu(const BandTab &tab) {
    {
        // The new sheet's show handler runs within this call; the change handler does not.
        const QScopedValueRollback guard(SwitchingFromCode_, true);
        PageControl1->setCurrentWidget(tab.Sheet);
    }
    MarkBandCount(tab);
    BlankAllPickers();
    ClearResultLine();
    AnnounceResultLine(*Label13, Announce::WhenChanged);
    BlankSwatches();
}

void TForm1::MarkBandCount(const BandTab &tab) {
    for (const BandTab &each : Tabs_)
        each.MenuItem->setChecked(&each == &tab);
}

void TForm1::BlankAllPickers() {
    for (const BandTab &tab : BuiltTabs())
        BlankPickers(tab);
}

void TForm1::BlankPickers(const BandTab &tab) {
    for (int k = 1; k <= tab.BandCount; ++k) {
        QComboBox *picker = tab.Pickers[k - 1];
        // No item stays selected, so the arrow keys start from the top of the list again.
        picker->setCurrentIndex(-1);
        picker->setEditText(Utf8(colourcode::PlaceholderText(k)));
    }
}

void TForm1::BlankSwatches() {
    for (Panel *swatch : {Panel2, Panel3, Panel4, Panel5, Panel6, Panel7})
        swatch->SetColour(SystemColours::Light3D);
}

// ----- Resets --------------------------------------------------------------------------------

void TForm1::Button2Click(QObject *) {
    ResetTab(Tab(0));
}
void TForm1::Button4Click(QObject *) {
    ResetTab(Tab(1));
}
void TForm1::Button6Click(QObject *) {
    ResetTab(Tab(2));
}
void TForm1::Button8Click(QObject *) {
    ResetTab(Tab(3));
}

void TForm1::ResetTab(const BandTab &tab) {
    BlankPickers(tab);
    ClearResultLine();
    AnnounceResultLine(*Label13, Announce::WhenChanged);
    BlankSwatches();
}

const BandTab &TForm1::ActiveTab() {
    for (int t = 0; t < 4; ++t)
        if (PageControl1->currentWidget() == Tabs_[t].Sheet)
            return Tab(t);
    return Tab(0);
}

void TForm1::Reset(QObject *) {
    ResetTab(ActiveTab());
}

void TForm1::ResetAll1Click(QObject *) {
    if (!Desktop_.Confirm(this, QStringLiteral("Všechna aktuální data budou smazána !")))
        return;
    // The notes of all four tabs go, unsaved, before the active tab is reset.
    for (const BandTab &tab : BuiltTabs())
        tab.Notes->clear();
    ResetTab(ActiveTab());
}

// ----- Start and end -------------------------------------------------------------------------

void TForm1::Konec2Click(QObject *) {
    QApplication::quit();
}

// ----- Printing ------------------------------------------------------------------------------

void TForm1::Nastaventisku1Click(QObject *) {
    SetUpPrinter(Desktop_, this, Printer_);
}

void TForm1::Tisk1Click(QObject *) {
    PrintNotes(Desktop_, this, Printer_, *ActiveTab().Notes, PrintJobTitle);
}

// ----- About and Help ------------------------------------------------------------------------

// Children of the main window, so that the window manager keeps them above it and gives them no
// task-bar entry of their own; each keeps its designed place on the screen. Nothing of them shows
// until they are opened, so they are made then.
TForm2 &TForm1::Form2() {
    if (!Form2_)
        Form2_ = new TForm2(Desktop_, this);
    return *Form2_;
}

TForm3 &TForm1::Form3() {
    if (!Form3_)
        Form3_ = new TForm3(Desktop_, this);
    return *Form3_;
}

// Both are application-modal: the main window takes no input until they are closed. Their modal
// result is of no interest.
void TForm1::Nvod1Click(QObject *) {
    Form3().ShowModal();
}

void TForm1::OProgramu1Click(QObject *) {
    Form2().ShowModal();
}

} // namespace forms
