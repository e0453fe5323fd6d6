// The search of the note areas: forward from just after the selection (or from the top when
// nothing is selected) to the end of the text, exact case, matches inside words, no wrap-around.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace forms {

// Where the next match of findText lies in text, searching from selectionStart + selectionLength
// when the selection is not empty and from 0 otherwise (the caret does not count). An empty find
// text finds nothing: an empty match would select nothing and the walk through the text would
// stand still, so it is reported as not found like any other search without a result.
[[nodiscard]] std::optional<qsizetype> FindNextInText(QStringView text, qsizetype selectionStart,
                                                      qsizetype selectionLength,
                                                      QStringView findText);

} // namespace forms
