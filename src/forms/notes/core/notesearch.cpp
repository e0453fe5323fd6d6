// The forward search of the note areas and the gap buffer it searches, free of any widget so
// that their rules can be checked on plain strings.
#include "forms/notes/core/notesearch.h"

#include <algorithm>
#include <cstring>

namespace forms {

std::optional<qsizetype> FindNextInText(const QString &text, qsizetype selectionStart,
                                        qsizetype selectionLength, const QString &findText) {
    return FindNextInText(text, QStringView(), selectionStart, selectionLength, findText);
}

std::optional<qsizetype> FindNextInText(QStringView before, QStringView after,
                                        qsizetype selectionStart, qsizetype selectionLength,
                                        QStringView findText) {
    const qsizetype size = before.size() + after.size();
    if (findText.isEmpty())
        return std::nullopt;
    // A selection said to end beyond the text leaves nothing to search, and its end is not summed.
    if (selectionLength > 0 && selectionStart > size - selectionLength)
        return std::nullopt;
    const qsizetype start = selectionLength > 0 ? selectionStart + selectionLength : 0;
    if (start < 0 || start > size - findText.size())
        return std::nullopt;

    if (start < before.size()) {
        const qsizetype at = before.indexOf(findText, start, Qt::CaseSensitive);
        if (at >= 0)
            return at;
        // A match across the seam begins in the last findText.size() - 1 characters before it;
        // those and as many after it hold every such match.
        const qsizetype from = std::max(start, before.size() - (findText.size() - 1));
        const qsizetype reach = std::min(after.size(), findText.size() - 1);
        if (reach > 0) {
            QString seam = before.sliced(from).toString();
            seam += after.first(reach);
            const qsizetype inSeam = seam.indexOf(findText, 0, Qt::CaseSensitive);
            if (inSeam >= 0)
                return from + inSeam;
        }
    }
    const qsizetype at =
        after.indexOf(findText, std::max<qsizetype>(0, start - before.size()), Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    return before.size() + at;
}

void GapText::Replace(qsizetype position, qsizetype removed, QStringView added) {
    // The gap takes the place of the removed characters; a removed range that holds the gap's
    // start joins it where it is, without moving anything.
    const qsizetype end = position + removed;
    if (end < gapStart_)
        MoveGap(end);
    else if (position > gapStart_)
        MoveGap(position);
    gapStart_ = position;
    gapSize_ += removed;

    if (added.size() > gapSize_) {
        // Room for the added text and some to spare, so that typing does not grow it each time;
        // the spare grows with the text, so a long text is copied seldom.
        const qsizetype spare = std::max<qsizetype>(1024, Size() / 16);
        const qsizetype grow = added.size() - gapSize_ + spare;
        const qsizetype afterSize = buffer_.size() - gapStart_ - gapSize_;
        buffer_.resize(buffer_.size() + grow);
        QChar *data = buffer_.data();
        std::memmove(data + gapStart_ + gapSize_ + grow, data + gapStart_ + gapSize_,
                     size_t(afterSize) * sizeof(QChar));
        gapSize_ += grow;
    }
    if (!added.isEmpty())
        std::memcpy(buffer_.data() + gapStart_, added.data(), size_t(added.size()) * sizeof(QChar));
    gapStart_ += added.size();
    gapSize_ -= added.size();
}

const QString &GapText::Whole() {
    MoveGap(Size());
    buffer_.truncate(gapStart_);
    gapSize_ = 0;
    return buffer_;
}

QString GapText::Slice(qsizetype from, qsizetype to) const {
    const QStringView before = Before(), after = After();
    QString slice;
    slice.reserve(to - from);
    if (from < before.size())
        slice += before.sliced(from, std::min(to, before.size()) - from);
    if (to > before.size()) {
        const qsizetype start = std::max<qsizetype>(0, from - before.size());
        slice += after.sliced(start, to - before.size() - start);
    }
    return slice;
}

qsizetype GapText::IndexOf(QChar c, qsizetype from) const {
    const QStringView before = Before();
    if (from < before.size()) {
        if (const qsizetype at = before.indexOf(c, from); at >= 0)
            return at;
        from = before.size();
    }
    const qsizetype at = After().indexOf(c, from - before.size());
    return at < 0 ? -1 : before.size() + at;
}

qsizetype GapText::LastIndexOf(QChar c, qsizetype before) const {
    const QStringView first = Before(), second = After();
    if (before > first.size()) {
        if (const qsizetype at = second.first(before - first.size()).lastIndexOf(c); at >= 0)
            return first.size() + at;
        before = first.size();
    }
    return first.first(before).lastIndexOf(c);
}

void GapText::MoveGap(qsizetype position) {
    if (gapSize_ > 0 && position != gapStart_) {
        QChar *data = buffer_.data();
        if (position < gapStart_)
            std::memmove(data + position + gapSize_, data + position,
                         size_t(gapStart_ - position) * sizeof(QChar));
        else
            std::memmove(data + gapStart_, data + gapStart_ + gapSize_,
                         size_t(position - gapStart_) * sizeof(QChar));
    }
    gapStart_ = position;
}

} // namespace forms
