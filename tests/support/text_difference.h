// Where two long texts first differ, for test messages: a whole note prints badly.
#pragma once

#include <QString>

#include <string>

namespace forms::testing {

// "" for equal texts, else where they first differ and how.
inline std::string Difference(const QString &got, const QString &wanted) {
    qsizetype at = 0;
    while (at < got.size() && at < wanted.size() && got[at] == wanted[at])
        ++at;
    if (at == got.size() && at == wanted.size())
        return {};
    return QStringLiteral("at %1 of %2/%3: got \"%4\", wanted \"%5\"")
        .arg(at)
        .arg(got.size())
        .arg(wanted.size())
        .arg(got.mid(at - 8, 20), wanted.mid(at - 8, 20))
        .toStdString();
}

} // namespace forms::testing
