// The note-area routines behind "Z&apsat", open, save and find-next.
//
// QTextDocument hands out its text only by walking its whole fragment tree (toRawText takes a
// good part of a second on a million lines), so each note document keeps a copy of its raw text
// in a gap buffer and follows every change of the document into it: only the changed characters
// are read back, and the gap moves to the place of the change. An opened file primes the copy
// with the text just loaded. Find-next and save therefore read memory directly, whatever edit
// came before; only after the whole text was replaced by a long one (other than by opening a
// file) is the copy made afresh by the next search or save, once.
#include "notespane.h"

#include "notefile.h"
#include "notesearch.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace forms {
namespace {

constexpr QChar BlockBreak = QChar::ParagraphSeparator; // how the document stores a line break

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

    GapText &Pieces() {
        if (!valid_) {
            text_ = GapText(document_.toRawText());
            lineBreak_ = BlockBreak;
            valid_ = true;
        }
        return text_;
    }

    const QString &Text() { return Pieces().Whole(); }

    // The character that stands for a line break in the copy.
    QChar LineBreak() const { return lineBreak_; }

    // The text just given to setPlainText(), line breaks as '\n': the document holds the same
    // characters with a block break for each '\n', so the text serves as it is, without a copy.
    void Prime(QString text) {
        text_ = GapText(std::move(text));
        lineBreak_ = QLatin1Char('\n');
        valid_ = true;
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
        if (lineBreak_ != BlockBreak)
            text.replace(BlockBreak, lineBreak_);
        text_.Replace(position, gone, text);
        if (text_.Size() != end)
            Drop();
    }

    QTextDocument &document_;
    GapText text_;
    QChar lineBreak_ = BlockBreak;
    bool valid_ = false;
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
    cursor.insertText(atLineStart ? line + QLatin1Char('\n') : QLatin1Char('\n') + line);
    notes.setTextCursor(cursor);
}

QString NoteText(const QPlainTextEdit &notes) {
    RawTextCopy &copy = RawTextCopy::Of(*notes.document());
    QString text = copy.Text();
    text.replace(copy.LineBreak(), QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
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

// How the lines of a text wrap at the edge of the note area. Qt's wrapping at word boundaries
// looks, for every display line, ahead to the next place where a line may break; in a line with
// no such place (a CSV export without blanks, say) that is the whole rest of the line, so laying
// out one long line takes time growing with the square of its length: seconds for 100 KB, and a
// 10 MB line never finishes. A text with a line longer than any ordinary note's therefore wraps
// anywhere at the edge, which lays each line out in one pass; every other text keeps its words
// whole.
QTextOption::WrapMode WrapModeFor(const QString &text) {
    constexpr qsizetype LongLine = 10'000;
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        if (lineEnd - lineStart > LongLine)
            return QTextOption::WrapAnywhere;
        lineStart = lineEnd + 1;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// A document set up like the notes' own one (font, margin, undo) and wrapping as wrapMode says,
// holding text; nothing when the memory left does not hold text's document.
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
        document->setPlainText(text);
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
        // empty one stands in meanwhile, so that neither the old text (perhaps a long line) nor
        // the new one is ever laid out with the other's wrapping.
        auto *standIn = new QTextDocument(owner);
        standIn->setDocumentLayout(new QPlainTextDocumentLayout(standIn));
        standIn->setDefaultFont(notes.document()->defaultFont());
        notes.setDocument(standIn);
        notes.setWordWrapMode(wrapMode);
    }
    document.setParent(owner);
    notes.setDocument(&document);
}

// A line of such a text is one block, which the note area lays out as a whole on every change
// of its document, at seconds a layout for megabytes. Built beside the notes like any other text,
// it would be laid out once for no width and then again for the note area's; so the text goes
// into a new document only once the notes show it. The old document is kept aside until then,
// and takes its place again if the text cannot be set.
bool ShowLongLines(QPlainTextEdit &notes, const QString &text) {
    const QTextOption::WrapMode wrapMode = QTextOption::WrapAnywhere;
    const QTextOption::WrapMode oldWrapMode = notes.wordWrapMode();
    std::unique_ptr<QTextDocument> document = DocumentFor(notes, QString(), wrapMode);
    if (!document)
        return false;
    QTextDocument &old = *notes.document();
    QObject *owner = old.parent();
    old.setParent(nullptr); // so that the note area does not delete it
    std::unique_ptr<QTextDocument> kept(&old);
    Show(notes, *document.release(), wrapMode, owner);
    try {
        notes.document()->setPlainText(text);
        notes.document()->setModified(false);
        return true;
    } catch (const std::bad_alloc &) {
        kept.release()->setParent(owner);
        notes.setDocument(&old);
        notes.setWordWrapMode(oldWrapMode);
        return false;
    }
}

} // namespace

QString OpenNotes(QPlainTextEdit &notes, const QString &path) {
    NoteFileContent content = ReadNoteFile(path);
    if (!content.Ok())
        return content.Error;
    // The new text is built completely beside the notes and only then takes their place (or,
    // for long lines, the old document is kept until the new one holds the text), so that
    // running out of memory on the way leaves the notes exactly as they were.
    if (!MemoryLeftFor(
            DocumentBytes(content.Text.size(), content.Text.count(QLatin1Char('\n')) + 1)))
        return TooLargeForMemory(path);
    const QTextOption::WrapMode wrapMode = WrapModeFor(content.Text);
    if (wrapMode == QTextOption::WrapAnywhere) {
        if (!ShowLongLines(notes, content.Text))
            return TooLargeForMemory(path);
    } else {
        std::unique_ptr<QTextDocument> document = DocumentFor(notes, content.Text, wrapMode);
        if (!document)
            return TooLargeForMemory(path);
        Show(notes, *document.release(), wrapMode, notes.document()->parent());
    }
    RawTextCopy::Of(*notes.document()).Prime(std::move(content.Text));
    return {};
}

QString SaveNotes(const QPlainTextEdit &notes, const QString &path) {
    // The document's own line breaks go straight to the file routine: no copy of the whole text.
    return WriteNoteFile(path, RawTextCopy::Of(*notes.document()).Text());
}

bool FindNextInNotes(QPlainTextEdit &notes, const QString &findText) {
    // A find text taken from a selection over several lines holds the document's block break;
    // the search looks for line breaks as the copy of the text holds them.
    RawTextCopy &copy = RawTextCopy::Of(*notes.document());
    const GapText &text = copy.Pieces();
    QString wanted = findText;
    wanted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar lineBreak : {QChar(QLatin1Char('\r')), QChar(QLatin1Char('\n')), BlockBreak})
        wanted.replace(lineBreak, copy.LineBreak());

    const QTextCursor selection = notes.textCursor();
    const auto match =
        FindNextInText(text.Before(), text.After(), selection.selectionStart(),
                       selection.selectionEnd() - selection.selectionStart(), wanted);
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
    cursor.setPosition(int(*match + wanted.size()), QTextCursor::KeepAnchor);
    notes.setTextCursor(cursor);
    return true;
}

} // namespace forms
