// The note text behind a note area and the rules of the pieces of its long lines (see the header).
//
// Nothing follows the document edit by edit. What needs the whole text at once (find-next and
// save) reads it from the document when first asked after a change: QTextDocument::toRawText
// copies it out in one pass (a fiftieth of a second for 10 MB), and only a document that has ever
// held a join walks its blocks to find them. Keys and gestures read the few blocks around the
// caret: a line's pieces are neighbouring blocks.
#include "forms/notes/model/notedocument.h"

#include "forms/notes/core/notefile.h"
#include "forms/notes/core/notesearch.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace forms {
namespace {

constexpr QChar BlockBreak = QChar::ParagraphSeparator; // how the document stores a line break
constexpr int JoinProperty = QTextFormat::UserProperty + 1;

// A line longer than this is shown in pieces of at most PieceLength characters.
constexpr qsizetype LongLine = 10'000;
constexpr qsizetype PieceLength = 4'096;
constexpr qsizetype SeparatorReach = 256; // how far back from the longest piece's end to look

bool IsJoinFormat(const QTextCharFormat &format) {
    return format.hasProperty(JoinProperty);
}

QTextCharFormat JoinFormat() {
    QTextCharFormat join;
    join.setProperty(JoinProperty, true);
    return join;
}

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

// raw (the document's text from shown position `from` on, block breaks as BlockBreak) with the
// joins at the shown positions given (ascending) left out; every other block break stays one, or
// becomes a '\n' where lineFeeds says so.
QString WithoutJoins(QString raw, int from, const std::vector<int> &joins, bool lineFeeds) {
    if (joins.empty())
        return lineFeeds ? raw.replace(BlockBreak, QLatin1Char('\n')) : raw;
    QChar *data = raw.data();
    qsizetype kept = 0;
    auto join = joins.begin();
    for (qsizetype at = 0; at < raw.size(); ++at) {
        if (join != joins.end() && *join == from + at) {
            ++join;
            continue;
        }
        data[kept++] = lineFeeds && data[at] == BlockBreak ? QChar(QLatin1Char('\n')) : data[at];
    }
    raw.truncate(kept);
    return raw;
}

} // namespace

// A stretch of the line as saved around a shown position: its text, where the position stands
// in it, whether it reaches the line's ends, and where each block of it starts (offset in text,
// shown position), so that offsets map back to the document.
struct NoteDocument::Stretch {
    QString text;
    qsizetype at = 0;
    bool lineStart = false, lineEnd = false;
    std::vector<std::pair<qsizetype, int>> pieces;

    // The place after every join at offset, so the start of the piece that holds the character.
    int ToShown(qsizetype offset) const {
        const auto piece = std::upper_bound(
            pieces.begin(), pieces.end(), offset,
            [](qsizetype value, const std::pair<qsizetype, int> &p) { return value < p.first; });
        const auto &[start, shown] = *std::prev(piece);
        return int(shown + (offset - start));
    }
};

// Marks the model's own edits, so that the document's signals for them are not taken for an edit
// from outside. Qt sends them when the outermost edit block ends, which may be Qt's own around
// ours (a drop), so the revision our edit was made in is kept too: Qt counts one for each
// outermost edit block.
class NoteDocument::OwnEdit {
public:
    explicit OwnEdit(NoteDocument &notes) : notes_(notes) { ++notes_.ownEdits_; }
    ~OwnEdit() {
        --notes_.ownEdits_;
        notes_.ownRevision_ = notes_.document_->revision();
    }
    OwnEdit(const OwnEdit &) = delete;
    OwnEdit &operator=(const OwnEdit &) = delete;

private:
    NoteDocument &notes_;
};

bool NoteDocument::ContinuesLine(const QTextBlock &block) {
    return block.isValid() && IsJoinFormat(block.charFormat());
}

QString NoteDocument::WithLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar lineBreak : {QChar(QLatin1Char('\r')), BlockBreak})
        text.replace(lineBreak, QLatin1Char('\n'));
    return text;
}

NoteDocument::NoteDocument(DocumentSetUp setUp, QObject *parent)
    : QObject(parent), setUp_(std::move(setUp)), document_(std::make_unique<QTextDocument>()) {
    setUp_(*document_, wrap_);
    Attach();
}

NoteDocument::~NoteDocument() = default;

void NoteDocument::Attach() {
    QTextDocument *document = document_.get();
    connect(document, &QTextDocument::contentsChange, this, &NoteDocument::Changed);
    connect(document, &QTextDocument::contentsChanged, this, &NoteDocument::AfterChange);
    connect(document, &QTextDocument::undoCommandAdded, this, [this] { stepAdded_ = true; });
}

// ----- After a change --------------------------------------------------------------------------

bool NoteDocument::Own() const {
    return ownEdits_ > 0 || document_->revision() == ownRevision_;
}

void NoteDocument::Changed(int position, int removed, int added) {
    text_ = QString(); // read again when next needed; the memory goes now
    joins_ = {};
    readAt_ = -1;
    // Qt tells of the undo step an edit adds just before it tells of the change; an undo or a
    // redo adds none.
    const bool stepAdded = std::exchange(stepAdded_, false);
    if (Own() || !stepAdded)
        return;
    // An edit from outside, not an undo or a redo, which bring back what was: where it changed
    // the text, for the tidying after it, which runs first thing once Qt's signals have returned.
    // Of two before the tidying, the later one is tidied (the earlier one's places have moved).
    outside_ = {position, position + added, removed == 0, document_->revision()};
    if (!tidyQueued_) {
        tidyQueued_ = true;
        QMetaObject::invokeMethod(this, &NoteDocument::TidyOutsideEdit, Qt::QueuedConnection);
    }
}

void NoteDocument::AfterChange() {
    const QTextOption::WrapMode wanted = WrapModeFor(HasJoins());
    if (wanted != wrap_) {
        wrap_ = wanted;
        emit WrapModeNeeded(wrap_);
    }
}

void NoteDocument::TidyOutsideEdit() {
    tidyQueued_ = false;
    const OutsideEdit edit = std::exchange(outside_, {});
    // What such an edit typed took the format before it, a join's at the start of a piece, and a
    // line break in it became a join. If it is still the last change, an edit that only inserted
    // (then Qt's range of the change is exactly the new text) is made again as a paste; of any
    // other, the characters are made plain, and so is a join that stands beside such characters.
    if (edit.revision < 0 || edit.revision != document_->revision())
        return;
    const int from = edit.from, to = edit.to;
    std::vector<std::pair<int, int>> marked;
    bool markedBefore = false; // the character before the block looked at carries the mark
    for (QTextBlock block = document_->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int join = block.position() - 1;
        const bool markedAfter =
            !block.begin().atEnd() && IsJoinFormat(block.begin().fragment().charFormat());
        if (join >= from && join < to && ContinuesLine(block) &&
            (edit.inserted || markedBefore || markedAfter))
            marked.emplace_back(join, join + 1);
        markedBefore = false;
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            markedBefore = IsJoinFormat(fragment.charFormat());
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start < end && markedBefore)
                marked.emplace_back(start, end);
        }
    }
    if (marked.empty())
        return;
    const OwnEdit own(*this);
    QTextCursor cursor(document_.get());
    if (edit.inserted) {
        // The insert is the last undo step (nothing changed since): it is taken back and its text
        // put in again the way a paste is, so that one undo step holds it, plain. (An edit block
        // joined to it would stay a step of its own where Qt made no block of the insert.)
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        const QString text = WithLineFeeds(cursor.selectedText());
        document_->undo();
        cursor.setPosition(from);
        Insert(cursor, text);
        return;
    }
    cursor.joinPreviousEditBlock();
    for (const auto &[start, end] : marked) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(QTextCharFormat());
    }
    cursor.endEditBlock();
}

// ----- Reading ---------------------------------------------------------------------------------

bool NoteDocument::MayHaveJoins() const {
    // Qt keeps every format a document ever used; without a join's among them there is none.
    const QList<QTextFormat> formats = document_->allFormats();
    return std::any_of(formats.begin(), formats.end(),
                       [](const QTextFormat &format) { return format.hasProperty(JoinProperty); });
}

bool NoteDocument::HasJoins() const {
    if (!MayHaveJoins())
        return false;
    for (QTextBlock block = document_->firstBlock().next(); block.isValid(); block = block.next())
        if (ContinuesLine(block))
            return true;
    return false;
}

QTextOption::WrapMode NoteDocument::WrapMode() const {
    return wrap_;
}

const QString &NoteDocument::Text() const {
    if (readAt_ != document_->revision()) {
        joins_.clear();
        if (MayHaveJoins())
            for (QTextBlock block = document_->firstBlock().next(); block.isValid();
                 block = block.next())
                if (ContinuesLine(block))
                    joins_.push_back(block.position() - 1);
        text_ = WithoutJoins(document_->toRawText(), 0, joins_, false);
        readAt_ = document_->revision();
    }
    return text_;
}

QString NoteDocument::PlainText() const {
    QString text = Text();
    for (QChar lineBreak : {BlockBreak, QChar(QChar::LineSeparator)})
        text.replace(lineBreak, QLatin1Char('\n'));
    return text;
}

QString NoteDocument::SavedBetween(int from, int to) const {
    QTextCursor range(document_.get());
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    std::vector<int> joins;
    if (MayHaveJoins())
        for (QTextBlock block = document_->findBlock(from).next();
             block.isValid() && block.position() <= to; block = block.next())
            if (ContinuesLine(block))
                joins.push_back(block.position() - 1);
    return WithoutJoins(range.selectedText(), from, joins, true);
}

QString NoteDocument::Selected(const QTextCursor &cursor) const {
    return SavedBetween(cursor.selectionStart(), cursor.selectionEnd());
}

qsizetype NoteDocument::ToSaved(int shown) const {
    static_cast<void>(Text()); // the joins are read with the text
    const qsizetype clamped =
        std::clamp<qsizetype>(shown, 0, text_.size() + qsizetype(joins_.size()));
    return clamped - (std::lower_bound(joins_.begin(), joins_.end(), clamped) - joins_.begin());
}

int NoteDocument::ToShown(qsizetype saved) const {
    static_cast<void>(Text()); // the joins are read with the text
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

std::optional<QString> NoteDocument::CheckInvariants() const {
    const QTextBlock first = document_->firstBlock();
    if (ContinuesLine(first))
        return QStringLiteral("the first block is a piece");
    for (QTextBlock block = first; block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            if (IsJoinFormat(piece.fragment().charFormat()))
                return QStringLiteral("the characters at %1 carry a join's mark")
                    .arg(piece.fragment().position());
    if (wrap_ != WrapModeFor(HasJoins()))
        return QStringLiteral("the wrapping asked for does not follow the joins");
    if (readAt_ == document_->revision()) {
        const QString kept = text_;
        readAt_ = -1;
        if (Text() != kept)
            return QStringLiteral("the text read before the last change was kept");
    }
    return std::nullopt;
}

// ----- Edits -----------------------------------------------------------------------------------

void NoteDocument::AppendLine(const QString &line, QTextCursor &caret) {
    // The text ends a line exactly when it is empty or ends with a line break or separator: the
    // last character, past any empty piece at the end.
    QTextBlock last = document_->lastBlock();
    while (last.length() == 1 && ContinuesLine(last))
        last = last.previous();
    const QString tail = last.text();
    const bool atLineStart = tail.isEmpty() ? last.length() == 1 && !ContinuesLine(last)
                                            : tail.back() == QChar::LineSeparator;
    const OwnEdit own(*this);
    caret = QTextCursor(document_.get());
    caret.movePosition(QTextCursor::End);
    caret.insertText(atLineStart ? line + QLatin1Char('\n') : QLatin1Char('\n') + line,
                     QTextCharFormat());
}

void NoteDocument::Insert(QTextCursor &cursor, const QString &text) {
    const OwnEdit own(*this);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The text's first line continues the line at the caret: read together with the piece
    // before it, a long one is cut as opening it would cut it. The rest of that line keeps the
    // joins it has.
    const Stretch before = Around(cursor.position(), PieceLength);
    const QString head = before.text.first(before.at);
    std::vector<qsizetype> starts = PieceStarts(head + text);
    std::erase_if(starts, [&](qsizetype start) { return start <= head.size(); });
    for (qsizetype &start : starts)
        start -= head.size();
    std::erase_if(starts, [&text](qsizetype start) { return start >= text.size(); });
    if (!starts.empty() && wrap_ != WrapModeFor(true)) {
        wrap_ = WrapModeFor(true);
        emit WrapModeNeeded(wrap_); // before the pieces are laid out
    }
    InsertPieces(cursor, text, starts);
    cursor.endEditBlock();
}

bool NoteDocument::Type(QTextCursor &cursor, const QString &text) {
    const bool lineBreak = text == BlockBreak || text == QChar::LineSeparator;
    if (text.isEmpty() || (!lineBreak && !IsJoinFormat(cursor.charFormat())))
        return false;
    const OwnEdit own(*this);
    cursor.insertText(text, QTextCharFormat());
    return true;
}

std::optional<QTextCharFormat> NoteDocument::TypingFormat(const QTextCursor &cursor) const {
    if (cursor.hasSelection() || !IsJoinFormat(cursor.charFormat()))
        return std::nullopt;
    return QTextCharFormat();
}

std::optional<QString> NoteDocument::Open(const QString &path) {
    NoteFileContent content = ReadNoteFile(path);
    if (!content.Ok())
        return content.Error;
    // The new text is built completely beside the notes and only then takes their place, so that
    // running out of memory on the way leaves the notes exactly as they were.
    if (!MemoryLeftFor(
            DocumentBytes(content.Text.size(), content.Text.count(QLatin1Char('\n')) + 1)))
        return TooLargeForMemory(path);
    std::unique_ptr<QTextDocument> document;
    try {
        const std::vector<qsizetype> starts = PieceStarts(content.Text);
        document = std::make_unique<QTextDocument>();
        document->setUndoRedoEnabled(false);
        if (starts.empty()) {
            document->setPlainText(content.Text);
        } else {
            QTextCursor cursor(document.get());
            InsertPieces(cursor, content.Text, starts);
        }
        setUp_(*document, WrapModeFor(!starts.empty()));
        document->setModified(false);
    } catch (const std::bad_alloc &) {
        return TooLargeForMemory(path);
    }
    std::unique_ptr<QTextDocument> old = std::exchange(document_, std::move(document));
    disconnect(old.get(), nullptr, this, nullptr);
    Attach();
    readAt_ = -1;
    text_ = QString();
    ownRevision_ = -1;
    stepAdded_ = false;
    outside_ = {};
    wrap_ = WrapModeFor(HasJoins());
    emit DocumentReplaced(document_.get());
    return std::nullopt; // old goes only now that nothing shows it
}

std::optional<QString> NoteDocument::Save(const QString &path) const {
    return WriteNoteFile(path, Text());
}

std::optional<std::pair<int, int>> NoteDocument::FindNext(const QTextCursor &selection,
                                                          const QString &findText) const {
    // A find text taken from a selection over several lines holds the document's block break or
    // a carriage return, one typed into the dialog a '\n'; the text searched holds block breaks.
    const QString wanted = WithLineFeeds(findText).replace(QLatin1Char('\n'), BlockBreak);
    const qsizetype start = ToSaved(selection.selectionStart());
    const qsizetype end = ToSaved(selection.selectionEnd());
    const std::optional<qsizetype> match = FindNextInText(Text(), start, end - start, wanted);
    if (!match)
        return std::nullopt;
    return std::pair{ToShown(*match), ToShown(*match + wanted.size() - 1) + 1};
}

// ----- Lines and words, read on neighbouring blocks
// -----------------------------------------------

bool NoteDocument::InPieces(int shown) const {
    const QTextBlock block = document_->findBlock(shown);
    return ContinuesLine(block) || ContinuesLine(block.next());
}

int NoteDocument::SkipJoins(int shown, bool forward) const {
    QTextBlock block = document_->findBlock(shown);
    if (forward) {
        while (shown == block.position() + block.length() - 1 && ContinuesLine(block.next())) {
            block = block.next();
            shown = block.position();
        }
    } else {
        while (shown == block.position() && ContinuesLine(block)) {
            block = block.previous();
            shown = block.position() + block.length() - 1;
        }
    }
    return shown;
}

bool NoteDocument::JoinBeside(int shown, bool forward) const {
    return SkipJoins(shown, forward) != shown;
}

int NoteDocument::LineStart(int shown) const {
    QTextBlock block = document_->findBlock(shown);
    qsizetype offset = shown - block.position();
    while (true) {
        const qsizetype separator =
            offset > 0 ? block.text().lastIndexOf(QChar::LineSeparator, offset - 1) : -1;
        if (separator >= 0)
            return int(block.position() + separator + 1);
        if (!ContinuesLine(block))
            return block.position();
        block = block.previous();
        offset = block.length() - 1;
    }
}

int NoteDocument::LineEnd(int shown) const {
    QTextBlock block = document_->findBlock(shown);
    qsizetype offset = shown - block.position();
    while (true) {
        if (const qsizetype separator = block.text().indexOf(QChar::LineSeparator, offset);
            separator >= 0)
            return int(block.position() + separator);
        if (!ContinuesLine(block.next()))
            return block.position() + block.length() - 1;
        block = block.next();
        offset = 0;
    }
}

std::optional<std::pair<int, int>> NoteDocument::LinesAround(int from, int to,
                                                             bool withBreak) const {
    if (!InPieces(from) && !InPieces(to))
        return std::nullopt;
    const int end = LineEnd(to);
    return std::pair{LineStart(from),
                     withBreak && end < document_->characterCount() - 1 ? end + 1 : end};
}

qsizetype NoteDocument::Column(int shown) const {
    // Every block break between the line's start and shown is a join.
    const int start = LineStart(shown);
    return (shown - start) -
           (document_->findBlock(shown).blockNumber() - document_->findBlock(start).blockNumber());
}

int NoteDocument::Advance(int lineStart, qsizetype column) const {
    const int end = LineEnd(lineStart);
    QTextBlock block = document_->findBlock(lineStart);
    qsizetype offset = lineStart - block.position();
    while (column > block.length() - 1 - offset && ContinuesLine(block.next())) {
        column -= block.length() - 1 - offset;
        block = block.next();
        offset = 0;
    }
    return int(std::min<qsizetype>(block.position() + offset + column, end));
}

NoteDocument::Stretch NoteDocument::Around(int shown, qsizetype reach) const {
    // The blocks of the line around shown, as far as reach characters on either side.
    const QTextBlock home = document_->findBlock(shown);
    std::vector<QTextBlock> blocks{home};
    for (qsizetype back = shown - home.position(); back < reach && ContinuesLine(blocks.front());) {
        blocks.insert(blocks.begin(), blocks.front().previous());
        back += blocks.front().length() - 1;
    }
    for (qsizetype ahead = home.position() + home.length() - 1 - shown;
         ahead < reach && ContinuesLine(blocks.back().next());) {
        blocks.push_back(blocks.back().next());
        ahead += blocks.back().length() - 1;
    }
    Stretch stretch;
    for (const QTextBlock &block : blocks) {
        if (block == home)
            stretch.at = stretch.text.size() + (shown - block.position());
        stretch.pieces.emplace_back(stretch.text.size(), block.position());
        stretch.text += block.text();
    }
    stretch.lineStart = !ContinuesLine(blocks.front());
    stretch.lineEnd = !ContinuesLine(blocks.back().next());

    // Held to reach, and to the line: a line separator ends it as a line break does.
    qsizetype from = std::max<qsizetype>(0, stretch.at - reach);
    qsizetype to = std::min(stretch.text.size(), stretch.at + reach);
    stretch.lineStart = stretch.lineStart && from == 0;
    stretch.lineEnd = stretch.lineEnd && to == stretch.text.size();
    if (const qsizetype separator =
            stretch.at > 0 ? stretch.text.lastIndexOf(QChar::LineSeparator, stretch.at - 1) : -1;
        separator >= from) {
        from = separator + 1;
        stretch.lineStart = true;
    }
    if (const qsizetype separator = stretch.text.indexOf(QChar::LineSeparator, stretch.at);
        separator >= 0 && separator < to) {
        to = separator;
        stretch.lineEnd = true;
    }
    stretch.text = stretch.text.sliced(from, to - from);
    stretch.at -= from;
    std::vector<std::pair<qsizetype, int>> pieces;
    for (const auto &[offset, position] : stretch.pieces) {
        if (offset > to)
            break;
        if (offset <= from)
            pieces.assign(1, {0, int(position + (from - offset))});
        else
            pieces.emplace_back(offset - from, position);
    }
    stretch.pieces = std::move(pieces);
    return stretch;
}

std::optional<int> NoteDocument::WordMove(int from, bool forward) const {
    if (!InPieces(from))
        return std::nullopt;
    // Qt's own word moves, on a stretch of the line around the caret: as short as reaches the
    // end of the move, so that a key press reads a few hundred characters, not the whole line.
    for (qsizetype reach = 1024;; reach *= 4) {
        const Stretch stretch = Around(from, reach);
        if ((forward && stretch.at == stretch.text.size() && stretch.lineEnd) ||
            (!forward && stretch.at == 0 && stretch.lineStart))
            return std::nullopt; // at the line's edge: Qt moves on to the neighbouring line
        const QTextLayout layout(stretch.text);
        const int at = int(stretch.at);
        const int to = forward ? layout.nextCursorPosition(at, QTextLayout::SkipWords)
                               : layout.previousCursorPosition(at, QTextLayout::SkipWords);
        // A move that stopped at the stretch's edge might have gone on in the line.
        if ((forward && (to < stretch.text.size() || stretch.lineEnd)) ||
            (!forward && (to > 0 || stretch.lineStart)))
            return stretch.ToShown(to);
    }
}

std::optional<std::pair<int, int>> NoteDocument::WordAround(int from, int to) const {
    if (!JoinBeside(from, false) && !JoinBeside(to, true))
        return std::nullopt;
    // Qt's selection lies within one piece; the word's ends are read on the line as saved, on a
    // stretch around it that grows until it holds them.
    for (qsizetype reach = PieceLength;; reach *= 4) {
        const Stretch stretch = Around(from, reach);
        const qsizetype start = stretch.at;
        const qsizetype end = std::min(stretch.text.size(), start + (to - from));
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, stretch.text);
        words.setPosition(start);
        const qsizetype wordStart = words.isAtBoundary() ? start : words.toPreviousBoundary();
        words.setPosition(end);
        const qsizetype wordEnd = words.isAtBoundary() ? end : words.toNextBoundary();
        if (wordStart < 0 || wordEnd < 0)
            return std::nullopt;
        if ((wordStart > 0 || stretch.lineStart) &&
            (wordEnd < stretch.text.size() || stretch.lineEnd))
            return std::pair{stretch.ToShown(wordStart), stretch.ToShown(wordEnd)};
    }
}

bool NoteDocument::Apply(QTextCursor &cursor, Gesture gesture, bool select, bool wrapping) {
    const QTextCursor::MoveMode mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const int position = cursor.position();
    switch (gesture) {
    case Gesture::NextChar:
    case Gesture::PreviousChar: {
        // The end of a piece and the start of the next are one place in the text: a step over a
        // join (or a run of them around empty pieces) goes on to the character beyond.
        const bool forward = gesture == Gesture::NextChar;
        if ((!select && cursor.hasSelection()) || !JoinBeside(position, forward))
            return false;
        cursor.setPosition(SkipJoins(position, forward), mode);
        cursor.movePosition(forward ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter,
                            mode);
        return true;
    }
    case Gesture::DeleteNextChar:
    case Gesture::DeletePreviousChar: {
        // Backspace and Delete at a join remove the character beyond it: the join, which the text
        // does not have, never takes a key press.
        const bool forward = gesture == Gesture::DeleteNextChar;
        if (cursor.hasSelection() || !JoinBeside(position, forward))
            return false;
        const OwnEdit own(*this);
        cursor.setPosition(SkipJoins(position, forward));
        if (forward)
            cursor.deleteChar();
        else
            cursor.deletePreviousChar();
        return true;
    }
    case Gesture::NextWord:
    case Gesture::PreviousWord:
    case Gesture::DeleteEndOfWord:
    case Gesture::DeleteStartOfWord: {
        // Words are read on the line as saved: a join inside a word is no boundary.
        const bool forward = gesture == Gesture::NextWord || gesture == Gesture::DeleteEndOfWord;
        const bool remove =
            gesture == Gesture::DeleteEndOfWord || gesture == Gesture::DeleteStartOfWord;
        if (remove && cursor.hasSelection())
            return false; // Qt removes the selection
        const std::optional<int> target = WordMove(position, forward);
        if (!target)
            return false;
        cursor.setPosition(*target, select || remove ? QTextCursor::KeepAnchor : mode);
        if (remove) {
            const OwnEdit own(*this);
            cursor.removeSelectedText();
        }
        return true;
    }
    case Gesture::StartOfLine:
    case Gesture::EndOfLine:
    case Gesture::StartOfBlock:
    case Gesture::EndOfBlock: {
        // Where the note area wraps, Home and End go by the lines on screen, as Qt's do; the
        // start and end of a block are those of the line as saved.
        const bool byScreen = gesture == Gesture::StartOfLine || gesture == Gesture::EndOfLine;
        if ((byScreen && wrapping) || !InPieces(position))
            return false;
        const bool start = gesture == Gesture::StartOfLine || gesture == Gesture::StartOfBlock;
        cursor.setPosition(start ? LineStart(position) : LineEnd(position), mode);
        return true;
    }
    case Gesture::PreviousLine:
    case Gesture::NextLine: {
        // Without wrapping each piece stands on a line of the window of its own; Up and Down go
        // to the line as saved before or after, at the same column where it has one.
        if (wrapping || !HasJoins())
            return false;
        const bool down = gesture == Gesture::NextLine;
        const qsizetype column = Column(position);
        int neighbour = 0;
        if (down) {
            const int end = LineEnd(position);
            if (end >= document_->characterCount() - 1)
                return true; // the last line: nowhere to go
            neighbour = end + 1;
        } else {
            const int start = LineStart(position);
            if (start == 0)
                return true; // the first line
            neighbour = LineStart(start - 1);
        }
        cursor.setPosition(Advance(neighbour, column), mode);
        return true;
    }
    case Gesture::DeleteEndOfLine: {
        // Ctrl+K removes the rest of the line as saved; at its end, the line break.
        if (cursor.hasSelection() || !InPieces(position))
            return false;
        const int end = LineEnd(position);
        const OwnEdit own(*this);
        if (SkipJoins(position, true) >= end) {
            cursor.setPosition(end);
            cursor.deleteChar();
        } else {
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        return true;
    }
    }
    return false;
}

} // namespace forms
