// The real program started where it has a display and where it has none: without one it says so
// in Czech, tells how to start it under a virtual X server and ends with status 1, before Qt
// would abort; with one, or on a platform that needs none, it starts. The platform is chosen as
// Qt chooses it: the -platform argument over QT_QPA_PLATFORM over the desktop session's type. A
// platform whose plug-in is not installed counts as no display; one whose plug-in is installed
// is Qt's, also when it fails there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace {

QString U(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// The variables that lead Qt to a display, all taken away before each case sets its own.
const char *const DisplayVariables[] = {
    "DISPLAY",
    "WAYLAND_DISPLAY",
    "WAYLAND_SOCKET",
    "QT_QPA_PLATFORM",
    "XDG_SESSION_TYPE",
    "XDG_CURRENT_DESKTOP",
    "XDG_SESSION_DESKTOP",
    "XDG_RUNTIME_DIR",
    "QT_QPA_PLATFORM_PLUGIN_PATH",
    "QT_PLUGIN_PATH",
};

// How a case ends: the program's message (the texts it must hold), started, or ended by Qt.
enum class Ends { Said, Started, ByQt };

// "@live" in a case stands for the display of a running X server, "@dead" for one with none,
// "@plugins" for the folder of the fixture's platform plug-in "pruhomat-fixture".
struct Case {
    std::vector<std::pair<const char *, const char *>> environment;
    std::vector<const char *> arguments;
    std::vector<const char *> said; // empty: the program starts
    Ends ends = said.empty() ? Ends::Started : Ends::Said;
};

// Whether the program has loaded (not only looked into) a platform plug-in whose file name holds
// plugin: Qt does so only past the program's check.
bool Loaded(qint64 process, const QByteArray &plugin) {
    QFile file(QStringLiteral("/proc/%1/maps").arg(process));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.contains(plugin) && line.contains(" r-xp "))
            return true;
    return false;
}

class StartWithoutDisplay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home_.isValid() && runtime_.isValid()); }
    void TearDown() override {
        if (server_) {
            server_->kill();
            server_->waitForFinished();
        }
    }

    // A virtual X server of this test's own; its display name, or nothing without Xvfb.
    std::optional<QString> LiveDisplay() {
        server_.emplace();
        // -displayfd 1: Xvfb picks a free display and writes its number to standard output.
        server_->start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_->waitForStarted())
            return std::nullopt;
        while (!server_->canReadLine() && server_->waitForReadyRead(60000)) {
        }
        const QString number = QString::fromLatin1(server_->readLine()).trimmed();
        if (number.isEmpty())
            return std::nullopt;
        return QLatin1Char(':') + number;
    }

    // A display number that no X server has: no socket and no lock file for it.
    static QString DeadDisplay() {
        for (int number = 900;; ++number)
            if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
                !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                return QStringLiteral(":%1").arg(number);
    }

    void Run(const Case &c, const QString &live = {}) {
        const QString dead = DeadDisplay();
        const auto fill = [&](const char *text) {
            return U(text)
                .replace(QStringLiteral("@live"), live)
                .replace(QStringLiteral("@dead"), dead)
                .replace(QStringLiteral("@plugins"),
                         QStringLiteral(PRUHOMAT_FIXTURE_PLATFORM_FOLDER));
        };
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : DisplayVariables)
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        std::string described;
        for (const auto &[name, value] : c.environment) {
            environment.insert(QString::fromLatin1(name), fill(value));
            described += name + ('=' + fill(value).toStdString()) + ' ';
        }
        QStringList arguments;
        for (const char *argument : c.arguments)
            arguments << fill(argument);
        described += "pruhomat " + arguments.join(QLatin1Char(' ')).toStdString();

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PRUHOMAT_BINARY), arguments);
        ASSERT_TRUE(program.waitForStarted()) << described;
        if (c.ends == Ends::Started) {
            // Started: the platform plug-in is loaded, which Qt does only past the check. The
            // wait has no bound of its own but the test's time-out; a program that ends instead
            // fails at once.
            const int platform = arguments.indexOf(QStringLiteral("-platform"));
            const QString platforms = platform >= 0
                                          ? arguments.value(platform + 1)
                                          : environment.value(QStringLiteral("QT_QPA_PLATFORM"));
            const QByteArray plugin =
                platforms.contains(QStringLiteral("offscreen"), Qt::CaseInsensitive)
                    ? "libqoffscreen.so"
                    : "libqxcb.so";
            bool loaded = false;
            while (!(loaded = Loaded(program.processId(), plugin)) &&
                   !program.waitForFinished(100)) {
            }
            EXPECT_TRUE(loaded) << described << " ended with status " << program.exitCode() << ":\n"
                                << program.readAllStandardError().toStdString();
            program.kill();
            program.waitForFinished();
            return;
        }
        ASSERT_TRUE(program.waitForFinished(120000)) << described;
        const QString error = QString::fromUtf8(program.readAllStandardError());
        if (c.ends == Ends::ByQt) {
            // Qt's own end of a plug-in that fails: an abort, with Qt's message, not the program's.
            EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << described << ":\n"
                                                                 << error.toStdString();
            EXPECT_FALSE(error.contains(U("Pruhomat nenašel"))) << described << ":\n"
                                                                << error.toStdString();
            return;
        }
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << described;
        EXPECT_EQ(program.exitCode(), 1) << described;
        EXPECT_TRUE(error.startsWith(U("Pruhomat nenašel displej"))) << described << ":\n"
                                                                     << error.toStdString();
        for (const char *piece : c.said)
            EXPECT_TRUE(error.contains(fill(piece)))
                << described << ": no \"" << piece << "\" in:\n"
                << error.toStdString();
    }

private:
    QTemporaryDir home_;
    QTemporaryDir runtime_; // XDG_RUNTIME_DIR, holding no Wayland socket
    std::optional<QProcess> server_;
};

TEST_F(StartWithoutDisplay, NoServerToShowOn) {
    const Case cases[] = {
        // Nothing: Qt's default platform, xcb, without a DISPLAY.
        {{}, {}, {"xcb: proměnná DISPLAY není nastavena", "xvfb-run -a " PRUHOMAT_BINARY "\n"}},
        {{{"DISPLAY", "@dead"}}, {}, {"X server „@dead“ není dostupný"}},
        {{{"DISPLAY", "not a display"}}, {}, {"„not a display“ není platné jméno X displeje"}},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", "@dead"}}, {}, {"@dead"}},
        // The command line wins over the environment, as in Qt.
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {"--platform", "xcb"}, {"DISPLAY není nastavena"}},
        // A Wayland session is tried first, then X.
        {{{"XDG_SESSION_TYPE", "wayland"}},
         {},
         {"wayland: kompozitor Waylandu", "/wayland-0“ není dostupný", "xcb: proměnná DISPLAY"}},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "/nowhere/wayland-9"}},
         {},
         {"„/nowhere/wayland-9“ není dostupný", "xvfb-run -a " PRUHOMAT_BINARY " -platform xcb\n"}},
        // A platform with no installed plug-in, or none at all, is no display either; the names
        // are read as Qt reads them: options after ':', any case, empty entries skipped.
        {{{"QT_QPA_PLATFORM", "bogus"}},
         {},
         {"\n  bogus: zásuvný modul této platformy není nainstalován.\n",
          "xvfb-run -a " PRUHOMAT_BINARY " -platform xcb\n"}},
        {{{"QT_QPA_PLATFORM", ";;"}}, {}, {"QT_QPA_PLATFORM „;;“ nejmenuje žádnou platformu"}},
        {{}, {"-platform", ""}, {"-platform „“ nejmenuje žádnou platformu"}},
        {{},
         {"-platform", "Bogus:size=1;;XCB"},
         {"  bogus: zásuvný modul", "  xcb: proměnná DISPLAY"}},
        // The fixture's plug-in is found only in its own folder.
        {{{"QT_QPA_PLATFORM", "pruhomat-fixture"}}, {}, {"pruhomat-fixture: zásuvný modul"}},
        // Platforms without a display server start.
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {}, {}},
        {{}, {"-platform", "offscreen"}, {}},
        {{{"QT_QPA_PLATFORM", "xcb"}}, {"-platform", "offscreen"}, {}},
        {{{"QT_QPA_PLATFORM", "bogus;offscreen"}}, {}, {}},
        {{{"QT_QPA_PLATFORM", "offscreen:foo=1"}}, {}, {}},
        {{}, {"-platform", ";:OFFSCREEN"}, {}},
    };
    for (const Case &c : cases)
        Run(c);
}

// An installed plug-in that fails inside Qt is Qt's to report: a frame buffer that is not there,
// and the fixture's plug-in, found by its metadata in the folder QT_QPA_PLATFORM_PLUGIN_PATH or
// -platformpluginpath names, under a file name that does not say its platform.
TEST_F(StartWithoutDisplay, AnInstalledPluginThatFails) {
    const Case cases[] = {
        {{{"QT_QPA_PLATFORM", "linuxfb:fb=/nonexistent"}}, {}, {}, Ends::ByQt},
        {{{"QT_QPA_PLATFORM", "pruhomat-fixture"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", "@plugins"}},
         {},
         {},
         Ends::ByQt},
        {{{"QT_QPA_PLATFORM", "bogus;pruhomat-fixture"}},
         {"-platformpluginpath", "@plugins"},
         {},
         Ends::ByQt},
    };
    for (const Case &c : cases)
        Run(c);
}

TEST_F(StartWithoutDisplay, AnXServerToShowOn) {
    const std::optional<QString> live = LiveDisplay();
    if (!live)
        GTEST_SKIP() << "no Xvfb to start an X server with";
    const Case cases[] = {
        {{{"DISPLAY", "@live"}}, {}, {}},
        {{{"DISPLAY", "@live"}, {"QT_QPA_PLATFORM", "wayland;xcb"}}, {}, {}},
        // Qt's xcb platform takes the display named on the command line over DISPLAY.
        {{{"DISPLAY", "@dead"}}, {"-display", "@live"}, {}},
        {{{"DISPLAY", "@live"}}, {"-display", "@dead"}, {"X server „@dead“ není dostupný"}},
    };
    for (const Case &c : cases)
        Run(c, *live);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
