// The search of the note areas: forward from just after the selection (or from the top when
// nothing is selected) to the end of the text, exact case, matches inside words, no wrap-around.
// Beside it the text a note area's search looks at, kept up to date edit by edit.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace forms {

// Where the next match of findText lies in text, searching from selectionStart + selectionLength
// when the selection is not empty and from 0 otherwise (the caret does not count). Positions are
// those of the note area's document, where a line break is one character. An empty find text
// finds nothing: an empty match would select nothing and the walk through the text would stand
// still, so it is reported as not found like any other search without a result.
[[nodiscard]] std::optional<qsizetype> FindNextInText(const QString &text, qsizetype selectionStart,
                                                      qsizetype selectionLength,
                                                      const QString &findText);

// The same search in a text held in two pieces, before and after, that follow each other: a
// match may lie in either piece or across the seam, and positions count from the start of before.
[[nodiscard]] std::optional<qsizetype> FindNextInText(QStringView before, QStringView after,
                                                      qsizetype selectionStart,
                                                      qsizetype selectionLength,
                                                      QStringView findText);

// A text that is edited in place and searched between the edits, held as one buffer with a gap
// where the last edit was: an edit moves only the text between the gap and its own place, so a
// run of typing in the middle of a long text moves next to nothing, and a search reads the two
// pieces around the gap where they lie, without putting the text together first.
class GapText {
public:
    GapText() = default;
    explicit GapText(QString text) : buffer_(std::move(text)), gapStart_(buffer_.size()) {}

    qsizetype Size() const { return buffer_.size() - gapSize_; }

    // Replaces the removed characters from position on with added. Out of range arguments are
    // the caller's fault: position within the text, removed no further than its end.
    void Replace(qsizetype position, qsizetype removed, QStringView added);

    // The text before the gap and after it; together they are the whole text.
    QStringView Before() const { return QStringView(buffer_).first(gapStart_); }
    QStringView After() const { return QStringView(buffer_).sliced(gapStart_ + gapSize_); }

    // The whole text in one piece: the gap goes to the end and is cut off, which moves only what
    // lay after it. The next edit makes a gap again.
    const QString &Whole();

    QChar At(qsizetype position) const {
        return buffer_[position < gapStart_ ? position : position + gapSize_];
    }
    // The characters from `from` up to `to`.
    QString Slice(qsizetype from, qsizetype to) const;
    // The first position at or after `from` that holds c, or -1.
    qsizetype IndexOf(QChar c, qsizetype from) const;
    // The last position before `before` that holds c, or -1.
    qsizetype LastIndexOf(QChar c, qsizetype before) const;

private:
    void MoveGap(qsizetype position);

    QString buffer_; // the text before the gap, the gap, the text after it
    qsizetype gapStart_ = 0;
    qsizetype gapSize_ = 0;
};

} // namespace forms
