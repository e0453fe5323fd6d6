// Reading and writing note files through Qt's Windows-1250 codec, with the checks that keep the
// user's data safe: clear messages instead of partial reads, atomic replacement on save, and no
// character silently replaced by the codec.
#include "forms/notes/core/notefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <bitset>
#include <functional>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace forms {
namespace {

constexpr const char *CodePage = "windows-1250";

QString Shown(const QString &path) {
    return QStringLiteral("„%1“").arg(QDir::toNativeSeparators(path));
}

QString CodecMissing() {
    return QStringLiteral("Kódování Windows-1250 není v tomto systému k dispozici.");
}

// Every UTF-16 unit that Windows-1250 can store, learned from the codec itself by decoding all 256
// bytes: a character is representable exactly when some byte decodes to it.
const std::bitset<65536> &Representable() {
    static const std::bitset<65536> table = [] {
        std::bitset<65536> set;
        QByteArray bytes(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        QStringDecoder decoder(CodePage);
        const QString chars = decoder.decode(bytes);
        if (decoder.isValid() && !decoder.hasError())
            for (QChar c : chars)
                set.set(c.unicode());
        return set;
    }();
    return table;
}

bool IsLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// Where the first character lies that the code page cannot store (line breaks are written as
// CR LF, whatever character holds them), or -1. Checked before anything is written, so that such a
// text leaves no trace on disk.
qsizetype FirstUnrepresentable(QStringView text) {
    const auto &table = Representable();
    const auto bad = std::find_if(text.cbegin(), text.cend(), [&](QChar c) {
        return !table.test(c.unicode()) && !IsLineBreak(c);
    });
    return bad == text.cend() ? -1 : bad - text.cbegin();
}

QString UnrepresentableMessage(QStringView text, qsizetype index) {
    qsizetype line = 1;
    for (qsizetype i = 0; i < index; ++i)
        if (IsLineBreak(text[i]) && !(text[i] == QLatin1Char('\r') && i + 1 < text.size() &&
                                      text[i + 1] == QLatin1Char('\n')))
            ++line;
    // A character outside the basic plane is a surrogate pair: name the whole character.
    char32_t codePoint = text[index].unicode();
    qsizetype units = 1;
    if (text[index].isHighSurrogate() && index + 1 < text.size() &&
        text[index + 1].isLowSurrogate()) {
        codePoint = QChar::surrogateToUcs4(text[index], text[index + 1]);
        units = 2;
    }
    return QStringLiteral("Poznámky nelze uložit: znak „%1“ (U+%2) na řádku %3 nelze zapsat "
                          "v kódování Windows-1250. Nic nebylo uloženo.")
        .arg(text.mid(index, units).toString(),
             QString::number(uint(codePoint), 16).toUpper().rightJustified(4, u'0'),
             QString::number(line));
}

// Turns CR LF and lone CR into LF in place; lone LF stays. The line break of the note text is one
// character, whatever the file used.
void UnifyLineBreaks(QByteArray &bytes) {
    if (!bytes.contains('\r'))
        return;
    char *out = bytes.data();
    const char *in = out;
    const char *end = out + bytes.size();
    while (in != end) {
        const char c = *in++;
        if (c != '\r') {
            *out++ = c;
        } else {
            *out++ = '\n';
            if (in != end && *in == '\n')
                ++in;
        }
    }
    bytes.truncate(out - bytes.data());
}

// Encodes the text piece by piece, every line break as CR LF, and hands each piece's bytes to
// `put`. Small reused buffers instead of whole copies of a text that may run to hundreds of
// megabytes.
enum class Written { All, CodecFailed, WriteFailed };
Written Encode(QStringView text, const std::function<bool(const char *, qsizetype)> &put) {
    constexpr qsizetype Piece = qsizetype(1) << 16;
    QStringEncoder encoder(CodePage);
    std::vector<char16_t> lines(2 * Piece); // a line break may become two characters
    std::vector<char> bytes(size_t(encoder.requiredSpace(2 * Piece)));
    for (qsizetype from = 0; from < text.size(); from += Piece) {
        const qsizetype to = std::min(text.size(), from + Piece);
        char16_t *next = lines.data();
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = text[i];
            if (!IsLineBreak(c)) {
                *next++ = c.unicode();
            } else if (c != QLatin1Char('\r') || i + 1 == text.size() ||
                       text[i + 1] != QLatin1Char('\n')) {
                *next++ = u'\r';
                *next++ = u'\n';
            } // the CR of a CR LF: its LF writes the break
        }
        const QStringView piece(lines.data(), next - lines.data());
        const char *end = encoder.appendToBuffer(bytes.data(), piece);
        const qsizetype written = end - bytes.data();
        // One byte per character, or the file would not hold the text.
        if (encoder.hasError() || written != piece.size())
            return Written::CodecFailed;
        if (!put(bytes.data(), written))
            return Written::WriteFailed;
    }
    return Written::All;
}

NoteFileContent ReadWholeNoteFile(const QString &path) {
    if (path.isEmpty())
        return {{}, QStringLiteral("Není zadán název souboru.")};
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("Soubor %1 neexistuje.").arg(Shown(path))};
    if (info.isDir())
        return {{}, QStringLiteral("%1 je složka, ne soubor s poznámkami.").arg(Shown(path))};
    // Devices, pipes and sockets have no end to read up to.
    if (!info.isFile())
        return {{}, QStringLiteral("%1 není obyčejný soubor.").arg(Shown(path))};

    const auto tooLarge = [&](const QString &size) {
        return NoteFileContent{
            {},
            QStringLiteral("Soubor %1 je příliš velký (%2 MB); soubor s poznámkami smí mít "
                           "nejvýše %3 MB.")
                .arg(Shown(path), size, QString::number(NoteFileSizeLimit >> 20))};
    };
    if (info.size() > NoteFileSizeLimit)
        return tooLarge(QString::number((info.size() + (1 << 20) - 1) >> 20));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!info.isReadable())
            return {{}, QStringLiteral("Soubor %1 nelze číst: chybí oprávnění.").arg(Shown(path))};
        return {
            {},
            QStringLiteral("Soubor %1 nelze otevřít (%2).").arg(Shown(path), file.errorString())};
    }
    // The size the file reports is only a first guess: files of the system's /proc say 0 and
    // have content, and a file that another program appends to grows while it is read. The file
    // is read up to the end as it is found then, and one byte past the limit at most.
    QByteArray bytes(std::min(file.size(), NoteFileSizeLimit) + 1, Qt::Uninitialized);
    qsizetype read = 0;
    for (;;) {
        if (read == bytes.size())
            bytes.resize(std::min(2 * bytes.size(), NoteFileSizeLimit + 1));
        const qint64 got = file.read(bytes.data() + read, bytes.size() - read);
        if (got < 0)
            return {{},
                    QStringLiteral("Soubor %1 se nepodařilo přečíst celý (%2).")
                        .arg(Shown(path), file.errorString())};
        if (got == 0)
            break;
        read += got;
        if (read > NoteFileSizeLimit)
            return tooLarge(QStringLiteral("více než %1").arg(NoteFileSizeLimit >> 20));
    }
    bytes.truncate(read);

    UnifyLineBreaks(bytes);
    QStringDecoder decoder(CodePage);
    if (!decoder.isValid())
        return {{}, CodecMissing()};
    QString text = decoder.decode(bytes);
    // Windows-1250 gives every byte a character, so a decoding error means a broken codec; a
    // partly decoded text would be data lost.
    if (decoder.hasError() || text.size() != bytes.size())
        return {
            {},
            QStringLiteral("Soubor %1 nelze převést z kódování Windows-1250.").arg(Shown(path))};
    return {std::move(text), {}};
}

// The replacement is a new file made by this process, so it would belong to the process's user:
// it gets the replaced file's owner and group back where the process may give them (root may give
// both; a user may give the group of a file in one of their own groups), as careful editors do.
// The kernel may clear set-user-ID and set-group-ID bits when the owner changes; the mode is
// therefore set again as the new file had it.
void KeepOwner(const QString &path, int handle) {
    struct stat replaced {};
    struct stat written {};
    if (handle < 0 || ::stat(QFile::encodeName(path).constData(), &replaced) != 0 ||
        ::fstat(handle, &written) != 0)
        return; // a new file: nothing to keep
    if (written.st_uid == replaced.st_uid && written.st_gid == replaced.st_gid)
        return;
    const bool changed = ::fchown(handle, replaced.st_uid, replaced.st_gid) == 0 ||
                         ::fchown(handle, uid_t(-1), replaced.st_gid) == 0;
    if (changed)
        ::fchmod(handle, written.st_mode & 07777);
}

// Whether this process may write (or read) the file or folder, judged as the kernel judges an
// open: by the effective user and capabilities, not the real user that access() goes by.
bool May(const QString &path, int mode) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

QString CodecFailed() {
    return QStringLiteral("Poznámky nelze převést do kódování Windows-1250; nic nebylo uloženo.");
}

// Why a write stopped: a short write sets no error of its own; the disk is full or the file may
// grow no more.
QString WriteFailure(const QFileDevice &file) {
    return file.error() != QFileDevice::NoError
               ? file.errorString()
               : QStringLiteral("zápis nebyl dokončen, disk je zřejmě plný");
}

// Saving where the folder cannot take the temporary file of an atomic replacement (a file the
// user may write in a folder they may not): the file is overwritten in place. Nothing is touched
// before the new bytes are made whole and the old ones read; a write that fails is undone by
// writing the old bytes back, and where even that fails the message says so plainly. The file
// stays the same file, so its permissions, owner and links stay as they were.
std::optional<QString> OverwriteInPlace(const QString &path, QStringView text) {
    QByteArray fresh;
    fresh.reserve(text.size());
    if (Encode(text, [&](const char *bytes, qsizetype size) {
            fresh.append(bytes, size);
            return true;
        }) != Written::All)
        return CodecFailed();

    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        if (!May(path, W_OK))
            return QStringLiteral("Soubor %1 nelze přepsat: je jen pro čtení nebo k němu chybí "
                                  "oprávnění.")
                .arg(Shown(path));
        if (!May(path, R_OK))
            return QStringLiteral("Do složky %1 nelze zapisovat, a soubor %2 proto lze uložit jen "
                                  "přepsáním na místě; jeho dosavadní obsah ale nelze přečíst, "
                                  "takže by ho po chybě nešlo vrátit. Nic nebylo uloženo.")
                .arg(Shown(QFileInfo(path).absolutePath()), Shown(path));
        return QStringLiteral("Soubor %1 nelze uložit (%2).").arg(Shown(path), file.errorString());
    }
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Soubor %1 nelze uložit: jeho dosavadní obsah se nepodařilo přečíst "
                              "(%2). Nic nebylo uloženo.")
            .arg(Shown(path), file.errorString());

    const auto put = [&](const QByteArray &bytes) {
        return file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size()) &&
               ::fsync(file.handle()) == 0;
    };
    if (put(fresh))
        return std::nullopt;
    const QString reason = WriteFailure(file);
    if (put(old))
        return QStringLiteral("Soubor %1 se nepodařilo uložit (%2); jeho dosavadní obsah byl "
                              "zapsán zpět, soubor je jako předtím.")
            .arg(Shown(path), reason);
    return QStringLiteral("Soubor %1 se nepodařilo uložit (%2) a nepodařilo se do něj zapsat zpět "
                          "ani jeho dosavadní obsah (%3): soubor je nyní poškozený. Poznámky "
                          "zůstaly beze změny; uložte je prosím do jiného souboru.")
        .arg(Shown(path), reason, WriteFailure(file));
}

} // namespace

QString TooLargeForMemory(const QString &path) {
    return QStringLiteral("Soubor %1 je příliš velký pro paměť, která je k dispozici; poznámky "
                          "zůstaly beze změny.")
        .arg(Shown(path));
}

NoteFileContent ReadNoteFile(const QString &path) {
    // The bytes and the text they become are held at once; either may not fit in the memory
    // left. Nothing has been changed yet when that shows.
    try {
        return ReadWholeNoteFile(path);
    } catch (const std::bad_alloc &) {
        return {{}, TooLargeForMemory(path)};
    }
}

std::optional<QString> WriteNoteFile(const QString &path, QStringView text) {
    if (path.isEmpty())
        return QStringLiteral("Není zadán název souboru.");
    if (!QStringEncoder(CodePage).isValid())
        return CodecMissing();
    if (const qsizetype bad = FirstUnrepresentable(text); bad >= 0)
        return UnrepresentableMessage(text, bad);

    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("%1 je složka; poznámky lze uložit jen do souboru.").arg(Shown(path));
    if (info.exists() && !info.isFile())
        return QStringLiteral("%1 není obyčejný soubor; poznámky do něj nelze uložit.")
            .arg(Shown(path));
    const QFileInfo folder(info.absolutePath());
    if (!info.isSymLink() && !folder.isDir())
        return QStringLiteral("Složka %1 neexistuje.").arg(Shown(info.absolutePath()));

    // QSaveFile writes a temporary file beside the target and renames it over the target only
    // when everything was written; it gives the new file the old one's permissions and resolves
    // symbolic links, so a link keeps pointing at the replaced file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (info.exists()) {
            try {
                return OverwriteInPlace(path, text);
            } catch (const std::bad_alloc &) {
                return QStringLiteral("Soubor %1 nelze uložit: na jeho přepsání na místě nestačí "
                                      "paměť. Nic nebylo uloženo.")
                    .arg(Shown(path));
            }
        }
        if (!May(info.absolutePath(), W_OK))
            return QStringLiteral("Do složky %1 nelze zapisovat: chybí oprávnění.")
                .arg(Shown(info.absolutePath()));
        return QStringLiteral("Soubor %1 nelze uložit (%2).").arg(Shown(path), file.errorString());
    }
    const Written result = Encode(
        text, [&](const char *bytes, qsizetype size) { return file.write(bytes, size) == size; });
    if (result != Written::All) {
        const QString reason = WriteFailure(file);
        file.cancelWriting();
        if (result == Written::CodecFailed)
            return CodecFailed();
        return QStringLiteral("Soubor %1 se nepodařilo uložit (%2); dosavadní obsah souboru "
                              "zůstal beze změny.")
            .arg(Shown(path), reason);
    }
    KeepOwner(path, file.handle());
    if (!file.commit())
        return QStringLiteral("Soubor %1 se nepodařilo uložit (%2); dosavadní obsah souboru "
                              "zůstal beze změny.")
            .arg(Shown(path), file.errorString());
    return std::nullopt;
}

} // namespace forms
