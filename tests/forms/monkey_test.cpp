// Monkey test of the main window: a long, reproducible stream of random user events (picks and
// typing in the pickers, button and glyph-button clicks, tab switches by mouse and keyboard, menu
// items and their shortcuts, typing into the notes, opening and saving note files, the find
// dialogs and find-next on shown and hidden tabs, "Reset All") against the real TForm1 on the
// offscreen platform, with the scripted desktop answering every dialog at random: file dialogs
// with cancel, good note files, files saved earlier, new names, missing files, a folder or a
// name in a missing folder. After every event the window must still be consistent: one
// band-count mark, matching the active tab; hidden value cells empty; at most one unit word; the
// swatches of the active band count shown; the other tabs' pickers on their placeholders; each
// wrap indicator in the colour of its pane's wrap state; an error report exactly for each open of
// a name that is no readable file and each save to a folder, into a missing folder or of a text
// Windows-1250 cannot hold, and for nothing else; a file opened after the window saved it gives
// back the saved text. Find-next must never switch tabs, must select exactly the next match of
// the find text after the selection, or warn and change nothing when there is none. A watchdog
// fails the run on a real modal window and aborts it on a hang. A new kind of event is one more
// row in EventKinds().
#include "colourcode/colourcode.h"
#include "forms/Unit1.h"
#include "forms/app/application.h"
#include "forms/notes/finddialog.h"
#include "forms/notes/notespane.h"
#include "tests/support/scripted_desktop.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

using forms::BandTab;
using forms::FindDialog;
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

// The note text as a file holds it: every line break (the document's block break, or a line
// separator typed with Shift+Enter) as '\n'. Read from the document itself, not through the
// window's own copy of the text, so that a copy gone stale shows.
// The note text read from the document's own lines, line breaks as '\n', with where each of its
// characters stands in the document (and, last, the document's end). A line shown in pieces is
// one line here: no break stands where a piece continues the line before it.
struct NoteView {
    QString Text;
    std::vector<qsizetype> At;

    // The first character at or after document position at.
    qsizetype FromDocument(qsizetype at) const {
        return std::lower_bound(At.begin(), At.end(), at) - At.begin();
    }
};

NoteView ViewOf(const QPlainTextEdit &notes) {
    NoteView view;
    for (QTextBlock block = notes.document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != notes.document()->firstBlock() && !forms::ContinuesLine(block)) {
            view.Text += QLatin1Char('\n');
            view.At.push_back(block.position() - 1);
        }
        const QString line = block.text();
        view.Text += line;
        for (qsizetype i = 0; i < line.size(); ++i)
            view.At.push_back(block.position() + i);
    }
    view.At.push_back(notes.document()->characterCount() - 1);
    return view;
}

QString PlainText(const QPlainTextEdit &notes) {
    QString text = ViewOf(notes).Text;
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Whether a note file can hold the text: Windows-1250 gives it back unchanged.
bool FitsCodePage(const QString &text) {
    QStringEncoder encoder("windows-1250");
    QStringDecoder decoder("windows-1250");
    const QByteArray bytes = encoder.encode(text);
    const QString back = decoder.decode(bytes);
    return !encoder.hasError() && back == text;
}

class Monkey {
public:
    // What a scripted file-dialog answer offers.
    enum class Offer { Cancel, NoteFile, SavedFile, NewName, MissingFile, Folder, InMissingFolder };
    struct FileAnswer {
        Offer Kind;
        std::optional<QString> Path;
    };

    Monkey(TForm1 &form, forms::testing::ScriptedDesktop &desktop, std::uint32_t startValue)
        : Form(form), Desktop(desktop), Random(startValue), Texts(TypedTexts()) {
        PrepareNoteFiles();
    }

    TForm1 &Form;
    forms::testing::ScriptedDesktop &Desktop;
    std::mt19937 Random;
    const QStringList Texts;
    QTemporaryDir Files;
    std::map<QString, QByteArray> NoteFiles; // prepared files and their bytes
    std::map<QString, QString> Saved;        // files the window saved, and the text saved
    std::deque<FileAnswer> FileAnswers;      // what Desktop.FileAnswers offers, in its order
    int NewNames = 0;
    QStringList Problems; // what an event's own checks found wrong
    // How often the checks that need a lucky stream were reached.
    int RoundTrips = 0, FoundSearches = 0, HiddenTabSearches = 0, FailedSearches = 0,
        ExpectedErrors = 0, NotesResets = 0;
    int PiecedEvents = 0; // events that met the active notes with a line shown in pieces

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
    // any kind of file-dialog answer, a cancelled print dialog.
    void ScriptAnswers() {
        Desktop.ConfirmAnswers.clear();
        Desktop.FileAnswers.clear();
        Desktop.PrintDialogAnswers.clear();
        FileAnswers.clear();
        for (int i = 0; i < 4; ++i) {
            Desktop.ConfirmAnswers.push_back(Chance(50));
            static constexpr Offer kinds[] = {
                Offer::Cancel,   Offer::Cancel,      Offer::NoteFile,  Offer::NoteFile,
                Offer::NoteFile, Offer::SavedFile,   Offer::SavedFile, Offer::NewName,
                Offer::NewName,  Offer::MissingFile, Offer::Folder,    Offer::InMissingFolder};
            const Offer kind = kinds[Below(std::size(kinds))];
            Queue({kind, PathOf(kind)}, false);
            Desktop.PrintDialogAnswers.push_back(false);
        }
    }

    // A path of the given kind for a file dialog to answer with.
    std::optional<QString> PathOf(Offer kind) {
        switch (kind) {
        case Offer::Cancel: return std::nullopt;
        case Offer::NoteFile: return OneOf(Keys(NoteFiles));
        case Offer::SavedFile: return Saved.empty() ? NewName() : OneOf(Keys(Saved));
        case Offer::NewName: return NewName();
        case Offer::MissingFile:
            return Files.filePath(QStringLiteral("chybí %1.txt").arg(++NewNames));
        case Offer::Folder: return Files.filePath(QStringLiteral("složka"));
        case Offer::InMissingFolder: return Files.filePath(QStringLiteral("není/poznámky.txt"));
        }
        return std::nullopt;
    }

    // Puts an answer first or last in the file dialogs' queue.
    void Queue(const FileAnswer &answer, bool first) {
        if (first) {
            Desktop.FileAnswers.push_front(answer.Path);
            FileAnswers.push_front(answer);
        } else {
            Desktop.FileAnswers.push_back(answer.Path);
            FileAnswers.push_back(answer);
        }
    }

    // What the next file dialog will be answered, for the log.
    QString NextFileAnswer() const {
        if (FileAnswers.empty() || !FileAnswers.front().Path)
            return QStringLiteral("cancel");
        return QDir(Files.path()).relativeFilePath(*FileAnswers.front().Path);
    }

    // Goes through the desktop calls of one event: each open and save that got a file must be
    // followed by an error report exactly when that file cannot be read or written, and no other
    // error may be reported. A file the window saved must open again as the text it saved.
    void CheckFileCalls(const BandTab &tab, const QString &textBefore) {
        const auto used = static_cast<qsizetype>(FileAnswers.size() - Desktop.FileAnswers.size());
        qsizetype next = 0;
        const QStringList &calls = Desktop.Calls;
        for (qsizetype i = 0; i < calls.size(); ++i) {
            const bool open = calls[i].startsWith(QLatin1String("Open: "));
            const bool save = calls[i].startsWith(QLatin1String("Save: "));
            if (calls[i].startsWith(QLatin1String("Error: ")))
                Problems << QStringLiteral("error report without a bad file: %1").arg(calls[i]);
            if (!open && !save)
                continue;
            const FileAnswer answer =
                next < used ? FileAnswers[size_t(next)] : FileAnswer{Offer::Cancel, std::nullopt};
            ++next;
            if (!answer.Path)
                continue;
            const QString &path = *answer.Path;
            const QString text = PlainText(*tab.Notes);
            bool bad = false;
            if (open)
                bad = !NoteFiles.count(path) && !Saved.count(path);
            else
                bad = answer.Kind == Offer::Folder || answer.Kind == Offer::InMissingFolder ||
                      !FitsCodePage(text);
            const bool reported =
                i + 1 < calls.size() && calls[i + 1].startsWith(QLatin1String("Error: "));
            const QString what =
                QStringLiteral("%1 \"%2\"")
                    .arg(open ? QStringLiteral("opening") : QStringLiteral("saving"),
                         QDir(Files.path()).relativeFilePath(path));
            if (reported != bad) {
                Problems << QStringLiteral("%1: %2").arg(
                    what, bad ? QStringLiteral("no error report")
                              : QStringLiteral("unexpected ") + calls[i + 1]);
                continue;
            }
            if (reported) {
                ++i; // the report belongs to this call
                ++ExpectedErrors;
                if (open && text != textBefore)
                    Problems << what + QStringLiteral(" failed but changed the notes");
            } else if (save) {
                Saved[path] = text;
                // A prepared file keeps its bytes for the next open; the save itself succeeded.
                if (const auto prepared = NoteFiles.find(path); prepared != NoteFiles.end()) {
                    Saved.erase(path);
                    Write(path, prepared->second);
                }
            } else if (const auto saved = Saved.find(path); saved != Saved.end()) {
                ++RoundTrips;
                if (text != saved->second)
                    Problems << what + QStringLiteral(" gave \"%1\", saved was \"%2\"")
                                           .arg(text.left(200), saved->second.left(200));
            }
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

    // A click into another window makes it the active one, as the window manager does.
    void Activate(QWidget *window) {
        if (QApplication::activeWindow() == window)
            return;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window, 2000))
            Problems << QStringLiteral("%1 (%2) cannot be activated; %3 is active")
                            .arg(window->objectName(),
                                 window->isVisible() ? QStringLiteral("shown")
                                                     : QStringLiteral("hidden"),
                                 QApplication::activeWindow()
                                     ? QApplication::activeWindow()->objectName()
                                     : QStringLiteral("no window"));
    }

    void ClickCentre(QWidget *widget) {
        Activate(widget->window());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

private:
    template <typename V> static QStringList Keys(const std::map<QString, V> &map) {
        QStringList keys;
        for (const auto &entry : map)
            keys << entry.first;
        return keys;
    }

    QString NewName() {
        return Files.filePath(QStringLiteral("nové poznámky %1.txt").arg(++NewNames));
    }

    static void Write(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    // Note files to offer to the open dialog: Czech text in Windows-1250 with CR LF, an empty
    // file, arbitrary bytes (every byte is a character of the code page, so they open), and a
    // folder to offer where a file is expected.
    void PrepareNoteFiles() {
        const auto add = [this](const char *name, const QByteArray &bytes) {
            const QString path = Files.filePath(QString::fromUtf8(name));
            Write(path, bytes);
            NoteFiles[path] = bytes;
        };
        // "Hnědá Černá" and "1 0 KOhmů" in Windows-1250.
        add("poznamky.txt", QByteArray("Hn\xec"
                                       "d\xe1 \xc8"
                                       "ern\xe1\r\n1 0 KOhm\xf9\r\n"));
        add("prazdny.txt", QByteArray());
        QByteArray longLine; // shown in pieces
        for (int i = 0; longLine.size() < 30'000; ++i)
            longLine += QByteArray::number(i) + (i % 7 ? "," : "");
        add("dlouhy.csv", longLine);
        QByteArray junk;
        for (int i = 0; i < 4096; ++i)
            junk.append(static_cast<char>(Below(256)));
        add("nahodne.bin", junk);
        QDir(Files.path()).mkdir(QStringLiteral("složka"));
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

// Open or save the active tab's notes through its glyph button or the File menu's shortcut.
QString OpenOrSave(Monkey &m) {
    const BandTab &tab = m.ActiveTab();
    const bool open = m.Chance(50);
    const QString offered = m.NextFileAnswer();
    QString how;
    if (m.Chance(50)) {
        m.Activate(&m.Form); // the shortcuts belong to the main window
        Monkey::Key(open ? Qt::Key_O : Qt::Key_S, Qt::ControlModifier);
        how = open ? QStringLiteral("Ctrl+O") : QStringLiteral("Ctrl+S");
    } else {
        QToolButton *button = open ? tab.Open : tab.Save;
        m.ClickCentre(button);
        how = QStringLiteral("click ") + button->objectName();
    }
    return QStringLiteral("%1, the dialog answering %2").arg(how, offered);
}

// Save the notes under a new name and open that file again at once.
QString SaveThenOpen(Monkey &m) {
    const BandTab &tab = m.ActiveTab();
    const Monkey::FileAnswer saved{Monkey::Offer::NewName, m.PathOf(Monkey::Offer::NewName)};
    m.Queue({Monkey::Offer::SavedFile, saved.Path}, true); // the open takes the second answer
    m.Queue(saved, true);
    m.ClickCentre(tab.Save);
    const bool byKey = m.Chance(50);
    if (byKey) {
        m.Activate(&m.Form);
        Monkey::Key(Qt::Key_O, Qt::ControlModifier);
    } else {
        m.ClickCentre(tab.Open);
    }
    return QStringLiteral("save as \"%1\" and open it again by %2")
        .arg(QDir(m.Files.path()).relativeFilePath(*saved.Path),
             byKey ? QStringLiteral("Ctrl+O") : tab.Open->objectName());
}

QLineEdit *FindField(const BandTab &tab) {
    return tab.Finder->findChild<QLineEdit *>(QStringLiteral("FindText"));
}

// The find dialog of a tab, opened by its find button when closed. A hidden tab's dialog is one
// left open from a visit to its tab: its button, out of the user's reach, is clicked in code.
void ShowFinder(Monkey &m, const BandTab &tab) {
    if (tab.Finder->isVisible())
        return;
    if (&tab == &m.ActiveTab())
        m.ClickCentre(tab.Find);
    else
        tab.Find->click();
}

// A text to look for: mostly a piece of the notes, so that searches find something. Only
// printable characters: a Tab would move on to the buttons, where a blank presses "Zrušit".
QString FindCandidate(Monkey &m, const BandTab &tab) {
    const QString text = PlainText(*tab.Notes);
    QString candidate;
    if (!text.isEmpty() && m.Chance(60))
        candidate = text.mid(m.Below(int(text.size())), 1 + m.Below(6));
    else if (m.Chance(50))
        candidate = QString(QLatin1Char("aeo 01"[m.Below(6)]));
    else
        candidate = m.OneOf(m.Texts);
    candidate.removeIf([](QChar c) { return !c.isPrint(); });
    return candidate;
}

// Clicks into the dialog's text field and types, mostly replacing what is there.
QString TypeFindText(Monkey &m, const BandTab &tab) {
    m.ClickCentre(FindField(tab));
    if (m.Chance(70))
        Monkey::Key(Qt::Key_A, Qt::ControlModifier);
    const QString text = FindCandidate(m, tab);
    Monkey::TypeText(text);
    return text;
}

QString TypeIntoFindDialog(Monkey &m) {
    QList<const BandTab *> open;
    for (const BandTab &tab : m.Form.Tabs())
        if (tab.Finder->isVisible())
            open << &tab;
    const BandTab &tab = open.isEmpty() || m.Chance(30) ? m.ActiveTab() : *m.OneOf(open);
    ShowFinder(m, tab);
    const QString typed = TypeFindText(m, tab);
    return QStringLiteral("type \"%1\" into %2, which shows \"%3\"")
        .arg(typed, tab.Finder->objectName(), tab.Finder->FindText());
}

// One press of find-next in the tab's dialog, checked against a search of the document's own
// text: the match after the selection (or from the top) is selected, or the warning comes and
// the selection stays; the tab shown stays; a hidden tab's notes never take the focus.
void PressFindNextChecked(Monkey &m, const BandTab &tab, bool byKey) {
    static const QString notFound = QStringLiteral("Warn: Hledaný výraz nenalezen !");
    QWidget *shownBefore = m.Form.PageControl1->currentWidget();
    const bool hidden = shownBefore != tab.Sheet;
    const QTextCursor before = tab.Notes->textCursor();
    // The search sees a line break as one character, however the find text holds it, and a line
    // shown in pieces as one line.
    const NoteView view = ViewOf(*tab.Notes);
    QString wanted = tab.Finder->FindText();
    wanted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    wanted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    wanted.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const qsizetype from = before.hasSelection() ? before.selectionEnd() : 0;
    const qsizetype found =
        wanted.isEmpty() ? -1 : view.Text.indexOf(wanted, view.FromDocument(from));
    const qsizetype expected = found < 0 ? -1 : view.At[size_t(found)];
    const qsizetype expectedEnd = found < 0 ? -1 : view.At[size_t(found + wanted.size() - 1)] + 1;
    const qsizetype warningsBefore = m.Desktop.Calls.count(notFound);
    const QString where0 = tab.Finder->objectName();

    if (byKey) {
        // Into the field first, as a user does: Return goes to whichever button has the focus,
        // and after a Tab that may be "Zrušit". The offscreen platform may activate the main
        // window late, after the click; the user then clicks again.
        QLineEdit *field = FindField(tab);
        for (int click = 0; click < 5 && !field->hasFocus(); ++click) {
            m.ClickCentre(field);
            QCoreApplication::processEvents();
        }
        if (!field->hasFocus())
            m.Problems << where0 + QStringLiteral(": the find field cannot get the focus");
        Monkey::Key(Qt::Key_Return);
    } else {
        m.ClickCentre(tab.Finder->findChild<QPushButton *>(QStringLiteral("FindNextButton")));
    }

    const bool warned = m.Desktop.Calls.count(notFound) > warningsBefore;
    const QTextCursor after = tab.Notes->textCursor();
    const QString where = QStringLiteral("find-next of \"%1\" from %2 in %3")
                              .arg(wanted)
                              .arg(from)
                              .arg(tab.Notes->objectName());
    if (m.Form.PageControl1->currentWidget() != shownBefore)
        m.Problems << where + QStringLiteral(" switched the tab");
    if (hidden && tab.Notes->hasFocus())
        m.Problems << where + QStringLiteral(" gave the hidden notes the focus");
    if (expected >= 0) {
        const QString selected = forms::SelectedNoteText(*tab.Notes);
        if (warned || after.selectionStart() != expected || after.selectionEnd() != expectedEnd ||
            selected != wanted)
            m.Problems << where + QStringLiteral(": the match at %1 expected, got %2..%3 \"%4\"%5")
                                      .arg(expected)
                                      .arg(after.selectionStart())
                                      .arg(after.selectionEnd())
                                      .arg(selected,
                                           warned ? QStringLiteral(" and the warning") : QString());
        ++m.FoundSearches;
        m.HiddenTabSearches += hidden;
    } else {
        // An empty find text leaves the button disabled: no search, no warning.
        if (warned == wanted.isEmpty())
            m.Problems << where + (warned ? QStringLiteral(": a warning without a search")
                                          : QStringLiteral(": no match, but no warning"));
        if (after.selectionStart() != before.selectionStart() ||
            after.selectionEnd() != before.selectionEnd())
            m.Problems << where + QStringLiteral(" found nothing but moved the selection");
        m.FailedSearches += warned;
    }
}

QString PressFindNext(Monkey &m) {
    // Mostly the shown tab's dialog, sometimes one left open over another tab.
    const BandTab &tab = m.Chance(65) ? m.ActiveTab() : m.Form.Tabs()[m.Below(4)];
    ShowFinder(m, tab);
    if (tab.Finder->FindText().isEmpty() || m.Chance(25))
        TypeFindText(m, tab);
    // Sometimes the user first clicks into the notes, so that the search starts from the top.
    if (&tab == &m.ActiveTab() && m.Chance(15))
        m.ClickCentre(tab.Notes->viewport());
    const bool byKey = m.Chance(50);
    const int presses = 1 + m.Below(3);
    for (int i = 0; i < presses; ++i)
        PressFindNextChecked(m, tab, byKey);
    return QStringLiteral("%1 x find-next (%2) in %3 for \"%4\"%5")
        .arg(presses)
        .arg(byKey ? QStringLiteral("Enter") : QStringLiteral("button"), tab.Finder->objectName(),
             tab.Finder->FindText(),
             &tab == &m.ActiveTab() ? QString() : QStringLiteral(" (hidden tab)"));
}

QString CloseFindDialog(Monkey &m) {
    QList<FindDialog *> open;
    for (const BandTab &tab : m.Form.Tabs())
        if (tab.Finder->isVisible())
            open << tab.Finder;
    if (open.isEmpty())
        return QStringLiteral("no find dialog to close");
    FindDialog *dialog = m.OneOf(open);
    const bool byKey = m.Chance(50);
    if (byKey) {
        m.Activate(dialog);
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("FindText")), Qt::Key_Escape);
    } else {
        m.ClickCentre(dialog->findChild<QPushButton *>(QStringLiteral("CancelButton")));
    }
    if (dialog->isVisible())
        m.Problems << dialog->objectName() + QStringLiteral(" stays open");
    return QStringLiteral("close %1 by %2")
        .arg(dialog->objectName(), byKey ? QStringLiteral("Escape") : QStringLiteral("Zrušit"));
}

// "Reset All" empties all four notes when confirmed and changes none when not.
QString ResetAll(Monkey &m) {
    const bool confirmed = m.Desktop.ConfirmAnswers.front();
    std::array<QString, 4> before;
    for (size_t t = 0; t < before.size(); ++t)
        before[t] = PlainText(*m.Form.Tabs()[t].Notes);
    m.Form.ResetAll1->trigger();
    for (size_t t = 0; t < before.size(); ++t) {
        const QPlainTextEdit &notes = *m.Form.Tabs()[t].Notes;
        if (confirmed ? !notes.document()->isEmpty() : PlainText(notes) != before[t])
            m.Problems << QStringLiteral("\"Reset All\" %1 %2")
                              .arg(confirmed ? QStringLiteral("confirmed left")
                                             : QStringLiteral("cancelled changed"),
                                   notes.objectName());
    }
    m.NotesResets += confirmed;
    return QStringLiteral("\"Reset All\", %1").arg(confirmed ? "confirmed" : "cancelled");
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
        {"open or save the notes", 6, OpenOrSave},
        {"save the notes and open them again", 2, SaveThenOpen},
        {"type into a find dialog", 3, TypeIntoFindDialog},
        {"press find-next", 7, PressFindNext},
        {"close a find dialog", 2, CloseFindDialog},
        {"Reset All", 1, ResetAll},
    };
}

// ----- What must hold after every event ------------------------------------------------------

QStringList Violations(TForm1 &form, const BandTab &active) {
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

// Each wrap indicator shows its pane's wrap state: maroon with its hint while lines run on, the
// 3-D light colour without a hint while they wrap, except that it keeps its start colour until its
// wrap button is first pressed. switchedOff remembers which panes have been unwrapped.
QStringList WrapViolations(TForm1 &form, std::array<bool, 4> &switchedOff) {
    QStringList found;
    for (size_t t = 0; t < switchedOff.size(); ++t) {
        const BandTab &tab = form.Tabs()[t];
        const Panel &indicator = *tab.WrapIndicator;
        const auto role = indicator.ColourRole();
        bool right = false;
        if (tab.Notes->lineWrapMode() == QPlainTextEdit::NoWrap) {
            switchedOff[t] = true;
            right = !role && indicator.Colour() == QColor(128, 0, 0) &&
                    indicator.toolTip() == U("Řádky nejsou zalomeny...");
        } else {
            const QPalette::ColorRole start =
                t == 0 ? forms::SystemColours::Light3D : forms::SystemColours::BtnFace;
            right = (role == forms::SystemColours::Light3D || (!switchedOff[t] && role == start)) &&
                    indicator.toolTip().isEmpty();
        }
        if (!right)
            found << QStringLiteral("%1 is %2 (hint \"%3\") while %4 %5")
                         .arg(indicator.objectName(), indicator.Colour().name(),
                              indicator.toolTip(), tab.Notes->objectName(),
                              tab.Notes->lineWrapMode() == QPlainTextEdit::NoWrap
                                  ? QStringLiteral("does not wrap")
                                  : QStringLiteral("wraps"));
    }
    return found;
}

// What the stream reached, so that a stream that no longer reaches the window fails loudly
// instead of passing by doing nothing.
struct Reached {
    std::set<int> BandCounts;
    bool UnitShown = false, SwatchPainted = false, NotesWritten = false;

    void Note(TForm1 &form, const BandTab &active) {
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

// The offscreen platform says so each time a find dialog is raised; thousands of such lines would
// bury a failure report. Everything else still goes to the log.
QtMessageHandler PreviousHandler = nullptr;
void DropOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        PreviousHandler(type, context, text);
}

TEST(Monkey, TwentyThousandRandomEventsKeepTheWindowConsistent) {
    PreviousHandler = qInstallMessageHandler(DropOffscreenNotices);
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
    std::array<bool, 4> switchedOff{};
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
        std::array<QString, 4> notesBefore;
        for (size_t t = 0; t < notesBefore.size(); ++t)
            notesBefore[t] = PlainText(*form.Tabs()[t].Notes);
        const BandTab *activeBefore = &monkey.ActiveTab();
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

        for (QTextBlock block = monkey.ActiveTab().Notes->document()->firstBlock(); block.isValid();
             block = block.next())
            if (forms::ContinuesLine(block)) {
                ++monkey.PiecedEvents;
                break;
            }
        recent.push_back(QStringLiteral("%1: %2").arg(number).arg(done));
        if (recent.size() > 25)
            recent.pop_front();

        QStringList problems = Violations(form, monkey.ActiveTab());
        problems << WrapViolations(form, switchedOff);
        // Opens and saves belong to the tab shown when the event began; no event switches and
        // then opens or saves.
        if (&monkey.ActiveTab() == activeBefore)
            monkey.CheckFileCalls(*activeBefore,
                                  notesBefore[size_t(activeBefore - form.Tabs().data())]);
        else if (desktop.Calls.filter(QStringLiteral("Error: ")).size() > 0)
            problems << QStringLiteral("an error report in an event that switched tabs");
        problems << monkey.Problems;
        // An exception that reached Qt's event handling: the real program would have ended.
        if (const std::exception_ptr unexpected = forms::Application::TakeUnexpected())
            problems << QStringLiteral("an exception no boundary expected: ") +
                            forms::Describe(unexpected);
        monkey.Problems.clear();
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
    std::printf("monkey: %d files opened again as saved, %d expected error reports, %d found and "
                "%d failed searches (%d found on a hidden tab), %d confirmed \"Reset All\", %d "
                "events on notes with a line shown in pieces\n",
                monkey.RoundTrips, monkey.ExpectedErrors, monkey.FoundSearches,
                monkey.FailedSearches, monkey.HiddenTabSearches, monkey.NotesResets,
                monkey.PiecedEvents);
    EXPECT_GT(monkey.RoundTrips, 0);
    EXPECT_GT(monkey.ExpectedErrors, 0);
    EXPECT_GT(monkey.FoundSearches, 0);
    EXPECT_GT(monkey.FailedSearches, 0);
    EXPECT_GT(monkey.HiddenTabSearches, 0);
    EXPECT_GT(monkey.NotesResets, 0);
    EXPECT_GT(monkey.PiecedEvents, 0);

    // "Konec" last: it ends the application's loop, and the window survives it intact.
    form.Konec2->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Violations(form, monkey.ActiveTab()).isEmpty());
}

} // namespace
