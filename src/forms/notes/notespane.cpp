// The note-area routines behind "Z&apsat", open, save and find-next, and the note area's keys at
// the joins of a line shown in pieces. The text itself and its pieces are the NoteDocument's.
#include "forms/notes/notespane.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <initializer_list>

namespace forms {

QString NoteLine(const std::array<QString, 5> &cellCaptions) {
    return QStringList(cellCaptions.begin(), cellCaptions.end()).join(QLatin1Char(' '));
}

void AppendNoteLine(NotesEdit &notes, const QString &line) {
    notes.Notes().AppendLine(line);
}

QString NoteText(const QPlainTextEdit &notes) {
    return dynamic_cast<const NotesEdit &>(notes).Notes().PlainText();
}

QString SelectedNoteText(const NotesEdit &notes) {
    return notes.Notes().Selected(notes.textCursor());
}

QString OpenNotes(NotesEdit &notes, const QString &path) {
    return notes.Notes().Open(path);
}

QString SaveNotes(const NotesEdit &notes, const QString &path) {
    return notes.Notes().Save(path);
}

bool FindNextInNotes(NotesEdit &notes, const QString &findText) {
    const auto match = notes.Notes().FindNext(notes.textCursor(), findText);
    if (!match)
        return false;
    if (notes.isVisible()) {
        // The keyboard goes to the notes: their window becomes the active one, while a find
        // dialog that asked stays open beside it.
        notes.activateWindow();
        notes.setFocus(Qt::OtherFocusReason);
    }
    QTextCursor cursor(notes.document());
    cursor.setPosition(match->first);
    cursor.setPosition(match->second, QTextCursor::KeepAnchor);
    notes.setTextCursor(cursor);
    return true;
}

// ----- NotesEdit -------------------------------------------------------------------------------

NotesEdit::NotesEdit(QWidget *parent) : QPlainTextEdit(parent), notes_(new NoteDocument(*this)) {}

void NotesEdit::ForgetJoinFormat() {
    if (!textCursor().hasSelection() && NoteDocument::IsJoinFormat(textCursor().charFormat()))
        setCurrentCharFormat(QTextCharFormat()); // only what is typed next: no edit, no undo step
}

namespace {

// Whether a join stands right beside the caret, after it (forward: the caret at the end of a
// piece that the next one continues) or before it (the caret at the start of such a piece). A
// join always has a character of its line on either side.
bool JoinBeside(const QTextCursor &caret, bool forward) {
    const QTextBlock block = caret.block();
    return forward ? caret.atBlockEnd() && ContinuesLine(block.next())
                   : caret.atBlockStart() && ContinuesLine(block);
}

bool Matches(const QKeyEvent *event, std::initializer_list<QKeySequence::StandardKey> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [event](QKeySequence::StandardKey key) { return event->matches(key); });
}

} // namespace

bool NotesEdit::StepAtJoin(QKeyEvent *event) {
    // The end of a piece and the start of the next are one place in the text. Left and Right
    // (with Shift or without) step over the join and the character beyond it at once; Backspace
    // and Delete remove that character, so that the join, which the text does not have, never
    // takes a key press.
    const bool select =
        Matches(event, {QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar});
    const bool move =
        Matches(event, {QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar});
    const bool backspace = event->key() == Qt::Key_Backspace &&
                           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool remove = !isReadOnly() && (backspace || event->matches(QKeySequence::Delete));
    const bool forward = Matches(
        event, {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, QKeySequence::Delete});
    QTextCursor cursor = textCursor();
    if (!(select || ((move || remove) && !cursor.hasSelection())) || !JoinBeside(cursor, forward))
        return false;
    const QTextCursor::MoveOperation step =
        forward ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter;
    if (remove) {
        cursor.movePosition(step); // over the join: the caret stays where it is
        if (forward)
            cursor.deleteChar();
        else
            cursor.deletePreviousChar();
        ensureCursorVisible();
    } else {
        cursor.movePosition(step, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor, 2);
        setTextCursor(cursor);
    }
    return true;
}

bool NotesEdit::MoveByWord(QKeyEvent *event) {
    // Ctrl+Left and Ctrl+Right, with Shift or without, and Ctrl+Backspace and Ctrl+Delete, read
    // words on the line as saved where it is shown in pieces: a join inside a word is no boundary.
    const bool forward = Matches(event, {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord,
                                         QKeySequence::DeleteEndOfWord});
    const bool back =
        Matches(event, {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord,
                        QKeySequence::DeleteStartOfWord});
    if (!forward && !back)
        return false;
    const bool select =
        Matches(event, {QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord});
    const bool remove =
        Matches(event, {QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord});
    QTextCursor cursor = textCursor();
    if (remove && (isReadOnly() || cursor.hasSelection()))
        return false; // Qt removes the selection
    const std::optional<int> target = Notes().WordMove(cursor.position(), forward);
    if (!target)
        return false;
    cursor.setPosition(*target,
                       select || remove ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    if (remove)
        cursor.removeSelectedText();
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

bool NotesEdit::MoveBySavedLine(QKeyEvent *event) {
    // Without wrapping, each piece of a long line stands on a line of the window of its own; Home
    // and End still go to the ends of the line as saved, and Up and Down to the line before or
    // after it, at the same column where it has one.
    if (lineWrapMode() != QPlainTextEdit::NoWrap || !Notes().HasJoins())
        return false;
    const bool select =
        Matches(event, {QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
                        QKeySequence::SelectPreviousLine, QKeySequence::SelectNextLine,
                        QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock});
    const bool home =
        Matches(event, {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
                        QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock});
    const bool end =
        Matches(event, {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine,
                        QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock});
    const bool up =
        Matches(event, {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine});
    const bool down = Matches(event, {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine});
    if (!home && !end && !up && !down)
        return false;
    QTextCursor cursor = textCursor();
    const NoteDocument &notes = Notes();
    const auto [lineStart, lineEnd] = notes.LineAround(cursor.position());
    int target = 0;
    if (home || end) {
        target = home ? lineStart : lineEnd;
    } else {
        const std::optional<qsizetype> neighbour = notes.NeighbourLine(cursor.position(), down);
        if (!neighbour) {
            event->accept();
            return true; // the first or last line: nowhere to go
        }
        const qsizetype column = notes.ToSaved(cursor.position()) - notes.ToSaved(lineStart);
        const int neighbourEnd = notes.LineAround(notes.ToShown(*neighbour)).second;
        target = notes.ToShown(std::min(*neighbour + column, notes.ToSaved(neighbourEnd)));
    }
    cursor.setPosition(target, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

bool NotesEdit::TypePlain(QKeyEvent *event) {
    // What a key types goes in here, in a plain format, where Qt's own typing would give it a
    // join's mark. Enter (a line break) and Shift+Enter (a line separator) always: Qt gives the
    // break the format before the caret (a join's at the start of a piece), and on an empty line
    // first clears the character format of the whole selection as an undo step of its own, which
    // would take the marks off the joins in it, so that one undo brought the text back with its
    // pieces as lines of their own. A character where the format before the caret is a join's
    // (the start of a piece, or a selection that ends there). Either way the selection's place is
    // taken in one undo step.
    if (isReadOnly())
        return false;
    QString typed;
    if (event->matches(QKeySequence::InsertParagraphSeparator))
        typed = QChar(QChar::ParagraphSeparator);
    else if (event->matches(QKeySequence::InsertLineSeparator))
        typed = QChar(QChar::LineSeparator);
    else if (!event->text().isEmpty() &&
             (event->text().front().isPrint() || event->text().front() == QLatin1Char('\t')) &&
             NoteDocument::IsJoinFormat(textCursor().charFormat()))
        typed = event->text();
    if (typed.isEmpty())
        return false;
    QTextCursor cursor = textCursor();
    cursor.insertText(typed, QTextCharFormat());
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void NotesEdit::keyPressEvent(QKeyEvent *event) {
    if (StepAtJoin(event) || MoveByWord(event) || MoveBySavedLine(event) || TypePlain(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NotesEdit::inputMethodEvent(QInputMethodEvent *event) {
    ForgetJoinFormat();
    QPlainTextEdit::inputMethodEvent(event);
}

void NotesEdit::insertFromMimeData(const QMimeData *source) {
    // A pasted or dropped text goes in as plain text with real line breaks, a long line in pieces
    // as if it had been opened, in one undo step.
    if (!source->hasText())
        return;
    QTextCursor cursor = textCursor();
    Notes().Insert(cursor, NoteDocument::WithLineFeeds(source->text()));
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData *NotesEdit::createMimeDataFromSelection() const {
    // The text as saved: joins left out, a non-breaking space kept (Qt's own copy makes it a
    // blank), every line break a '\n'.
    auto *data = new QMimeData;
    data->setText(SelectedNoteText(*this).replace(QChar::LineSeparator, QLatin1Char('\n')));
    return data;
}

} // namespace forms
