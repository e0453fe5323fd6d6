// TForm1, the main window: the band-count tabs with their pickers, buttons and notes panes, the
// shared swatch strip and result line, the status bar and the menu, and every handler bound to
// them. The controls come from the window's Qt Designer forms, put together in Unit1Layout.cpp;
// the handlers of evaluating, picking, switching and resetting live in Unit1.cpp. The four tabs
// differ only in their controls, which BandTab describes, so each handler that exists once per tab
// is a one-line call of one routine.
#pragma once

#include "forms/app/desktop.h"
#include "forms/look/panel.h"
#include "forms/notes/notespane.h"
#include "forms/printing/printing.h"

#include <QKeyCombination>
#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace colourcode {
struct Reading;
}

namespace forms {

// A text of the colour tables (UTF-8) as the window shows it.
inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class FindDialog;
class TForm1;
class TForm2;
class TForm3;

// One band-count tab. The sheet, its menu item, its swatches and its file dialogs exist from the
// start; the controls on the sheet are built when the tab is first shown or reached (TForm1::Tab),
// and its find dialog when first opened (TForm1::Finder).
struct BandTab {
    int BandCount = 0;
    QWidget *Sheet = nullptr;
    QAction *MenuItem = nullptr;
    std::array<Panel *, 6> Swatches{};       // the swatch each position paints
    FileDialogRequest *OpenDialog = nullptr; // the tab's open dialog, which remembers its file
    FileDialogRequest *SaveDialog = nullptr;
    QString Panel6Caption; // what the tolerance slot is captioned on this tab; empty: left as is

    // The controls on the sheet, position by position; set together once the tab is built.
    bool Built = false;
    QLabel *Heading = nullptr;                // "Vyberte barevné schéma:"
    std::array<QLabel *, 6> PositionLabels{}; // the digits 1 .. BandCount
    std::array<QComboBox *, 6> Pickers{};     // positions 1 .. BandCount
    QPushButton *Evaluate = nullptr;          // "&Zobrazit"
    QPushButton *ResetButton = nullptr;       // "&Reset"
    QPushButton *Write = nullptr;             // "Z&apsat"
    NotesEdit *Notes = nullptr;
    QToolButton *Open = nullptr;
    QToolButton *Save = nullptr;
    QToolButton *Find = nullptr;
    QToolButton *Wrap = nullptr;
    Panel *WrapIndicator = nullptr;
    FindDialog *Finder = nullptr; // the tab's find dialog, once opened
};

class TForm1 final : public QMainWindow {
public:
    explicit TForm1(Desktop &desktop, QWidget *parent = nullptr);
    ~TForm1() override;

    // The four tabs, "3 ..." to "6 ...", each with all its controls and its find dialog, built
    // here if they are not yet.
    const std::array<BandTab, 4> &Tabs();
    // One tab, 0 for "3 ..." to 3 for "6 ...", its controls built if they are not yet. This is
    // the one place that builds a tab; showing a tab for the first time comes here too.
    const BandTab &Tab(int index);
    // A tab's find dialog, built when first needed.
    FindDialog &Finder(const BandTab &tab);

    // The About (Form2) and Help (Form3) windows, owned by this window and built when first
    // shown; the "Nápověda" menu shows them.
    TForm2 &Form2();
    TForm3 &Form3();

    // Controls and menu items under their designed names.
    QGroupBox *GroupBox1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr;
    QLabel *Label1 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr;
    Panel *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr,
          *Panel5 = nullptr, *Panel6 = nullptr, *Panel7 = nullptr;
    // The controls on the tabs under their designed names, reached through Tab(), so that each
    // builds its tab when needed.
    QLabel *Label2() { return Tab(0).Heading; }
    QLabel *Label14() { return Tab(1).Heading; }
    QLabel *Label15() { return Tab(2).Heading; }
    QLabel *Label16() { return Tab(3).Heading; }
    QLabel *Label8() { return Tab(0).PositionLabels[0]; }
    QLabel *Label9() { return Tab(0).PositionLabels[1]; }
    QLabel *Label10() { return Tab(0).PositionLabels[2]; }
    QLabel *Label17() { return Tab(1).PositionLabels[0]; }
    QLabel *Label18() { return Tab(1).PositionLabels[1]; }
    QLabel *Label19() { return Tab(1).PositionLabels[2]; }
    QLabel *Label20() { return Tab(1).PositionLabels[3]; }
    QLabel *Label21() { return Tab(2).PositionLabels[0]; }
    QLabel *Label22() { return Tab(2).PositionLabels[1]; }
    QLabel *Label23() { return Tab(2).PositionLabels[2]; }
    QLabel *Label24() { return Tab(2).PositionLabels[3]; }
    QLabel *Label25() { return Tab(2).PositionLabels[4]; }
    QLabel *Label26() { return Tab(3).PositionLabels[0]; }
    QLabel *Label27() { return Tab(3).PositionLabels[1]; }
    QLabel *Label28() { return Tab(3).PositionLabels[2]; }
    QLabel *Label29() { return Tab(3).PositionLabels[3]; }
    QLabel *Label30() { return Tab(3).PositionLabels[4]; }
    QLabel *Label31() { return Tab(3).PositionLabels[5]; }
    QComboBox *ComboBox1() { return Tab(0).Pickers[0]; }
    QComboBox *ComboBox2() { return Tab(0).Pickers[1]; }
    QComboBox *ComboBox3() { return Tab(0).Pickers[2]; }
    QComboBox *ComboBox4() { return Tab(1).Pickers[0]; }
    QComboBox *ComboBox5() { return Tab(1).Pickers[1]; }
    QComboBox *ComboBox6() { return Tab(1).Pickers[2]; }
    QComboBox *ComboBox7() { return Tab(1).Pickers[3]; }
    QComboBox *ComboBox8() { return Tab(2).Pickers[0]; }
    QComboBox *ComboBox9() { return Tab(2).Pickers[1]; }
    QComboBox *ComboBox10() { return Tab(2).Pickers[2]; }
    QComboBox *ComboBox11() { return Tab(2).Pickers[3]; }
    QComboBox *ComboBox12() { return Tab(2).Pickers[4]; }
    QComboBox *ComboBox13() { return Tab(3).Pickers[0]; }
    QComboBox *ComboBox14() { return Tab(3).Pickers[1]; }
    QComboBox *ComboBox15() { return Tab(3).Pickers[2]; }
    QComboBox *ComboBox16() { return Tab(3).Pickers[3]; }
    QComboBox *ComboBox17() { return Tab(3).Pickers[4]; }
    QComboBox *ComboBox18() { return Tab(3).Pickers[5]; }
    QPushButton *Button1() { return Tab(0).Evaluate; }
    QPushButton *Button2() { return Tab(0).ResetButton; }
    QPushButton *Button3() { return Tab(1).Evaluate; }
    QPushButton *Button4() { return Tab(1).ResetButton; }
    QPushButton *Button5() { return Tab(2).Evaluate; }
    QPushButton *Button6() { return Tab(2).ResetButton; }
    QPushButton *Button7() { return Tab(3).Evaluate; }
    QPushButton *Button8() { return Tab(3).ResetButton; }
    QPushButton *Button9() { return Tab(0).Write; }
    QPushButton *Button10() { return Tab(1).Write; }
    QPushButton *Button11() { return Tab(2).Write; }
    QPushButton *Button12() { return Tab(3).Write; }
    QToolButton *SpeedButton1() { return Tab(0).Open; }
    QToolButton *SpeedButton2() { return Tab(0).Save; }
    QToolButton *SpeedButton3() { return Tab(0).Find; }
    QToolButton *SpeedButton4() { return Tab(0).Wrap; }
    QToolButton *SpeedButton5() { return Tab(1).Open; }
    QToolButton *SpeedButton6() { return Tab(1).Save; }
    QToolButton *SpeedButton7() { return Tab(1).Find; }
    QToolButton *SpeedButton8() { return Tab(1).Wrap; }
    QToolButton *SpeedButton9() { return Tab(2).Open; }
    QToolButton *SpeedButton10() { return Tab(2).Save; }
    QToolButton *SpeedButton11() { return Tab(2).Find; }
    QToolButton *SpeedButton12() { return Tab(2).Wrap; }
    QToolButton *SpeedButton13() { return Tab(3).Open; }
    QToolButton *SpeedButton14() { return Tab(3).Save; }
    QToolButton *SpeedButton15() { return Tab(3).Find; }
    QToolButton *SpeedButton16() { return Tab(3).Wrap; }
    NotesEdit *RichEdit1() { return Tab(0).Notes; }
    NotesEdit *RichEdit2() { return Tab(1).Notes; }
    NotesEdit *RichEdit3() { return Tab(2).Notes; }
    NotesEdit *RichEdit4() { return Tab(3).Notes; }
    Panel *Panel8() { return Tab(0).WrapIndicator; }
    Panel *Panel9() { return Tab(1).WrapIndicator; }
    Panel *Panel10() { return Tab(2).WrapIndicator; }
    Panel *Panel11() { return Tab(3).WrapIndicator; }
    FindDialog *FindDialog1() { return &Finder(Tab(0)); }
    FindDialog *FindDialog2() { return &Finder(Tab(1)); }
    FindDialog *FindDialog3() { return &Finder(Tab(2)); }
    FindDialog *FindDialog4() { return &Finder(Tab(3)); }
    // The open and save dialogs of the four notes panes: what each shows, and the file chosen in
    // it last, offered again; the desktop runs the dialog itself.
    FileDialogRequest OpenDialog1, OpenDialog2, OpenDialog3, OpenDialog4;
    FileDialogRequest SaveDialog1, SaveDialog2, SaveDialog3, SaveDialog4;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel1 = nullptr, *StatusPanel2 = nullptr;
    QMenu *Soubor1 = nullptr, *Monosti1 = nullptr, *Npovda1 = nullptr;
    QAction *Otevt1 = nullptr, *Uloit1 = nullptr, *N3 = nullptr, *Nastaventisku1 = nullptr,
            *Tisk1 = nullptr, *N2 = nullptr, *Konec2 = nullptr, *Reset1 = nullptr,
            *ResetAll1 = nullptr, *N1 = nullptr, *N3prouky1 = nullptr, *N4prouky1 = nullptr,
            *N5prouk1 = nullptr, *N6prouk1 = nullptr, *Nvod1 = nullptr, *OProgramu1 = nullptr;

    // Evaluate ("&Zobrazit").
    void Button1Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    void Button7Click(QObject *Sender);
    // Reset ("&Reset").
    void Button2Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button6Click(QObject *Sender);
    void Button8Click(QObject *Sender);
    // Write the shown value into the notes ("Z&apsat").
    void Button9Click(QObject *Sender);
    void Button10Click(QObject *Sender);
    void Button11Click(QObject *Sender);
    void Button12Click(QObject *Sender);
    // A colour picked from a picker's list.
    void ComboBox1Click(QObject *Sender);
    void ComboBox2Click(QObject *Sender);
    void ComboBox3Click(QObject *Sender);
    void ComboBox4Click(QObject *Sender);
    void ComboBox5Click(QObject *Sender);
    void ComboBox6Click(QObject *Sender);
    void ComboBox7Click(QObject *Sender);
    void ComboBox8Click(QObject *Sender);
    void ComboBox9Click(QObject *Sender);
    void ComboBox10Click(QObject *Sender);
    void ComboBox11Click(QObject *Sender);
    void ComboBox12Click(QObject *Sender);
    void ComboBox13Click(QObject *Sender);
    void ComboBox14Click(QObject *Sender);
    void ComboBox15Click(QObject *Sender);
    void ComboBox16Click(QObject *Sender);
    void ComboBox17Click(QObject *Sender);
    void ComboBox18Click(QObject *Sender);
    // Glyph buttons of the notes panes: open, save, find, wrap.
    void SpeedButton1Click(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void SpeedButton7Click(QObject *Sender);
    void SpeedButton8Click(QObject *Sender);
    void SpeedButton9Click(QObject *Sender);
    void SpeedButton10Click(QObject *Sender);
    void SpeedButton11Click(QObject *Sender);
    void SpeedButton12Click(QObject *Sender);
    void SpeedButton13Click(QObject *Sender);
    void SpeedButton14Click(QObject *Sender);
    void SpeedButton15Click(QObject *Sender);
    void SpeedButton16Click(QObject *Sender);
    // The find dialogs of the four notes panes.
    void FindDialog1Find(QObject *Sender);
    void FindDialog2Find(QObject *Sender);
    void FindDialog3Find(QObject *Sender);
    void FindDialog4Find(QObject *Sender);
    // The window's find keys, for the active tab: FindKey its find button, FindNextKey its
    // find-next.
    void FindShortcutActivated(QObject *Sender);
    void FindNextShortcutActivated(QObject *Sender);
    // A tab sheet became visible.
    void TabSheet1Show(QObject *Sender);
    void TabSheet2Show(QObject *Sender);
    void TabSheet3Show(QObject *Sender);
    void TabSheet4Show(QObject *Sender);
    // The user switched to another tab.
    void PageControl1Change(QObject *Sender);
    // Menu items.
    void Otevt1Click(QObject *Sender);
    void Uloit1Click(QObject *Sender);
    void Nastaventisku1Click(QObject *Sender);
    void Tisk1Click(QObject *Sender);
    void Konec2Click(QObject *Sender);
    void Reset(QObject *Sender);
    void ResetAll1Click(QObject *Sender);
    void N3prouky1Click(QObject *Sender);
    void N4prouky1Click(QObject *Sender);
    void N5prouk1Click(QObject *Sender);
    void N6prouk1Click(QObject *Sender);
    void Nvod1Click(QObject *Sender);
    void OProgramu1Click(QObject *Sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's keys, each defined here and nowhere else. The menu items' shortcuts
    // (BuildMenu), the window's own keys for the active tab (BindFindKeys, ConnectHandlers) and
    // the keys the glyph buttons tell a screen reader (BuildTab) all read them, so that what is
    // announced is always the key that works.
    // "Soubor" > "Otevřít..." and "Uložit...", the keys of the open and save glyphs too.
    static constexpr QKeyCombination OpenKey = Qt::CTRL | Qt::Key_O;
    static constexpr QKeyCombination SaveKey = Qt::CTRL | Qt::Key_S;
    // "Tisk", "Reset", "Reset All" and "Nápověda".
    static constexpr QKeyCombination PrintKey = Qt::CTRL | Qt::Key_P;
    static constexpr QKeyCombination ResetKey{Qt::Key_F4};
    static constexpr QKeyCombination ResetAllKey = Qt::CTRL | Qt::Key_F4;
    static constexpr QKeyCombination HelpKey{Qt::Key_F1};
    // The window's own keys, not menu items (the menus stay as designed): the find glyphs' key,
    // find-next, and the wrap glyphs' key. Ctrl+H: the wrap button's hint speaks of the
    // horizontal scroll bar, and the key is free in the window and in its text boxes.
    static constexpr QKeyCombination FindKey = Qt::CTRL | Qt::Key_F;
    static constexpr QKeyCombination FindNextKey{Qt::Key_F3};
    static constexpr QKeyCombination WrapKey = Qt::CTRL | Qt::Key_H;

    void BuildControls();                // Unit1Layout.cpp
    void BuildTab(BandTab &tab);         // Unit1Layout.cpp, through Tab() only
    void BuildMenu();                    // Unit1Layout.cpp
    void BuildStatusBar();               // Unit1Layout.cpp
    void ConnectHandlers();              // Unit1Layout.cpp
    void ConnectTab(const BandTab &tab); // Unit1Layout.cpp

    // The tabs whose controls exist. A tab not built yet is as it starts, its pickers blank and
    // its notes empty, so the walks that blank or empty every tab pass it by.
    std::vector<std::reference_wrapper<const BandTab>> BuiltTabs() const {
        std::vector<std::reference_wrapper<const BandTab>> built;
        for (const BandTab &tab : Tabs_)
            if (tab.Built)
                built.emplace_back(tab);
        return built;
    }

    // The shared routines behind the per-tab handlers.
    void Evaluate(const BandTab &tab);
    void PaintSwatch(const BandTab &tab, int position);
    void ShowSheet(const BandTab &tab);
    void SwitchFromMenu(const BandTab &tab);
    void ResetTab(const BandTab &tab);
    const BandTab &ActiveTab();

    void MarkBandCount(const BandTab &tab);
    void BlankAllPickers();
    void BlankPickers(const BandTab &tab); // each at its placeholder, no item selected
    void ClearResultLine();
    void BlankSwatches();
    void ShowReading(const colourcode::Reading &reading);

    // The open, save and find dialogs of the notes panes (Unit1Layout.cpp) and the shared
    // routines of the notes handlers (Unit1Notes.cpp).
    void BuildNoteDialogs();
    void WriteReading(const BandTab &tab);
    void OpenNoteFile(const BandTab &tab);
    void SaveNoteFile(const BandTab &tab);
    void SwitchWrap(const BandTab &tab);
    void ShowFindDialog(const BandTab &tab);
    void FindNextMatch(const BandTab &tab);
    void BindFindKeys();

    Desktop &Desktop_;
    std::array<BandTab, 4> Tabs_;
    // Set while the program itself changes the active page, so that only the user's own
    // switches reach PageControl1Change.
    bool SwitchingFromCode_ = false;
    TForm2 *Form2_ = nullptr; // children of this window once built
    TForm3 *Form3_ = nullptr;
    // The printer of both printing commands; it asks the printing system nothing until used.
    SharedPrinter Printer_;
    // The title every print job is given: empty for the window's whole life.
    const QString PrintJobTitle;
};

} // namespace forms
