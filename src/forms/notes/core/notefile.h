// Note files: plain text in the Windows-1250 code page, lines separated by CR LF, no BOM, read and
// written whole. Failures come back as Czech messages for the platform error report; nothing on
// disk changes when a save fails.
#pragma once

#include <QString>

#include <optional>

namespace forms {

// The largest note file that is opened: a note area of this size still fits comfortably in
// memory (the text is held about four times over while it is shown), and a file beyond it is
// almost certainly not a note file.
inline constexpr qint64 NoteFileSizeLimit = qint64(256) * 1024 * 1024;

// What reading a note file gave: the note text with '\n' line breaks, or the failure's message.
struct NoteFileContent {
    QString Text;
    std::optional<QString> Error; // nothing when the file was read
    bool Ok() const { return !Error; }
};

// Reads a whole note file. Every byte becomes one character (NUL and the code page's undefined
// bytes included), so a file with CR LF line ends comes back byte for byte when written again.
// Lone LF and lone CR are read as line breaks too, as any editor shows them; writing the text
// then uses CR LF, the note file's line end. The file is read up to its end whatever size it
// reports (files in /proc report 0, a file being appended to grows). Running out of memory is
// reported as a message like any other failure.
[[nodiscard]] NoteFileContent ReadNoteFile(const QString &path);

// The message for a file whose text does not fit in the memory left to the program.
[[nodiscard]] QString TooLargeForMemory(const QString &path);

// Writes the note text whole, every line break as CR LF ('\n' as the note text has them; CR LF,
// lone CR and the document's own U+2028 and U+2029 are taken as line breaks too), replacing the
// file atomically and keeping the permissions (and, where the process may set them, the owner
// and group) of a file that is replaced; through a symbolic link the link's target is replaced
// and the link stays. Where the folder cannot take a temporary file beside the file (a file the
// user may write in a folder they may not), the file is overwritten in place, and a write that
// fails there is undone by writing the old content back. Returns nothing on success, else the
// message; then the file on disk is as it was, or the message says plainly that it could not be
// restored. A text holding a character that Windows-1250 cannot represent is not
// written at all: the message names the first such character and its line.
[[nodiscard]] std::optional<QString> WriteNoteFile(const QString &path, QStringView text);

} // namespace forms
