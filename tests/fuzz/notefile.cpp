// Fuzz target for the note-file codec: the input is the bytes of a note file on disk.
// Checks: reading any file of any bytes gives a text (Windows-1250 gives every byte a character)
// with one character per byte and one line break per CR LF, lone CR or lone LF; the file written
// from that text holds exactly the input with every line break as CR LF, so a CR LF file comes
// back byte for byte; reading what was written gives the same text again. The same bytes, taken
// as UTF-16 text, go to the writer too: it either refuses them, leaving the file on disk as it
// was, or writes a file that reads back as that text with its line breaks unified.
#include "forms/notes/core/notefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using forms::ReadNoteFile;
using forms::WriteNoteFile;

#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr const char *FuzzTarget = "notefile";

[[noreturn]] void Fail(const char *what) {
    FuzzFail(FuzzTarget, what);
}

// One directory for the whole run: made once, emptied by its destructor at exit. In memory where
// the system offers it: every save syncs the file to disk, which on a real disk would slow the
// run to a few inputs a second.
const QTemporaryDir &Folder() {
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/pruhomat-notefile-fuzz-XXXXXX")
                                          : QDir::tempPath() +
                                                QStringLiteral("/pruhomat-notefile-fuzz-XXXXXX"));
    if (!folder.isValid())
        Fail("no temporary folder");
    return folder;
}

QString PathOf(const char *name) {
    return Folder().filePath(QString::fromLatin1(name));
}

void Put(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the input file");
}

QByteArray Get(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail("cannot read a written file");
    return file.readAll();
}

// The bytes with every line break (CR LF, lone CR, lone LF) as CR LF: what a note file holding
// their text looks like.
QByteArray WithCrLf(const QByteArray &bytes) {
    QByteArray out;
    out.reserve(bytes.size() * 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out.append("\r\n");
        } else if (bytes[i] == '\n') {
            out.append("\r\n");
        } else {
            out.append(bytes[i]);
        }
    }
    return out;
}

qsizetype LineBreaksIn(const QByteArray &crLfBytes) {
    return crLfBytes.count("\r\n");
}

// Reads bytes as a note file and checks what any file must give.
QString ReadChecked(const QByteArray &bytes) {
    const QString path = PathOf("input.txt");
    Put(path, bytes);
    const forms::NoteFileContent content = ReadNoteFile(path);
    CHECK(content.Ok());
    const QByteArray crLf = WithCrLf(bytes);
    CHECK(content.Text.size() == crLf.size() - LineBreaksIn(crLf));
    CHECK(!content.Text.contains(QLatin1Char('\r')));
    CHECK(content.Text.count(QLatin1Char('\n')) == LineBreaksIn(crLf));
    return content.Text;
}

void CheckFileBytes(const QByteArray &bytes) {
    const QString text = ReadChecked(bytes);
    const QString output = PathOf("output.txt");
    CHECK(!WriteNoteFile(output, text));
    // A CR LF file comes back byte for byte; any other file as its CR LF form.
    CHECK(Get(output) == WithCrLf(bytes));
    const forms::NoteFileContent again = ReadNoteFile(output);
    CHECK(again.Ok());
    CHECK(again.Text == text);
}

// The bytes as UTF-16 text (an odd last byte dropped), as typed into the notes.
void CheckWrittenText(const std::uint8_t *data, std::size_t size) {
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[2 * i] | data[2 * i + 1] << 8));

    const QString path = PathOf("typed.txt");
    const QByteArray before("was here\r\n");
    Put(path, before);
    if (WriteNoteFile(path, text)) {
        CHECK(Get(path) == before);
        return;
    }
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar lineBreak :
         {QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        unified.replace(lineBreak, QLatin1Char('\n'));
    const forms::NoteFileContent back = ReadNoteFile(path);
    CHECK(back.Ok());
    CHECK(back.Text == unified);
    // Written as it will be read: one byte per character, CR LF per break.
    CHECK(Get(path).size() == unified.size() + unified.count(QLatin1Char('\n')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    CheckFileBytes(bytes);
    CheckFileBytes(WithCrLf(bytes)); // every input gives a CR LF file to come back unchanged
    CheckWrittenText(data, size);
    return 0;
}
