// What the handlers of a note area (QPlainTextEdit) do with it: the "Z&apsat" line and its append,
// loading and saving note files, and the find-next search. TForm1's four copies of each handler
// call these with their own tab's controls.
#pragma once

#include "forms/notes/notedocument.h"

#include <QPlainTextEdit>
#include <QString>

#include <array>

class QTextBlock;

namespace forms {

// A note area: a plain-text edit whose text is a NoteDocument. A note line too long to lay out at
// every key press is shown in pieces, joined again wherever the text leaves the note area. The
// edit keeps the keys at a join working on the text itself, as they would in the unbroken line:
// Left and Right step over it, Backspace and Delete remove the character beyond it, words are
// read across it, and without wrapping Home, End, Up and Down go by the lines as saved. What is
// typed or pasted there is plain text; copying takes the text as saved.
class NotesEdit final : public QPlainTextEdit {
public:
    explicit NotesEdit(QWidget *parent = nullptr);

    NoteDocument &Notes() const { return *notes_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    bool StepAtJoin(QKeyEvent *event);
    bool MoveByWord(QKeyEvent *event);
    bool MoveBySavedLine(QKeyEvent *event);
    bool TypePlain(QKeyEvent *event);
    // Text about to be typed where the caret stands would take the format of the character
    // before it; where that is a join, it must not pass to what is typed.
    void ForgetJoinFormat();

    NoteDocument *notes_;
};

// Whether block is a piece that continues the line of the block before it.
[[nodiscard]] inline bool ContinuesLine(const QTextBlock &block) {
    return NoteDocument::ContinuesLine(block);
}

// The "Z&apsat" line: the five value cell captions joined by single blanks, empty cells included,
// so the line always holds the four separating blanks.
[[nodiscard]] QString NoteLine(const std::array<QString, 5> &cellCaptions);

// Appends line as the note text's new last line: on an empty text or one ending with a line break
// the line and a break are added, otherwise a break and the line. Only the end of the document is
// touched, so the cost does not grow with the notes; the caret stands after the added text.
void AppendNoteLine(NotesEdit &notes, const QString &line);

// The whole note text as it is saved, line breaks as '\n' (a non-breaking space stays one, unlike
// QPlainTextEdit::toPlainText(), which turns it into a blank). notes is a NotesEdit.
[[nodiscard]] QString NoteText(const QPlainTextEdit &notes);

// The selected note text, line breaks as '\n' (a line separator typed with Shift+Enter stays
// one, as find-next looks for it): the joins of a line shown in pieces are not in it.
[[nodiscard]] QString SelectedNoteText(const NotesEdit &notes);

// Replaces the note text with the file's: a new document is built beside the notes and then takes
// the place of theirs (so notes.document() changes). Returns an empty string on success, else the
// message for the error report, also when the memory left cannot hold the text; then the notes
// are as they were.
[[nodiscard]] QString OpenNotes(NotesEdit &notes, const QString &path);

// Writes the note text to the file. Returns an empty string on success, else the message for the
// error report; then the file is as it was.
[[nodiscard]] QString SaveNotes(const NotesEdit &notes, const QString &path);

// One press of find-next: searches forward from just after the selection (from the top when
// nothing is selected) and selects the match, making the notes' window the active one with the
// notes focused only when they are on screen, so a search from the dialog of a hidden tab never
// brings that tab forward.
// Returns false, changing nothing, when there is no match.
bool FindNextInNotes(NotesEdit &notes, const QString &findText);

} // namespace forms
