// The main window's form put together: the designed controls with their places, sizes, texts,
// hints, accessible names and keyboard order come from the Qt Designer forms (Unit1.ui for the
// fixed part, TabSheet1.ui .. TabSheet4.ui for the controls of each tab, set up when the tab is
// first needed); here are what those forms leave to code: the fonts and program-set colours, the
// glyphs, the pickers' colour lists, the menu with its shortcuts, the status bar, and the binding
// of every control event to its handler.
#include "forms/Unit1.h"

#include "forms/look/contrast.h"
#include "forms/look/fonts.h"
#include "forms/look/resources.h"
#include "forms/look/spokenresult.h"
#include "forms/notes/finddialog.h"
#include "forms/notes/notespane.h"
#include "ui_TabSheet1.h"
#include "ui_TabSheet2.h"
#include "ui_TabSheet3.h"
#include "ui_TabSheet4.h"
#include "ui_Unit1.h"
#include "version/pruhomat_version.h"

#include "colourcode/colourcode.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace forms {
namespace {

using Handler = void (TForm1::*)(QObject *);

// The handlers of each tab's controls, "3 ..." to "6 ...".
struct TabHandlers {
    std::array<Handler, 6> Pickers;
    Handler Evaluate, Reset, Write, Open, Save, Find, Wrap, Show, Menu, FindNext;
};

const std::array<TabHandlers, 4> HandlersOfTabs = {{
    {{&TForm1::ComboBox1Click, &TForm1::ComboBox2Click, &TForm1::ComboBox3Click},
     &TForm1::Button1Click,
     &TForm1::Button2Click,
     &TForm1::Button9Click,
     &TForm1::SpeedButton1Click,
     &TForm1::SpeedButton2Click,
     &TForm1::SpeedButton3Click,
     &TForm1::SpeedButton4Click,
     &TForm1::TabSheet1Show,
     &TForm1::N3prouky1Click,
     &TForm1::FindDialog1Find},
    {{&TForm1::ComboBox4Click, &TForm1::ComboBox5Click, &TForm1::ComboBox6Click,
      &TForm1::ComboBox7Click},
     &TForm1::Button3Click,
     &TForm1::Button4Click,
     &TForm1::Button10Click,
     &TForm1::SpeedButton5Click,
     &TForm1::SpeedButton6Click,
     &TForm1::SpeedButton7Click,
     &TForm1::SpeedButton8Click,
     &TForm1::TabSheet2Show,
     &TForm1::N4prouky1Click,
     &TForm1::FindDialog2Find},
    {{&TForm1::ComboBox8Click, &TForm1::ComboBox9Click, &TForm1::ComboBox10Click,
      &TForm1::ComboBox11Click, &TForm1::ComboBox12Click},
     &TForm1::Button5Click,
     &TForm1::Button6Click,
     &TForm1::Button11Click,
     &TForm1::SpeedButton9Click,
     &TForm1::SpeedButton10Click,
     &TForm1::SpeedButton11Click,
     &TForm1::SpeedButton12Click,
     &TForm1::TabSheet3Show,
     &TForm1::N5prouk1Click,
     &TForm1::FindDialog3Find},
    {{&TForm1::ComboBox13Click, &TForm1::ComboBox14Click, &TForm1::ComboBox15Click,
      &TForm1::ComboBox16Click, &TForm1::ComboBox17Click, &TForm1::ComboBox18Click},
     &TForm1::Button7Click,
     &TForm1::Button8Click,
     &TForm1::Button12Click,
     &TForm1::SpeedButton13Click,
     &TForm1::SpeedButton14Click,
     &TForm1::SpeedButton15Click,
     &TForm1::SpeedButton16Click,
     &TForm1::TabSheet4Show,
     &TForm1::N6prouk1Click,
     &TForm1::FindDialog4Find},
}};

// A glyph button takes no focus; a screen reader tells its key instead (the key of its command:
// the "Soubor" menu's open and save of the active tab, the active tab's find dialog and its wrap
// switch).
void DescribeKey(QToolButton *button, const QKeySequence &key) {
    button->setAccessibleDescription(QStringLiteral("Klávesová zkratka ") +
                                     key.toString(QKeySequence::PortableText));
}

QString Name(const char *stem, int number) {
    return QString::fromLatin1(stem) + QString::number(number);
}

} // namespace

TForm1::TForm1(Desktop &desktop, QWidget *parent) : QMainWindow(parent), Desktop_(desktop) {
    setFont(WindowFont());
    // A fixed single frame: system menu, minimise and close, nothing to resize or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    BuildControls();
    BuildMenu();
    BuildStatusBar();
    BuildNoteDialogs();
    ConnectHandlers();
    BindFindKeys();
    // The first tab is on screen from the start; the others are built when first shown.
    Tab(0);
    // The client area below the menu bar is 320 x 426 and the window keeps it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
    // The window's fixed part, its four tab sheets still empty (Unit1.ui).
    Ui::TForm1 form;
    form.setupUi(this);
    GroupBox1 = form.GroupBox1;
    PageControl1 = form.PageControl1;
    TabSheet1 = form.TabSheet1, TabSheet2 = form.TabSheet2;
    TabSheet3 = form.TabSheet3, TabSheet4 = form.TabSheet4;
    Label1 = form.Label1;
    Panel1 = form.Panel1;
    Panel2 = form.Panel2, Panel3 = form.Panel3, Panel4 = form.Panel4;
    Panel5 = form.Panel5, Panel6 = form.Panel6, Panel7 = form.Panel7;
    Label13 = form.Label13;
    Label3 = form.Label3, Label4 = form.Label4, Label5 = form.Label5;
    Label6 = form.Label6, Label7 = form.Label7;
    Label11 = form.Label11, Label12 = form.Label12;

    // At start only the first swatch shows the blank band colour; the others the strip's face.
    Panel2->SetColour(SystemColours::Light3D);

    // The result line: "R=", five value cells, tolerance and temperature coefficient.
    const std::array<QLabel *, 5> cells = {Label3, Label4, Label5, Label6, Label7};
    Label13->setFont(WindowFont(13, true));
    SetReadableTextColour(Label13, Qt::black);
    for (QLabel *cell : cells) {
        cell->setFont(WindowFont(13, true));
        SetReadableTextColour(cell, MaroonColour);
    }
    for (QLabel *label : {Label11, Label12})
        SetReadableTextColour(label, MaroonColour);
    // Read by assistive technology as one sentence, carried by "R=".
    MakeResultLineSpoken(*Label13, cells, *Label11, *Label12);

    // The four band-count tabs: the swatch each position paints; Tab() puts the controls on
    // their sheets.
    const std::array<Panel *, 6> swatches = {Panel2, Panel3, Panel4, Panel5, Panel6, Panel7};
    const std::array<std::array<int, 6>, 4> swatchOfPosition = {{
        {0, 1, 2},
        {0, 1, 2, 4},
        {0, 1, 2, 3, 4},
        {0, 1, 2, 3, 4, 5},
    }};
    const std::array<const char *, 4> panel6Captions = {"", "4", "5", "5"};
    const std::array<QWidget *, 4> sheets = {TabSheet1, TabSheet2, TabSheet3, TabSheet4};
    for (int t = 0; t < 4; ++t) {
        BandTab &tab = Tabs_[t];
        tab.BandCount = t + 3;
        tab.Panel6Caption = QString::fromLatin1(panel6Captions[t]);
        for (int k = 0; k < tab.BandCount; ++k)
            tab.Swatches[k] = swatches[swatchOfPosition[t][k]];
        tab.Sheet = sheets[t];
        // "3 ..." says little when read out; the tab is named by its band count.
        PageControl1->tabBar()->setAccessibleTabName(PageControl1->indexOf(tab.Sheet),
                                                     tab.Sheet->accessibleName());
    }
}

const BandTab &TForm1::Tab(int index) {
    BandTab &tab = Tabs_[index];
    if (!tab.Built)
        BuildTab(tab);
    return tab;
}

const std::array<BandTab, 4> &TForm1::Tabs() {
    for (int t = 0; t < 4; ++t)
        Finder(Tab(t));
    return Tabs_;
}

namespace {

// The controls of each tab sheet's form (TabSheet1.ui .. TabSheet4.ui) in the tab's description.
void TakeControls(BandTab &tab, const Ui::TabSheet1 &form) {
    tab.Heading = form.Label2;
    tab.PositionLabels = {form.Label8, form.Label9, form.Label10};
    tab.Pickers = {form.ComboBox1, form.ComboBox2, form.ComboBox3};
    tab.Evaluate = form.Button1, tab.ResetButton = form.Button2, tab.Write = form.Button9;
    tab.Open = form.SpeedButton1, tab.Save = form.SpeedButton2;
    tab.Find = form.SpeedButton3, tab.Wrap = form.SpeedButton4;
    tab.Notes = form.RichEdit1;
    tab.WrapIndicator = form.Panel8;
}

void TakeControls(BandTab &tab, const Ui::TabSheet2 &form) {
    tab.Heading = form.Label14;
    tab.PositionLabels = {form.Label17, form.Label18, form.Label19, form.Label20};
    tab.Pickers = {form.ComboBox4, form.ComboBox5, form.ComboBox6, form.ComboBox7};
    tab.Evaluate = form.Button3, tab.ResetButton = form.Button4, tab.Write = form.Button10;
    tab.Open = form.SpeedButton5, tab.Save = form.SpeedButton6;
    tab.Find = form.SpeedButton7, tab.Wrap = form.SpeedButton8;
    tab.Notes = form.RichEdit2;
    tab.WrapIndicator = form.Panel9;
}

void TakeControls(BandTab &tab, const Ui::TabSheet3 &form) {
    tab.Heading = form.Label15;
    tab.PositionLabels = {form.Label21, form.Label22, form.Label23, form.Label24, form.Label25};
    tab.Pickers = {form.ComboBox8, form.ComboBox9, form.ComboBox10, form.ComboBox11,
                   form.ComboBox12};
    tab.Evaluate = form.Button5, tab.ResetButton = form.Button6, tab.Write = form.Button11;
    tab.Open = form.SpeedButton9, tab.Save = form.SpeedButton10;
    tab.Find = form.SpeedButton11, tab.Wrap = form.SpeedButton12;
    tab.Notes = form.RichEdit3;
    tab.WrapIndicator = form.Panel10;
}

void TakeControls(BandTab &tab, const Ui::TabSheet4 &form) {
    tab.Heading = form.Label16;
    tab.PositionLabels = {form.Label26, form.Label27, form.Label28,
                          form.Label29, form.Label30, form.Label31};
    tab.Pickers = {form.ComboBox13, form.ComboBox14, form.ComboBox15,
                   form.ComboBox16, form.ComboBox17, form.ComboBox18};
    tab.Evaluate = form.Button7, tab.ResetButton = form.Button8, tab.Write = form.Button12;
    tab.Open = form.SpeedButton13, tab.Save = form.SpeedButton14;
    tab.Find = form.SpeedButton15, tab.Wrap = form.SpeedButton16;
    tab.Notes = form.RichEdit4;
    tab.WrapIndicator = form.Panel11;
}

template <typename Form> void SetUpSheet(BandTab &tab) {
    Form form;
    form.setupUi(tab.Sheet);
    TakeControls(tab, form);
}

} // namespace

void TForm1::BuildTab(BandTab &tab) {
    const int t = tab.BandCount - 3;
    QWidget *sheet = tab.Sheet;
    constexpr std::array setUp = {&SetUpSheet<Ui::TabSheet1>, &SetUpSheet<Ui::TabSheet2>,
                                  &SetUpSheet<Ui::TabSheet3>, &SetUpSheet<Ui::TabSheet4>};
    setUp[t](tab);

    const colourcode::BandLayout layout = colourcode::LayoutOf(tab.BandCount);
    for (int k = 1; k <= tab.BandCount; ++k) {
        tab.PositionLabels[k - 1]->setFont(WindowFont(13));
        QComboBox *combo = tab.Pickers[k - 1];
        // The list's items are 13 pixels high, as designed.
        for (colourcode::BandColour colour : layout[k - 1].Offered) {
            combo->addItem(Utf8(colourcode::ColourName(colour)));
            combo->setItemData(combo->count() - 1, QSize(0, 13), Qt::SizeHintRole);
        }
        combo->setCurrentIndex(-1);
        combo->setEditText(Utf8(colourcode::PlaceholderText(k)));
        combo->setAccessibleName(Utf8(colourcode::PlaceholderText(k)));
        combo->lineEdit()->setAccessibleName(Utf8(colourcode::PlaceholderText(k)));
    }

    tab.Open->setIcon(pictures::Glyph(pictures::GlyphName::Open));
    tab.Save->setIcon(pictures::Glyph(pictures::GlyphName::Save));
    tab.Find->setIcon(pictures::Glyph(pictures::GlyphName::Find));
    tab.Wrap->setIcon(pictures::Glyph(pictures::GlyphName::Wrap));
    DescribeKey(tab.Open, OpenKey);
    DescribeKey(tab.Save, SaveKey);
    DescribeKey(tab.Find, FindKey);
    DescribeKey(tab.Wrap, WrapKey);

    tab.Evaluate->setFont(WindowFont(11, true));

    if (t == 0) {
        // The designed colours of the first tab: its wrap indicator starts light, and its first
        // picker alone is highlighted, in black text.
        tab.WrapIndicator->SetColour(SystemColours::Light3D);
        FollowPalette(tab.Pickers[0], [](QWidget &picker) {
            QPalette highlighted = picker.palette();
            highlighted.setResolveMask(0);
            const QColor ground = highlighted.color(SystemColours::BtnHighlight);
            highlighted.setColor(QPalette::Base, ground);
            highlighted.setColor(
                QPalette::Text,
                ReadableColour(Qt::black, ground,
                               picker.parentWidget()->palette().color(QPalette::Text)));
            picker.setPalette(highlighted);
        });
    }

    ConnectTab(tab);
    tab.Built = true;
    // A sheet being shown for the first time is built from its show event, after Qt has shown
    // the children it had; the new ones are shown with it.
    if (sheet->isVisible())
        for (QWidget *child : sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->show();
}

void TForm1::BuildMenu() {
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto menu = [bar](const char *name, const QString &text) {
        QMenu *m = bar->addMenu(text);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    const auto item = [](QMenu *m, const char *name, const QString &text,
                         const QKeySequence &shortcut = {}) {
        QAction *action = m->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        return action;
    };
    const auto separator = [](QMenu *m, const char *name) {
        QAction *action = m->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    Soubor1 = menu("Soubor1", QStringLiteral("&Soubor"));
    Otevt1 = item(Soubor1, "Otevt1", QStringLiteral("Otevřít..."), OpenKey);
    Uloit1 = item(Soubor1, "Uloit1", QStringLiteral("Uložit..."), SaveKey);
    N3 = separator(Soubor1, "N3");
    Nastaventisku1 = item(Soubor1, "Nastaventisku1", QStringLiteral("Nastavení tisku"));
    Tisk1 = item(Soubor1, "Tisk1", QStringLiteral("Tisk"), PrintKey);
    N2 = separator(Soubor1, "N2");
    Konec2 = item(Soubor1, "Konec2", QStringLiteral("Konec"));

    Monosti1 = menu("Monosti1", QStringLiteral("&Možnosti"));
    Reset1 = item(Monosti1, "Reset1", QStringLiteral("Reset"), ResetKey);
    ResetAll1 = item(Monosti1, "ResetAll1", QStringLiteral("Reset All"), ResetAllKey);
    N1 = separator(Monosti1, "N1");
    N3prouky1 = item(Monosti1, "N3prouky1", QStringLiteral("3 proužky"));
    N4prouky1 = item(Monosti1, "N4prouky1", QStringLiteral("4 proužky"));
    N5prouk1 = item(Monosti1, "N5prouk1", QStringLiteral("5 proužků"));
    N6prouk1 = item(Monosti1, "N6prouk1", QStringLiteral("6 proužků"));
    const std::array<QAction *, 4> counts = {N3prouky1, N4prouky1, N5prouk1, N6prouk1};
    for (int t = 0; t < 4; ++t) {
        // Plain check marks, not a radio group: the show handler sets all four itself.
        counts[t]->setCheckable(true);
        Tabs_[t].MenuItem = counts[t];
    }

    Npovda1 = menu("Npovda1", QStringLiteral("&Nápověda"));
    Nvod1 = item(Npovda1, "Nvod1", QStringLiteral("Nápověda"), HelpKey);
    OProgramu1 = item(Npovda1, "OProgramu1", QStringLiteral("O Programu"));
}

void TForm1::BuildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(19);
    setStatusBar(StatusBar1);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setTextFormat(Qt::PlainText);
    StatusPanel1->setText(QStringLiteral("   Aplikace: Pruhomat  (verze " PRUHOMAT_VERSION
                                         ")                            "));
    StatusPanel1->setFixedWidth(200);
    StatusPanel2 = new QLabel(StatusBar1);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    StatusPanel2->setTextFormat(Qt::PlainText);
    StatusPanel2->setText(QStringLiteral("© 2026 Tým Pruhomat"));
    StatusBar1->addPermanentWidget(StatusPanel1, 0);
    StatusBar1->addPermanentWidget(StatusPanel2, 1);
}

void TForm1::BuildNoteDialogs() {
    // The open dialogs offer plain text and all files, the save dialogs plain text only; no
    // extension is added to a name typed without one.
    const QString openTitle = QStringLiteral("Otevřít soubor...");
    const QString openFilter =
        QStringLiteral("Prostý text (*.txt)|*.txt|Všechny soubory (*.*)|*.*");
    const QString saveTitle = QStringLiteral("Uložit soubor...");
    const QString saveFilter = QStringLiteral("Prostý text (*.txt)|*.txt");
    FileDialogRequest *opens[] = {&OpenDialog1, &OpenDialog2, &OpenDialog3, &OpenDialog4};
    FileDialogRequest *saves[] = {&SaveDialog1, &SaveDialog2, &SaveDialog3, &SaveDialog4};
    for (int t = 0; t < 4; ++t) {
        *opens[t] = {openTitle, openFilter, QString()};
        *saves[t] = {saveTitle, saveFilter, QString()};
        Tabs_[t].OpenDialog = opens[t];
        Tabs_[t].SaveDialog = saves[t];
    }
}

FindDialog &TForm1::Finder(const BandTab &tab) {
    BandTab &own = Tabs_[tab.BandCount - 3];
    if (!own.Finder) {
        // Owned by the window, modeless, each tab's own: all four may be open at once, so a
        // screen reader names the tab whose notes each one searches.
        auto *finder = new FindDialog(this);
        finder->setObjectName(Name("FindDialog", own.BandCount - 2));
        finder->setAccessibleName(QStringLiteral("Najít v poznámkách – ") +
                                  own.Sheet->accessibleName());
        connect(finder, &FindDialog::FindNext, this, [this, finder, &own] {
            (this->*HandlersOfTabs[own.BandCount - 3].FindNext)(finder);
        });
        own.Finder = finder;
    }
    return *own.Finder;
}

void TForm1::ConnectTab(const BandTab &tab) {
    const auto bind = [this](auto *control, auto signal, Handler handler) {
        connect(control, signal, this, [this, control, handler] { (this->*handler)(control); });
    };
    const TabHandlers &h = HandlersOfTabs[tab.BandCount - 3];
    for (int k = 0; k < tab.BandCount; ++k) {
        // Only a pick from the list (mouse or arrow keys) is the picker's click.
        bind(tab.Pickers[k], &QComboBox::activated, h.Pickers[k]);
        // Qt treats Enter on, or leaving, a typed text that names an item as if that item had
        // been picked; here only a pick from the list counts, so those links go.
        QLineEdit *field = tab.Pickers[k]->lineEdit();
        disconnect(field, &QLineEdit::returnPressed, tab.Pickers[k], nullptr);
        disconnect(field, &QLineEdit::editingFinished, tab.Pickers[k], nullptr);
    }
    bind(tab.Evaluate, &QPushButton::clicked, h.Evaluate);
    bind(tab.ResetButton, &QPushButton::clicked, h.Reset);
    bind(tab.Write, &QPushButton::clicked, h.Write);
    bind(tab.Open, &QToolButton::clicked, h.Open);
    bind(tab.Save, &QToolButton::clicked, h.Save);
    bind(tab.Find, &QToolButton::clicked, h.Find);
    bind(tab.Wrap, &QToolButton::clicked, h.Wrap);
}

void TForm1::ConnectHandlers() {
    const auto bind = [this](auto *control, auto signal, Handler handler) {
        connect(control, signal, this, [this, control, handler] { (this->*handler)(control); });
    };
    for (int t = 0; t < 4; ++t) {
        bind(Tabs_[t].MenuItem, &QAction::triggered, HandlersOfTabs[t].Menu);
        Tabs_[t].Sheet->installEventFilter(this);
    }
    // The tab widget reports every change of page; only the user's own switches are the
    // change event.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!SwitchingFromCode_)
            PageControl1Change(PageControl1);
    });
    bind(Otevt1, &QAction::triggered, &TForm1::Otevt1Click);
    bind(Uloit1, &QAction::triggered, &TForm1::Uloit1Click);
    bind(Nastaventisku1, &QAction::triggered, &TForm1::Nastaventisku1Click);
    bind(Tisk1, &QAction::triggered, &TForm1::Tisk1Click);
    bind(Konec2, &QAction::triggered, &TForm1::Konec2Click);
    bind(Reset1, &QAction::triggered, &TForm1::Reset);
    bind(ResetAll1, &QAction::triggered, &TForm1::ResetAll1Click);
    bind(Nvod1, &QAction::triggered, &TForm1::Nvod1Click);
    bind(OProgramu1, &QAction::triggered, &TForm1::OProgramu1Click);
    // The wrap switch of the active tab from the keyboard: the window's own key, outside the
    // designed menus; it presses the tab's glyph button.
    auto *wrapKey = new QAction(this);
    wrapKey->setObjectName(QStringLiteral("WrapKey"));
    wrapKey->setShortcut(WrapKey);
    addAction(wrapKey);
    connect(wrapKey, &QAction::triggered, this, [this] { ActiveTab().Wrap->click(); });
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show) {
        for (int t = 0; t < 4; ++t)
            if (watched == Tabs_[t].Sheet) {
                Tab(t); // a sheet shown for the first time gets its controls here
                (this->*HandlersOfTabs[t].Show)(watched);
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace forms
