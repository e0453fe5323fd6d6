// Small helpers the notes tests share: where two long texts first differ (a whole note prints
// badly in a message), a file's bytes read and written, and a number set in the environment for a
// longer run.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <string>
#include <unistd.h>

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

// The bytes of the file at path, or "<unreadable>".
inline QByteArray ReadBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes bytes to the file at path, replacing what it held.
inline void WriteBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Field `field` of /proc/self/statm in bytes (0: the address space, 1: the resident set), or -1.
inline qint64 ProcessPages(int field) {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(field).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// The number in the environment variable name (decimal, 0x hexadecimal or 0 octal), or fallback.
inline long EnvironmentNumber(const char *name, long fallback) {
    bool ok = false;
    const long number = qgetenv(name).toLong(&ok, 0);
    return ok ? number : fallback;
}

} // namespace forms::testing
