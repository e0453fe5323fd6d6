// What the handlers of a note area (QPlainTextEdit) do with it: the "Z&apsat" line and its append,
// loading and saving note files, and the find-next search. TForm1's four copies of each handler
// call these with their own tab's controls.
#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <array>

class QTextBlock;

namespace forms {

// A note area. A note line too long to lay out at every key press is shown in pieces, each a
// line of the document of its own, joined again wherever the text leaves the note area (save,
// print, copy, find). The note area keeps the keys at the joins working on the text itself: a
// line break typed or pasted there is a real one, and Backspace or Delete at a join removes the
// character beyond it, as they would in the unbroken line.
class NotesEdit final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // Text inserted where the caret stands takes the format of the character before it; at the
    // start of an emptied piece that is the join's own, which must not pass to a break typed there.
    void ForgetJoinFormat();
};

// Whether block is a piece that continues the line of the block before it: a join of a line
// shown in pieces stands between them, not a line break.
[[nodiscard]] bool ContinuesLine(const QTextBlock &block);

// The "Z&apsat" line: the five value cell captions joined by single blanks, empty cells included,
// so the line always holds the four separating blanks.
[[nodiscard]] QString NoteLine(const std::array<QString, 5> &cellCaptions);

// Appends line as the note text's new last line: on an empty text or one ending with a line break
// the line and a break are added, otherwise a break and the line. Only the end of the document is
// touched, so the cost does not grow with the notes; the caret stands after the added text.
void AppendNoteLine(QPlainTextEdit &notes, const QString &line);

// The whole note text as it is saved, line breaks as '\n' (a non-breaking space stays one, unlike
// QPlainTextEdit::toPlainText(), which turns it into a blank).
[[nodiscard]] QString NoteText(const QPlainTextEdit &notes);

// The selected note text, line breaks as '\n' (a line separator typed with Shift+Enter stays
// one, as find-next looks for it): the joins of a line shown in pieces are not in it.
[[nodiscard]] QString SelectedNoteText(const QPlainTextEdit &notes);

// Replaces the note text with the file's: a new document is built beside the notes and then takes
// the place of theirs (so notes.document() changes). Returns an empty string on success, else the
// message for the error report, also when the memory left cannot hold the text; then the notes
// are as they were.
[[nodiscard]] QString OpenNotes(QPlainTextEdit &notes, const QString &path);

// Writes the note text to the file. Returns an empty string on success, else the message for the
// error report; then the file is as it was.
[[nodiscard]] QString SaveNotes(const QPlainTextEdit &notes, const QString &path);

// One press of find-next: searches forward from just after the selection (from the top when
// nothing is selected) and selects the match, making the notes' window the active one with the
// notes focused only when they are on screen, so a search from the dialog of a hidden tab never
// brings that tab forward.
// Returns false, changing nothing, when there is no match.
bool FindNextInNotes(QPlainTextEdit &notes, const QString &findText);

} // namespace forms
