// Monkey test of the main window: a long, reproducible stream of random user events (picks and
// typing in the pickers, button and glyph-button clicks, tab switches by mouse and keyboard, menu
// items and their shortcuts, typing into the notes) against the real TForm1 on the offscreen
// platform, with the scripted desktop answering every dialog at random. After every event the
// window must still be consistent: one band-count mark, matching the active tab; hidden value
// cells empty; at most one unit word; the swatches of the active band count shown; the other
// tabs' pickers on their placeholders; no error report. A watchdog fails the run on a real modal
// window and aborts it on a hang. New kinds of events (e.g. find-next once find exists) are one
// more row in EventKinds().
#include "Unit1.h"
#include "colourcode.h"
#include "scripted_desktop.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <thread>

forms::testing::ScriptedDesktop &ApplicationDesktop();

namespace {

using forms::BandTab;
using forms::Panel;
using forms::TForm1;

// The fixed start value of the random generator: every run replays the same stream of events.
// PRUHOMAT_MONKEY_START_VALUE replaces it for a local exploration run.
constexpr std::uint32_t DefaultStartValue = 0x50727568; // "Pruh"
// PRUHOMAT_MONKEY_EVENTS replaces it, e.g. to stop right after a failing event.
constexpr int DefaultEventCount = 20000;
// An event that has not finished after this long is a hang (generous: sanitizer builds are slow).
constexpr auto HangLimit = std::chrono::seconds(60);

QString U(const char *text) {
    return QString::fromUtf8(text);
}
QString U(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

long EnvironmentNumber(const char *name, long fallback) {
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const long number = value.toLong(&ok, 0);
    return ok ? number : fallback;
}

// Texts a user may type into a picker or the notes: every colour name, names spelt nearly
// right, placeholders, numbers, Czech words and plain junk.
QStringList TypedTexts() {
    QStringList texts;
    for (int c = 0; c < colourcode::BandColourCount; ++c) {
        const QString name = U(colourcode::ColourName(static_cast<colourcode::BandColour>(c)));
        texts << name << name.toLower() << name + QLatin1Char(' ') << name.left(name.size() - 1);
    }
    for (int k = 1; k <= 6; ++k)
        texts << U(colourcode::PlaceholderText(k));
    texts << QString() << QStringLiteral(" ") << U("Proužek 7") << U("proužek 1") << U("Ohmů")
          << U("KOhmů") << QStringLiteral("0") << QStringLiteral("4,7") << U("Žluťoučký kůň")
          << U("ěščřžýáíéúů ĚŠČŘŽÝÁÍÉÚŮ") << QStringLiteral("\t") << U("€ ¤ ß ∞ 😀")
          << QStringLiteral("%s %n %x") << QStringLiteral("<b>tučně</b>")
          << QString(200, QLatin1Char('x'));
    return texts;
}

// The swatches each band count shows, Panel2 to Panel7: "1" shown, "0" hidden.
QString ShownSwatchesOf(int bandCount) {
    switch (bandCount) {
    case 3: return QStringLiteral("111000");
    case 4: return QStringLiteral("111010");
    case 5: return QStringLiteral("111110");
    default: return QStringLiteral("111111");
    }
}

class Monkey;

// One kind of user event: its name for the log, how often it comes up relative to the others,
// and how it is done; it returns what exactly it did.
struct EventKind {
    const char *Name;
    int Weight;
    std::function<QString(Monkey &)> Run;
};

std::vector<EventKind> EventKinds();

// Fails the run when a window other than the program's own information windows goes modal for
// real (a dialog that should have gone through the desktop), and aborts it when one event hangs.
class Watchdog {
public:
    explicit Watchdog(QStringList &unexpectedModals) : UnexpectedModals_(unexpectedModals) {
        // A nested modal loop still runs timers, so a real modal window is seen and closed.
        ModalCheck_.setInterval(25);
        QObject::connect(&ModalCheck_, &QTimer::timeout, [this] { CloseRealModal(); });
        ModalCheck_.start();
        Thread_ = std::thread([this] { WatchForHang(); });
    }
    ~Watchdog() {
        {
            const std::lock_guard lock(Mutex_);
            Stop_ = true;
        }
        Wake_.notify_all();
        Thread_.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    void EventStarted(int number) {
        const std::lock_guard lock(Mutex_);
        Current_ = number;
        Started_ = std::chrono::steady_clock::now();
    }

private:
    void CloseRealModal() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The About and Help windows are the program's own and shown modally on purpose.
        const QString name = modal->objectName();
        if (name != QLatin1String("Form2") && name != QLatin1String("Form3"))
            UnexpectedModals_ << QStringLiteral("%1 \"%2\"")
                                     .arg(QString::fromLatin1(modal->metaObject()->className()),
                                          modal->windowTitle());
        modal->close();
    }

    void WatchForHang() {
        std::unique_lock lock(Mutex_);
        while (!Wake_.wait_for(lock, std::chrono::seconds(1), [this] { return Stop_; })) {
            if (Current_ >= 0 && std::chrono::steady_clock::now() - Started_ > HangLimit) {
                std::fprintf(stderr, "monkey: event %d has not finished after %lld s: hang\n",
                             Current_, static_cast<long long>(HangLimit.count()));
                std::abort();
            }
        }
    }

    QStringList &UnexpectedModals_;
    QTimer ModalCheck_;
    std::mutex Mutex_;
    std::condition_variable Wake_;
    bool Stop_ = false;
    int Current_ = -1;
    std::chrono::steady_clock::time_point Started_;
    std::thread Thread_;
};

class Monkey {
public:
    Monkey(TForm1 &form, forms::testing::ScriptedDesktop &desktop, std::uint32_t startValue)
        : Form(form), Desktop(desktop), Random(startValue), Texts(TypedTexts()) {
        PrepareNoteFiles();
    }

    TForm1 &Form;
    forms::testing::ScriptedDesktop &Desktop;
    std::mt19937 Random;
    const QStringList Texts;
    QTemporaryDir Files;
    QStringList ExistingFiles;
    int NewFiles = 0;

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(Random); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T> const T &OneOf(const QList<T> &items) {
        return items[Below(items.size())];
    }

    const BandTab &ActiveTab() const {
        for (const BandTab &tab : Form.Tabs())
            if (Form.PageControl1->currentWidget() == tab.Sheet)
                return tab;
        return Form.Tabs()[0];
    }

    QComboBox *ActivePicker() {
        const BandTab &tab = ActiveTab();
        return tab.Pickers[Below(tab.BandCount)];
    }

    // Every dialog the next event opens gets a random answer: OK or Cancel on the confirmation,
    // a cancelled file dialog, an existing note file or a new name, a cancelled print dialog.
    void ScriptAnswers() {
        Desktop.ConfirmAnswers.clear();
        Desktop.FileAnswers.clear();
        Desktop.PrintDialogAnswers.clear();
        for (int i = 0; i < 4; ++i) {
            Desktop.ConfirmAnswers.push_back(Chance(50));
            switch (Below(3)) {
            case 0: Desktop.FileAnswers.emplace_back(); break;
            case 1: Desktop.FileAnswers.emplace_back(OneOf(ExistingFiles)); break;
            default:
                Desktop.FileAnswers.emplace_back(
                    Files.filePath(QStringLiteral("nové poznámky %1.txt").arg(++NewFiles)));
            }
            Desktop.PrintDialogAnswers.push_back(false);
        }
    }

    // Key presses land where the keyboard focus is, as a user's do.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : QApplication::activeWindow(),
                        key, modifiers);
    }

    // Character by character, each key carrying its text, so that Czech letters arrive whole.
    static void TypeText(const QString &text) {
        for (QChar ch : text) {
            Qt::Key key = Qt::Key_unknown;
            if (ch == QLatin1Char('\t'))
                key = Qt::Key_Tab;
            else if (ch.isLetterOrNumber() && ch.toUpper().unicode() < 0x80)
                key = static_cast<Qt::Key>(ch.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, static_cast<QWidget *>(nullptr), key, QString(ch),
                                Qt::NoModifier);
        }
    }

    void ClickCentre(QWidget *widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

private:
    // Note files to offer to the open dialog: Czech text in Windows-1250 with CR LF, an empty
    // file, and arbitrary bytes.
    void PrepareNoteFiles() {
        const auto write = [this](const char *name, const QByteArray &bytes) {
            QFile file(Files.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            ExistingFiles << file.fileName();
        };
        // "Hnědá Černá" and "1 0 KOhmů" in Windows-1250.
        write("poznamky.txt", QByteArray("Hn\xec"
                                         "d\xe1 \xc8"
                                         "ern\xe1\r\n1 0 KOhm\xf9\r\n"));
        write("prazdny.txt", QByteArray());
        QByteArray junk;
        for (int i = 0; i < 4096; ++i)
            junk.append(static_cast<char>(Below(256)));
        write("nahodne.bin", junk);
    }
};

// ----- The kinds of events -------------------------------------------------------------------

QString PickFromList(Monkey &m) {
    QComboBox *picker = m.ActivePicker();
    const int index = m.Below(picker->count());
    picker->showPopup();
    QAbstractItemView *list = picker->view();
    list->setCurrentIndex(picker->model()->index(index, 0));
    QTest::keyClick(list, m.Chance(50) ? Qt::Key_Return : Qt::Key_Enter);
    return QStringLiteral("pick \"%1\" from the list of %2")
        .arg(picker->itemText(index), picker->objectName());
}

QString DismissList(Monkey &m) {
    QComboBox *picker = m.ActivePicker();
    picker->showPopup();
    QTest::keyClick(picker->view(), m.Chance(50) ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(picker->view(), Qt::Key_Escape);
    return QStringLiteral("open the list of %1 and leave it with Escape").arg(picker->objectName());
}

QString PickWithArrowKeys(Monkey &m) {
    QComboBox *picker = m.ActivePicker();
    picker->setFocus(Qt::TabFocusReason);
    const int presses = 1 + m.Below(3);
    const Qt::Key key = m.Chance(60) ? Qt::Key_Down : Qt::Key_Up;
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(picker, key);
    return QStringLiteral("%1 x %2 in %3")
        .arg(key == Qt::Key_Down ? "Down" : "Up")
        .arg(presses)
        .arg(picker->objectName());
}

QString TypeIntoPicker(Monkey &m) {
    QComboBox *picker = m.ActivePicker();
    m.ClickCentre(picker->lineEdit());
    if (m.Chance(70))
        Monkey::Key(Qt::Key_A, Qt::ControlModifier); // replace what is there
    const QString text = m.OneOf(m.Texts);
    Monkey::TypeText(text);
    QString then;
    switch (m.Below(5)) {
    case 0:
        Monkey::Key(Qt::Key_Return);
        then = QStringLiteral(", Return");
        break;
    case 1:
        Monkey::Key(Qt::Key_Enter);
        then = QStringLiteral(", Enter");
        break;
    case 2:
        Monkey::Key(Qt::Key_Backspace);
        then = QStringLiteral(", Backspace");
        break;
    default: break;
    }
    return QStringLiteral("type \"%1\"%2 into %3").arg(text, then, picker->objectName());
}

QString ClickButton(Monkey &m) {
    const BandTab &tab = m.ActiveTab();
    QPushButton *button = m.OneOf(QList<QPushButton *>{tab.Evaluate, tab.ResetButton, tab.Write});
    m.ClickCentre(button);
    return QStringLiteral("click %1").arg(button->objectName());
}

QString ClickGlyphButton(Monkey &m) {
    const BandTab &tab = m.ActiveTab();
    QToolButton *button = m.OneOf(QList<QToolButton *>{tab.Open, tab.Save, tab.Find, tab.Wrap});
    m.ClickCentre(button);
    return QStringLiteral("click %1").arg(button->objectName());
}

QString ClickTab(Monkey &m) {
    QTabBar *bar = m.Form.PageControl1->tabBar();
    const int index = m.Below(bar->count());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    return QStringLiteral("click the tab \"%1\"").arg(bar->tabText(index));
}

QString CtrlTab(Monkey &m) {
    // Ctrl+Tab switches only with the focus inside the tab control; usually it is.
    if (m.Chance(80))
        m.ActivePicker()->setFocus(Qt::MouseFocusReason);
    const bool back = m.Chance(50);
    Monkey::Key(Qt::Key_Tab, back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    return QString::fromLatin1(back ? "Ctrl+Shift+Tab" : "Ctrl+Tab") + QStringLiteral(" in ") +
           (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                        : QStringLiteral("nothing"));
}

QList<QAction *> MenuItems(TForm1 &form) {
    QList<QAction *> items;
    for (QMenu *menu : {form.Soubor1, form.Monosti1, form.Npovda1})
        for (QAction *item : menu->actions())
            if (!item->isSeparator() && item != form.Konec2) // "Konec" ends the run: see below
                items << item;
    return items;
}

QString TriggerMenuItem(Monkey &m) {
    QAction *item = m.OneOf(MenuItems(m.Form));
    item->trigger();
    return QStringLiteral("menu item \"%1\"").arg(item->text());
}

QString PressMenuShortcut(Monkey &m) {
    QList<QAction *> withShortcut;
    for (QAction *item : MenuItems(m.Form))
        if (!item->shortcut().isEmpty())
            withShortcut << item;
    QAction *item = m.OneOf(withShortcut);
    const QKeyCombination key = item->shortcut()[0];
    Monkey::Key(key.key(), key.keyboardModifiers());
    return QStringLiteral("shortcut %1 (\"%2\")").arg(item->shortcut().toString(), item->text());
}

QString MoveFocus(Monkey &m) {
    const bool back = m.Chance(40);
    Monkey::Key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return QString::fromLatin1(back ? "Shift+Tab" : "Tab");
}

QString PressAccelerator(Monkey &m) {
    const BandTab &tab = m.ActiveTab();
    const char letters[] = {'Z', 'R', 'A'};
    const char letter = letters[m.Below(3)];
    Monkey::Key(static_cast<Qt::Key>(letter), Qt::AltModifier);
    // The button shows itself pressed and clicks a moment later.
    bool released = true;
    for (QPushButton *button : {tab.Evaluate, tab.ResetButton, tab.Write})
        released = QTest::qWaitFor([button] { return !button->isDown(); }, 2000) && released;
    return QStringLiteral("Alt+%1%2").arg(QLatin1Char(letter)).arg(released ? "" : " (stuck down)");
}

QString TypeIntoNotes(Monkey &m) {
    QPlainTextEdit *notes = m.ActiveTab().Notes;
    m.ClickCentre(notes->viewport());
    const QString text = m.OneOf(m.Texts);
    Monkey::TypeText(text);
    if (m.Chance(40))
        Monkey::Key(Qt::Key_Return);
    if (m.Chance(10))
        Monkey::Key(Qt::Key_Backspace);
    return QStringLiteral("type \"%1\" into %2").arg(text, notes->objectName());
}

std::vector<EventKind> EventKinds() {
    return {
        {"pick from the list", 14, PickFromList},
        {"open and dismiss the list", 2, DismissList},
        {"pick with the arrow keys", 6, PickWithArrowKeys},
        {"type into a picker", 12, TypeIntoPicker},
        {"click a button", 14, ClickButton},
        {"click a glyph button", 6, ClickGlyphButton},
        {"click a tab", 6, ClickTab},
        {"Ctrl+Tab or Ctrl+Shift+Tab", 5, CtrlTab},
        {"trigger a menu item", 8, TriggerMenuItem},
        {"press a menu shortcut", 8, PressMenuShortcut},
        {"move the focus", 3, MoveFocus},
        {"press an accelerator", 1, PressAccelerator},
        {"type into the notes", 6, TypeIntoNotes},
        // Find-next joins here once the find dialogs exist: a row that opens the active tab's
        // find dialog with a random text and presses its find button.
    };
}

// ----- What must hold after every event ------------------------------------------------------

QStringList Violations(const TForm1 &form, const BandTab &active) {
    QStringList found;
    const auto name = [](const QObject *object) { return object->objectName(); };

    QStringList marked;
    for (const BandTab &tab : form.Tabs())
        if (tab.MenuItem->isChecked())
            marked << name(tab.MenuItem);
    if (marked != QStringList{name(active.MenuItem)})
        found << QStringLiteral("band-count marks %1 on the tab of %2 bands")
                     .arg(marked.join(QLatin1Char(',')))
                     .arg(active.BandCount);

    int unitWords = 0;
    for (const QLabel *cell : {form.Label3, form.Label4, form.Label5, form.Label6, form.Label7}) {
        if (cell->isHidden() && !cell->text().isEmpty())
            found << QStringLiteral("hidden %1 holds \"%2\"").arg(name(cell), cell->text());
        if (colourcode::IsUnitWord(cell->text().toStdString()))
            ++unitWords;
    }
    if (unitWords > 1)
        found << QStringLiteral("%1 unit words in the value cells").arg(unitWords);

    QString shown;
    for (const Panel *swatch :
         {form.Panel2, form.Panel3, form.Panel4, form.Panel5, form.Panel6, form.Panel7})
        shown += swatch->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
    if (shown != ShownSwatchesOf(active.BandCount))
        found << QStringLiteral("swatches %1 shown on the tab of %2 bands")
                     .arg(shown)
                     .arg(active.BandCount);

    // Every switch blanks all pickers, so only the active tab's can hold anything else.
    for (const BandTab &tab : form.Tabs())
        if (&tab != &active)
            for (int k = 1; k <= tab.BandCount; ++k)
                if (tab.Pickers[k - 1]->currentText() != U(colourcode::PlaceholderText(k)))
                    found << QStringLiteral("%1 on an inactive tab shows \"%2\"")
                                 .arg(name(tab.Pickers[k - 1]), tab.Pickers[k - 1]->currentText());
    return found;
}

// What the stream reached, so that a stream that no longer reaches the window fails loudly
// instead of passing by doing nothing.
struct Reached {
    std::set<int> BandCounts;
    bool UnitShown = false, SwatchPainted = false, NotesWritten = false;

    void Note(const TForm1 &form, const BandTab &active) {
        BandCounts.insert(active.BandCount);
        for (const QLabel *cell : {form.Label3, form.Label4, form.Label5, form.Label6, form.Label7})
            UnitShown = UnitShown || colourcode::IsUnitWord(cell->text().toStdString());
        for (const Panel *swatch :
             {form.Panel2, form.Panel3, form.Panel4, form.Panel5, form.Panel6, form.Panel7})
            SwatchPainted = SwatchPainted || !swatch->ColourRole();
        for (const BandTab &tab : form.Tabs())
            NotesWritten = NotesWritten || !tab.Notes->document()->isEmpty();
    }
};

QStringList ErrorReports(const forms::testing::ScriptedDesktop &desktop) {
    QStringList errors;
    for (const QString &call : desktop.Calls)
        if (call.startsWith(QLatin1String("Error: ")))
            errors << call;
    return errors;
}

TEST(Monkey, TwentyThousandRandomEventsKeepTheWindowConsistent) {
    const auto startValue = static_cast<std::uint32_t>(
        EnvironmentNumber("PRUHOMAT_MONKEY_START_VALUE", DefaultStartValue));
    const int eventCount =
        static_cast<int>(EnvironmentNumber("PRUHOMAT_MONKEY_EVENTS", DefaultEventCount));

    forms::testing::ScriptedDesktop desktop;
    TForm1 form(desktop);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    Monkey monkey(form, desktop, startValue);
    ASSERT_TRUE(monkey.Files.isValid());
    const std::vector<EventKind> kinds = EventKinds();
    std::vector<int> weights;
    for (const EventKind &kind : kinds)
        weights.push_back(kind.Weight);
    std::discrete_distribution<int> chooseKind(weights.begin(), weights.end());
    std::vector<int> counts(kinds.size(), 0);

    QStringList unexpectedModals;
    Watchdog watchdog(unexpectedModals);
    std::deque<QString> recent; // the last events, for the failure report
    Reached reached;
    const auto report = [&](int number, const QStringList &problems) {
        QString log;
        for (const QString &line : recent)
            log += QStringLiteral("  ") + line + QLatin1Char('\n');
        return QStringLiteral("after event %1 (start value 0x%2; PRUHOMAT_MONKEY_EVENTS=%3 stops "
                              "right after it):\n  %4\nlast events:\n%5")
            .arg(number)
            .arg(startValue, 0, 16)
            .arg(number + 1)
            .arg(problems.join(QStringLiteral("\n  ")), log)
            .toStdString();
    };

    for (int number = 0; number < eventCount; ++number) {
        watchdog.EventStarted(number);
        monkey.ScriptAnswers();
        const int kind = chooseKind(monkey.Random);
        ++counts[kind];
        const QString done = kinds[kind].Run(monkey);
        QCoreApplication::processEvents();
        // A list left open would swallow the next keys; a user's next click closes it.
        for (const BandTab &tab : form.Tabs())
            for (int k = 0; k < tab.BandCount; ++k)
                if (tab.Pickers[k]->view()->isVisible())
                    tab.Pickers[k]->hidePopup();
        // The offscreen platform leaves the keyboard with a list's window after it closes, which
        // no window manager does; the main window gets it back as it would on a desktop.
        if (!QGuiApplication::focusWindow() || !QGuiApplication::focusWindow()->isVisible()) {
            form.activateWindow();
            if (!QTest::qWaitForWindowActive(&form)) {
                ADD_FAILURE() << "the main window cannot be activated again after event " << number;
                break;
            }
        }

        recent.push_back(QStringLiteral("%1: %2").arg(number).arg(done));
        if (recent.size() > 25)
            recent.pop_front();

        QStringList problems = Violations(form, monkey.ActiveTab());
        problems << ErrorReports(desktop) << ErrorReports(ApplicationDesktop());
        problems << unexpectedModals;
        if (!form.isVisible())
            problems << QStringLiteral("the main window is gone");
        if (!problems.isEmpty()) {
            ADD_FAILURE() << report(number, problems);
            break;
        }
        reached.Note(form, monkey.ActiveTab());
        desktop.Calls.clear();
    }

    std::string summary;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        summary += std::string("  ") + kinds[i].Name + ": " + std::to_string(counts[i]) + "\n";
    std::printf("monkey: %d events from start value 0x%x\n%s", eventCount, startValue,
                summary.c_str());

    EXPECT_EQ(reached.BandCounts, (std::set<int>{3, 4, 5, 6}));
    EXPECT_TRUE(reached.UnitShown);
    EXPECT_TRUE(reached.SwatchPainted);
    EXPECT_TRUE(reached.NotesWritten);

    // "Konec" last: it ends the application's loop, and the window survives it intact.
    form.Konec2->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Violations(form, monkey.ActiveTab()).isEmpty());
}

} // namespace
