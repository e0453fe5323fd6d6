// TForm1, the main window: the band-count tabs with their pickers, buttons and notes panes, the
// shared swatch strip and result line, the status bar and the menu, and every handler bound to
// them. The controls are built in Unit1Layout.cpp; the handlers of evaluating, picking,
// switching and resetting live in Unit1.cpp. The four tabs differ only in their controls, which
// BandTab describes, so each handler that exists once per tab is a one-line call of one routine.
#pragma once

#include "desktop.h"
#include "panel.h"
#include "printing.h"

#include <QMainWindow>
#include <QString>

#include <array>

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

class TForm2;
class TForm3;

namespace colourcode {
struct Reading;
}

namespace forms {

class FindDialog;
class TForm1;

// The controls of one band-count tab, position by position.
struct BandTab {
    int BandCount = 0;
    QWidget *Sheet = nullptr;
    QAction *MenuItem = nullptr;
    std::array<QComboBox *, 6> Pickers{}; // positions 1 .. BandCount
    std::array<Panel *, 6> Swatches{};    // the swatch each position paints
    QPushButton *Evaluate = nullptr;      // "&Zobrazit"
    QPushButton *ResetButton = nullptr;   // "&Reset"
    QPushButton *Write = nullptr;         // "Z&apsat"
    QPlainTextEdit *Notes = nullptr;
    QToolButton *Open = nullptr;
    QToolButton *Save = nullptr;
    QToolButton *Find = nullptr;
    QToolButton *Wrap = nullptr;
    Panel *WrapIndicator = nullptr;
    FileDialogRequest *OpenDialog = nullptr; // the tab's open dialog, which remembers its file
    FileDialogRequest *SaveDialog = nullptr;
    FindDialog *Finder = nullptr; // the tab's find dialog
    QString Panel6Caption; // what the tolerance slot is captioned on this tab; empty: left as is
};

class TForm1 final : public QMainWindow {
public:
    explicit TForm1(Desktop &desktop, QWidget *parent = nullptr);
    ~TForm1() override;

    // The four tabs, "3 ..." to "6 ...".
    const std::array<BandTab, 4> &Tabs() const { return Tabs_; }

    // The About (Form2) and Help (Form3) windows, made after this window at start-up; the
    // "Nápověda" menu shows them. They must outlive this window's use of them.
    void SetInformationWindows(TForm2 &about, TForm3 &help);

    // Controls and menu items under their designed names.
    QGroupBox *GroupBox1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr,
              *ComboBox4 = nullptr, *ComboBox5 = nullptr, *ComboBox6 = nullptr,
              *ComboBox7 = nullptr, *ComboBox8 = nullptr, *ComboBox9 = nullptr,
              *ComboBox10 = nullptr, *ComboBox11 = nullptr, *ComboBox12 = nullptr,
              *ComboBox13 = nullptr, *ComboBox14 = nullptr, *ComboBox15 = nullptr,
              *ComboBox16 = nullptr, *ComboBox17 = nullptr, *ComboBox18 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr,
           *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
           *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr,
           *Label25 = nullptr, *Label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr,
           *Label29 = nullptr, *Label30 = nullptr, *Label31 = nullptr;
    Panel *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr,
          *Panel5 = nullptr, *Panel6 = nullptr, *Panel7 = nullptr, *Panel8 = nullptr,
          *Panel9 = nullptr, *Panel10 = nullptr, *Panel11 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
                *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr,
                *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *SpeedButton15 = nullptr,
                *SpeedButton16 = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr, *RichEdit2 = nullptr, *RichEdit3 = nullptr,
                   *RichEdit4 = nullptr;
    // The open and save dialogs of the four notes panes: what each shows, and the file chosen in
    // it last, offered again; the desktop runs the dialog itself.
    FileDialogRequest OpenDialog1, OpenDialog2, OpenDialog3, OpenDialog4;
    FileDialogRequest SaveDialog1, SaveDialog2, SaveDialog3, SaveDialog4;
    // The modeless find dialogs of the four notes panes.
    FindDialog *FindDialog1 = nullptr, *FindDialog2 = nullptr, *FindDialog3 = nullptr,
               *FindDialog4 = nullptr;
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
    // The window's find keys, for the active tab: Ctrl+F its find button, F3 its find-next.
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
    void BuildControls();   // Unit1Layout.cpp
    void BuildMenu();       // Unit1Layout.cpp
    void BuildStatusBar();  // Unit1Layout.cpp
    void ConnectHandlers(); // Unit1Layout.cpp

    // The shared routines behind the per-tab handlers.
    void Evaluate(const BandTab &tab);
    void PaintSwatch(const BandTab &tab, int position);
    void ShowSheet(const BandTab &tab);
    void SwitchFromMenu(const BandTab &tab);
    void ResetTab(const BandTab &tab);
    const BandTab &ActiveTab() const;

    void MarkBandCount(const BandTab &tab);
    void BlankAllPickers();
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
    TForm2 *Form2_ = nullptr;
    TForm3 *Form3_ = nullptr;
    // The printer of both printing commands; it asks the printing system nothing until used.
    SharedPrinter Printer_;
    // The title every print job is given: empty for the window's whole life.
    const QString PrintJobTitle;
};

} // namespace forms
