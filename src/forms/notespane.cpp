// The note-area routines behind "Z&apsat", open, save and find-next.
//
// QTextDocument hands out its text only by walking its whole fragment tree (toRawText takes a
// good part of a second on a million lines), so each note document keeps a copy of its raw text
// in a gap buffer and follows every change of the document into it: only the changed characters
// are read back, and the gap moves to the place of the change. An opened file primes the copy
// with the text just loaded. Find-next and save therefore read memory directly, whatever edit
// came before; only after the whole text was replaced by a long one (other than by opening a
// file) is the copy made afresh by the next search or save, once.
//
// Qt lays out a line of the document (a block) as a whole on every change of it, at seconds a
// layout for a line of megabytes. A line longer than any ordinary note's is therefore shown in
// pieces: each piece after the first is a block of its own, and the block break before it (a
// join) carries JoinProperty in its character format. Qt keeps that format with the break through
// undo and redo, and a break typed later takes the format of the text before it, not the join's
// (NotesEdit sees to the one place where that text is the join itself). The copy of the text
// holds a join as JoinMark and a line break as '\n', so its positions stay the document's; what
// leaves the note area leaves without the joins.
#include "notespane.h"

#include "notefile.h"
#include "notesearch.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace forms {
namespace {

constexpr QChar BlockBreak = QChar::ParagraphSeparator; // how the document stores a line break
constexpr QChar JoinMark = QChar::ParagraphSeparator;   // a join in the copy; never in a note file
constexpr int JoinProperty = QTextFormat::UserProperty + 1;

} // namespace

bool ContinuesLine(const QTextBlock &block) {
    return block.isValid() && block.charFormat().hasProperty(JoinProperty);
}

namespace {

class RawTextCopy final : public QObject {
public:
    explicit RawTextCopy(QTextDocument &document) : QObject(&document), document_(document) {
        setObjectName(QString::fromLatin1(Name));
        connect(&document, &QTextDocument::contentsChange, this,
                [this](int position, int removed, int added) { Follow(position, removed, added); });
    }

    static RawTextCopy &Of(QTextDocument &document) {
        auto *found = dynamic_cast<RawTextCopy *>(
            document.findChild<QObject *>(QString::fromLatin1(Name), Qt::FindDirectChildrenOnly));
        return found ? *found : *new RawTextCopy(document); // owned by the document
    }

    // The text, line breaks as '\n' and joins as JoinMark.
    GapText &Pieces() {
        if (!valid_) {
            QString text = document_.toRawText();
            text.replace(BlockBreak, QLatin1Char('\n'));
            if (hasJoins_) {
                for (QTextBlock block = document_.firstBlock().next(); block.isValid();
                     block = block.next())
                    if (ContinuesLine(block))
                        text[block.position() - 1] = JoinMark;
            }
            text_ = GapText(std::move(text));
            valid_ = true;
        }
        return text_;
    }

    const QString &Text() { return Pieces().Whole(); }

    // Whether the document was given joins; they may all be gone since, or come back by undo.
    bool HasJoins() const { return hasJoins_; }

    // Joins are about to be put into the document.
    void ExpectJoins() { hasJoins_ = true; }

    // The text just given to setPlainText(), line breaks as '\n' and joins as JoinMark: the
    // document holds the same characters with a block break for each, so the text serves as it
    // is, without a copy.
    void Prime(QString text, bool hasJoins) {
        text_ = GapText(std::move(text));
        valid_ = true;
        hasJoins_ = hasJoins;
    }

private:
    static constexpr const char *Name = "RawTextCopy";
    // A replacement of the whole text by more than this is not read back at once: opening a file
    // primes the copy with the text it loaded, so reading it from the document would be waste.
    static constexpr int LongReplacement = 65536;

    void Drop() {
        text_ = GapText();
        valid_ = false;
    }

    // The document changed from position on: removed characters went, added ones came. Qt may
    // count the document's last, implicit block break on both sides of a change at the end, so
    // both counts are held to what the texts really have; the length check catches anything else.
    void Follow(int position, int removed, int added) {
        if (!valid_)
            return;
        const qsizetype end = document_.characterCount() - 1; // the last block's break is implicit
        const qsizetype size = text_.Size();
        if (position < 0 || position > size || position > end) {
            Drop();
            return;
        }
        const qsizetype gone = std::min<qsizetype>(removed, size - position);
        const qsizetype came = std::min<qsizetype>(added, end - position);
        if (position == 0 && gone == size && came > LongReplacement) {
            Drop();
            return;
        }
        QTextCursor changed(&document_);
        changed.setPosition(position);
        changed.setPosition(int(position + came), QTextCursor::KeepAnchor);
        QString text = changed.selectedText();
        for (qsizetype at = text.indexOf(BlockBreak); at >= 0; at = text.indexOf(BlockBreak, at + 1))
            if (!hasJoins_ || !ContinuesLine(document_.findBlock(int(position + at + 1))))
                text[at] = QLatin1Char('\n');
        text_.Replace(position, gone, text);
        if (text_.Size() != end)
            Drop();
    }

    QTextDocument &document_;
    GapText text_;
    bool valid_ = false;
    bool hasJoins_ = false;
};

// Where the joins of a text shown in pieces stand, so that positions map between the text as
// shown (a join counts as a character there, like any block break) and the text as saved.
class Joins {
public:
    explicit Joins(QStringView shown) {
        for (qsizetype at = shown.indexOf(JoinMark); at >= 0; at = shown.indexOf(JoinMark, at + 1))
            at_.push_back(at);
    }

    qsizetype ToSaved(qsizetype shown) const {
        return shown - (std::lower_bound(at_.begin(), at_.end(), shown) - at_.begin());
    }

    // Where the saved character at saved stands in the shown text.
    qsizetype ToShown(qsizetype saved) const {
        qsizetype shown = saved;
        for (qsizetype join : at_) {
            if (join > shown)
                break;
            ++shown;
        }
        return shown;
    }

private:
    std::vector<qsizetype> at_;
};

} // namespace

QString NoteLine(const std::array<QString, 5> &cellCaptions) {
    return QStringList(cellCaptions.begin(), cellCaptions.end()).join(QLatin1Char(' '));
}

void AppendNoteLine(QPlainTextEdit &notes, const QString &line) {
    QTextDocument &document = *notes.document();
    // The last block is empty exactly when the text is empty or ends with a line break; a line
    // separator (Shift+Enter) ends a line too.
    const bool atLineStart =
        document.lastBlock().length() == 1 ||
        document.characterAt(document.characterCount() - 2) == QChar::LineSeparator;
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // In a plain format: the line break must not take a join's format from an emptied last piece.
    cursor.insertText(atLineStart ? line + QLatin1Char('\n') : QLatin1Char('\n') + line,
                      QTextCharFormat());
    notes.setTextCursor(cursor);
}

namespace {

// text of the copy without its joins.
QString WithoutJoins(QString text, const RawTextCopy &copy) {
    if (copy.HasJoins())
        text.remove(JoinMark);
    return text;
}

// text as it is saved, line breaks as '\n': joins are left out and line separators (Shift+Enter)
// become line breaks.
QString Saved(const QString &text, const RawTextCopy &copy) {
    return WithoutJoins(text, copy).replace(QChar::LineSeparator, QLatin1Char('\n'));
}

} // namespace

QString NoteText(const QPlainTextEdit &notes) {
    RawTextCopy &copy = RawTextCopy::Of(*notes.document());
    return Saved(copy.Text(), copy);
}

QString SelectedNoteText(const QPlainTextEdit &notes) {
    RawTextCopy &copy = RawTextCopy::Of(*notes.document());
    const QTextCursor selection = notes.textCursor();
    const QString &text = copy.Text();
    const qsizetype start = std::clamp<qsizetype>(selection.selectionStart(), 0, text.size());
    const qsizetype end = std::clamp<qsizetype>(selection.selectionEnd(), start, text.size());
    return WithoutJoins(text.sliced(start, end - start), copy);
}

namespace {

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

// text as the note area shows it: every line longer than any ordinary note's (a CSV export
// without line breaks, say) is cut into pieces of at most PieceLength characters by a JoinMark
// before each piece after the first. A piece is laid out in a moment, so typing in such a line
// stays quick. Where it can, a piece ends after a blank, a comma or a semicolon, so that a word
// or a number is not shown cut in two. A text without such a line comes back as it is.
QString WithJoins(const QString &text) {
    constexpr qsizetype LongLine = 10'000;
    constexpr qsizetype PieceLength = 4'096;
    constexpr qsizetype SeparatorReach = 256; // how far back from the longest piece's end to look
    const auto separates = [](QChar c) {
        return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';');
    };
    QString shown;
    qsizetype copied = 0; // text before this is in shown already
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        if (lineEnd - lineStart > LongLine) {
            if (shown.isEmpty())
                shown.reserve(text.size() + text.size() / (PieceLength - SeparatorReach) + 1);
            for (qsizetype piece = lineStart; lineEnd - piece > PieceLength;) {
                qsizetype cut = piece + PieceLength;
                const qsizetype reach = cut - SeparatorReach;
                while (cut > reach && !separates(text[cut - 1]))
                    --cut;
                if (cut == reach) {
                    cut = piece + PieceLength;
                    if (text[cut].isLowSurrogate())
                        --cut; // a character of two code units stays in one piece
                }
                shown.append(QStringView(text).sliced(copied, cut - copied));
                shown.append(JoinMark);
                copied = piece = cut;
            }
        }
        lineStart = lineEnd + 1;
    }
    if (copied == 0)
        return text;
    shown.append(QStringView(text).sliced(copied));
    return shown;
}

// text with each of its line breaks (CR LF, a lone CR, a block break) as '\n', as in the copy.
QString WithLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar lineBreak : {QChar(QLatin1Char('\r')), BlockBreak})
        text.replace(lineBreak, QLatin1Char('\n'));
    return text;
}

// How the lines of a text wrap at the edge of the note area. Qt's wrapping at word boundaries
// looks, for every display line, ahead to the next place where a line may break; in a piece with
// no such place that is the whole rest of the piece, so laying out a text of long lines takes time
// growing with the square of the piece length. A text shown in pieces therefore wraps anywhere at
// the edge, which lays each line out in one pass; every other text keeps its words whole.
QTextOption::WrapMode WrapModeFor(bool joined) {
    return joined ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// A document set up like the notes' own one (font, margin, undo) and wrapping as wrapMode says,
// holding text, where each JoinMark becomes a join; nothing when the memory left does not hold
// text's document.
std::unique_ptr<QTextDocument> DocumentFor(const QPlainTextEdit &notes, const QString &text,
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
        document->setUndoRedoEnabled(shown.isUndoRedoEnabled());
        document->setPlainText(text); // a JoinMark breaks the block like a line break
        QTextCharFormat join;
        join.setProperty(JoinProperty, true);
        for (qsizetype at = text.indexOf(JoinMark); at >= 0; at = text.indexOf(JoinMark, at + 1)) {
            QTextCursor piece(document.get());
            piece.setPosition(int(at + 1));
            piece.setBlockCharFormat(join);
        }
        document->clearUndoRedoStacks();
        document->setModified(false);
        return document;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// Makes document the one the notes show, wrapping as wrapMode says. The note area deletes a
// document of its own (one whose parent is owner) when another takes its place; the new one
// becomes its own in the same way, so that exactly one document is kept.
void Show(QPlainTextEdit &notes, QTextDocument &document, QTextOption::WrapMode wrapMode,
          QObject *owner) {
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

QString OpenNotes(QPlainTextEdit &notes, const QString &path) {
    NoteFileContent content = ReadNoteFile(path);
    if (!content.Ok())
        return content.Error;
    // The new text is built completely beside the notes and only then takes their place, so that
    // running out of memory on the way leaves the notes exactly as they were.
    if (!MemoryLeftFor(
            DocumentBytes(content.Text.size(), content.Text.count(QLatin1Char('\n')) + 1)))
        return TooLargeForMemory(path);
    QString shown;
    try {
        shown = WithJoins(content.Text);
    } catch (const std::bad_alloc &) {
        return TooLargeForMemory(path);
    }
    const bool joined = shown.size() != content.Text.size();
    const QTextOption::WrapMode wrapMode = WrapModeFor(joined);
    content.Text = QString();
    std::unique_ptr<QTextDocument> document = DocumentFor(notes, shown, wrapMode);
    if (!document)
        return TooLargeForMemory(path);
    Show(notes, *document.release(), wrapMode, notes.document()->parent());
    RawTextCopy::Of(*notes.document()).Prime(std::move(shown), joined);
    return {};
}

QString SaveNotes(const QPlainTextEdit &notes, const QString &path) {
    // The document's own line breaks go straight to the file routine: no copy of the whole text
    // unless joins must be left out.
    RawTextCopy &copy = RawTextCopy::Of(*notes.document());
    if (copy.HasJoins())
        return WriteNoteFile(path, Saved(copy.Text(), copy));
    return WriteNoteFile(path, copy.Text());
}

bool FindNextInNotes(QPlainTextEdit &notes, const QString &findText) {
    // A find text taken from a selection over several lines holds the document's block break;
    // the search looks for line breaks as the copy of the text holds them.
    RawTextCopy &copy = RawTextCopy::Of(*notes.document());
    const QString wanted = WithLineFeeds(findText);

    const QTextCursor selection = notes.textCursor();
    std::optional<qsizetype> match;
    qsizetype matchEnd = 0;
    if (copy.HasJoins() && copy.Text().contains(JoinMark)) {
        // A match may run over a join: the search goes through the text as saved.
        const QString &shown = copy.Text();
        const Joins joins(shown);
        QString saved = shown;
        saved.remove(JoinMark);
        const qsizetype start = joins.ToSaved(selection.selectionStart());
        match = FindNextInText(saved, start, joins.ToSaved(selection.selectionEnd()) - start,
                               wanted);
        if (match) {
            matchEnd = joins.ToShown(*match + wanted.size() - 1) + 1;
            match = joins.ToShown(*match);
        }
    } else {
        const GapText &text = copy.Pieces();
        match = FindNextInText(text.Before(), text.After(), selection.selectionStart(),
                               selection.selectionEnd() - selection.selectionStart(), wanted);
        if (match)
            matchEnd = *match + wanted.size();
    }
    if (!match)
        return false;
    if (notes.isVisible()) {
        // The keyboard goes to the notes: their window becomes the active one, while a find
        // dialog that asked stays open beside it.
        notes.activateWindow();
        notes.setFocus(Qt::OtherFocusReason);
    }
    QTextCursor cursor(notes.document());
    cursor.setPosition(int(*match));
    cursor.setPosition(int(matchEnd), QTextCursor::KeepAnchor);
    notes.setTextCursor(cursor);
    return true;
}

// ----- NotesEdit -------------------------------------------------------------------------------

void NotesEdit::ForgetJoinFormat() {
    if (!textCursor().hasSelection() && textCursor().charFormat().hasProperty(JoinProperty))
        setCurrentCharFormat(QTextCharFormat()); // only what is typed next: no edit, no undo step
}

namespace {

// Whether a join stands right beside the caret, after it (forward: the caret at the end of a
// piece that the next one continues) or before it (the caret at the start of such a piece), with
// a character beyond it.
bool JoinBeside(const QTextCursor &caret, bool forward) {
    const QTextBlock block = caret.block();
    const QTextBlock beyond = forward ? block.next() : block.previous();
    return (forward ? caret.atBlockEnd() : caret.atBlockStart()) &&
           ContinuesLine(forward ? beyond : block) && beyond.length() > 1;
}

} // namespace

void NotesEdit::keyPressEvent(QKeyEvent *event) {
    ForgetJoinFormat();
    // The end of a piece and the start of the next are one place in the text. Left and Right
    // (with Shift or without) step over the join and the character beyond it at once; Backspace
    // and Delete remove that character, so that the join, which the text does not have, never
    // takes a key press.
    const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
    const bool select = is(QKeySequence::SelectNextChar) || is(QKeySequence::SelectPreviousChar);
    const bool move = is(QKeySequence::MoveToNextChar) || is(QKeySequence::MoveToPreviousChar);
    const bool backspace = event->key() == Qt::Key_Backspace &&
                           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool remove = !isReadOnly() && (backspace || is(QKeySequence::Delete));
    const bool forward = is(QKeySequence::MoveToNextChar) || is(QKeySequence::SelectNextChar) ||
                         is(QKeySequence::Delete);
    QTextCursor cursor = textCursor();
    if ((select || ((move || remove) && !cursor.hasSelection())) && JoinBeside(cursor, forward)) {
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
            cursor.movePosition(step, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor,
                                2);
            setTextCursor(cursor);
        }
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NotesEdit::insertFromMimeData(const QMimeData *source) {
    ForgetJoinFormat();
    // A pasted or dropped text with a long line goes in in pieces, as if it had been opened.
    const QString text = WithLineFeeds(source->hasText() ? source->text() : QString());
    const QString shown = WithJoins(text);
    if (shown.size() == text.size()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    RawTextCopy::Of(*document()).ExpectJoins();
    setWordWrapMode(WrapModeFor(true));
    QTextCharFormat join;
    join.setProperty(JoinProperty, true);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock(); // one undo step, like any paste
    qsizetype from = 0;
    for (qsizetype at = shown.indexOf(JoinMark); at >= 0; at = shown.indexOf(JoinMark, from)) {
        cursor.insertText(shown.sliced(from, at - from), QTextCharFormat());
        cursor.insertBlock(QTextBlockFormat(), join);
        from = at + 1;
    }
    cursor.insertText(shown.sliced(from), QTextCharFormat());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData *NotesEdit::createMimeDataFromSelection() const {
    if (!RawTextCopy::Of(*document()).HasJoins())
        return QPlainTextEdit::createMimeDataFromSelection();
    auto *data = new QMimeData;
    data->setText(SelectedNoteText(*this).replace(QChar::LineSeparator, QLatin1Char('\n')));
    return data;
}

} // namespace forms
