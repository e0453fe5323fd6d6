// The forward search of the note areas, free of any widget so that its rules can be checked on
// plain strings.
#include "forms/notes/core/notesearch.h"

namespace forms {

std::optional<qsizetype> FindNextInText(QStringView text, qsizetype selectionStart,
                                        qsizetype selectionLength, QStringView findText) {
    if (findText.isEmpty())
        return std::nullopt;
    // A selection said to end beyond the text leaves nothing to search, and its end is not summed.
    if (selectionLength > 0 && selectionStart > text.size() - selectionLength)
        return std::nullopt;
    const qsizetype start = selectionLength > 0 ? selectionStart + selectionLength : 0;
    if (start < 0 || start > text.size() - findText.size())
        return std::nullopt;
    const qsizetype at = text.indexOf(findText, start, Qt::CaseSensitive);
    if (at < 0)
        return std::nullopt;
    return at;
}

} // namespace forms
