// What the handlers of a note area do with it: the "Z&apsat" line and its append, loading and
// saving note files, and the find-next search. TForm1's four copies of each handler call these
// with their own tab's controls.
#pragma once

#include "forms/notes/model/notedocument.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>

#include <array>
#include <optional>

class QTextBlock;

namespace forms {

// A note area: a plain-text edit that shows a NoteDocument's document and maps its keys, mouse
// gestures, typing, pasting and dropping to the NoteDocument's rules, which keep a line shown in
// pieces working as the unbroken line would. It holds no rule of its own.
class NotesEdit final : public QPlainTextEdit {
public:
    explicit NotesEdit(QWidget *parent = nullptr);

    NoteDocument &Notes() const { return *notes_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    bool Handled(const QKeyEvent *event);
    void Show(QTextDocument *document);
    void SelectInPlace(int anchor, int position);

    NoteDocument *notes_;
    QElapsedTimer sinceDoubleClick_; // a press soon after a double click is a triple click
    QPoint doubleClickAt_;
    int linesFrom_ = -1; // where a triple click on a piece was pressed, while it is held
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
// the place of theirs (so notes.document() changes). Returns nothing on success, else the message
// for the error report, also when the memory left cannot hold the text; then the notes are as
// they were.
[[nodiscard]] std::optional<QString> OpenNotes(NotesEdit &notes, const QString &path);

// Writes the note text to the file. Returns nothing on success, else the message for the error
// report; then the file is as it was.
[[nodiscard]] std::optional<QString> SaveNotes(const NotesEdit &notes, const QString &path);

// One press of find-next: searches forward from just after the selection (from the top when
// nothing is selected) and selects the match, making the notes' window the active one with the
// notes focused only when they are on screen, so a search from the dialog of a hidden tab never
// brings that tab forward.
// Returns false, changing nothing, when there is no match.
bool FindNextInNotes(NotesEdit &notes, const QString &findText);

} // namespace forms
