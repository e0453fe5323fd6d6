// The note areas on Qt's offscreen platform, with real files in temporary folders: "Z&apsat" lines
// and their append, notes opened and saved, the long lines shown in pieces and every key, gesture
// and edit at their joins, find-next and the find dialog.
#include "forms/notes/core/notefile.h"
#include "forms/notes/core/notesearch.h"
#include "forms/notes/finddialog.h"
#include "forms/notes/notespane.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <linux/capability.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace forms {
namespace {

QString U(const char *utf8) {
    return QString::fromUtf8(utf8);
}

using testing::Difference;
using testing::ReadBytes;
using testing::WriteBytes;

// Selects from anchor to position, both positions of the document as shown.
void SelectShown(QPlainTextEdit &notes, int anchor, int position) {
    QTextCursor cursor(notes.document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    notes.setTextCursor(cursor);
}

// The memory the process holds now (resident set).
qint64 ResidentBytes() {
    return forms::testing::ProcessPages(1);
}

class NotesFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString &name) const { return dir.filePath(name); }
};

// --- "Z&apsat" ---------------------------------------------------------------------------------

struct LineCase {
    std::array<const char *, 5> cells;
    const char *line;
};

TEST(NoteLine, JoinsTheFiveCellsWithSingleBlanks) {
    const LineCase cases[] = {
        {{"", "", "", "", ""}, "    "},                 // before any evaluation
        {{"4,", "7", "KOhmů", "", ""}, "4, 7 KOhmů  "}, // Žlutá, Fialová, Červená
        {{"1", "0", "0", "0", "Ohmů"}, "1 0 0 0 Ohmů"}, // every cell used
        {{"", "4,", "7", "", "MOhmů"}, " 4, 7  MOhmů"}, // empty cells keep their blank
    };
    for (const auto &c : cases) {
        std::array<QString, 5> cells;
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = U(c.cells[i]);
        EXPECT_EQ(NoteLine(cells), U(c.line)) << c.line;
    }
}

struct AppendCase {
    const char *before;
    std::vector<const char *> lines;
    const char *after;
};

TEST(AppendNoteLine, AddsTheLineAtTheEndWithoutTouchingTheRest) {
    const AppendCase cases[] = {
        {"", {"4, 7 KOhmů  "}, "4, 7 KOhmů  \n"},
        {"", {"a", "b", "c"}, "a\nb\nc\n"}, // three times on empty notes
        {"text", {"L"}, "text\nL"},         // no break at the end: break, then line
        {"text", {"A", "B"}, "text\nA\nB"}, // ... and it still ends without one
        {"text\n", {"L"}, "text\nL\n"},     // a break at the end: line, then break
        {"x\n\n", {"L"}, "x\n\nL\n"},
    };
    for (const auto &c : cases) {
        NotesEdit notes;
        notes.setPlainText(U(c.before));
        int firstChange = -1;
        QObject::connect(notes.document(), &QTextDocument::contentsChange,
                         [&](int position, int, int) {
                             if (firstChange < 0)
                                 firstChange = position;
                         });
        const int endBefore = notes.document()->characterCount() - 1;
        for (const char *line : c.lines)
            AppendNoteLine(notes, U(line));
        EXPECT_EQ(NoteText(notes), U(c.after)) << c.before;
        EXPECT_EQ(notes.textCursor().position(), notes.document()->characterCount() - 1)
            << "the caret stands after the added text";
        EXPECT_GE(firstChange, endBefore - 1) << "the text before the end was rewritten";
    }
}

TEST(AppendNoteLine, TreatsALineSeparatorAtTheEndAsALineBreak) {
    NotesEdit notes;
    notes.setPlainText(U("a"));
    QTextCursor end(notes.document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString(QChar::LineSeparator)); // what Shift+Enter types
    AppendNoteLine(notes, U("L"));
    EXPECT_EQ(NoteText(notes), U("a\nL\n"));
}

// --- note files ---------------------------------------------------------------------------------

QByteArray AllBytesInLinesOf16() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) {
        if (i == '\r' || i == '\n')
            continue;
        bytes += char(i);
        if (i % 16 == 15)
            bytes += "\r\n";
    }
    return bytes;
}

struct RoundTripCase {
    const char *name;
    QByteArray bytes;
    std::optional<QString> text; // not compared for the all-bytes file
};

TEST_F(NotesFiles, CrLfFilesOpenAndSaveBackByteForByte) {
    const RoundTripCase cases[] = {
        {"czech", "\x8El\x75\x9Do\x75\xE8k\xFD k\xF9\xF2 \xFAp\xECl\r\n4, 7 KOhm\xF9  \r\n",
         U("Žluťoučký kůň úpěl\n4, 7 KOhmů  \n")},
        {"no break at the end", "a\r\n\r\nb", U("a\n\nb")},
        {"undefined bytes", "\x81\x83\x88\x90\x98", U("\u0081\u0083\u0088\u0090\u0098")},
        {"NUL and no-break space",
         QByteArray("a\0b\xA0"
                    "c\r\n",
                    7),
         U("a") + QChar(0) + U("b\u00A0c\n")},
        {"every byte", AllBytesInLinesOf16(), std::nullopt},
        {"empty", "", U("")},
    };
    for (const auto &c : cases) {
        const QString original = Path(QStringLiteral("original.txt"));
        const QString copy = Path(QStringLiteral("copy.txt"));
        WriteBytes(original, c.bytes);

        const NoteFileContent read = ReadNoteFile(original);
        ASSERT_TRUE(read.Ok()) << c.name << ": " << read.Error->toStdString();
        if (c.text) {
            EXPECT_EQ(read.Text, *c.text) << c.name;
        }

        // Through a real note area, which is where a faithful round trip can be lost.
        NotesEdit notes;
        ASSERT_EQ(OpenNotes(notes, original), std::nullopt) << c.name;
        ASSERT_EQ(SaveNotes(notes, copy), std::nullopt) << c.name;
        EXPECT_EQ(ReadBytes(copy), c.bytes) << c.name;
    }
}

TEST_F(NotesFiles, LoneLineEndsOpenAsLineBreaksAndAreSavedAsCrLf) {
    const struct {
        QByteArray bytes;
        const char *text;
        QByteArray saved;
    } cases[] = {
        {"a\nb\n", "a\nb\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\nb\n", "a\r\nb\r\n"},
        {"a\r\r\nb\n\rc", "a\n\nb\n\nc", "a\r\n\r\nb\r\n\r\nc"},
    };
    for (const auto &c : cases) {
        WriteBytes(Path(QStringLiteral("in.txt")), c.bytes);
        NotesEdit notes;
        ASSERT_EQ(OpenNotes(notes, Path(QStringLiteral("in.txt"))), std::nullopt);
        EXPECT_EQ(NoteText(notes), U(c.text));
        ASSERT_EQ(SaveNotes(notes, Path(QStringLiteral("out.txt"))), std::nullopt);
        EXPECT_EQ(ReadBytes(Path(QStringLiteral("out.txt"))), c.saved);
    }
}

TEST_F(NotesFiles, RichTextMarkupOpensAsItsCharacters) {
    const QByteArray markup = "{\\rtf1\\ansi <b>tu\xE8n\xE9</b>}\r\n";
    WriteBytes(Path(QStringLiteral("marked.rtf")), markup);
    NotesEdit notes;
    ASSERT_EQ(OpenNotes(notes, Path(QStringLiteral("marked.rtf"))), std::nullopt);
    EXPECT_EQ(notes.toPlainText(), U("{\\rtf1\\ansi <b>tučné</b>}\n"));
}

TEST_F(NotesFiles, BadInputIsRefusedWithAMessageAndTheNotesStayAsTheyWere) {
    const QString folder = Path(QStringLiteral("folder"));
    QDir().mkpath(folder);
    const QString large = Path(QStringLiteral("large.txt"));
    {
        QFile file(large); // sparse: takes no room on disk
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(NoteFileSizeLimit + 1));
    }
    const QString pipe = Path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const struct {
        QString path;
        const char *message;
    } cases[] = {
        {Path(QStringLiteral("missing.txt")), "neexistuje"},
        {folder, "je složka"},
        {large, "je příliš velký (257 MB); soubor s poznámkami smí mít nejvýše 256 MB"},
        {pipe, "není obyčejný soubor"},
        {QString(), "Není zadán název souboru"},
    };
    for (const auto &c : cases) {
        NotesEdit notes;
        notes.setPlainText(U("moje poznámky"));
        const QString error = OpenNotes(notes, c.path).value_or(QString());
        EXPECT_TRUE(error.contains(U(c.message))) << error.toStdString();
        EXPECT_EQ(notes.toPlainText(), U("moje poznámky"));
    }
}

// A note that is one long line (a CSV export without a blank or a line break): shown wrapped at
// the note area's edge in pieces of a few thousand characters, saved back byte for byte; the next
// ordinary note is one block a line and wraps at word boundaries again. The old way took minutes
// to lay such a line out, and then seconds for every key typed in it.
TEST_F(NotesFiles, ALongOneLineNoteOpensWrappedAndSavesBackByteForByte) {
    QByteArray line;
    for (int i = 0; line.size() < 1'000'000; ++i)
        line += QByteArray::number(i) + ',';
    line += "\x8El\x75\x9Do\x75\xE8k\xFD"; // "Žluťoučký" in Windows-1250
    const QString longNote = Path(QStringLiteral("long.csv"));
    const QString ordinaryNote = Path(QStringLiteral("ordinary.txt"));
    const QString saved = Path(QStringLiteral("saved.csv"));
    WriteBytes(longNote, line);
    WriteBytes(ordinaryNote, "0000001 4,7 KOhm 5% 0000002 4,7 KOhm 5%\r\n");

    NotesEdit notes;
    notes.resize(97, 85);
    notes.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    notes.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes.show();
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(OpenNotes(notes, longNote), std::nullopt) << round;
        QApplication::processEvents();
        const QTextDocument &document = *notes.document();
        ASSERT_GT(document.blockCount(), 100) << round << ": shown in pieces";
        for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
            ASSERT_LE(block.length(), 5'000) << round << ": piece " << block.blockNumber();
        const QTextBlock block = document.firstBlock();
        EXPECT_GT(block.layout()->lineCount(), 50) << round << ": shown wrapped";
        EXPECT_LE(block.layout()->lineAt(0).naturalTextWidth(), notes.viewport()->width()) << round;
        ASSERT_EQ(SaveNotes(notes, saved), std::nullopt) << round;
        EXPECT_EQ(ReadBytes(saved), line) << round;
        EXPECT_FALSE(document.isUndoAvailable()) << round;
        EXPECT_FALSE(document.isModified()) << round;

        // A key typed in the middle is saved where it was typed.
        QTextCursor middle(notes.document());
        middle.setPosition(500'000);
        const QString before = NoteText(notes);
        middle.insertText(QStringLiteral("x"));
        ASSERT_EQ(SaveNotes(notes, saved), std::nullopt) << round;
        const qsizetype at = NoteText(notes).indexOf(QLatin1Char('x'));
        ASSERT_GT(at, 0) << round;
        EXPECT_EQ(ReadBytes(saved), QByteArray(line).insert(at, 'x')) << round;
        EXPECT_EQ(NoteText(notes), QString(before).insert(at, QLatin1Char('x'))) << round;

        ASSERT_EQ(OpenNotes(notes, ordinaryNote), std::nullopt) << round;
        QApplication::processEvents();
        EXPECT_EQ(notes.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere) << round;
        EXPECT_EQ(notes.document()->blockCount(), 2) << round;
        const QTextLayout &ordinary = *notes.document()->firstBlock().layout();
        ASSERT_GT(ordinary.lineCount(), 1) << round;
        for (int i = 0; i + 1 < ordinary.lineCount(); ++i) {
            const QTextLine shown = ordinary.lineAt(i);
            EXPECT_EQ(notes.document()->characterAt(shown.textStart() + shown.textLength() - 1),
                      QLatin1Char(' '))
                << round << ": words stay whole in line " << i;
        }
    }
}

// The notes own every document they make and delete the one a newly opened note replaces: a long
// note opened a hundred times leaves one document alive, and the memory where it was.
TEST_F(NotesFiles, OpeningANoteAgainAndAgainKeepsOneDocument) {
    QByteArray line;
    for (int i = 0; line.size() < 300'000; ++i)
        line += QByteArray::number(i) + ',';
    const QString path = Path(QStringLiteral("long.csv"));
    WriteBytes(path, line);
    NotesEdit notes;
    notes.resize(97, 85);
    notes.show();
    int alive = 0; // of the documents the notes have shown
    const auto count = [&] {
        ++alive;
        QObject::connect(notes.document(), &QObject::destroyed, [&alive] { --alive; });
    };
    count();
    const auto open = [&] {
        ASSERT_EQ(OpenNotes(notes, path), std::nullopt);
        count();
        QApplication::processEvents();
    };
    for (int i = 0; i < 10; ++i)
        open();
    const qint64 warm = ResidentBytes();
    for (int i = 0; i < 90; ++i)
        open();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(notes.document(), &notes.Notes().Document());
#if !defined(__SANITIZE_ADDRESS__) // which keeps freed memory in quarantine for a while
    // A document of this note holds some 20 MB; ninety kept would hold gigabytes.
    EXPECT_LT(ResidentBytes() - warm, qint64(64) << 20);
#else
    static_cast<void>(warm);
#endif
    EXPECT_EQ(NoteText(notes), QString::fromLatin1(line));
}

// Where a long line is shown broken into pieces, every way the text leaves or changes at a join
// works on the text itself: keys typed there, undo and redo, find, copy and the find dialog's
// text. Each case starts from the opened note, does its edit, and says what the saved text is
// then; undoing the edit brings back the file's text.
TEST_F(NotesFiles, EditsAtTheJoinsOfALongLineChangeTheTextAsTyped) {
    QString line;
    for (int i = 0; line.size() < 70'000; ++i) // longer than a paste that is followed piecemeal
        line += QString::number(i) + QLatin1Char(',');
    line += QStringLiteral("\nkonec");
    const QString path = Path(QStringLiteral("long.txt"));
    WriteBytes(path, line.toLatin1());

    NotesEdit notes;
    notes.resize(300, 200);
    notes.show();
    // The first join: the first piece's end, and the position of the second piece in the document.
    const auto joinAt = [&notes] { return notes.document()->firstBlock().next().position(); };
    const auto place = [&notes](int from, int to) { SelectShown(notes, from, to); };
    const auto key = [&notes](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers,
                        key == Qt::Key_X ? QStringLiteral("x") : QString());
        QApplication::sendEvent(&notes, &press);
    };

    int emptied = 0; // the characters of the piece that a case empties
    struct Case {
        const char *name;
        std::function<void(int join)> edit;
        std::function<QString(QString text, int join)> expected; // join: where it stands in text
    };
    const Case cases[] = {
        {"Enter in a piece is a line break",
         [&](int join) {
             place(join + 10, join + 10);
             key(Qt::Key_Return);
         },
         [](QString text, int join) { return text.insert(join + 10, QLatin1Char('\n')); }},
        {"Backspace at a piece's start removes the character before the join",
         [&](int join) {
             place(join, join);
             key(Qt::Key_Backspace);
         },
         [](QString text, int join) { return text.remove(join - 1, 1); }},
        {"Delete at a piece's end removes the character after the join",
         [&](int join) {
             place(join - 1, join - 1);
             key(Qt::Key_Delete);
         },
         [](QString text, int join) { return text.remove(join, 1); }},
        {"Shift+Right over a join and typing over the selection",
         [&](int join) {
             place(join - 2, join - 2);
             key(Qt::Key_Right, Qt::ShiftModifier);
             key(Qt::Key_Right, Qt::ShiftModifier);
             key(Qt::Key_X);
             key(Qt::Key_Left);
             key(Qt::Key_Left);
             key(Qt::Key_X);
         },
         [](QString text, int join) {
             return text.replace(join - 1, 2, QStringLiteral("x")).insert(join - 2, 'x');
         }},
        {"Left over a join",
         [&](int join) {
             place(join + 1, join + 1);
             key(Qt::Key_Left);
             key(Qt::Key_Left);
             key(Qt::Key_X);
         },
         [](QString text, int join) { return text.insert(join - 1, QLatin1Char('x')); }},
        {"typing over a selection across a join",
         [&](int join) {
             place(join - 5, join + 5);
             key(Qt::Key_X);
         },
         [](QString text, int join) { return text.replace(join - 4, 9, QStringLiteral("x")); }},
        {"Enter typed into a piece emptied of its characters is a line break",
         [&](int join) {
             emptied = notes.document()->findBlock(join).length() - 1;
             place(join, join + emptied);
             key(Qt::Key_Delete);
             key(Qt::Key_X);
             key(Qt::Key_Return);
             key(Qt::Key_X);
         },
         [&](QString text, int join) {
             return text.replace(join, emptied, QStringLiteral("x\nx"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(OpenNotes(notes, path), std::nullopt);
        const QString opened = NoteText(notes);
        ASSERT_EQ(opened, line);
        const int join = joinAt();
        ASSERT_GT(join, 1000);
        c.edit(join);
        const QString edited = NoteText(notes);
        EXPECT_EQ(Difference(edited, c.expected(line, join - 1)), "");
        while (notes.document()->isUndoAvailable())
            notes.undo();
        EXPECT_EQ(Difference(NoteText(notes), line), "") << "after undo";
        EXPECT_EQ(joinAt(), join) << "the join is back";
        while (notes.document()->isRedoAvailable())
            notes.redo();
        EXPECT_EQ(Difference(NoteText(notes), edited), "") << "after redo";
    }

    // Find, copy and the find dialog's text see the line whole.
    ASSERT_EQ(OpenNotes(notes, path), std::nullopt);
    const int join = joinAt();
    const QString across = line.mid(join - 7, 14); // the join stands before line[join - 1]
    ASSERT_EQ(line.count(across), 1);
    ASSERT_TRUE(FindNextInNotes(notes, across));
    EXPECT_EQ(notes.textCursor().selectionStart(), join - 7);
    EXPECT_EQ(notes.textCursor().selectionEnd(), join + 8);
    EXPECT_EQ(SelectedNoteText(notes), across);
    notes.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), across);
    ASSERT_TRUE(FindNextInNotes(notes, QStringLiteral(",\nkonec")));
    EXPECT_EQ(SelectedNoteText(notes), QStringLiteral(",\nkonec"));

    // The text replaced whole by a paste and the paste undone: the copy of the text is made
    // afresh from the document, joins and all.
    notes.selectAll();
    QApplication::clipboard()->setText(QString(100'000, QLatin1Char('p')));
    notes.paste();
    EXPECT_EQ(NoteText(notes), QString(100'000, QLatin1Char('p')));
    notes.undo();
    EXPECT_EQ(NoteText(notes), line);
    const QString saved = Path(QStringLiteral("saved.txt"));
    ASSERT_EQ(SaveNotes(notes, saved), std::nullopt);
    EXPECT_EQ(ReadBytes(saved), line.toLatin1().replace("\n", "\r\n"));
}

// A long line that comes by paste (or drop) is shown in pieces like an opened one, in one undo
// step, and leaves as it came.
TEST_F(NotesFiles, APastedLongLineIsShownInPiecesToo) {
    NotesEdit notes;
    notes.resize(300, 200);
    notes.show();
    notes.setPlainText(QStringLiteral("první\ndruhý"));
    QString pasted;
    for (int i = 0; pasted.size() < 50'000; ++i)
        pasted += QString::number(i) + QLatin1Char(',');
    QTextCursor cursor(notes.document());
    cursor.setPosition(3);
    notes.setTextCursor(cursor);
    QApplication::clipboard()->setText(pasted + QStringLiteral("\r\nkonec"));
    notes.paste();
    QApplication::processEvents();
    const QString expected = QStringLiteral("prv") + pasted + QStringLiteral("\nkonecní\ndruhý");
    EXPECT_EQ(Difference(NoteText(notes), expected), "");
    EXPECT_GT(notes.document()->blockCount(), 10);
    EXPECT_EQ(notes.wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(notes.textCursor().position(),
              notes.document()->findBlockByNumber(notes.document()->blockCount() - 2).position() +
                  5)
        << "the caret stands after the pasted text";
    const QString saved = Path(QStringLiteral("saved.txt"));
    ASSERT_EQ(SaveNotes(notes, saved), std::nullopt);
    const NoteFileContent read = ReadNoteFile(saved);
    ASSERT_TRUE(read.Ok()) << read.Error->toStdString();
    EXPECT_EQ(Difference(read.Text, expected), "");
    notes.undo();
    EXPECT_EQ(NoteText(notes), QStringLiteral("první\ndruhý"));
    EXPECT_EQ(notes.document()->blockCount(), 2);
}

// The first key the platform binds to a standard key, pressed in the notes.
void PressKey(NotesEdit &notes, QKeySequence::StandardKey standard) {
    const QKeyCombination key = QKeySequence::keyBindings(standard).constFirst()[0];
    QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(&notes, &event);
}

// The caret put before the saved character at `saved` (after any join before it).
void PlaceCaret(NotesEdit &notes, qsizetype saved) {
    const int shown = notes.Notes().ToShown(saved);
    SelectShown(notes, shown, shown);
}

// The pieces of a long line are the window's business only: whatever is done at them, what is
// saved, copied and found is the text the window shows. One 25,000-digit line without a final line
// break (no blank or comma to cut at), each case on a freshly opened copy, wrapping off.
class LongDigitLine : public NotesFiles {
protected:
    void SetUp() override {
        for (int i = 0; line.size() < 25'000; ++i)
            line += QString::number(i * 7919 % 10);
        path = Path(QStringLiteral("digits.txt"));
        WriteBytes(path, line.toLatin1());
        notes.resize(300, 200);
        notes.show();
        ASSERT_EQ(OpenNotes(notes, path), std::nullopt);
        notes.setLineWrapMode(QPlainTextEdit::NoWrap);
        ASSERT_GT(notes.document()->blockCount(), 5);
    }
    QTextBlock Piece(int number) const { return notes.document()->findBlockByNumber(number); }
    // Where a piece starts in the line as saved.
    int SavedStart(int number) const { return Piece(number).position() - number; }
    void Place(int anchor, int position) { SelectShown(notes, anchor, position); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&notes, &press);
    }
    void Press(QKeySequence::StandardKey standard) { PressKey(notes, standard); }
    QByteArray Saved() {
        const QString saved = Path(QStringLiteral("saved.txt"));
        EXPECT_EQ(SaveNotes(notes, saved), std::nullopt);
        return ReadBytes(saved);
    }

    QString line;
    QString path;
    NotesEdit notes;
};

TEST_F(LongDigitLine, PastingLinesOverAWholePieceKeepsTheirLineBreaks) {
    const int last = notes.document()->blockCount() - 1;
    for (int piece : {1, last}) {
        SCOPED_TRACE(piece);
        ASSERT_EQ(OpenNotes(notes, path), std::nullopt);
        const QTextBlock block = Piece(piece);
        const QString expected = QString(line).replace(SavedStart(piece), block.length() - 1,
                                                       QStringLiteral("RADEK1\nRADEK2"));
        Place(block.position(), block.position() + block.length() - 1);
        QApplication::clipboard()->setText(QStringLiteral("RADEK1\nRADEK2"));
        Press(QKeySequence::Paste);
        EXPECT_EQ(Difference(NoteText(notes), expected), "");
        EXPECT_EQ(Saved(), expected.toLatin1().replace("\n", "\r\n"));
        notes.selectAll();
        notes.copy();
        EXPECT_EQ(Difference(QApplication::clipboard()->text(), expected), "");
        notes.moveCursor(QTextCursor::Start);
        EXPECT_TRUE(FindNextInNotes(notes, QStringLiteral("RADEK1\nRADEK2")));
    }
}

TEST_F(LongDigitLine, WritingAReadingAfterEmptyingTheLastPieceStartsALineOfItsOwn) {
    notes.moveCursor(QTextCursor::End);
    for (int i = 0; i < 600; ++i)
        Key(Qt::Key_Backspace);
    const QString reading = NoteLine(
        {QStringLiteral("4,"), QStringLiteral("7"), QStringLiteral("KOhmů"), QString(), QString()});
    AppendNoteLine(notes, reading);
    const QString expected = line.first(line.size() - 600) + QLatin1Char('\n') + reading;
    EXPECT_EQ(Difference(NoteText(notes), expected), "");
    EXPECT_EQ(Saved(),
              QByteArray(QStringEncoder("windows-1250").encode(expected)).replace("\n", "\r\n"));
}

TEST_F(LongDigitLine, BackspaceAfterAnEmptiedPieceRemovesTheCharacterBeforeIt) {
    const QTextBlock second = Piece(1);
    const int secondStart = SavedStart(1), secondLength = second.length() - 1;
    Place(second.position(), second.position() + secondLength);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Difference(NoteText(notes), QString(line).remove(secondStart - 1, secondLength + 1)),
              "");
    notes.undo();
    EXPECT_EQ(Difference(NoteText(notes), QString(line).remove(secondStart, secondLength)), "");
}

// A screen reader's insert (Qt's accessible text interface, which types with the format before
// its place) at the start of a piece, and inside an emptied one, puts in plain text and real line
// breaks; undo takes it away in one step.
TEST_F(LongDigitLine, AScreenReadersInsertAtAJoinIsPlainText) {
    QAccessibleEditableTextInterface *text =
        QAccessible::queryAccessibleInterface(&notes)->editableTextInterface();
    ASSERT_TRUE(text);
    for (const bool emptied : {false, true}) {
        for (const QString &inserted : {QStringLiteral("ab\ncd"), QStringLiteral("\n")}) {
            SCOPED_TRACE(inserted.toStdString() + (emptied ? " into an emptied piece" : ""));
            ASSERT_EQ(OpenNotes(notes, path), std::nullopt);
            QString expected = line;
            if (emptied) {
                const QTextBlock piece = Piece(1);
                expected.remove(SavedStart(1), piece.length() - 1);
                Place(piece.position(), piece.position() + piece.length() - 1);
                Key(Qt::Key_Delete);
            }
            const QString before = NoteText(notes);
            text->insertText(Piece(1).position(), inserted);
            QCoreApplication::sendPostedEvents();
            expected.insert(SavedStart(1) - (emptied ? 0 : 0), inserted);
            EXPECT_EQ(Difference(NoteText(notes), expected), "");
            EXPECT_EQ(notes.Notes().CheckInvariants(), std::nullopt);
            notes.undo();
            EXPECT_EQ(Difference(NoteText(notes), before), "");
        }
    }
}

// Enter in place of a selection is one undo step that takes the line break away and brings the
// selection back as it was: the long line in its pieces, joined, also where the caret stands on
// an empty line (Qt's own Enter first clears the selection's character format there, an undo
// step of its own that would take the marks off the joins).
TEST_F(LongDigitLine, EnterOverASelectionIsUndoneInOneStepWithTheJoins) {
    const struct {
        const char *name;
        QString text;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"the caret on the empty last line", line + QLatin1Char('\n'), Qt::NoModifier},
        {"an empty first line", QLatin1Char('\n') + line + QStringLiteral("\n"), Qt::NoModifier},
        {"no empty line", line, Qt::NoModifier},
        {"Shift+Enter", line + QLatin1Char('\n'), Qt::ShiftModifier},
    };
    const QString replaced = Path(QStringLiteral("replaced.txt"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(replaced, c.text.toLatin1().replace("\n", "\r\n"));
        ASSERT_EQ(OpenNotes(notes, replaced), std::nullopt);
        const int blocks = notes.document()->blockCount();
        notes.moveCursor(QTextCursor::End, QTextCursor::KeepAnchor);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, c.modifiers, QStringLiteral("\r"));
        QApplication::sendEvent(&notes, &enter);
        EXPECT_EQ(NoteText(notes), QStringLiteral("\n"));
        notes.undo();
        EXPECT_EQ(Difference(NoteText(notes), c.text), "");
        EXPECT_FALSE(notes.document()->isUndoAvailable()) << "Enter took more than one step";
        EXPECT_EQ(notes.document()->blockCount(), blocks);
        int lines = 0;
        for (QTextBlock block = notes.document()->firstBlock(); block.isValid();
             block = block.next())
            lines += NoteDocument::ContinuesLine(block) ? 0 : 1;
        EXPECT_EQ(lines, c.text.count(QLatin1Char('\n')) + 1) << "the pieces joined again";
        EXPECT_EQ(Saved(), c.text.toLatin1().replace("\n", "\r\n"));
    }
}

// Without wrapping, each piece stands on a window line of its own; the keys still go by the lines
// as saved: Home and End to the ends of the whole line, Up and Down to the lines around it.
// Every gesture that works by lines or words takes the line as saved where it is shown in pieces,
// as it takes a short line: Ctrl+K (the rest of the line; at its end, the line break), a double
// click (the word: here the whole line of digits), a triple click (the line with its break),
// Shift+End and Shift+Home without wrapping. Each case, then "#" typed over the selection, runs
// on a short first line and on the long one (in its third piece, where a gesture that went by
// pieces would stop), both followed by a second line.
TEST_F(LongDigitLine, LineGesturesTakeTheLineAsSavedAsOnAShortLine) {
    const auto click = [this](qsizetype saved, bool triple) {
        PlaceCaret(notes, saved);
        notes.ensureCursorVisible();
        const QPoint point = notes.cursorRect().center() + QPoint(1, 0);
        QTest::mouseDClick(notes.viewport(), Qt::LeftButton, {}, point);
        if (triple)
            QTest::mouseClick(notes.viewport(), Qt::LeftButton, {}, point);
    };
    // The key where the platform binds one; Ctrl+K is X11's, and on Qt's offscreen platform
    // (Windows' keys) the rule the note area maps it to stands in on the long line (on a short
    // one the line is Qt's: nothing to check here).
    bool checked = true;
    const auto press = [&](qsizetype saved, QKeySequence::StandardKey key) {
        PlaceCaret(notes, saved);
        if (!QKeySequence::keyBindings(key).isEmpty()) {
            Press(key);
            return;
        }
        ASSERT_EQ(key, QKeySequence::DeleteEndOfLine);
        QTextCursor cursor = notes.textCursor();
        checked = notes.Notes().Apply(cursor, NoteDocument::Gesture::DeleteEndOfLine, false, true);
        notes.setTextCursor(cursor);
    };
    const QString rest = QStringLiteral("\nkonec");
    const struct {
        const char *name;
        std::function<void(const QString &first, qsizetype at)> gesture;
        std::function<QString(const QString &first, qsizetype at)> expected;
    } cases[] = {
        {"Ctrl+K", [&](const QString &, qsizetype at) { press(at, QKeySequence::DeleteEndOfLine); },
         [&](const QString &first, qsizetype at) { return first.first(at) + '#' + rest; }},
        {"Ctrl+K at the line's end",
         [&](const QString &first, qsizetype) {
             press(first.size(), QKeySequence::DeleteEndOfLine);
         },
         [&](const QString &first, qsizetype) { return first + QStringLiteral("#konec"); }},
        {"double click", [&](const QString &, qsizetype at) { click(at, false); },
         [&](const QString &, qsizetype) { return '#' + rest; }},
        {"triple click", [&](const QString &, qsizetype at) { click(at, true); },
         [&](const QString &, qsizetype) { return QStringLiteral("#konec"); }},
        {"Shift+End without wrapping",
         [&](const QString &, qsizetype at) {
             notes.setLineWrapMode(QPlainTextEdit::NoWrap);
             press(at, QKeySequence::SelectEndOfLine);
         },
         [&](const QString &first, qsizetype at) { return first.first(at) + '#' + rest; }},
        {"Shift+Home without wrapping",
         [&](const QString &, qsizetype at) {
             notes.setLineWrapMode(QPlainTextEdit::NoWrap);
             press(at, QKeySequence::SelectStartOfLine);
         },
         [&](const QString &first, qsizetype at) { return '#' + first.sliced(at) + rest; }},
    };
    const QString file = Path(QStringLiteral("two-lines.txt"));
    for (const auto &c : cases) {
        for (const bool longLine : {false, true}) {
            SCOPED_TRACE(std::string(c.name) +
                         (longLine ? " on the long line" : " on a short one"));
            const QString first = longLine ? line : line.first(40);
            WriteBytes(file, (first + rest).toLatin1().replace("\n", "\r\n"));
            ASSERT_EQ(OpenNotes(notes, file), std::nullopt);
            notes.setLineWrapMode(QPlainTextEdit::WidgetWidth);
            const qsizetype at = longLine ? SavedStart(2) + 17 : 17;
            checked = true;
            c.gesture(first, at);
            if (!checked)
                continue;
            QKeyEvent hash(QEvent::KeyPress, Qt::Key_NumberSign, Qt::NoModifier,
                           QStringLiteral("#"));
            QApplication::sendEvent(&notes, &hash);
            EXPECT_EQ(Difference(NoteText(notes), c.expected(first, at)), "");
        }
    }
}

TEST_F(NotesFiles, HomeEndUpAndDownGoByTheSavedLinesWithoutWrapping) {
    QString text = QStringLiteral("první\n");
    for (int i = 0; text.size() < 25'000; ++i)
        text += QString::number(i % 10);
    text += QStringLiteral("\nkonec");
    const QString path = Path(QStringLiteral("lines.txt"));
    WriteBytes(path, text.toLatin1());
    NotesEdit notes;
    notes.resize(300, 200);
    notes.show();
    ASSERT_EQ(OpenNotes(notes, path), std::nullopt);
    notes.setLineWrapMode(QPlainTextEdit::NoWrap);
    const NoteDocument &document = notes.Notes();
    const auto press = [&notes](QKeySequence::StandardKey key) { PressKey(notes, key); };
    const auto caret = [&] { return document.ToSaved(notes.textCursor().position()); };
    const auto place = [&notes](qsizetype saved) { PlaceCaret(notes, saved); };
    const qsizetype longStart = 6, longEnd = text.lastIndexOf(QLatin1Char('\n'));
    const qsizetype middle = longStart + 12'000; // in a piece of its own, far from the line's ends
    const struct {
        const char *name;
        qsizetype from;
        QKeySequence::StandardKey key;
        qsizetype to;
    } cases[] = {
        {"Home", middle, QKeySequence::MoveToStartOfLine, longStart},
        {"End", middle, QKeySequence::MoveToEndOfLine, longEnd},
        {"Down to the next line's end, shorter than the column", middle,
         QKeySequence::MoveToNextLine, text.size()},
        {"Up to the same column", longStart + 3, QKeySequence::MoveToPreviousLine, 3},
        {"Down from the first line", 2, QKeySequence::MoveToNextLine, longStart + 2},
        {"Up from the last line", longEnd + 3, QKeySequence::MoveToPreviousLine, longStart + 2},
    };
    for (const auto &c : cases) {
        place(c.from);
        press(c.key);
        EXPECT_EQ(caret(), c.to) << c.name;
    }
    place(middle);
    press(QKeySequence::SelectEndOfLine);
    EXPECT_EQ(SelectedNoteText(notes), text.sliced(middle, longEnd - middle));
}

// Moves and deletions by words read the line as saved: a join inside a word is no boundary.
TEST_F(NotesFiles, WordKeysReadWordsAcrossTheJoins) {
    QString text;
    for (int word = 0; text.size() < 25'000; ++word)
        text += QString(4'999, QChar(u'a' + word % 26)) + QLatin1Char(' ');
    NotesEdit notes;
    notes.resize(300, 200);
    notes.show();
    QApplication::clipboard()->setText(text);
    notes.paste();
    const NoteDocument &document = notes.Notes();
    // The first join that stands inside a word.
    QTextBlock piece = notes.document()->firstBlock().next();
    while (piece.isValid() &&
           notes.document()->characterAt(piece.position() - 2) == QLatin1Char(' '))
        piece = piece.next();
    ASSERT_TRUE(piece.isValid() && ContinuesLine(piece));
    const qsizetype join = document.ToSaved(piece.position());
    const qsizetype wordStart = text.lastIndexOf(QLatin1Char(' '), join - 1) + 1;
    const qsizetype nextWord = text.indexOf(QLatin1Char(' '), join) + 1;
    const auto press = [&notes](QKeySequence::StandardKey key) { PressKey(notes, key); };
    const auto place = [&notes](qsizetype saved) { PlaceCaret(notes, saved); };
    place(wordStart + 1);
    press(QKeySequence::MoveToNextWord);
    EXPECT_EQ(document.ToSaved(notes.textCursor().position()), nextWord);
    press(QKeySequence::MoveToPreviousWord);
    EXPECT_EQ(document.ToSaved(notes.textCursor().position()), wordStart);
    place(join);
    press(QKeySequence::DeleteStartOfWord);
    EXPECT_EQ(Difference(NoteText(notes), QString(text).remove(wordStart, join - wordStart)), "");
    place(wordStart);
    press(QKeySequence::DeleteEndOfWord);
    EXPECT_EQ(Difference(NoteText(notes), QString(text).remove(wordStart, nextWord - wordStart)),
              "");
}

// Undoing the paste of a long line leaves no trace of its pieces: the notes wrap at words again.
TEST(NotesEdit, UndoingAPastedLongLineTakesItsPiecesAway) {
    NotesEdit notes;
    notes.setPlainText(QStringLiteral("krátká poznámka"));
    QApplication::clipboard()->setText(QString(30'000, QLatin1Char('x')));
    notes.paste();
    ASSERT_TRUE(notes.Notes().HasJoins());
    EXPECT_EQ(notes.wordWrapMode(), QTextOption::WrapAnywhere);
    notes.undo();
    EXPECT_FALSE(notes.Notes().HasJoins());
    EXPECT_EQ(notes.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(notes.document()->blockCount(), 1);
    notes.redo();
    EXPECT_TRUE(notes.Notes().HasJoins());
    EXPECT_EQ(notes.wordWrapMode(), QTextOption::WrapAnywhere);
}

// A non-breaking space cut and pasted back stays one (Qt's own copy makes it a blank).
TEST_F(NotesFiles, CutAndPasteKeepNonBreakingSpaces) {
    NotesEdit notes;
    notes.setPlainText(U("4,7\u00A0KOhmů"));
    notes.selectAll();
    notes.cut();
    notes.paste();
    const QString saved = Path(QStringLiteral("nbsp.txt"));
    ASSERT_EQ(SaveNotes(notes, saved), std::nullopt);
    EXPECT_EQ(ReadBytes(saved), QByteArray("4,7\xA0KOhm\xF9"));
}

// Where a long line is cut: after a separator near the longest piece's end where there is one,
// never inside a character of two code units, and the text comes out as it went in.
TEST(NotesEdit, CutsALongLineBetweenWordsAndWholeCharacters) {
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const struct {
        const char *name;
        QString line;
        QString pieceEnd; // what every piece but the last ends with; empty: anything
    } cases[] = {
        {"comma-separated numbers",
         [] {
             QString line;
             for (int i = 0; line.size() < 30'000; ++i)
                 line += QString::number(i) + QLatin1Char(',');
             return line;
         }(),
         QStringLiteral(",")},
        {"words", QString(QStringLiteral("slovo ")).repeated(5'000), QStringLiteral(" ")},
        {"no separator at all", QString(30'000, QLatin1Char('a')), QString()},
        {"characters of two code units", QString(emoji).repeated(15'001), emoji},
        {"letters with combining accents", U("e\u0301\u0327").repeated(10'001), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NotesEdit notes;
        QApplication::clipboard()->setText(c.line);
        notes.paste();
        EXPECT_EQ(Difference(NoteText(notes), c.line), "");
        ASSERT_GT(notes.document()->blockCount(), 5);
        for (QTextBlock block = notes.document()->firstBlock(); block.next().isValid();
             block = block.next()) {
            EXPECT_LE(block.length() - 1, 4'096);
            EXPECT_GT(block.length() - 1, 3'800);
            if (!c.pieceEnd.isEmpty()) {
                EXPECT_TRUE(block.text().endsWith(c.pieceEnd)) << block.blockNumber();
            }
            EXPECT_NE(block.next().text().front().category(), QChar::Mark_NonSpacing)
                << "a piece starts with an accent: " << block.blockNumber();
        }
    }
}

// Opening a file whose text does not fit in the memory left keeps the notes exactly as they were
// and says why. A child process lowers its own address-space limit to a little more than it uses,
// opens a small note file, then a large one, and saves the notes again.
// (Unused where the sanitizer build skips the test.)
[[noreturn, maybe_unused]] void OpenWithLittleMemoryLeft(const QString &small, const QString &large,
                                                         qint64 headroom, const QString &saved) {
    NotesEdit notes;
    if (const std::optional<QString> error = OpenNotes(notes, small)) {
        std::fprintf(stderr, "the small file: %s\n", qPrintable(*error));
        std::_Exit(1);
    }
    const QString before = NoteText(notes);
    const qint64 used = forms::testing::ProcessPages(0);
    if (used < 0)
        std::_Exit(2);
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    const rlimit unlimited = limit;
    limit.rlim_cur = rlim_t(used + headroom);
    ::setrlimit(RLIMIT_AS, &limit);
    const QString error = OpenNotes(notes, large).value_or(QString());
    ::setrlimit(RLIMIT_AS, &unlimited);
    std::fprintf(stderr, "message: %s\n", qPrintable(error));
    if (!error.contains(U("je příliš velký pro paměť, která je k dispozici")))
        std::_Exit(3);
    if (NoteText(notes) != before || notes.toPlainText() != before)
        std::_Exit(4);
    if (SaveNotes(notes, saved))
        std::_Exit(5);
    std::fprintf(stderr, "notes kept\n");
    std::_Exit(0);
}

TEST_F(NotesFiles, RunningOutOfMemoryWhileOpeningKeepsTheNotes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#else
    const QString small = Path(QStringLiteral("small.txt"));
    WriteBytes(small, "moje pozn\xE1mky\r\n4,7 KOhm\xF9\r\n");
    const QString large = Path(QStringLiteral("large.txt"));
    const qint64 size = qint64(48) << 20;
    {
        QByteArray lines;
        for (int i = 0; lines.size() < size; ++i)
            lines += QByteArray::number(i).rightJustified(8, '0') + " R = 4,7 KOhm\xF9 5 %\r\n";
        WriteBytes(large, lines);
    }
    const QString saved = Path(QStringLiteral("saved.txt"));
    // Room for reading the bytes but not their text; for the text but not its document; for the
    // text and part of the document.
    for (const qint64 headroom : {size / 2, 3 * size, 6 * size}) {
        QFile::remove(saved);
        EXPECT_EXIT(OpenWithLittleMemoryLeft(small, large, headroom, saved),
                    ::testing::ExitedWithCode(0), "notes kept")
            << "with " << (headroom >> 20) << " MB left";
        EXPECT_EQ(ReadBytes(saved), ReadBytes(small));
    }
#endif
}

std::pair<int, int> Selection(const QPlainTextEdit &notes) {
    return {notes.textCursor().selectionStart(), notes.textCursor().selectionEnd()};
}

TEST(FindNextInNotes, WalksThroughTheMatchesAndStopsAtTheEnd) {
    NotesEdit notes;
    notes.setPlainText(U("abc abc"));
    QTextCursor caret(notes.document());
    caret.setPosition(5); // further down, nothing selected
    notes.setTextCursor(caret);

    EXPECT_TRUE(FindNextInNotes(notes, U("abc")));
    EXPECT_EQ(Selection(notes), std::make_pair(0, 3));
    EXPECT_TRUE(FindNextInNotes(notes, U("abc")));
    EXPECT_EQ(Selection(notes), std::make_pair(4, 7));
    EXPECT_FALSE(FindNextInNotes(notes, U("abc")));
    EXPECT_EQ(Selection(notes), std::make_pair(4, 7)) << "not found leaves the selection";
}

TEST_F(NotesFiles, FindNextSeesEveryChangeOfTheNotes) {
    // Opened from a file with mixed line ends, then edited: the search must see the text as the
    // note area holds it now.
    WriteBytes(Path(QStringLiteral("n.txt")), "R 4, 7 KOhm\xF9\r\nx\ry\nKOhm\xF9\r\n");
    NotesEdit notes;
    ASSERT_EQ(OpenNotes(notes, Path(QStringLiteral("n.txt"))), std::nullopt);
    const QString word = U("KOhmů");
    EXPECT_TRUE(FindNextInNotes(notes, word));
    EXPECT_EQ(Selection(notes), std::make_pair(7, 12));
    EXPECT_TRUE(FindNextInNotes(notes, word));
    EXPECT_EQ(Selection(notes), std::make_pair(17, 22));
    notes.setTextCursor(QTextCursor(notes.document()));
    // A find text taken from a selection over two lines holds the document's block break.
    EXPECT_TRUE(FindNextInNotes(notes, U("x") + QChar::ParagraphSeparator + U("y")));
    EXPECT_EQ(Selection(notes), std::make_pair(13, 16));

    QTextCursor start(notes.document());
    start.insertText(U("nový řádek\n"));
    notes.setTextCursor(start); // nothing selected
    EXPECT_TRUE(FindNextInNotes(notes, word));
    EXPECT_EQ(Selection(notes), std::make_pair(18, 23));

    AppendNoteLine(notes, U("10 KOhmů"));
    notes.setTextCursor(QTextCursor(notes.document()));
    int found = 0;
    while (FindNextInNotes(notes, word))
        ++found;
    EXPECT_EQ(found, 3);
    EXPECT_EQ(notes.textCursor().selectedText(), word);

    // The same text with an ordinary line break, now that the notes were edited.
    notes.setTextCursor(QTextCursor(notes.document()));
    EXPECT_TRUE(FindNextInNotes(notes, U("x\ny")));
    EXPECT_EQ(Selection(notes), std::make_pair(24, 27));
}

// The note text as the document itself holds it, without any copy kept beside it.
QString DocumentText(const QPlainTextEdit &notes) {
    QString text = notes.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

TEST_F(NotesFiles, SavingAndSearchingFollowEveryEdit) {
    // Opened, searched and saved after each kind of edit: near the end, in the middle, undone.
    WriteBytes(Path(QStringLiteral("n.txt")), "prvn\xED\r\ndruh\xFD\r\n");
    NotesEdit notes;
    ASSERT_EQ(OpenNotes(notes, Path(QStringLiteral("n.txt"))), std::nullopt);
    const auto atEnd = [&](const QString &text) {
        QTextCursor end(notes.document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
    };
    const std::vector<std::pair<const char *, std::function<void()>>> edits = {
        {"Z&apsat", [&] { AppendNoteLine(notes, U("4, 7 KOhmů  ")); }},
        {"typed at the end", [&] { atEnd(U("a\u00A0b")); }},
        {"Shift+Enter", [&] { atEnd(QString(QChar::LineSeparator) + U("c")); }},
        {"last character deleted",
         [&] {
             QTextCursor end(notes.document());
             end.movePosition(QTextCursor::End);
             end.deletePreviousChar();
         }},
        {"undo", [&] { notes.undo(); }},
        {"typed at the top", [&] { QTextCursor(notes.document()).insertText(U("nahoře\n")); }},
        {"Z&apsat again", [&] { AppendNoteLine(notes, U("KOhmů")); }},
        {"everything deleted", [&] { notes.clear(); }},
        {"Z&apsat on empty notes", [&] { AppendNoteLine(notes, U("KOhmů")); }},
    };
    for (const auto &[name, edit] : edits) {
        edit();
        ASSERT_EQ(SaveNotes(notes, Path(QStringLiteral("saved.txt"))), std::nullopt) << name;
        QString expected = DocumentText(notes);
        EXPECT_EQ(NoteText(notes), expected) << name;
        expected.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        EXPECT_EQ(ReadBytes(Path(QStringLiteral("saved.txt"))),
                  QStringEncoder("windows-1250").encode(expected))
            << name;
        notes.setTextCursor(QTextCursor(notes.document()));
        const bool found = FindNextInNotes(notes, U("KOhmů"));
        const qsizetype at = DocumentText(notes).indexOf(U("KOhmů"));
        EXPECT_EQ(found, at >= 0) << name;
        if (found) {
            EXPECT_EQ(notes.textCursor().selectionStart(), at) << name;
        }
    }
}

// Edits anywhere in a long note, made as the note area makes them (its cursor, undo, redo, a
// paste over everything), on notes opened from a file and on notes typed in: after each edit a
// search from there finds what the document holds, and saving sees the document's text.
TEST_F(NotesFiles, SearchAndSaveFollowEditsAnywhereInALongNote) {
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "4, 7 KOhm\xF9  \r\n";
    WriteBytes(Path(QStringLiteral("n.txt")), bytes);
    const QString word = U("KOhmů");
    for (bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened" : "typed");
        NotesEdit notes;
        if (opened)
            ASSERT_EQ(OpenNotes(notes, Path(QStringLiteral("n.txt"))), std::nullopt);
        else
            notes.setPlainText(U("R 4, 7 KOhmů\n").repeated(3000));
        std::mt19937 random(20261216); // a fixed start value: the same edits on every run
        const auto pick = [&](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(random);
        };
        for (int step = 0; step < 300; ++step) {
            const int size = notes.document()->characterCount() - 1;
            QTextCursor cursor(notes.document());
            cursor.setPosition(pick(0, size));
            switch (step == 150 ? 7 : pick(0, 6)) {
            case 0: cursor.insertText(U("x")); break;
            case 1: cursor.insertText(U("nový\nřádek KOh\rmů a\u00A0b\u2028")); break;
            case 2:
                cursor.setPosition(std::min(size, cursor.position() + pick(1, 40)),
                                   QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                break;
            case 3: notes.undo(); break;
            case 4: notes.redo(); break;
            case 5: AppendNoteLine(notes, U("10 KOhmů")); break;
            case 6: cursor.insertText(word); break;
            case 7: // everything replaced by a long text, as a paste over a whole selection does
                cursor.select(QTextCursor::Document);
                cursor.insertText(U("KOhmů x\n").repeated(10000));
                break;
            }
            const QString expected = DocumentText(notes);
            const int from = pick(0, int(expected.size()));
            QTextCursor selection(notes.document());
            selection.setPosition(std::max(0, from - 1));
            selection.setPosition(from, QTextCursor::KeepAnchor);
            notes.setTextCursor(selection);
            const qsizetype at = from > 0 ? expected.indexOf(word, from) : expected.indexOf(word);
            ASSERT_EQ(FindNextInNotes(notes, word), at >= 0) << step;
            if (at >= 0) {
                ASSERT_EQ(notes.textCursor().selectionStart(), at) << step;
            }
            if (step % 25 == 0) {
                ASSERT_EQ(NoteText(notes), expected) << step;
            }
        }
    }
}

TEST(FindDialog, OffersTheStandardControlsAndReportsFindNext) {
    FindDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), U("Najít"));
    EXPECT_FALSE(dialog.isModal());
    auto *text = dialog.findChild<QLineEdit *>(QStringLiteral("FindText"));
    auto *findNext = dialog.findChild<QPushButton *>(QStringLiteral("FindNextButton"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("CancelButton"));
    ASSERT_TRUE(text && findNext && cancel);
    EXPECT_EQ(findNext->text(), U("Najít &další"));
    EXPECT_EQ(cancel->text(), U("Zrušit"));
    EXPECT_TRUE(dialog.findChild<QRadioButton *>(QStringLiteral("Down"))->isChecked());
    EXPECT_FALSE(dialog.findChild<QRadioButton *>(QStringLiteral("Up"))->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox *>(QStringLiteral("WholeWord"))->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox *>(QStringLiteral("MatchCase"))->isChecked());

    dialog.Open(QString(300, QLatin1Char('a')));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.FindText().size(), 255) << "a longer selection is cut";
    dialog.SetFindText(U("KOhmů"));
    dialog.Open(U("jiný výběr"));
    EXPECT_EQ(dialog.FindText(), U("KOhmů")) << "an open dialog keeps its text";

    int presses = 0;
    QObject::connect(&dialog, &FindDialog::FindNext, [&] { ++presses; });
    findNext->click();
    EXPECT_EQ(presses, 1);
    text->clear();
    EXPECT_FALSE(findNext->isEnabled()) << "nothing to look for";

    cancel->click();
    EXPECT_FALSE(dialog.isVisible());
    dialog.Open(U("Ohm"));
    EXPECT_EQ(dialog.FindText(), U("Ohm")) << "a closed dialog opens with the selection";
}

} // namespace
} // namespace forms

int main(int argc, char **argv) {
    // Widget tests never need a display, whatever the caller's environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
