// Reading and writing note files through Qt's Windows-1250 codec, with the checks that keep the
// user's data safe: clear messages instead of partial reads, atomic replacement on save, and no
// character silently replaced by the codec.
#include "notefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <bitset>
#include <cstring>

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

// The message for the first character that the code page cannot store. Only reached after the
// codec reported a problem, so the scan costs nothing on a normal save.
QString UnrepresentableMessage(const QString &text) {
    const auto &table = Representable();
    const auto bad = std::find_if(text.cbegin(), text.cend(),
                                  [&](QChar c) { return !table.test(c.unicode()); });
    if (bad == text.cend())
        return QStringLiteral("Poznámky nelze převést do kódování Windows-1250; nic nebylo uloženo.");
    const qsizetype index = bad - text.cbegin();
    const qsizetype line = std::count(text.cbegin(), bad, QLatin1Char('\n')) + 1;
    // A character outside the basic plane is a surrogate pair: name the whole character.
    char32_t codePoint = bad->unicode();
    qsizetype units = 1;
    if (bad->isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
        codePoint = QChar::surrogateToUcs4(*bad, text[index + 1]);
        units = 2;
    }
    return QStringLiteral("Poznámky nelze uložit: znak „%1“ (U+%2) na řádku %3 nelze zapsat "
                          "v kódování Windows-1250. Nic nebylo uloženo.")
        .arg(text.mid(index, units),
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

// LF becomes CR LF; the encoded text has one byte per character and 0x0A stands only for '\n'.
QByteArray WithCrLf(const QByteArray &bytes) {
    const auto breaks = std::count(bytes.cbegin(), bytes.cend(), '\n');
    if (breaks == 0)
        return bytes;
    QByteArray out(bytes.size() + breaks, Qt::Uninitialized);
    char *to = out.data();
    const char *from = bytes.constData();
    const char *end = from + bytes.size();
    while (from != end) {
        const auto *lf = static_cast<const char *>(std::memchr(from, '\n', size_t(end - from)));
        const char *stop = lf ? lf : end;
        std::memcpy(to, from, size_t(stop - from));
        to += stop - from;
        from = stop;
        if (lf) {
            *to++ = '\r';
            *to++ = '\n';
            ++from;
        }
    }
    return out;
}

} // namespace

NoteFileContent ReadNoteFile(const QString &path) {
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

    const auto tooLarge = [&](qint64 size) {
        return NoteFileContent{
            {},
            QStringLiteral("Soubor %1 je příliš velký (%2 MB); soubor s poznámkami smí mít "
                           "nejvýše %3 MB.")
                .arg(Shown(path), QString::number((size + (1 << 20) - 1) >> 20),
                     QString::number(NoteFileSizeLimit >> 20))};
    };
    if (info.size() > NoteFileSizeLimit)
        return tooLarge(info.size());

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!info.isReadable())
            return {{}, QStringLiteral("Soubor %1 nelze číst: chybí oprávnění.").arg(Shown(path))};
        return {{},
                QStringLiteral("Soubor %1 nelze otevřít (%2).").arg(Shown(path), file.errorString())};
    }
    // One byte more than allowed tells a file that grew past the limit since it was looked at.
    QByteArray bytes = file.read(std::min(file.size(), NoteFileSizeLimit) + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("Soubor %1 se nepodařilo přečíst celý (%2).")
                        .arg(Shown(path), file.errorString())};
    if (bytes.size() > NoteFileSizeLimit)
        return tooLarge(bytes.size());
    if (!file.atEnd() && !file.read(1).isEmpty())
        return tooLarge(file.size());

    UnifyLineBreaks(bytes);
    QStringDecoder decoder(CodePage);
    if (!decoder.isValid())
        return {{}, CodecMissing()};
    QString text = decoder.decode(bytes);
    // Windows-1250 gives every byte a character, so a decoding error means a broken codec; a
    // partly decoded text would be data lost.
    if (decoder.hasError() || text.size() != bytes.size())
        return {{}, QStringLiteral("Soubor %1 nelze převést z kódování Windows-1250.").arg(Shown(path))};
    return {std::move(text), {}};
}

QString WriteNoteFile(const QString &path, const QString &noteText) {
    if (path.isEmpty())
        return QStringLiteral("Není zadán název souboru.");

    // The note area never holds CR, but a text from elsewhere may: its line ends are written as
    // CR LF like every other line break.
    QString text = noteText;
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    QStringEncoder encoder(CodePage);
    if (!encoder.isValid())
        return CodecMissing();
    QByteArray encoded = encoder.encode(text);
    // The codec writes a substitute for what it cannot store (and drops a leading U+FEFF without
    // a word), so an error or a byte count differing from the character count means the file
    // would not hold the text.
    if (encoder.hasError() || encoded.size() != text.size())
        return UnrepresentableMessage(text);
    const QByteArray bytes = WithCrLf(encoded);
    encoded.clear();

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
        if (info.exists() && !info.isWritable())
            return QStringLiteral("Soubor %1 nelze přepsat: je jen pro čtení nebo k němu chybí "
                                  "oprávnění.")
                .arg(Shown(path));
        if (!folder.isWritable())
            return QStringLiteral("Do složky %1 nelze zapisovat: chybí oprávnění.")
                .arg(Shown(info.absolutePath()));
        return QStringLiteral("Soubor %1 nelze uložit (%2).").arg(Shown(path), file.errorString());
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Soubor %1 se nepodařilo uložit (%2); dosavadní obsah souboru "
                              "zůstal beze změny.")
            .arg(Shown(path), reason);
    }
    return {};
}

} // namespace forms
