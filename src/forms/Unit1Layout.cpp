// The designed form of the main window: every control at its place and size in pixels, its
// texts, fonts, colours, hints, accessible names and keyboard order; the menu with its
// shortcuts; the status bar; and the binding of every control event to its handler.
#include "Unit1.h"

#include "contrast.h"
#include "finddialog.h"
#include "fonts.h"
#include "notespane.h"
#include "pruhomat_version.h"
#include "resources.h"
#include "spokenresult.h"

#include "colourcode.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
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

QColor Maroon() {
    return QColor(128, 0, 0);
}

template <typename W> W *Make(QWidget *parent, const QString &name, QRect place) {
    auto *widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

QLabel *MakeLabel(QWidget *parent, const QString &name, QRect place, const QString &text) {
    auto *label = Make<QLabel>(parent, name, place);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QPushButton *MakeButton(QWidget *parent, const QString &name, int top, const QString &text,
                        const QString &hint) {
    auto *button = Make<QPushButton>(parent, name, QRect(200, top, 75, 25));
    button->setText(text);
    button->setToolTip(hint);
    QString plain = text;
    button->setAccessibleName(plain.remove(QLatin1Char('&')));
    // As on the classic desktop, Enter presses the button that has the focus (Space does too).
    button->setAutoDefault(true);
    return button;
}

QToolButton *MakeGlyphButton(QWidget *parent, const QString &name, int left, const QIcon &glyph,
                             const QString &hint) {
    auto *button = Make<QToolButton>(parent, name, QRect(left, 8, 23, 22));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(glyph);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

// The keys of the glyph buttons' commands: the "Soubor" menu's open and save of the active tab,
// the active tab's find dialog and its wrap switch. Ctrl+H: the wrap button's hint speaks of the
// horizontal scroll bar, and the key is free in the window and in its text boxes.
const QKeySequence OpenKey(Qt::CTRL | Qt::Key_O);
const QKeySequence SaveKey(Qt::CTRL | Qt::Key_S);
const QKeySequence FindKey(Qt::CTRL | Qt::Key_F);
const QKeySequence WrapKey(Qt::CTRL | Qt::Key_H);

// A glyph button takes no focus; a screen reader tells its key instead.
void DescribeKey(QToolButton *button, const QKeySequence &key) {
    button->setAccessibleDescription(QStringLiteral("Klávesová zkratka ") +
                                     key.toString(QKeySequence::PortableText));
}

QString Name(const char *stem, int number) {
    return QString::fromLatin1(stem) + QString::number(number);
}

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TForm1::TForm1(Desktop &desktop, QWidget *parent) : QMainWindow(parent), Desktop_(desktop) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pruhomat"));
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
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(320, 407);
    setCentralWidget(client);

    GroupBox1 = Make<QGroupBox>(client, QStringLiteral("GroupBox1"), QRect(8, 8, 305, 393));
    GroupBox1->setTitle(QStringLiteral(" Počet barevných proužků: "));

    PageControl1 =
        Make<QTabWidget>(GroupBox1, QStringLiteral("PageControl1"), QRect(8, 16, 289, 249));
    PageControl1->setAccessibleName(QStringLiteral("Počet barevných proužků"));

    Label1 = MakeLabel(GroupBox1, QStringLiteral("Label1"), QRect(8, 280, 32, 13),
                       QStringLiteral("Odpor:"));

    // The swatch strip: six swatches picturing the bands by their spacing on a resistor.
    Panel1 = new Panel(QStringLiteral("Panel1"), Panel::Bevel::Raised, GroupBox1);
    Panel1->setGeometry(8, 296, 289, 57);
    Panel1->setAccessibleName(QStringLiteral("Barevné proužky"));
    const std::array<int, 6> swatchLefts = {16, 56, 96, 136, 202, 248};
    std::array<Panel *, 6> swatches{};
    for (int i = 0; i < 6; ++i) {
        auto *swatch = new Panel(Name("Panel", i + 2), Panel::Bevel::RaisedLowered, Panel1);
        swatch->setGeometry(swatchLefts[i], 8, 17, 41);
        swatch->SetCaption(QString::number(i + 1));
        swatches[i] = swatch;
    }
    Panel2 = swatches[0], Panel3 = swatches[1], Panel4 = swatches[2];
    Panel5 = swatches[3], Panel6 = swatches[4], Panel7 = swatches[5];
    // At start only the first swatch shows the blank band colour; the others the strip's face.
    Panel2->SetColour(SystemColours::Light3D);

    // The result line: "R=", five value cells, tolerance and temperature coefficient.
    Label13 = MakeLabel(GroupBox1, QStringLiteral("Label13"), QRect(8, 368, 20, 16),
                        QStringLiteral("R="));
    Label13->setFont(WindowFont(13, true));
    SetReadableTextColour(Label13, Qt::black);
    const std::array<int, 5> cellLefts = {32, 46, 60, 76, 92};
    std::array<QLabel *, 5> cells{};
    for (int i = 0; i < 5; ++i) {
        cells[i] =
            MakeLabel(GroupBox1, Name("Label", i + 3), QRect(cellLefts[i], 368, 0, 16), QString());
        cells[i]->setFont(WindowFont(13, true));
        SetReadableTextColour(cells[i], Maroon());
    }
    Label3 = cells[0], Label4 = cells[1], Label5 = cells[2], Label6 = cells[3], Label7 = cells[4];
    Label11 = MakeLabel(GroupBox1, QStringLiteral("Label11"), QRect(206, 368, 0, 13), QString());
    Label11->setToolTip(QStringLiteral("Maximální povolená odchylka..."));
    Label12 = MakeLabel(GroupBox1, QStringLiteral("Label12"), QRect(243, 368, 0, 13), QString());
    Label12->setToolTip(QStringLiteral("Teplotní koeficient daného odporu... "));
    for (QLabel *label : {Label11, Label12})
        SetReadableTextColour(label, Maroon());
    // Read by assistive technology as one sentence, carried by "R=".
    MakeResultLineSpoken(*Label13, cells, *Label11, *Label12);

    // The four band-count tabs, their sheets still empty: Tab() puts the controls on them.
    const std::array<std::array<int, 6>, 4> swatchOfPosition = {{
        {0, 1, 2},
        {0, 1, 2, 4},
        {0, 1, 2, 3, 4},
        {0, 1, 2, 3, 4, 5},
    }};
    const std::array<const char *, 4> panel6Captions = {"", "4", "5", "5"};
    for (int t = 0; t < 4; ++t) {
        BandTab &tab = Tabs_[t];
        tab.BandCount = t + 3;
        tab.Panel6Caption = QString::fromLatin1(panel6Captions[t]);
        for (int k = 0; k < tab.BandCount; ++k)
            tab.Swatches[k] = swatches[swatchOfPosition[t][k]];
        auto *sheet = new QWidget;
        sheet->setObjectName(Name("TabSheet", t + 1));
        sheet->setAccessibleName(
            QString::number(tab.BandCount) +
            (tab.BandCount < 5 ? QStringLiteral(" proužky") : QStringLiteral(" proužků")));
        const int index =
            PageControl1->addTab(sheet, QString::number(tab.BandCount) + QStringLiteral(" ..."));
        // "3 ..." says little when read out; the tab is named by its band count.
        PageControl1->tabBar()->setAccessibleTabName(index, sheet->accessibleName());
        tab.Sheet = sheet;
    }
    PageControl1->setCurrentIndex(0);
    TabSheet1 = Tabs_[0].Sheet, TabSheet2 = Tabs_[1].Sheet;
    TabSheet3 = Tabs_[2].Sheet, TabSheet4 = Tabs_[3].Sheet;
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

void TForm1::BuildTab(BandTab &tab) {
    const int t = tab.BandCount - 3;
    QWidget *sheet = tab.Sheet;
    const std::array<int, 4> headingNumbers = {2, 14, 15, 16};
    const std::array<int, 4> firstPositionLabel = {8, 17, 21, 26};
    const std::array<int, 4> firstPicker = {1, 4, 8, 13};

    tab.Heading = MakeLabel(sheet, Name("Label", headingNumbers[t]), QRect(8, 8, 121, 13),
                            QStringLiteral("Vyberte barevné schéma:"));
    const colourcode::BandLayout layout = colourcode::LayoutOf(tab.BandCount);
    // Each picker is made editable through a field that already has a (model-less) completer,
    // so that the picker does not build its default completer and proxy models only to drop
    // them: they were about a fifth of the start-up's instructions for eighteen pickers. The
    // pickers drop this completer again at once, so one serves all of them in turn.
    QCompleter noCompletion;
    for (int k = 1; k <= tab.BandCount; ++k) {
        const int row = 32 + 32 * (k - 1);
        auto *number = MakeLabel(sheet, Name("Label", firstPositionLabel[t] + k - 1),
                                 QRect(8, row, 7, 16), QString::number(k));
        number->setFont(WindowFont(13));
        tab.PositionLabels[k - 1] = number;

        auto *combo = Make<QComboBox>(sheet, Name("ComboBox", firstPicker[t] + k - 1),
                                      QRect(24, row, 145, 21));
        auto *field = new QLineEdit(combo);
        field->setCompleter(&noCompletion);
        combo->setLineEdit(field);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Typed text stays exactly as typed: no completion, no case folding.
        combo->setCompleter(nullptr);
        combo->setMaxVisibleItems(8);
        // The list's items are 13 pixels high, as designed.
        for (colourcode::BandColour colour : layout[k - 1].Offered) {
            combo->addItem(Utf8(colourcode::ColourName(colour)));
            combo->setItemData(combo->count() - 1, QSize(0, 13), Qt::SizeHintRole);
        }
        combo->setCurrentIndex(-1);
        combo->setEditText(Utf8(colourcode::PlaceholderText(k)));
        combo->setAccessibleName(Utf8(colourcode::PlaceholderText(k)));
        combo->lineEdit()->setAccessibleName(Utf8(colourcode::PlaceholderText(k)));
        tab.Pickers[k - 1] = combo;
    }

    tab.Open = MakeGlyphButton(sheet, Name("SpeedButton", 4 * t + 1), 176,
                               pictures::Glyph(pictures::OpenGlyph), QStringLiteral("Otevřít..."));
    tab.Save = MakeGlyphButton(sheet, Name("SpeedButton", 4 * t + 2), 200,
                               pictures::Glyph(pictures::SaveGlyph), QStringLiteral("Uložit..."));
    tab.Find = MakeGlyphButton(sheet, Name("SpeedButton", 4 * t + 3), 224,
                               pictures::Glyph(pictures::FindGlyph), QStringLiteral("Hledat..."));
    tab.Wrap = MakeGlyphButton(sheet, Name("SpeedButton", 4 * t + 4), 248,
                               pictures::Glyph(pictures::WrapGlyph),
                               QStringLiteral("Použít horizontální ScrollBar..."));
    DescribeKey(tab.Open, OpenKey);
    DescribeKey(tab.Save, SaveKey);
    DescribeKey(tab.Find, FindKey);
    DescribeKey(tab.Wrap, WrapKey);

    tab.Notes = Make<NotesEdit>(sheet, Name("RichEdit", t + 1), QRect(176, 32, 97, 85));
    tab.Notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    tab.Notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tab.Notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as in every other box of the window.
    tab.Notes->setTabChangesFocus(true);
    tab.Notes->setAccessibleName(QStringLiteral("Poznámky"));

    tab.WrapIndicator = new Panel(Name("Panel", 8 + t), Panel::Bevel::None, sheet);
    tab.WrapIndicator->setGeometry(248, t == 0 ? 1 : 0, 23, 5);
    tab.WrapIndicator->SetColour(t == 0 ? SystemColours::Light3D : SystemColours::BtnFace);
    tab.WrapIndicator->setAccessibleName(QStringLiteral("Zalomení řádků"));

    tab.Evaluate = MakeButton(sheet, Name("Button", 2 * t + 1), 192, QStringLiteral("&Zobrazit"),
                              QStringLiteral("Zobrazit hodnotu rezistoru..."));
    tab.Evaluate->setFont(WindowFont(11, true));
    tab.ResetButton = MakeButton(sheet, Name("Button", 2 * t + 2), 128, QStringLiteral("&Reset"),
                                 QStringLiteral("Prostě reset..."));
    tab.Write = MakeButton(sheet, Name("Button", 9 + t), 160, QStringLiteral("Z&apsat"),
                           QStringLiteral("Zapsat hodnotu..."));

    // Keyboard order: the pickers top to bottom, then evaluate, reset, write and the notes;
    // on the three-band tab evaluate follows the first picker directly.
    std::vector<QWidget *> order;
    for (int k = 0; k < tab.BandCount; ++k) {
        order.push_back(tab.Pickers[k]);
        if (t == 0 && k == 0)
            order.push_back(tab.Evaluate);
    }
    if (t != 0)
        order.push_back(tab.Evaluate);
    order.insert(order.end(), {tab.ResetButton, tab.Write, tab.Notes});
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    if (t == 0) {
        // The designed picker colours: the first picker alone is highlighted, in black text.
        FollowPalette(tab.Pickers[0], [](QWidget &picker) {
            QPalette highlighted = picker.palette();
            highlighted.setResolveMask(0);
            const QColor ground = highlighted.color(SystemColours::BtnHighlight);
            highlighted.setColor(QPalette::Base, ground);
            highlighted.setColor(QPalette::Text,
                                 ReadableColour(Qt::black, ground,
                                                picker.parentWidget()->palette().color(
                                                    QPalette::Text)));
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
    Otevt1 =
        item(Soubor1, "Otevt1", QStringLiteral("Otevřít..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    Uloit1 =
        item(Soubor1, "Uloit1", QStringLiteral("Uložit..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    N3 = separator(Soubor1, "N3");
    Nastaventisku1 = item(Soubor1, "Nastaventisku1", QStringLiteral("Nastavení tisku"));
    Tisk1 = item(Soubor1, "Tisk1", QStringLiteral("Tisk"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = separator(Soubor1, "N2");
    Konec2 = item(Soubor1, "Konec2", QStringLiteral("Konec"));

    Monosti1 = menu("Monosti1", QStringLiteral("&Možnosti"));
    Reset1 = item(Monosti1, "Reset1", QStringLiteral("Reset"), QKeySequence(Qt::Key_F4));
    ResetAll1 = item(Monosti1, "ResetAll1", QStringLiteral("Reset All"),
                     QKeySequence(Qt::CTRL | Qt::Key_F4));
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
    Nvod1 = item(Npovda1, "Nvod1", QStringLiteral("Nápověda"), QKeySequence(Qt::Key_F1));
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
