// The notes' core against real files in temporary folders: note-file round trips and bad input,
// files that report no size or keep growing, the save that never harms the old file (a full disk,
// read-only files and folders, another user's file, symbolic links), and the forward search.
// Qt Core only, as the library it checks.
#include "forms/notes/core/notefile.h"
#include "forms/notes/core/notesearch.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <linux/capability.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace forms {
namespace {

QString U(const char *utf8) {
    return QString::fromUtf8(utf8);
}

using testing::ReadBytes;
using testing::WriteBytes;

// The message of a routine that is to fail; where it succeeded, a text that holds no message, so
// that the check of the message fails and says so.
QString Failure(const std::optional<QString> &error) {
    return error.value_or(QStringLiteral("<no failure>"));
}

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

class NotesFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString &name) const { return dir.filePath(name); }
};

// --- reading ------------------------------------------------------------------------------------

TEST_F(NotesFiles, AnUnreadableFileIsRefused) {
    if (RunningAsRoot())
        GTEST_SKIP() << "running as root: file permissions do not stop root from reading";
    const QString path = Path(QStringLiteral("secret.txt"));
    WriteBytes(path, "tajné");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    const NoteFileContent read = ReadNoteFile(path);
    EXPECT_EQ(read.Error, U("Soubor „%1“ nelze číst: chybí oprávnění.").arg(path));
}

TEST_F(NotesFiles, AHundredMegabyteFileOpens) {
    const QString path = Path(QStringLiteral("big.txt"));
    const qint64 size = qint64(101) * 1024 * 1024;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }
    const NoteFileContent read = ReadNoteFile(path);
    ASSERT_TRUE(read.Ok()) << read.Error->toStdString();
    EXPECT_EQ(read.Text.size(), size) << "nothing may be cut off";
}

// Files whose size says nothing of their content: the system's /proc files report 0, and a file
// that another program appends to grows while it is read. Each is read up to the end it has then.
TEST_F(NotesFiles, FilesThatReportNoSizeOrKeepGrowingAreReadToTheirEnd) {
    const NoteFileContent status = ReadNoteFile(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(status.Ok()) << status.Error->toStdString();
    EXPECT_TRUE(status.Text.startsWith(QStringLiteral("Name:"))) << status.Text.toStdString();

    const QString path = Path(QStringLiteral("log.txt"));
    QByteArray start;
    for (int i = 0; i < 100000; ++i)
        start += QByteArray::number(i).rightJustified(7, '0') + " 4,7 KOhm 5%\r\n";
    WriteBytes(path, start);
    const QString startText = QString::fromLatin1(start).replace(QStringLiteral("\r\n"), U("\n"));
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        QFile log(path);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        for (int i = 0; !stop; ++i) {
            log.write("další řádek\r\n");
            log.flush();
            if (i % 64 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (int i = 0; i < 20; ++i) {
        const NoteFileContent read = ReadNoteFile(path);
        ASSERT_TRUE(read.Ok()) << read.Error->toStdString();
        EXPECT_TRUE(read.Text.startsWith(startText));
    }
    stop = true;
    writer.join();
}

// --- saving -------------------------------------------------------------------------------------

TEST_F(NotesFiles, AnUnrepresentableCharacterIsNamedAndNothingIsWritten) {
    const struct {
        QString text;
        const char *named;
    } cases[] = {
        {U("4, 7 KOhmů\nodpor Ω\n"), "znak „Ω“ (U+03A9) na řádku 2"},
        {U("a\nb\nc 😀"), "znak „😀“ (U+1F600) na řádku 3"},
        // The codec drops a leading byte-order mark without reporting it.
        {QString(QChar(0xFEFF)) + U("text"), "(U+FEFF) na řádku 1"},
    };
    for (const auto &c : cases) {
        const QString existing = Path(QStringLiteral("existing.txt"));
        WriteBytes(existing, "old\r\n");
        const QString error = Failure(WriteNoteFile(existing, c.text));
        EXPECT_TRUE(error.contains(U(c.named))) << error.toStdString();
        EXPECT_TRUE(error.contains(U("Nic nebylo uloženo"))) << error.toStdString();
        EXPECT_EQ(ReadBytes(existing), "old\r\n");

        const QString fresh = Path(QStringLiteral("fresh.txt"));
        EXPECT_NE(WriteNoteFile(fresh, c.text), std::nullopt);
        EXPECT_FALSE(QFile::exists(fresh)) << "no file may be created";
    }
}

TEST_F(NotesFiles, EveryKindOfLineBreakIsWrittenAsCrLf) {
    const QString longLine(65535, QLatin1Char('x')); // CR LF across the writer's 64 K pieces
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {U("a\nb\r\nc\rd") + QChar::LineSeparator + U("e") + QChar::ParagraphSeparator + U("f\n"),
         "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n"},
        {longLine + U("\r\ny\r"), longLine.toLatin1() + "\r\ny\r\n"},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(WriteNoteFile(Path(QStringLiteral("out.txt")), c.text), std::nullopt);
        EXPECT_EQ(ReadBytes(Path(QStringLiteral("out.txt"))), c.bytes);
    }
}

// Lets this process write files of at most `bytes` bytes, as a full disk would; root included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(NotesFiles, AFailedWriteLeavesTheOldFileAsItWas) {
    const QString path = Path(QStringLiteral("notes.txt"));
    WriteBytes(path, "old notes\r\n");
    QString error;
    {
        FileSizeLimit limit(4096);
        error = Failure(WriteNoteFile(path, QString(100000, QLatin1Char('x'))));
    }
    EXPECT_TRUE(error.contains(U("se nepodařilo uložit"))) << error.toStdString();
    EXPECT_TRUE(error.contains(U("zůstal beze změny"))) << error.toStdString();
    EXPECT_EQ(ReadBytes(path), "old notes\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("notes.txt")})
        << "the temporary file is removed";
}

TEST_F(NotesFiles, SavingWhereNoFileCanBeWrittenIsRefused) {
    const QString folder = Path(QStringLiteral("folder"));
    QDir().mkpath(folder);
    const struct {
        QString path;
        const char *message;
    } cases[] = {
        {folder, "je složka"},
        {Path(QStringLiteral("missing/notes.txt")), "neexistuje"},
        {QString(), "Není zadán název souboru"},
    };
    for (const auto &c : cases) {
        const QString error = Failure(WriteNoteFile(c.path, U("text")));
        EXPECT_TRUE(error.contains(U(c.message))) << error.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("missing"))));
}

TEST_F(NotesFiles, ReadOnlyFilesAreNotReplaced) {
    if (RunningAsRoot())
        GTEST_SKIP() << "running as root: file permissions do not stop root from writing "
                        "(the failed write itself is tested with a file size limit)";
    const QString readOnly = Path(QStringLiteral("read-only.txt"));
    WriteBytes(readOnly, "old\r\n");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    EXPECT_TRUE(Failure(WriteNoteFile(readOnly, U("new"))).contains(U("je jen pro čtení")));
    EXPECT_EQ(ReadBytes(readOnly), "old\r\n");
}

// Makes file permissions bind this thread even when it runs as root, whose capabilities would
// override them: they are taken out of the thread's effective set and given back at the end.
class PermissionsBind {
public:
    PermissionsBind() {
        if (!RunningAsRoot())
            return;
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
        bound[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, bound) == 0;
    }
    ~PermissionsBind() {
        if (dropped_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionsBind(const PermissionsBind &) = delete;
    PermissionsBind &operator=(const PermissionsBind &) = delete;
    bool Hold() const { return dropped_ || !RunningAsRoot(); }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// A folder the user may read but not write, around files of given bytes and modes.
class LockedFolder {
public:
    explicit LockedFolder(const QString &path) : path_(path) { QDir().mkpath(path); }
    ~LockedFolder() { ::chmod(QFile::encodeName(path_).constData(), 0700); }
    LockedFolder(const LockedFolder &) = delete;
    LockedFolder &operator=(const LockedFolder &) = delete;
    QString Put(const char *name, const QByteArray &bytes, mode_t mode) const {
        const QString file = path_ + QLatin1Char('/') + QLatin1String(name);
        WriteBytes(file, bytes);
        ::chmod(QFile::encodeName(file).constData(), mode);
        return file;
    }
    void Lock() const { ::chmod(QFile::encodeName(path_).constData(), 0500); }
    QStringList Files() const { return QDir(path_).entryList(QDir::Files); }

private:
    QString path_;
};

struct stat Status(const QString &path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// A file the user may write in a folder they may not: no temporary file can be made beside it,
// so it is overwritten in place, the same file with its mode; what cannot be saved so is refused
// and left alone.
TEST_F(NotesFiles, AWritableFileInALockedFolderIsOverwrittenInPlace) {
    const LockedFolder folder(Path(QStringLiteral("locked")));
    const QString notes = folder.Put("notes.txt", "old line\r\nsecond\r\n", 0640);
    const QString readOnly = folder.Put("read-only.txt", "old\r\n", 0440);
    const QString unreadable = folder.Put("unreadable.txt", "old\r\n", 0200);
    const ino_t inode = Status(notes).st_ino;
    folder.Lock();
    const PermissionsBind bind;
    ASSERT_TRUE(bind.Hold()) << "root's capabilities could not be set aside";

    const struct {
        const char *text;
        QByteArray bytes;
    } saves[] = {
        {"nové\nřádky a ještě delší text", "nov\xE9\r\n\xF8\xE1"
                                           "dky a je\x9At\xEC del\x9A\xED text"},
        {"x", "x"}, // shorter than what the file held: the rest is cut off
        {"", ""},
    };
    for (const auto &save : saves) {
        EXPECT_EQ(WriteNoteFile(notes, U(save.text)), std::nullopt) << save.text;
        EXPECT_EQ(ReadBytes(notes), save.bytes) << save.text;
    }
    EXPECT_EQ(Status(notes).st_ino, inode);
    EXPECT_EQ(Status(notes).st_mode & 07777, 0640u);

    const struct {
        QString path;
        QString text;
        const char *message;
    } refused[] = {
        {notes, U("€ ok, ✓ ne"), "Nic nebylo uloženo"}, // checked before the file is touched
        {readOnly, U("new"), "je jen pro čtení"},
        {unreadable, U("new"), "nelze přečíst"},
        {Path(QStringLiteral("locked/new.txt")), U("new"), "nelze zapisovat"},
    };
    ASSERT_EQ(WriteNoteFile(notes, U("kept")), std::nullopt);
    for (const auto &c : refused) {
        const QString error = Failure(WriteNoteFile(c.path, c.text));
        EXPECT_TRUE(error.contains(U(c.message))) << error.toStdString();
    }
    EXPECT_EQ(ReadBytes(notes), "kept");
    EXPECT_EQ(ReadBytes(readOnly), "old\r\n");
    EXPECT_EQ(folder.Files(),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("read-only.txt"),
                           QStringLiteral("unreadable.txt")}));
}

// A write in place that fails part-way (the file may grow no further) puts the old bytes back;
// where even those cannot be written, the message says so plainly.
TEST_F(NotesFiles, AFailedWriteInPlaceIsUndoneOrSaidPlainly) {
    const struct {
        const char *name;
        QByteArray old;
        const char *message;
    } cases[] = {
        {"small.txt", "old notes\r\n", "obsah byl zapsán zpět, soubor je jako předtím"},
        // The old content reaches past the limit too, so it cannot all be written back.
        {"large.txt", QByteArray(8192, 'o'), "soubor je nyní poškozený"},
    };
    const LockedFolder folder(Path(QStringLiteral("locked")));
    for (const auto &c : cases)
        folder.Put(c.name, c.old, 0600);
    folder.Lock();
    const PermissionsBind bind;
    ASSERT_TRUE(bind.Hold()) << "root's capabilities could not be set aside";
    for (const auto &c : cases) {
        const QString path = Path(QStringLiteral("locked/")) + QLatin1String(c.name);
        QString error;
        {
            FileSizeLimit limit(4096);
            error = Failure(WriteNoteFile(path, QString(100000, QLatin1Char('x'))));
        }
        EXPECT_TRUE(error.contains(U(c.message))) << error.toStdString();
        EXPECT_TRUE(error.contains(U("se nepodařilo uložit"))) << error.toStdString();
        if (c.old.size() < 4096) {
            EXPECT_EQ(ReadBytes(path), c.old);
        }
    }
}

TEST_F(NotesFiles, ReplacingKeepsPermissionsAndSymbolicLinks) {
    const QString target = Path(QStringLiteral("target.txt"));
    WriteBytes(target, "old\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_EQ(WriteNoteFile(target, U("nové\n")), std::nullopt);
    EXPECT_EQ(ReadBytes(target), "nov\xE9\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    const QString link = Path(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(WriteNoteFile(link, U("přes odkaz")), std::nullopt);
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    EXPECT_EQ(ReadBytes(target), "p\xF8"
                                 "es odkaz");
}

// The replacement of a saved file is a new file; it keeps the owner and group of the file it
// replaces, as well as its mode.
TEST_F(NotesFiles, ReplacingAnotherUsersFileKeepsItsOwnerAndGroup) {
    if (!RunningAsRoot())
        GTEST_SKIP() << "only root can give a file to another user";
    const QString path = Path(QStringLiteral("theirs.txt"));
    WriteBytes(path, "old\r\n");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    ASSERT_EQ(::chown(name.constData(), 4321, 4322), 0);
    ASSERT_EQ(WriteNoteFile(path, U("nové\n")), std::nullopt);
    EXPECT_EQ(ReadBytes(path), "nov\xE9\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(name.constData(), &status), 0);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4322u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // A file of the saving user's own stays theirs.
    const QString own = Path(QStringLiteral("own.txt"));
    WriteBytes(own, "old\r\n");
    ASSERT_EQ(WriteNoteFile(own, U("nové\n")), std::nullopt);
    ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &status), 0);
    EXPECT_EQ(status.st_uid, ::geteuid());
}

// --- find ---------------------------------------------------------------------------------------

TEST(FindNextInText, FollowsTheSearchRules) {
    const struct {
        const char *text;
        qsizetype selectionStart, selectionLength;
        const char *find;
        std::optional<qsizetype> match;
    } cases[] = {
        {"abc abc", 0, 0, "abc", 0},               // nothing selected: from the top
        {"abc abc", 0, 3, "abc", 4},               // just after the selection
        {"abc abc", 4, 3, "abc", std::nullopt},    // the last match selected: not found
        {"abc abc", 5, 0, "abc", 0},               // the caret alone does not count
        {"abc abc", 1, 3, "abc", 4},               // a match overlapping the selection is skipped
        {"x KOhmů", 0, 0, "Ohm", 3},               // inside a word
        {"OHMŮ ohmů", 0, 0, "Ohmů", std::nullopt}, // exact case
        {"a\nb\nb", 0, 0, "b", 2},                 // a line break is one character
        {"a\nb\nb", 2, 1, "b", 4},
        {"abc", 0, 0, "abcd", std::nullopt},   // longer than the text
        {"abc", 2, 1, "c", std::nullopt},      // the selection reaches the end
        {"", 0, 0, "abc", std::nullopt},       // empty notes
        {"abc", 0, 0, "", std::nullopt},       // an empty find text finds nothing
        {"a b a\u00A0b", 0, 0, "a\u00A0b", 4}, // a non-breaking space is itself, not a blank
        {"a\u00A0b", 0, 0, "a b", std::nullopt},
        {"x\u2029y x\u2028y", 0, 0, "x\u2028y", 4},      // a line separator is not a line break
        {"\U0001F600\U0001F601", 0, 2, "\U0001F601", 2}, // characters beyond 16 bits: two units
        {"\U0001F600\U0001F600", 1, 1, "\U0001F600", 2},
    };
    for (const auto &c : cases) {
        const QString text = U(c.text);
        EXPECT_EQ(FindNextInText(text, c.selectionStart, c.selectionLength, U(c.find)), c.match)
            << c.text << " / " << c.find << " from " << c.selectionStart;
    }
}

} // namespace
} // namespace forms
