// Loading the printing module from its file, as the program does on the first "Tisk" or
// "Nastavení tisku": a file that is not a whole module of this build is refused with a Czech
// error report that names the file, before any code of it runs, and the notes stay as they were.
#include "forms/Unit1.h"
#include "forms/printing/printing.h"
#include "tests/support/scripted_desktop.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace forms::testing {
namespace {

const QString RealModule = QStringLiteral(PRUHOMAT_TEST_PRINTING_MODULE);

// A copy of the real module with only the first `keep` bytes of it (given the whole size).
QString CutShortCopy(const QTemporaryDir &dir, const std::function<qint64(qint64)> &keep) {
    const QString path = dir.filePath(QStringLiteral("printing.so"));
    QFile::copy(RealModule, path);
    QFile file(path);
    EXPECT_TRUE(file.resize(keep(file.size())));
    return path;
}

QString CopyOf(const QTemporaryDir &dir, const QString &module) {
    const QString path = dir.filePath(QStringLiteral("printing.so"));
    EXPECT_TRUE(QFile::copy(module, path));
    return path;
}

struct RefusedModule {
    const char *Name;
    std::function<QString(const QTemporaryDir &)> MakeFile; // the file the program is to load
    const char *Reason;
};

void PrintTo(const RefusedModule &module, std::ostream *out) {
    *out << module.Name;
}

const char *const NotAModule = "soubor je poškozený, zkrácený nebo to není modul tisku";

class RefusedModuleTest : public ::testing::TestWithParam<RefusedModule> {};

TEST_P(RefusedModuleTest, BothPrintingCommandsReportItAndChangeNothing) {
    QTemporaryDir dir;
    const QString file = GetParam().MakeFile(dir);
    UsePrintingModuleFile(file);

    ScriptedDesktop desktop;
    TForm1 form{desktop};
    form.RichEdit1()->setPlainText(QStringLiteral("4,7 KOhmů 5%"));
    form.RichEdit1()->document()->setModified(false);
    form.Tisk1->trigger();
    form.Nastaventisku1->trigger();

    const QString report =
        QStringLiteral("Error: Tisk není k dispozici: modul tisku „%1“ nelze načíst (%2).")
            .arg(file, QString::fromUtf8(GetParam().Reason));
    EXPECT_EQ(desktop.Calls, QStringList({report, report}));
    EXPECT_EQ(form.RichEdit1()->toPlainText(), QStringLiteral("4,7 KOhmů 5%"));
    EXPECT_FALSE(form.RichEdit1()->document()->isModified());
}

INSTANTIATE_TEST_SUITE_P(
    Modules, RefusedModuleTest,
    ::testing::Values(
        RefusedModule{"Missing",
                      [](const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("x.so")); },
                      "soubor nebyl nalezen"},
        RefusedModule{"RandomBytes",
                      [](const QTemporaryDir &dir) {
                          const QString path = dir.filePath(QStringLiteral("printing.so"));
                          QByteArray bytes(64 * 1024, '\0');
                          QRandomGenerator random(18);
                          for (char &byte : bytes)
                              byte = char(random.bounded(256));
                          QFile file(path);
                          EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                          file.write(bytes);
                          return path;
                      },
                      NotAModule},
        // The dynamic loader maps the file as its headers say; a cut-short file used to end the
        // program with a bus error.
        RefusedModule{"CutInHalf",
                      [](const QTemporaryDir &dir) {
                          return CutShortCopy(dir, [](qint64 size) { return size / 2; });
                      },
                      NotAModule},
        RefusedModule{"LastByteMissing",
                      [](const QTemporaryDir &dir) {
                          return CutShortCopy(dir, [](qint64 size) { return size - 1; });
                      },
                      NotAModule},
        // Its code ends the process once loaded, so passing shows it was never loaded.
        RefusedModule{"OtherBuild",
                      [](const QTemporaryDir &dir) {
                          return CopyOf(dir, QStringLiteral(PRUHOMAT_TEST_OTHER_BUILD_MODULE));
                      },
                      "modul patří k jinému sestavení programu"},
        RefusedModule{"EntryGivesNoPrinting",
                      [](const QTemporaryDir &dir) {
                          return CopyOf(dir, QStringLiteral(PRUHOMAT_TEST_NO_PRINTING_MODULE));
                      },
                      "modul tisk neposkytuje"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(PrintingModuleTest, TheRealModuleOfThisBuildLoads) {
    UsePrintingModuleFile(RealModule);
    EXPECT_EQ(LoadPrinting(), std::nullopt);
}

} // namespace
} // namespace forms::testing
