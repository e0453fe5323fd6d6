// NoteDocument: the text of one note area as the program knows it. It owns the QTextDocument the
// note area shows, the joins of lines shown in pieces, and the note text as it is saved, kept up
// to date edit by edit. Everything that leaves the note area (save, print, copy, find) reads that
// text, so what leaves is exactly what the window shows with the joins taken out.
#pragma once

#include "forms/notes/core/notesearch.h"

#include <QObject>
#include <QString>
#include <QTextCursor>

#include <optional>
#include <utility>
#include <vector>

class QPlainTextEdit;
class QTextBlock;
class QTextCharFormat;
class QTextDocument;

namespace forms {

class NoteDocument final : public QObject {
public:
    // Follows the document `view` shows, and every document opening gives it later.
    explicit NoteDocument(QPlainTextEdit &view);

    // Whether block is a piece that continues the line of the block before it: a join stands
    // between them, not a line break.
    [[nodiscard]] static bool ContinuesLine(const QTextBlock &block);
    // Whether text typed with this format would carry a join's mark: the format of the character
    // before the caret is a join's at the start of a piece and after a selection that ends there.
    [[nodiscard]] static bool IsJoinFormat(const QTextCharFormat &format);
    // text with each of its line breaks (CR LF, a lone CR, a block break) as '\n', as the saved
    // text holds them; a line separator stays one.
    [[nodiscard]] static QString WithLineFeeds(QString text);

    // The note text as it is saved: line breaks as '\n', a line separator typed with Shift+Enter
    // as U+2028 (a line break in the file), no joins; held in a gap buffer that reads in place.
    [[nodiscard]] const GapText &Text() const { return text_; }
    // The same in one string, every line separator as '\n'.
    [[nodiscard]] QString PlainText();
    // The text of the selection of cursor, joins left out, line separators kept.
    [[nodiscard]] QString Selected(const QTextCursor &cursor) const;
    [[nodiscard]] bool HasJoins() const { return !joins_.empty(); }

    // Positions: shown ones count a join as a character, as the document does; saved ones do not.
    // A saved position at a join maps to the place after it, the start of the next piece.
    [[nodiscard]] qsizetype ToSaved(int shown) const;
    [[nodiscard]] int ToShown(qsizetype saved) const;

    // "Z&apsat": appends line as the text's new last line; the caret stands after it.
    void AppendLine(const QString &line);
    // Replaces cursor's selection with text (line breaks as '\n'), a long line in pieces, as one
    // undo step; every line break in text is a real one.
    void Insert(QTextCursor &cursor, const QString &text);
    // Replaces the text with the file's; an empty string on success, else the message.
    [[nodiscard]] QString Open(const QString &path);
    // Writes the text to the file; an empty string on success, else the message.
    [[nodiscard]] QString Save(const QString &path) const;
    // One press of find-next from the selection of `selection`: the shown range of the match.
    [[nodiscard]] std::optional<std::pair<int, int>> FindNext(const QTextCursor &selection,
                                                              const QString &findText) const;
    // Where a move by a word from the shown position `from` ends, the way Qt moves by words, read
    // on the line as saved so that a join inside a word is no boundary. Nothing when the line
    // at `from` is not shown in pieces (Qt's own move is right there).
    [[nodiscard]] std::optional<int> WordMove(int from, bool forward) const;
    // The shown start and end of the saved line (up to its line break) that holds `shown`.
    [[nodiscard]] std::pair<int, int> LineAround(int shown) const;
    // The start of the saved line after (or before) the one holding `shown`, if there is one.
    [[nodiscard]] std::optional<qsizetype> NeighbourLine(int shown, bool after) const;

private:
    void Attach(QTextDocument &document);
    void Follow(int position, int removed, int added);
    void Rebuild();
    void AfterEdit();
    void Tidy();
    void FollowWrap();
    [[nodiscard]] qsizetype LineStartBefore(qsizetype saved) const;
    [[nodiscard]] qsizetype LineEndAfter(qsizetype saved) const;

    QPlainTextEdit &view_;
    QTextDocument *document_ = nullptr;
    QMetaObject::Connection following_, afterEdit_;
    mutable GapText text_;                  // Whole() moves the gap, nothing else
    std::vector<int> joins_;                // shown positions of the joins' block breaks, ascending
    int changedFrom_ = -1, changedTo_ = -1; // shown range changed since the last AfterEdit
    bool tidying_ = false;
};

} // namespace forms
