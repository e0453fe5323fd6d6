// The note-area routines behind "Z&apsat", open, save and find-next, and the note area's mapping
// of keys and mouse gestures to the NoteDocument's rules.
#include "forms/notes/notespane.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace forms {

QString NoteLine(const std::array<QString, 5> &cellCaptions) {
    return QStringList(cellCaptions.begin(), cellCaptions.end()).join(QLatin1Char(' '));
}

void AppendNoteLine(NotesEdit &notes, const QString &line) {
    QTextCursor caret;
    notes.Notes().AppendLine(line, caret);
    notes.setTextCursor(caret);
}

QString NoteText(const QPlainTextEdit &notes) {
    return dynamic_cast<const NotesEdit &>(notes).Notes().PlainText();
}

QString SelectedNoteText(const NotesEdit &notes) {
    return notes.Notes().Selected(notes.textCursor());
}

std::optional<QString> OpenNotes(NotesEdit &notes, const QString &path) {
    return notes.Notes().Open(path);
}

std::optional<QString> SaveNotes(const NotesEdit &notes, const QString &path) {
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

namespace {

using Gesture = NoteDocument::Gesture;

// The standard keys that work by characters, words and lines, and what each is on the text.
struct KeyGesture {
    QKeySequence::StandardKey key;
    Gesture gesture;
    bool select;
};
constexpr KeyGesture KeyGestures[] = {
    {QKeySequence::MoveToNextChar, Gesture::NextChar, false},
    {QKeySequence::SelectNextChar, Gesture::NextChar, true},
    {QKeySequence::MoveToPreviousChar, Gesture::PreviousChar, false},
    {QKeySequence::SelectPreviousChar, Gesture::PreviousChar, true},
    {QKeySequence::Delete, Gesture::DeleteNextChar, false},
    {QKeySequence::MoveToNextWord, Gesture::NextWord, false},
    {QKeySequence::SelectNextWord, Gesture::NextWord, true},
    {QKeySequence::MoveToPreviousWord, Gesture::PreviousWord, false},
    {QKeySequence::SelectPreviousWord, Gesture::PreviousWord, true},
    {QKeySequence::DeleteEndOfWord, Gesture::DeleteEndOfWord, false},
    {QKeySequence::DeleteStartOfWord, Gesture::DeleteStartOfWord, false},
    {QKeySequence::MoveToStartOfLine, Gesture::StartOfLine, false},
    {QKeySequence::SelectStartOfLine, Gesture::StartOfLine, true},
    {QKeySequence::MoveToEndOfLine, Gesture::EndOfLine, false},
    {QKeySequence::SelectEndOfLine, Gesture::EndOfLine, true},
    {QKeySequence::MoveToStartOfBlock, Gesture::StartOfBlock, false},
    {QKeySequence::SelectStartOfBlock, Gesture::StartOfBlock, true},
    {QKeySequence::MoveToEndOfBlock, Gesture::EndOfBlock, false},
    {QKeySequence::SelectEndOfBlock, Gesture::EndOfBlock, true},
    {QKeySequence::MoveToPreviousLine, Gesture::PreviousLine, false},
    {QKeySequence::SelectPreviousLine, Gesture::PreviousLine, true},
    {QKeySequence::MoveToNextLine, Gesture::NextLine, false},
    {QKeySequence::SelectNextLine, Gesture::NextLine, true},
    {QKeySequence::DeleteEndOfLine, Gesture::DeleteEndOfLine, false},
};

bool Edits(Gesture gesture) {
    return gesture == Gesture::DeleteNextChar || gesture == Gesture::DeletePreviousChar ||
           gesture == Gesture::DeleteEndOfWord || gesture == Gesture::DeleteStartOfWord ||
           gesture == Gesture::DeleteEndOfLine;
}

// What a key press types: a line break for Enter, a line separator for Shift+Enter, else its
// printable text (a tab included), as Qt's own typing takes it.
QString Typed(const QKeyEvent *event) {
    if (event->matches(QKeySequence::InsertParagraphSeparator))
        return QChar(QChar::ParagraphSeparator);
    if (event->matches(QKeySequence::InsertLineSeparator))
        return QChar(QChar::LineSeparator);
    const QString text = event->text();
    if (!text.isEmpty() && (text.front().isPrint() || text.front() == QLatin1Char('\t')))
        return text;
    return {};
}

} // namespace

NotesEdit::NotesEdit(QWidget *parent) : QPlainTextEdit(parent) {
    // New documents are set up as the one shown: font, margin, options and undo.
    notes_ = new NoteDocument(
        [this](QTextDocument &made, QTextOption::WrapMode wrapMode) {
            const QTextDocument &shown = *document();
            made.setDefaultFont(shown.defaultFont());
            QTextOption option = shown.defaultTextOption();
            if (lineWrapMode() != QPlainTextEdit::NoWrap)
                option.setWrapMode(wrapMode);
            made.setDefaultTextOption(option);
            made.setDocumentMargin(shown.documentMargin());
            made.setUndoRedoEnabled(shown.isUndoRedoEnabled());
            made.setDocumentLayout(new QPlainTextDocumentLayout(&made));
        },
        this);
    setDocument(&notes_->Document());
    connect(notes_, &NoteDocument::DocumentReplaced, this, &NotesEdit::Show);
    connect(notes_, &NoteDocument::WrapModeNeeded, this, [this](QTextOption::WrapMode mode) {
        if (wordWrapMode() != mode)
            setWordWrapMode(mode);
    });
}

void NotesEdit::Show(QTextDocument *shown) {
    const QTextOption::WrapMode wrapMode = notes_->WrapMode();
    if (wordWrapMode() != wrapMode) {
        // The note area gives its wrapping to the document it shows, laying that out anew: an
        // empty one stands in meanwhile, so that neither the old text nor the new one is ever
        // laid out with the other's wrapping.
        QTextDocument standIn;
        standIn.setDocumentLayout(new QPlainTextDocumentLayout(&standIn));
        setDocument(&standIn);
        setWordWrapMode(wrapMode);
        setDocument(shown);
        return;
    }
    setDocument(shown);
}

bool NotesEdit::Handled(const QKeyEvent *event) {
    QTextCursor cursor = textCursor();
    bool done = false;
    if (const QString typed = Typed(event); !typed.isEmpty()) {
        done = !isReadOnly() && notes_->Type(cursor, typed);
    } else if (event->key() == Qt::Key_Backspace &&
               !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        done = !isReadOnly() && notes_->Apply(cursor, Gesture::DeletePreviousChar, false, false);
    } else {
        for (const KeyGesture &key : KeyGestures) {
            if (!event->matches(key.key))
                continue;
            done = !(Edits(key.gesture) && isReadOnly()) &&
                   notes_->Apply(cursor, key.gesture, key.select, lineWrapMode() != NoWrap);
            break;
        }
    }
    if (done) {
        setTextCursor(cursor);
        ensureCursorVisible();
    }
    return done;
}

void NotesEdit::keyPressEvent(QKeyEvent *event) {
    if (Handled(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NotesEdit::inputMethodEvent(QInputMethodEvent *event) {
    // A text an input method commits, and nothing else, goes in as a pasted one does; while it
    // composes, Qt shows the composition, and the text about to go in takes a plain format.
    if (!isReadOnly() && !event->commitString().isEmpty() && event->preeditString().isEmpty() &&
        event->replacementLength() == 0 && event->attributes().isEmpty()) {
        QTextCursor cursor = textCursor();
        notes_->Insert(cursor, NoteDocument::WithLineFeeds(event->commitString()));
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    if (const auto format = notes_->TypingFormat(textCursor()))
        setCurrentCharFormat(*format); // only what is typed next: no edit, no undo step
    QPlainTextEdit::inputMethodEvent(event);
}

void NotesEdit::mouseDoubleClickEvent(QMouseEvent *event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    sinceDoubleClick_.start();
    doubleClickAt_ = event->globalPosition().toPoint();
    const QTextCursor cursor = textCursor();
    if (const auto word = notes_->WordAround(cursor.selectionStart(), cursor.selectionEnd()))
        SelectInPlace(word->first, word->second);
}

void NotesEdit::mousePressEvent(QMouseEvent *event) {
    // A press this soon and this near after a double click is a triple click, which Qt makes a
    // selection of the block; where the block is a piece, the line is selected instead, and a
    // drag from there goes by lines.
    const bool triple = event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
                        !sinceDoubleClick_.hasExpired(QApplication::doubleClickInterval()) &&
                        (event->globalPosition().toPoint() - doubleClickAt_).manhattanLength() <
                            QApplication::startDragDistance();
    sinceDoubleClick_.invalidate();
    if (triple) {
        const int at = cursorForPosition(event->position().toPoint()).position();
        if (const auto line = notes_->LinesAround(at, at, true)) {
            linesFrom_ = at;
            SelectInPlace(line->first, line->second);
            event->accept();
            return;
        }
    }
    linesFrom_ = -1;
    QPlainTextEdit::mousePressEvent(event);
}

void NotesEdit::mouseMoveEvent(QMouseEvent *event) {
    if (linesFrom_ < 0 || !(event->buttons() & Qt::LeftButton)) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    const int at = cursorForPosition(event->position().toPoint()).position();
    if (const auto lines =
            notes_->LinesAround(std::min(at, linesFrom_), std::max(at, linesFrom_), true)) {
        if (at < linesFrom_)
            SelectInPlace(lines->second, lines->first);
        else
            SelectInPlace(lines->first, lines->second);
    }
    event->accept();
}

void NotesEdit::mouseReleaseEvent(QMouseEvent *event) {
    if (linesFrom_ >= 0 && event->button() == Qt::LeftButton) {
        linesFrom_ = -1; // the press was the notes' own, not Qt's
        event->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void NotesEdit::SelectInPlace(int anchor, int position) {
    // The view stays where the user clicked, however far the selection reaches.
    const int horizontal = horizontalScrollBar()->value();
    const int vertical = verticalScrollBar()->value();
    QTextCursor cursor(document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    horizontalScrollBar()->setValue(horizontal);
    verticalScrollBar()->setValue(vertical);
}

void NotesEdit::insertFromMimeData(const QMimeData *source) {
    // A pasted or dropped text goes in as plain text with real line breaks, a long line in pieces
    // as if it had been opened, in one undo step.
    if (!source->hasText())
        return;
    QTextCursor cursor = textCursor();
    notes_->Insert(cursor, NoteDocument::WithLineFeeds(source->text()));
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
