// The note text behind a note area: the document shown, the joins of long lines shown in pieces,
// and the text as saved, followed edit by edit.
//
// QTextDocument hands out its text only by walking its whole fragment tree (toRawText takes a
// good part of a second on a million lines), so the text as saved is kept in a gap buffer that
// follows every change of the document: only the changed characters are read back, and the gap
// moves to the place of the change. Find-next and save read that memory directly.
//
// Qt lays out a line of the document (a block) as a whole on every change of it, at seconds a
// layout for a line of megabytes. A line longer than any ordinary note's is therefore shown in
// pieces: each piece after the first is a block of its own, and the block break before it (a
// join) carries JoinProperty in its character format. Qt keeps that format with the break through
// undo and redo. Nothing the user types or pastes ever makes a join: every line break that comes
// in is inserted in a plain format. After every edit, a piece left empty loses its join, so a join
// always stands between two characters of one line; keys at a join can then step over it as over
// nothing. The positions of the joins are kept beside the saved text, so that positions map
// between the document and the text as saved.
#include "forms/notes/notedocument.h"

#include "forms/notes/core/notefile.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace forms {
namespace {

constexpr QChar BlockBreak = QChar::ParagraphSeparator; // how the document stores a line break
constexpr int JoinProperty = QTextFormat::UserProperty + 1;

bool EndsLine(QChar c) {
    return c == QLatin1Char('\n') || c == QChar::LineSeparator;
}

// A line longer than this is shown in pieces of at most PieceLength characters.
constexpr qsizetype LongLine = 10'000;
constexpr qsizetype PieceLength = 4'096;
constexpr qsizetype SeparatorReach = 256; // how far back from the longest piece's end to look

// Where the pieces of text's long lines begin, each after a join: where it can, a piece ends after
// a blank, a comma or a semicolon, so that a word or a number is not shown cut in two; otherwise
// at the longest piece's end, moved back to the start of a whole character (a surrogate pair or
// a letter with its combining accents is never split).
std::vector<qsizetype> PieceStarts(QStringView text) {
    const auto separates = [](QChar c) {
        return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';');
    };
    std::vector<qsizetype> starts;
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        if (lineEnd - lineStart > LongLine) {
            for (qsizetype piece = lineStart; lineEnd - piece > PieceLength;) {
                qsizetype cut = piece + PieceLength;
                const qsizetype reach = cut - SeparatorReach;
                while (cut > reach && !separates(text[cut - 1]))
                    --cut;
                if (cut == reach) {
                    // Grapheme boundaries read on a short stretch around the cut: enough for any
                    // character, without reading the whole line.
                    constexpr qsizetype Around = 32;
                    const qsizetype from = piece + PieceLength - Around;
                    const QStringView stretch =
                        text.sliced(from, std::min(2 * Around, text.size() - from));
                    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, stretch.data(),
                                                  stretch.size());
                    graphemes.setPosition(Around);
                    const qsizetype boundary =
                        graphemes.isAtBoundary() ? Around : graphemes.toPreviousBoundary();
                    cut = from + (boundary > 0 ? boundary : Around);
                }
                starts.push_back(cut);
                piece = cut;
            }
        }
        lineStart = lineEnd + 1;
    }
    return starts;
}

// Room for the document of a text of `characters` characters in `lines` lines while it is
// built and first shown, beside everything held already: its text buffer as it grows (up to
// twice the text), and the blocks with the layout each gets when the note area takes the
// document (measured at some 550 bytes a line).
constexpr std::size_t DocumentBytes(qsizetype characters, qsizetype lines) {
    return std::size_t(characters) * 4 + std::size_t(lines) * 640 + (std::size_t(1) << 20);
}

// Whether that much memory can still be had. Building a document that runs out of memory
// halfway would leave it broken inside Qt's text engine; asking first keeps that from happening.
bool MemoryLeftFor(std::size_t bytes) {
    void *room = std::malloc(bytes);
    std::free(room);
    return room != nullptr;
}

// How the lines of a text wrap at the edge of the note area. Qt's wrapping at word boundaries
// looks, for every display line, ahead to the next place where a line may break; in a piece with
// no such place that is the whole rest of the piece, so laying out a text of long lines takes time
// growing with the square of the piece length. A text shown in pieces therefore wraps anywhere at
// the edge, which lays each line out in one pass; every other text keeps its words whole.
QTextOption::WrapMode WrapModeFor(bool joined) {
    return joined ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

QTextCharFormat JoinFormat() {
    QTextCharFormat join;
    join.setProperty(JoinProperty, true);
    return join;
}

// Inserts text (line breaks as '\n') at cursor, a join before each of the piece starts given
// (positions in text), everything else in a plain format, so that no break takes a join's.
void InsertPieces(QTextCursor &cursor, const QString &text, const std::vector<qsizetype> &starts) {
    qsizetype from = 0;
    for (qsizetype start : starts) {
        cursor.insertText(text.sliced(from, start - from), QTextCharFormat());
        cursor.insertBlock(QTextBlockFormat(), JoinFormat());
        from = start;
    }
    cursor.insertText(text.sliced(from), QTextCharFormat());
}

// A document set up like the notes' own one (font, margin, undo) and wrapping as wrapMode says,
// holding text with a join before each piece start; nothing when the memory left does not hold it.
std::unique_ptr<QTextDocument> DocumentFor(const QPlainTextEdit &notes, const QString &text,
                                           const std::vector<qsizetype> &starts,
                                           QTextOption::WrapMode wrapMode) {
    try {
        const QTextDocument &shown = *notes.document();
        auto document = std::make_unique<QTextDocument>();
        document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
        document->setDefaultFont(shown.defaultFont());
        QTextOption option = shown.defaultTextOption();
        if (notes.lineWrapMode() != QPlainTextEdit::NoWrap)
            option.setWrapMode(wrapMode);
        document->setDefaultTextOption(option);
        document->setDocumentMargin(shown.documentMargin());
        document->setUndoRedoEnabled(false);
        if (starts.empty()) {
            document->setPlainText(text);
        } else {
            QTextCursor cursor(document.get());
            InsertPieces(cursor, text, starts);
        }
        document->setUndoRedoEnabled(shown.isUndoRedoEnabled());
        document->setModified(false);
        return document;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// Makes document the one the notes show, wrapping as wrapMode says. The note area deletes a
// document of its own (one whose parent is owner) when another takes its place; the new one
// becomes its own in the same way, so that exactly one document is kept.
void Show(QPlainTextEdit &notes, QTextDocument &document, QTextOption::WrapMode wrapMode) {
    QObject *owner = notes.document()->parent();
    if (notes.wordWrapMode() != wrapMode) {
        // The note area gives its wrapping to the document it shows, laying that out anew: an
        // empty one stands in meanwhile, so that neither the old text nor the new one is ever
        // laid out with the other's wrapping.
        auto *standIn = new QTextDocument(owner);
        standIn->setDocumentLayout(new QPlainTextDocumentLayout(standIn));
        standIn->setDefaultFont(notes.document()->defaultFont());
        notes.setDocument(standIn);
        notes.setWordWrapMode(wrapMode);
    }
    document.setParent(owner);
    notes.setDocument(&document);
}

} // namespace

bool NoteDocument::ContinuesLine(const QTextBlock &block) {
    return block.isValid() && IsJoinFormat(block.charFormat());
}

bool NoteDocument::IsJoinFormat(const QTextCharFormat &format) {
    return format.hasProperty(JoinProperty);
}

QString NoteDocument::WithLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar lineBreak : {QChar(QLatin1Char('\r')), BlockBreak})
        text.replace(lineBreak, QLatin1Char('\n'));
    return text;
}

NoteDocument::NoteDocument(QPlainTextEdit &view) : QObject(&view), view_(view) {
    Attach(*view.document());
    Rebuild();
}

void NoteDocument::Attach(QTextDocument &document) {
    disconnect(following_);
    disconnect(afterEdit_);
    document_ = &document;
    following_ =
        connect(&document, &QTextDocument::contentsChange, this,
                [this](int position, int removed, int added) { Follow(position, removed, added); });
    afterEdit_ = connect(&document, &QTextDocument::contentsChanged, this, [this] { AfterEdit(); });
}

QString NoteDocument::PlainText() {
    QString text = text_.Whole();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QString NoteDocument::Selected(const QTextCursor &cursor) const {
    const qsizetype start = ToSaved(cursor.selectionStart());
    const qsizetype end = std::max(start, ToSaved(cursor.selectionEnd()));
    return text_.Slice(start, end);
}

qsizetype NoteDocument::ToSaved(int shown) const {
    const qsizetype clamped =
        std::clamp<qsizetype>(shown, 0, text_.Size() + qsizetype(joins_.size()));
    return clamped - (std::lower_bound(joins_.begin(), joins_.end(), clamped) - joins_.begin());
}

int NoteDocument::ToShown(qsizetype saved) const {
    // The k-th join stands before the saved character joins_[k] - k; the character at saved
    // comes after every join that stands before a character at or before it.
    qsizetype low = 0, high = qsizetype(joins_.size());
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (joins_[size_t(middle)] - middle <= saved)
            low = middle + 1;
        else
            high = middle;
    }
    return int(saved + low);
}

// ----- Following the document ------------------------------------------------------------------

void NoteDocument::Rebuild() {
    QString text;
    joins_.clear();
    for (QTextBlock block = document_->firstBlock(); block.isValid(); block = block.next()) {
        if (block != document_->firstBlock()) {
            if (ContinuesLine(block))
                joins_.push_back(block.position() - 1);
            else
                text += QLatin1Char('\n');
        }
        text += block.text();
    }
    text_ = GapText(std::move(text));
}

void NoteDocument::Follow(int position, int removed, int added) {
    // Qt may count the document's last, implicit block break on both sides of a change at the
    // end, so both counts are held to what the texts really have; the length check catches
    // anything else, and then the text is read afresh.
    const qsizetype oldLength = text_.Size() + qsizetype(joins_.size());
    const qsizetype newLength = document_->characterCount() - 1;
    if (position < 0 || position > oldLength || position > newLength) {
        Rebuild();
        return;
    }
    const qsizetype gone = std::min<qsizetype>(removed, oldLength - position);
    const qsizetype came = std::min<qsizetype>(added, newLength - position);

    const auto first = std::lower_bound(joins_.begin(), joins_.end(), position);
    const auto last = std::lower_bound(first, joins_.end(), position + gone);
    const qsizetype savedAt = position - (first - joins_.begin());
    const qsizetype savedGone = gone - (last - first);

    QTextCursor changed(document_);
    changed.setPosition(position);
    changed.setPosition(int(position + came), QTextCursor::KeepAnchor);
    QString text = changed.selectedText(); // block breaks as BlockBreak, other characters as is
    std::vector<int> cameJoins;
    if (text.contains(BlockBreak)) {
        QTextBlock block = document_->findBlock(position);
        QString saved;
        saved.reserve(text.size());
        qsizetype from = 0;
        for (qsizetype at = text.indexOf(BlockBreak); at >= 0;
             at = text.indexOf(BlockBreak, at + 1)) {
            while (block.isValid() && block.position() <= position + at)
                block = block.next();
            saved += QStringView(text).sliced(from, at - from);
            if (ContinuesLine(block))
                cameJoins.push_back(int(position + at));
            else
                saved += QLatin1Char('\n');
            from = at + 1;
        }
        saved += QStringView(text).sliced(from);
        text = std::move(saved);
    }

    const auto rest = joins_.erase(first, last);
    for (auto join = rest; join != joins_.end(); ++join)
        *join += int(came - gone);
    joins_.insert(rest, cameJoins.begin(), cameJoins.end());
    text_.Replace(savedAt, savedGone, text);
    if (text_.Size() + qsizetype(joins_.size()) != newLength)
        Rebuild();

    changedFrom_ = changedFrom_ < 0 ? position : std::min(changedFrom_, position);
    changedTo_ = std::max(changedTo_, int(position + came));
}

void NoteDocument::AfterEdit() {
    if (tidying_)
        return;
    Tidy();
    changedFrom_ = changedTo_ = -1;
    FollowWrap();
}

void NoteDocument::Tidy() {
    if (changedFrom_ < 0 || joins_.empty())
        return;
    // Only joins at the edges of what changed can have lost the characters beside them.
    std::vector<int> empty;
    const auto first = std::lower_bound(joins_.begin(), joins_.end(), changedFrom_ - 1);
    const auto last = std::upper_bound(first, joins_.end(), changedTo_ + 1);
    for (auto join = first; join != last; ++join) {
        const QTextBlock before = document_->findBlock(*join);
        if (before.length() == 1 || before.next().length() == 1)
            empty.push_back(*join);
    }
    if (empty.empty())
        return;
    tidying_ = true;
    QTextCursor cursor(document_);
    cursor.joinPreviousEditBlock(); // part of the edit that emptied the piece, for undo too
    for (auto join = empty.rbegin(); join != empty.rend(); ++join) {
        cursor.setPosition(*join);
        cursor.deleteChar();
    }
    cursor.endEditBlock();
    tidying_ = false;
}

void NoteDocument::FollowWrap() {
    const QTextOption::WrapMode wanted = WrapModeFor(HasJoins());
    if (view_.wordWrapMode() != wanted)
        view_.setWordWrapMode(wanted);
}

// ----- Edits -----------------------------------------------------------------------------------

void NoteDocument::AppendLine(const QString &line) {
    // The text ends a line exactly when it is empty or ends with a line break or separator.
    const qsizetype size = text_.Size();
    const bool atLineStart = size == 0 || EndsLine(text_.At(size - 1));
    QTextCursor cursor(document_);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(atLineStart ? line + QLatin1Char('\n') : QLatin1Char('\n') + line,
                      QTextCharFormat());
    view_.setTextCursor(cursor);
}

void NoteDocument::Insert(QTextCursor &cursor, const QString &text) {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The text's first line continues the line at the caret: read together with the piece
    // before it, a long one is cut as opening it would cut it. The rest of that line keeps the
    // joins it has.
    const qsizetype at = ToSaved(cursor.position());
    const qsizetype headStart = std::max(LineStartBefore(at), at - PieceLength);
    const qsizetype head = at - headStart;
    std::vector<qsizetype> starts = PieceStarts(text_.Slice(headStart, at) + text);
    std::erase_if(starts, [head](qsizetype start) { return start <= head; });
    for (qsizetype &start : starts)
        start -= head;
    std::erase_if(starts, [&text](qsizetype start) { return start >= text.size(); });
    if (!starts.empty())
        view_.setWordWrapMode(WrapModeFor(true)); // before the pieces are laid out
    InsertPieces(cursor, text, starts);
    cursor.endEditBlock();
}

QString NoteDocument::Open(const QString &path) {
    NoteFileContent content = ReadNoteFile(path);
    if (!content.Ok())
        return content.Error;
    // The new text is built completely beside the notes and only then takes their place, so that
    // running out of memory on the way leaves the notes exactly as they were.
    if (!MemoryLeftFor(
            DocumentBytes(content.Text.size(), content.Text.count(QLatin1Char('\n')) + 1)))
        return TooLargeForMemory(path);
    std::vector<qsizetype> starts;
    std::unique_ptr<QTextDocument> document;
    try {
        starts = PieceStarts(content.Text);
        document = DocumentFor(view_, content.Text, starts, WrapModeFor(!starts.empty()));
    } catch (const std::bad_alloc &) {
    }
    if (!document)
        return TooLargeForMemory(path);
    disconnect(following_);
    disconnect(afterEdit_);
    Show(view_, *document.release(), WrapModeFor(!starts.empty()));
    Attach(*view_.document());
    joins_.clear();
    for (size_t k = 0; k < starts.size(); ++k)
        joins_.push_back(int(starts[k] + qsizetype(k)));
    text_ = GapText(std::move(content.Text));
    return {};
}

QString NoteDocument::Save(const QString &path) const {
    return WriteNoteFile(path, text_.Whole());
}

std::optional<std::pair<int, int>> NoteDocument::FindNext(const QTextCursor &selection,
                                                          const QString &findText) const {
    // A find text taken from a selection over several lines holds the document's block break or
    // a carriage return; the text as saved holds '\n'.
    const QString wanted = WithLineFeeds(findText);
    const qsizetype start = ToSaved(selection.selectionStart());
    const qsizetype end = ToSaved(selection.selectionEnd());
    const std::optional<qsizetype> match =
        FindNextInText(text_.Before(), text_.After(), start, end - start, wanted);
    if (!match)
        return std::nullopt;
    return std::pair{ToShown(*match), ToShown(*match + wanted.size() - 1) + 1};
}

// ----- Lines and words, read on the text as saved ------------------------------------------------

qsizetype NoteDocument::LineStartBefore(qsizetype saved) const {
    return std::max(text_.LastIndexOf(QLatin1Char('\n'), saved),
                    text_.LastIndexOf(QChar::LineSeparator, saved)) +
           1;
}

qsizetype NoteDocument::LineEndAfter(qsizetype saved) const {
    qsizetype end = text_.Size();
    for (QChar lineBreak : {QChar(QLatin1Char('\n')), QChar(QChar::LineSeparator)})
        if (const qsizetype at = text_.IndexOf(lineBreak, saved); at >= 0)
            end = std::min(end, at);
    return end;
}

std::pair<int, int> NoteDocument::LineAround(int shown) const {
    const qsizetype saved = ToSaved(shown);
    const qsizetype start = LineStartBefore(saved);
    const qsizetype end = LineEndAfter(saved);
    // The end of a line stands before the joins that follow its last character, if any.
    return {ToShown(start), end == start ? ToShown(start) : ToShown(end - 1) + 1};
}

std::optional<qsizetype> NoteDocument::NeighbourLine(int shown, bool after) const {
    const qsizetype saved = ToSaved(shown);
    if (after) {
        const qsizetype end = LineEndAfter(saved);
        if (end >= text_.Size())
            return std::nullopt;
        return end + 1;
    }
    const qsizetype start = LineStartBefore(saved);
    if (start == 0)
        return std::nullopt;
    return LineStartBefore(start - 1);
}

std::optional<int> NoteDocument::WordMove(int from, bool forward) const {
    const QTextBlock block = document_->findBlock(from);
    if (!ContinuesLine(block) && !ContinuesLine(block.next()))
        return std::nullopt;
    // Qt's own word moves, on a stretch of the line around the caret: as short as reaches the
    // end of the move, so that a key press reads a few hundred characters, not the whole line.
    const qsizetype saved = ToSaved(from);
    const qsizetype lineStart = LineStartBefore(saved), lineEnd = LineEndAfter(saved);
    if ((forward && saved == lineEnd) || (!forward && saved == lineStart))
        return std::nullopt; // at the line's edge: Qt moves on to the neighbouring line
    qsizetype start = 0, to = 0;
    for (qsizetype reach = 1024;; reach *= 4) {
        start = std::max(lineStart, saved - reach);
        const qsizetype end = std::min(lineEnd, saved + reach);
        QTextLayout layout(text_.Slice(start, end));
        const int at = int(saved - start);
        to = forward ? layout.nextCursorPosition(at, QTextLayout::SkipWords)
                     : layout.previousCursorPosition(at, QTextLayout::SkipWords);
        // A move that stopped at the stretch's edge might have gone on in the line.
        if ((forward && (start + to < end || end == lineEnd)) ||
            (!forward && (to > 0 || start == lineStart)))
            break;
    }
    return ToShown(start + to);
}

} // namespace forms
