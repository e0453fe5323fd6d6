// NoteDocument: the note text of one note area and every rule of the pieces a long line is shown
// in. The QTextDocument it owns is the only copy of the text that edits keep up to date; what
// leaves the note area (save, print, copy, find) is read from it with the joins taken out.
//
// Qt lays out a line of a document (a block) as a whole on every change of it, at seconds a
// layout for a line of megabytes. A line longer than any ordinary note's is therefore shown in
// pieces: each piece after the first is a block of its own, and the block break before it (a
// join) carries a mark in its character format, which Qt keeps with the break through undo and
// redo. The rules:
// - only this class makes joins: everything typed, pasted, dropped or appended goes in in a plain
//   format, every line break a real one;
// - no character but a join's block break carries the mark, and the first block is no piece;
// - a piece may be empty (an undo, a screen reader's delete or a drag may leave one): the keys
//   step over a run of joins as over nothing;
// - a text with joins wraps anywhere at the edge of the note area (see WrapMode).
// Edits that reach the document without passing through here (a screen reader's insert) are
// tidied once Qt's change signal has returned, in the undo step of the edit itself.
#pragma once

#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTextOption>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;

namespace forms {

// Makes a document the model has filled one that a note area can show: the note area's font,
// margin and undo, wrapping as the mode given says, and last Qt's plain-text layout (a Widgets
// class). The widget side hands it to the model, so that the model itself needs Qt Gui only; and
// the layout comes after the text, which then is laid out once, not at every piece put in.
using DocumentSetUp = std::function<void(QTextDocument &document, QTextOption::WrapMode wrapMode)>;

class NoteDocument final : public QObject {
    Q_OBJECT

public:
    explicit NoteDocument(DocumentSetUp setUp, QObject *parent = nullptr);
    ~NoteDocument() override;

    // The document the note area shows; it is the model's and lives until Open replaces it.
    [[nodiscard]] QTextDocument &Document() const { return *document_; }

    // Whether block is a piece that continues the line of the block before it.
    [[nodiscard]] static bool ContinuesLine(const QTextBlock &block);
    // text with each of its line breaks (CR LF, a lone CR, a block break) as '\n'; a line
    // separator stays one.
    [[nodiscard]] static QString WithLineFeeds(QString text);

    // ----- Reading --------------------------------------------------------------------------
    // The note text as it is saved, without the joins: its line breaks as the document holds them
    // (U+2029, and U+2028 for a line separator typed with Shift+Enter; both are line breaks in the
    // file). Read from the document when first asked for after a change and kept until the next
    // one; a document without joins is read in one copy.
    [[nodiscard]] const QString &Text() const;
    // The same with every line break as '\n'.
    [[nodiscard]] QString PlainText() const;
    // The text of cursor's selection as saved, line separators kept.
    [[nodiscard]] QString Selected(const QTextCursor &cursor) const;
    [[nodiscard]] bool HasJoins() const;
    // How the text's lines wrap at the edge of the note area when wrapping is on.
    [[nodiscard]] QTextOption::WrapMode WrapMode() const;
    // The first rule of the pieces that the document breaks, in words; nothing when it keeps them.
    [[nodiscard]] std::optional<QString> CheckInvariants() const;

    // Positions: shown ones count a join as a character, as the document does; saved ones do not.
    // A saved position at a join maps to the place after the joins there.
    [[nodiscard]] qsizetype ToSaved(int shown) const;
    [[nodiscard]] int ToShown(qsizetype saved) const;

    // ----- Edits, each one undo step ----------------------------------------------------------
    // "Z&apsat": appends line as the text's new last line; caret then stands after it.
    void AppendLine(const QString &line, QTextCursor &caret);
    // Replaces cursor's selection with a pasted or dropped text (line breaks as '\n'), a long
    // line in pieces as opening it would cut it.
    void Insert(QTextCursor &cursor, const QString &text);
    // What typing text (a line break is U+2029, a line separator U+2028) at cursor does where
    // Qt's own typing would carry a join's mark into it: a line break always (Qt gives it the
    // format before the caret, and on an empty line first clears the whole selection's format as
    // a step of its own), any other text at the start of a piece. False where Qt's typing is right.
    bool Type(QTextCursor &cursor, const QString &text);
    // The format that text about to be typed at cursor must take instead of the one Qt would
    // give it, if any (an input method's text at the start of a piece).
    [[nodiscard]] std::optional<QTextCharFormat> TypingFormat(const QTextCursor &cursor) const;
    // Replaces the text with the file's; nothing on success, else the message (then the notes
    // are as they were, also when the memory left cannot hold the text).
    [[nodiscard]] std::optional<QString> Open(const QString &path);
    // Writes the text to the file; nothing on success, else the message.
    [[nodiscard]] std::optional<QString> Save(const QString &path) const;
    // One press of find-next from cursor's selection: the shown range of the match.
    [[nodiscard]] std::optional<std::pair<int, int>> FindNext(const QTextCursor &selection,
                                                              const QString &findText) const;

    // ----- Keys and gestures, read on the line as saved ---------------------------------------
    enum class Gesture {
        NextChar,
        PreviousChar,
        DeleteNextChar,
        DeletePreviousChar,
        NextWord,
        PreviousWord,
        DeleteEndOfWord,
        DeleteStartOfWord,
        StartOfLine, // Home and End: by the lines on screen where the note area wraps
        EndOfLine,
        StartOfBlock, // the start and end of the line as saved, wrapping or not
        EndOfBlock,
        PreviousLine, // Up and Down: by the lines on screen where the note area wraps
        NextLine,
        DeleteEndOfLine,
    };
    // Does gesture at cursor (moving it, extending its selection when select, or removing) where
    // the line at the caret is shown in pieces and Qt's own handling would see a piece as a line
    // or a join as a character; false where Qt's own handling is right. wrapping: whether the
    // note area wraps lines (then Home, End, Up and Down go by the lines on screen, as Qt's do).
    bool Apply(QTextCursor &cursor, Gesture gesture, bool select, bool wrapping);
    // The shown range of the word around shown, read across joins, where a join touches Qt's
    // own word selection [from, to]; nothing where Qt's is right (a double click).
    [[nodiscard]] std::optional<std::pair<int, int>> WordAround(int from, int to) const;
    // The shown range from the start of the line as saved that holds `from` to the end of the
    // one that holds `to`, with the line break after it when withBreak (a triple click and its
    // drag, which Qt makes by blocks); nothing where neither line is shown in pieces.
    [[nodiscard]] std::optional<std::pair<int, int>> LinesAround(int from, int to,
                                                                 bool withBreak) const;

signals:
    // The document now shown was replaced by document; the old one is deleted right after.
    void DocumentReplaced(QTextDocument *document);
    // The text now needs this wrapping (WrapMode() changed).
    void WrapModeNeeded(QTextOption::WrapMode mode);

private:
    struct Stretch;
    class OwnEdit;
    void Attach();
    [[nodiscard]] bool Own() const;
    void Changed(int position, int removed, int added);
    void AfterChange();
    void TidyOutsideEdit();
    [[nodiscard]] bool MayHaveJoins() const;
    [[nodiscard]] QString SavedBetween(int from, int to) const;
    [[nodiscard]] Stretch Around(int shown, qsizetype reach) const;
    [[nodiscard]] int SkipJoins(int shown, bool forward) const;
    [[nodiscard]] bool JoinBeside(int shown, bool forward) const;
    [[nodiscard]] bool InPieces(int shown) const;
    [[nodiscard]] int LineStart(int shown) const;
    [[nodiscard]] int LineEnd(int shown) const;
    [[nodiscard]] qsizetype Column(int shown) const;
    [[nodiscard]] int Advance(int lineStart, qsizetype column) const;
    [[nodiscard]] std::optional<int> WordMove(int from, bool forward) const;

    DocumentSetUp setUp_;
    std::unique_ptr<QTextDocument> document_;
    // The text as saved, read from the document for the revision it was read at.
    mutable QString text_;
    mutable std::vector<int> joins_; // shown positions of the joins' block breaks, ascending
    mutable int readAt_ = -1;
    QTextOption::WrapMode wrap_ = QTextOption::WrapAtWordBoundaryOrAnywhere;
    int ownEdits_ = 0;       // how deep the model is in an edit of its own
    int ownRevision_ = -1;   // the document's revision when the model's last edit ended
    bool stepAdded_ = false; // Qt has just added an undo step
    // The last edit from outside that added one, until it is tidied: where it changed the text,
    // whether it only inserted, and the document's revision after it.
    struct OutsideEdit {
        int from = -1, to = -1;
        bool inserted = false;
        int revision = -1;
    } outside_;
    bool tidyQueued_ = false;
};

} // namespace forms
