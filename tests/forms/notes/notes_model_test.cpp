// A model check of the notes: random sequences of what a user does with a note area (typing,
// Enter, Backspace and Delete, selections by keys, cut, copy and paste of texts with and without
// line breaks, undo and redo, the wrap switch, "Z&apsat", opening and saving, find-next) applied
// to a real note area and to a plain string. After every step the saved bytes, the text as the
// window shows it with the joins taken out, the copied text and a find-next are compared with the
// string. Notes with lines long enough to be shown in pieces are among the starting texts.
//
// PRUHOMAT_NOTES_MODEL_STEPS sets the number of steps of each run, PRUHOMAT_NOTES_MODEL_START_VALUE
// the random start value of a single run (scripts/fuzz runs a long one); PRUHOMAT_NOTES_MODEL_TRACE
// prints every step on standard error, to find the step a failure follows.
#include "forms/notes/core/notefile.h"
#include "forms/notes/notespane.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace forms {
namespace {

QByteArray FileBytes(const QString &text) {
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QStringEncoder("windows-1250").encode(crlf);
}

using testing::Difference;
using testing::EnvironmentNumber;
using testing::ReadBytes;

// The document as the window shows it, read block by block: a join between two blocks is left
// out, any other block break is a line break. Beside it, where the joins stand (shown positions).
struct Shown {
    QString text;
    std::vector<int> joins;

    explicit Shown(const QTextDocument &document) {
        for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
            if (block != document.firstBlock()) {
                if (ContinuesLine(block))
                    joins.push_back(block.position() - 1);
                else
                    text += QLatin1Char('\n');
            }
            text += block.text();
        }
    }
    qsizetype ToSaved(int shown) const {
        return shown -
               std::count_if(joins.begin(), joins.end(), [shown](int j) { return j < shown; });
    }
    int ToShown(qsizetype saved) const {
        int shown = int(saved);
        for (size_t k = 0; k < joins.size(); ++k)
            if (joins[k] - qsizetype(k) <= saved)
                ++shown;
        return shown;
    }
};

// The plain model: the text, the selection, and the states undo and redo may go back to.
struct Model {
    QString text;
    qsizetype anchor = 0, position = 0;
    std::vector<QString> undo, redo;

    qsizetype Start() const { return std::min(anchor, position); }
    qsizetype End() const { return std::max(anchor, position); }
    QString Selected() const { return text.sliced(Start(), End() - Start()); }
    void Edit(QString next) {
        undo.push_back(text);
        redo.clear();
        text = std::move(next);
    }
    void Replace(const QString &with) {
        const qsizetype start = Start();
        Edit(QString(text).replace(start, End() - start, with));
        anchor = position = start + with.size();
    }
};

QString LongLine(std::mt19937 &random, qsizetype length, bool blanks) {
    QString line;
    std::uniform_int_distribution<int> digit(0, 9);
    while (line.size() < length) {
        line += QString::number(digit(random) * 137 + digit(random));
        line += blanks && digit(random) < 3 ? QLatin1Char(' ') : QLatin1Char(',');
    }
    line.truncate(length);
    return line;
}

class NotesModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        notes_.resize(300, 200);
        notes_.show();
    }

    QString Path(const char *name) const { return dir_.filePath(QString::fromLatin1(name)); }

    void Send(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text = QString()) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&notes_, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(&notes_, &release);
    }
    void Press(QKeySequence::StandardKey standard) {
        const QKeyCombination key = QKeySequence::keyBindings(standard).constFirst()[0];
        Send(key.key(), key.keyboardModifiers());
    }

    // The note area's selection as the model counts it.
    std::pair<qsizetype, qsizetype> Selection() const {
        const Shown shown(*notes_.document());
        const QTextCursor cursor = notes_.textCursor();
        return {shown.ToSaved(cursor.anchor()), shown.ToSaved(cursor.position())};
    }
    void Select(qsizetype anchor, qsizetype position) {
        const Shown shown(*notes_.document());
        QTextCursor cursor(notes_.document());
        cursor.setPosition(shown.ToShown(anchor));
        cursor.setPosition(shown.ToShown(position), QTextCursor::KeepAnchor);
        notes_.setTextCursor(cursor);
        model_.anchor = anchor;
        model_.position = position;
    }
    void TakeSelection() { std::tie(model_.anchor, model_.position) = Selection(); }

    void OpenText(const QString &text) {
        const QString path = Path("opened.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(FileBytes(text));
        file.close();
        ASSERT_EQ(OpenNotes(notes_, path), std::nullopt);
        model_ = Model{text, 0, 0, {}, {}};
        TakeSelection();
    }

    // Undo or redo went back to one of the states the model had: the nearest one that matches.
    void Travel(std::vector<QString> &from, std::vector<QString> &to, const char *what) {
        const QString now = NoteText(notes_);
        TakeSelection(); // where Qt puts the caret
        if (now == model_.text)
            return;
        for (auto state = from.rbegin(); state != from.rend(); ++state) {
            if (*state != now)
                continue;
            const auto kept = std::prev(state.base());
            to.push_back(model_.text);
            for (auto passed = from.end() - 1; passed != kept; --passed)
                to.push_back(*passed);
            from.erase(kept, from.end());
            model_.text = now;
            TakeSelection();
            return;
        }
        FAIL() << what << " gave a text the notes never had: " << Difference(now, model_.text)
               << "; the window shows " << Difference(Shown(*notes_.document()).text, now)
               << " against that text";
    }

    void Step(std::mt19937 &random, int step) {
        std::uniform_int_distribution<int> pick(0, 99);
        const int kind = std::uniform_int_distribution<int>(0, 121)(random);
        const auto at = [&](qsizetype size) {
            return std::uniform_int_distribution<qsizetype>(0, size)(random);
        };
        const QString typed[] = {QStringLiteral("a"), QStringLiteral("7"),  QStringLiteral(" "),
                                 QStringLiteral(","), QString(QChar::Nbsp), QStringLiteral("ž")};
        if (kind < 12) { // a place chosen with the mouse, near a join where there is one
            what_ = "place";
            const Shown shown(*notes_.document());
            qsizetype position = at(model_.text.size());
            if (!shown.joins.empty() && pick(random) < 60) {
                const int join = shown.joins[size_t(at(qsizetype(shown.joins.size()) - 1))];
                position =
                    std::clamp<qsizetype>(shown.ToSaved(join) + at(6) - 3, 0, model_.text.size());
            }
            const qsizetype anchor =
                pick(random) < 50
                    ? position
                    : std::clamp<qsizetype>(position + at(8000) - 4000, 0, model_.text.size());
            Select(anchor, position);
            if (!shown.joins.empty() && pick(random) < 20) {
                // Right after a join: inside the piece that follows it, empty or not.
                const int join = shown.joins[size_t(at(qsizetype(shown.joins.size()) - 1))];
                QTextCursor cursor(notes_.document());
                cursor.setPosition(join + 1);
                notes_.setTextCursor(cursor);
                TakeSelection();
            }
        } else if (kind < 30) { // a key that moves the caret, with Shift or without
            what_ = "move key";
            static const QKeySequence::StandardKey moves[][2] = {
                {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar},
                {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar},
                {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord},
                {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord},
                {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine},
                {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine},
                {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine},
                {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine},
                {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument},
                {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument},
            };
            const size_t which = size_t(at(std::size(moves) - 1));
            const bool shift = pick(random) < 40;
            what_ = "move key " + std::to_string(which) + (shift ? " with Shift" : "");
            const bool plain = which < 2 && !shift && model_.anchor == model_.position;
            const qsizetype before = model_.position;
            Press(moves[which][shift ? 1 : 0]);
            TakeSelection();
            if (plain) { // one character on, whatever stands between
                const qsizetype expected = which == 0 ? std::min(before + 1, model_.text.size())
                                                      : std::max<qsizetype>(before - 1, 0);
                EXPECT_EQ(model_.position, expected) << "step " << step << ": Left/Right";
            }
        } else if (kind < 44) { // typing
            what_ = "typing";
            const QString &text = typed[size_t(at(std::size(typed) - 1))];
            Send(text == QStringLiteral(" ") ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, text);
            model_.Replace(text);
        } else if (kind < 50) {
            what_ = "Enter";
            Send(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            model_.Replace(QStringLiteral("\n"));
        } else if (kind < 58) { // Backspace or Delete
            what_ = "Backspace/Delete";
            const bool back = pick(random) < 50;
            Send(back ? Qt::Key_Backspace : Qt::Key_Delete, Qt::NoModifier);
            if (model_.anchor == model_.position) {
                if (back && model_.position > 0)
                    model_.anchor = model_.position - 1;
                else if (!back && model_.position < model_.text.size())
                    model_.anchor = model_.position + 1;
            }
            if (model_.anchor != model_.position)
                model_.Replace(QString());
        } else if (kind < 61) { // Ctrl+Backspace or Ctrl+Delete: some characters on one side go
            what_ = "Ctrl+Backspace/Delete";
            const bool back = pick(random) < 50;
            const bool selected = model_.anchor != model_.position;
            const QString before = model_.text;
            const qsizetype start = model_.Start(), end = model_.End();
            Press(back ? QKeySequence::DeleteStartOfWord : QKeySequence::DeleteEndOfWord);
            const QString now = NoteText(notes_);
            if (selected) {
                model_.Replace(QString());
            } else if (now != before) {
                const qsizetype gone = before.size() - now.size();
                ASSERT_GT(gone, 0) << "step " << step;
                const qsizetype from = back ? start - gone : end;
                ASSERT_GE(from, 0) << "step " << step;
                model_.anchor = from;
                model_.position = from + gone;
                model_.Replace(QString());
            }
        } else if (kind < 66) { // cut
            what_ = "cut";
            const QString selected = model_.Selected();
            Press(QKeySequence::Cut);
            if (!selected.isEmpty()) {
                EXPECT_EQ(Difference(QApplication::clipboard()->text(), selected), "")
                    << "step " << step << ": cut";
                model_.Replace(QString());
            }
        } else if (kind < 76) { // paste
            what_ = "paste";
            static const QString pastes[] = {QStringLiteral("RADEK1\nRADEK2"), QStringLiteral("x"),
                                             QStringLiteral("a\r\nb\rc\n"),
                                             QStringLiteral("4, 7 KOhmů\u00A0 ")};
            QString pasted;
            const int which = pick(random);
            if (which < 15)
                pasted = LongLine(random, 10'001 + at(5'000), pick(random) < 50);
            else if (which < 25)
                pasted = QApplication::clipboard()->text(); // what the last cut or copy took
            else
                pasted = pastes[size_t(at(std::size(pastes) - 1))];
            QApplication::clipboard()->setText(pasted);
            Press(QKeySequence::Paste);
            pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            pasted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            if (!pasted.isEmpty())
                model_.Replace(pasted);
        } else if (kind < 82) {
            what_ = "undo";
            Press(QKeySequence::Undo);
            Travel(model_.undo, model_.redo, "undo");
        } else if (kind < 86) {
            what_ = "redo";
            Press(QKeySequence::Redo);
            Travel(model_.redo, model_.undo, "redo");
        } else if (kind < 89) { // the wrap switch
            what_ = "wrap switch";
            notes_.setLineWrapMode(notes_.lineWrapMode() == QPlainTextEdit::NoWrap
                                       ? QPlainTextEdit::WidgetWidth
                                       : QPlainTextEdit::NoWrap);
        } else if (kind < 93) { // "Z&apsat"
            what_ = "Z&apsat";
            const QString line = NoteLine({QStringLiteral("4,"), QStringLiteral("7"),
                                           QStringLiteral("KOhmů"), QString(), QString()});
            AppendNoteLine(notes_, line);
            const bool atLineStart =
                model_.text.isEmpty() || model_.text.endsWith(QLatin1Char('\n'));
            model_.Edit(model_.text +
                        (atLineStart ? line + QLatin1Char('\n') : QLatin1Char('\n') + line));
            model_.anchor = model_.position = model_.text.size();
        } else if (kind < 95) { // open a saved note again, or a fresh one
            what_ = "open";
            if (pick(random) < 50) {
                const QString path = Path("step.txt");
                ASSERT_EQ(SaveNotes(notes_, path), std::nullopt);
                ASSERT_EQ(OpenNotes(notes_, path), std::nullopt);
                model_ = Model{model_.text, 0, 0, {}, {}};
                TakeSelection();
            } else {
                OpenText(StartText(random));
            }
        } else if (kind < 100) { // find-next from the selection
            what_ = "find-next";
            const qsizetype size = model_.text.size();
            if (size == 0)
                return;
            const qsizetype from = at(size - 1);
            const QString wanted = model_.text.mid(from, 1 + at(30));
            const qsizetype searchFrom = model_.anchor == model_.position ? 0 : model_.End();
            const qsizetype expected = model_.text.indexOf(wanted, searchFrom);
            const bool found = FindNextInNotes(notes_, wanted);
            EXPECT_EQ(found, expected >= 0) << "step " << step << ": find-next";
            if (found && expected >= 0) {
                TakeSelection();
                EXPECT_EQ(model_.Start(), expected) << "step " << step << ": find-next";
                EXPECT_EQ(model_.End(), expected + wanted.size()) << "step " << step;
            }
        } else if (kind < 104) { // a screen reader inserts text, a line break in it at times
            what_ = "accessible insert";
            static const QString inserts[] = {QStringLiteral("q"), QStringLiteral("ab\ncd"),
                                              QStringLiteral("\n")};
            const QString text = inserts[size_t(at(std::size(inserts) - 1))];
            // At a saved place, or right after a join (inside the piece after it, empty or not).
            const Shown shown(*notes_.document());
            qsizetype where = NearAJoin(at);
            int offset = shown.ToShown(where);
            if (!shown.joins.empty() && at(99) < 40) {
                offset = shown.joins[size_t(at(qsizetype(shown.joins.size()) - 1))] + 1;
                where = shown.ToSaved(offset);
            }
            Accessible()->insertText(offset, text);
            Settle();
            model_.Edit(QString(model_.text).insert(where, text));
            TakeSelection();
        } else if (kind < 107) { // a screen reader deletes a stretch
            what_ = "accessible delete";
            const qsizetype from = NearAJoin(at);
            const qsizetype to = std::min(model_.text.size(), from + 1 + at(20));
            const Shown shown(*notes_.document());
            Accessible()->deleteText(shown.ToShown(from), shown.ToShown(to));
            Settle();
            if (to > from)
                model_.Edit(QString(model_.text).remove(from, to - from));
            TakeSelection();
        } else if (kind < 110) { // an input method commits a text in place of the selection
            what_ = "input method";
            QInputMethodEvent commit;
            commit.setCommitString(pick(random) < 50 ? QStringLiteral("ž") : QStringLiteral("ou"));
            QApplication::sendEvent(&notes_, &commit);
            Settle();
            model_.Replace(commit.commitString());
        } else if (kind < 113) { // a text dragged in from elsewhere and dropped
            what_ = "drop";
            Select(model_.anchor, model_.anchor); // what Qt drops at is where the mouse is
            notes_.ensureCursorVisible();
            const QPoint point = notes_.cursorRect().center();
            const qsizetype where =
                Shown(*notes_.document()).ToSaved(notes_.cursorForPosition(point).position());
            const QString text = pick(random) < 30 ? LongLine(random, 10'001 + at(3'000), true)
                                                   : QStringLiteral("DROP\nx");
            Drop(point, text);
            Settle();
            model_.anchor = model_.position = where;
            model_.Replace(text);
            TakeSelection();
        } else if (kind < 116) { // Ctrl+K: the rest of the line; at its end, the line break
            what_ = "Ctrl+K";
            if (model_.anchor != model_.position)
                return;
            const qsizetype end = LineEnd(model_.position);
            if (!QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty()) {
                Press(QKeySequence::DeleteEndOfLine);
            } else { // Qt's offscreen keys have none: the rule the key is mapped to
                QTextCursor cursor = notes_.textCursor();
                if (!notes_.Notes().Apply(cursor, NoteDocument::Gesture::DeleteEndOfLine, false,
                                          notes_.lineWrapMode() != QPlainTextEdit::NoWrap))
                    return; // a line in one piece: Qt's own
                notes_.setTextCursor(cursor);
            }
            model_.anchor = end == model_.position ? std::min(end + 1, model_.text.size()) : end;
            if (model_.anchor != model_.position)
                model_.Replace(QString());
        } else { // a double or triple click
            const bool triple = kind >= 119;
            what_ = triple ? "triple click" : "double click";
            Select(model_.position, model_.position);
            notes_.ensureCursorVisible();
            const QPoint point = notes_.cursorRect().center() + QPoint(1, 0);
            const qsizetype clicked =
                Shown(*notes_.document()).ToSaved(notes_.cursorForPosition(point).position());
            QTest::mouseDClick(notes_.viewport(), Qt::LeftButton, {}, point);
            if (triple)
                QTest::mouseClick(notes_.viewport(), Qt::LeftButton, {}, point);
            TakeSelection();
            if (triple) { // the line as saved with its line break, as Qt takes a short one
                const qsizetype start =
                    clicked == 0 ? 0 : model_.text.lastIndexOf(QLatin1Char('\n'), clicked - 1) + 1;
                const qsizetype end = LineEnd(clicked);
                EXPECT_EQ(model_.Start(), start) << "step " << step << ": triple click";
                EXPECT_EQ(model_.End(), std::min(end + 1, model_.text.size()))
                    << "step " << step << ": triple click";
            }
        }
    }

    // Where a saved place is picked, near a join where the notes have one.
    qsizetype NearAJoin(const std::function<qsizetype(qsizetype)> &at) {
        const Shown shown(*notes_.document());
        if (shown.joins.empty() || at(99) < 40)
            return at(model_.text.size());
        const int join = shown.joins[size_t(at(qsizetype(shown.joins.size()) - 1))];
        return std::clamp<qsizetype>(shown.ToSaved(join) + at(4) - 2, 0, model_.text.size());
    }
    qsizetype LineEnd(qsizetype from) const {
        const qsizetype end = model_.text.indexOf(QLatin1Char('\n'), from);
        return end < 0 ? model_.text.size() : end;
    }
    QAccessibleEditableTextInterface *Accessible() {
        QAccessibleInterface *notes = QAccessible::queryAccessibleInterface(&notes_);
        EXPECT_TRUE(notes && notes->editableTextInterface());
        return notes->editableTextInterface();
    }
    // What the notes do once Qt's signals have returned.
    static void Settle() { QCoreApplication::sendPostedEvents(); }
    void Drop(QPoint point, const QString &text) {
        QMimeData data;
        data.setText(text);
        QWidget *viewport = notes_.viewport();
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
    }

    // Everything that leaves the note area agrees with the model.
    void Compare(int step) {
        const Shown shown(*notes_.document());
        ASSERT_EQ(Difference(shown.text, model_.text), "") << "step " << step << ": the window";
        ASSERT_EQ(Difference(NoteText(notes_), model_.text), "") << "step " << step << ": the text";
        const QString saved = Path("saved.txt");
        ASSERT_EQ(SaveNotes(notes_, saved), std::nullopt) << "step " << step;
        ASSERT_EQ(ReadBytes(saved), FileBytes(model_.text)) << "step " << step << ": the file";
        const auto [anchor, position] = Selection();
        ASSERT_EQ(anchor, model_.anchor) << "step " << step << ": selection";
        ASSERT_EQ(position, model_.position) << "step " << step << ": selection";
        if (anchor != position) {
            notes_.copy();
            ASSERT_EQ(Difference(QApplication::clipboard()->text(), model_.Selected()), "")
                << "step " << step << ": copy";
        }
        // The rules of the pieces hold, and the wrapping follows them.
        const std::optional<QString> broken = notes_.Notes().CheckInvariants();
        ASSERT_FALSE(broken.has_value()) << "step " << step << ": " << broken->toStdString();
        ASSERT_EQ(notes_.Notes().HasJoins(), !shown.joins.empty()) << "step " << step;
        ASSERT_EQ(notes_.wordWrapMode(), shown.joins.empty()
                                             ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                             : QTextOption::WrapAnywhere)
            << "step " << step;
    }

    static QString StartText(std::mt19937 &random) {
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: // one long line of digits without a final line break
            return LongLine(random, 25'000, false).remove(QLatin1Char(','));
        case 1: // short lines around a long one with blanks
            return QStringLiteral("první řádek\n") + LongLine(random, 21'000, true) +
                   QStringLiteral("\nposlední\n");
        case 2: return QStringLiteral("4, 7 KOhmů  \n\u00A0krátká poznámka\n");
        default: return QString();
        }
    }

    void Run(unsigned startValue, long steps) {
        SCOPED_TRACE(::testing::Message() << "start value " << startValue);
        std::mt19937 random(startValue);
        OpenText(StartText(random));
        for (int step = 0; step < steps; ++step) {
            {
                SCOPED_TRACE(::testing::Message() << "during step " << step);
                Step(random, step);
            }
            SCOPED_TRACE(::testing::Message()
                         << "step " << step << ": " << what_ << ", wrapping "
                         << (notes_.lineWrapMode() == QPlainTextEdit::NoWrap ? "off" : "on"));
            if (HasFatalFailure())
                return;
            if (trace_)
                std::fprintf(stderr, "step %d: %s, %lld characters, %zu undo states\n", step,
                             what_.c_str(), static_cast<long long>(model_.text.size()),
                             model_.undo.size());
            Compare(step);
            if (HasFatalFailure())
                return;
        }
    }

    QTemporaryDir dir_;
    std::string what_; // the last step, for the failure messages
    const bool trace_ = qEnvironmentVariableIsSet("PRUHOMAT_NOTES_MODEL_TRACE"); // every step
    NotesEdit notes_;
    Model model_;
};

TEST_F(NotesModel, EveryStepLeavesTheNotesAsThePlainTextSaysTheyAre) {
    const long steps = EnvironmentNumber("PRUHOMAT_NOTES_MODEL_STEPS", 300);
    const long start = EnvironmentNumber("PRUHOMAT_NOTES_MODEL_START_VALUE", -1);
    if (start >= 0) {
        Run(unsigned(start), steps);
        return;
    }
    for (unsigned startValue : {1U, 2U, 3U, 0xBEEFU})
        Run(startValue, steps);
}

} // namespace
} // namespace forms
