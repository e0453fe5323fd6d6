// The real program started where it has a display and where it has none: without one it says so
// in Czech, tells how to start it under a virtual X server and ends with status 1, before Qt
// would abort; with one, or on a platform that needs none, it starts. The platform is chosen as
// Qt chooses it: the -platform argument over QT_QPA_PLATFORM over the desktop session's type. A
// platform whose plug-in is not installed counts as no display; one whose plug-in is installed
// is Qt's, also when it fails there. On an X server without a D-Bus session bus, the program
// starts none (which would write into the home folder and outlive it); given a bus, it is on it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

QString U(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// The variables that lead Qt to a display and libdbus to a session bus, all taken away before
// each case sets its own.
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
    "DBUS_SESSION_BUS_ADDRESS",
    "DBUS_STARTER_ADDRESS",
    "DBUS_STARTER_BUS_TYPE",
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

    QTemporaryDir home_;
    QTemporaryDir runtime_; // XDG_RUNTIME_DIR, holding no Wayland socket and no bus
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

// The test's own client of the X server: it sees the top-level windows mapped since it
// connected, and asks one to close as a window manager does (WM_DELETE_WINDOW).
class XClient {
public:
    explicit XClient(const QString &display)
        : connection_(xcb_connect(display.toLocal8Bit().constData(), nullptr)) {
        if (xcb_connection_has_error(connection_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection_);
    }
    ~XClient() { xcb_disconnect(connection_); }
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    bool Connected() const { return root_ != XCB_WINDOW_NONE; }

    // The window titled title mapped since the last call, or none; does not wait.
    xcb_window_t Mapped(const QByteArray &title) {
        xcb_window_t found = XCB_WINDOW_NONE;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const xcb_window_t window =
                    reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                if (Title(window) == title)
                    found = window;
            }
            std::free(event);
        }
        return found;
    }

    void Close(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = Atom("WM_PROTOCOLS");
        message.data.data32[0] = Atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection_);
    }

private:
    QByteArray Title(xcb_window_t window) {
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, false, window, XCB_ATOM_WM_NAME,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr);
        if (!reply)
            return {};
        const QByteArray title(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return title;
    }

    xcb_atom_t Atom(const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, false, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

struct Process {
    pid_t id;
    pid_t parent;
    char state;
    std::string name;
};

std::vector<Process> Processes() {
    std::vector<Process> processes;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        entry.toInt(&number);
        QFile file(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !file.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state parent ...", the name perhaps holding blanks and parentheses.
        const QByteArray stat = file.readAll();
        const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
        const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
        if (open < 0 || close < open || rest.size() < 2)
            continue;
        processes.push_back({pid_t(stat.left(open).trimmed().toInt()), pid_t(rest[1].toInt()),
                             rest[0].isEmpty() ? '?' : rest[0][0],
                             stat.mid(open + 1, close - open - 1).toStdString()});
    }
    return processes;
}

// The processes descended from this one, orphans included (it is their subreaper), but for the
// X server's.
std::vector<Process> Descendants(pid_t server) {
    const std::vector<Process> processes = Processes();
    const auto parentOf = [&](pid_t id) {
        for (const Process &process : processes)
            if (process.id == id)
                return process.parent;
        return pid_t(0);
    };
    std::vector<Process> found;
    for (const Process &process : processes) {
        for (pid_t above = process.id; above > 1; above = parentOf(above)) {
            if (above == server)
                break;
            if (parentOf(above) == ::getpid()) {
                found.push_back(process);
                break;
            }
        }
    }
    return found;
}

// The real program on the test's X server, as far as its window is shown.
class SessionBus : public StartWithoutDisplay {
protected:
    void SetUp() override {
        StartWithoutDisplay::SetUp();
        const std::optional<QString> live = LiveDisplay();
        if (!live)
            GTEST_SKIP() << "no Xvfb to start an X server with";
        display_ = *live;
        x_.emplace(display_);
        ASSERT_TRUE(x_->Connected()) << display_.toStdString();
    }

    // The environment of a start on the test's X server with a fresh home and, unless set
    // otherwise, a runtime folder without a bus.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : DisplayVariables)
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

    // Starts the program and waits until its window is shown, or it has ended; the window.
    xcb_window_t Show(QProcess &program, const QProcessEnvironment &environment) {
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PRUHOMAT_BINARY), QStringList());
        if (!program.waitForStarted())
            return XCB_WINDOW_NONE;
        xcb_window_t window = XCB_WINDOW_NONE;
        while (!(window = x_->Mapped("Pruhomat")) && !program.waitForFinished(100)) {
        }
        return window;
    }

    QString display_;
    std::optional<XClient> x_;
};

// A bare X server, no bus address and no bus in the runtime folder: libdbus would start a bus by
// dbus-launch, which writes ~/.dbus/session-bus/ and leaves dbus-launch and a dbus-daemon behind.
TEST_F(SessionBus, NoneIsStartedWhereThereIsNone) {
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty())
        GTEST_SKIP() << "no dbus-launch, which would start a bus";
    // Processes that outlive their parents become this process's children, so that what the
    // program leaves behind is found by its descent.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QProcess program;
    const xcb_window_t window = Show(program, Environment());
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    ASSERT_NE(window, XCB_WINDOW_NONE)
        << "no window shown; the program ended with status " << program.exitCode() << ":\n"
        << error.toStdString();
    x_->Close(window);
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString said = error + QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_FALSE(said.contains(QStringLiteral("bus"), Qt::CaseInsensitive)) << said.toStdString();

    EXPECT_FALSE(QFileInfo::exists(home_.filePath(QStringLiteral(".dbus"))))
        << "the run wrote " << home_.filePath(QStringLiteral(".dbus")).toStdString();
    std::string left;
    for (const Process &process : Descendants(pid_t(server_->processId()))) {
        if (process.state != 'Z')
            left += ' ' + process.name + '(' + std::to_string(process.id) + ')';
        ::kill(process.id, SIGKILL);
        if (process.parent == ::getpid())
            ::waitpid(process.id, nullptr, 0);
    }
    EXPECT_TRUE(left.empty()) << "left running after the program ended:" << left;
}

// A desktop session's bus, given by its address or found in the runtime folder, is the
// program's: screen readers live there.
TEST_F(SessionBus, TheSessionsIsUsed) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString socket = folder.filePath(QStringLiteral("bus"));
    const QString address = QStringLiteral("unix:path=") + socket;
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--address=") + address, QStringLiteral("--print-address")});
    if (!daemon.waitForStarted())
        GTEST_SKIP() << "no dbus-daemon to start a bus with";
    // The daemon writes its address once it listens.
    while (!daemon.canReadLine() && daemon.waitForReadyRead(-1)) {
    }
    ASSERT_TRUE(daemon.canReadLine()) << daemon.readAllStandardError().toStdString();
    const QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("test"));
    ASSERT_TRUE(bus.isConnected()) << bus.lastError().message().toStdString();

    QProcessEnvironment byAddress = Environment();
    byAddress.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    QProcessEnvironment byRuntimeFolder = Environment();
    byRuntimeFolder.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    for (const auto &[how, environment] : {std::pair{"by its address", byAddress},
                                           std::pair{"in XDG_RUNTIME_DIR", byRuntimeFolder}}) {
        QProcess program;
        ASSERT_NE(Show(program, environment), XCB_WINDOW_NONE)
            << how << ": no window shown:\n"
            << program.readAllStandardError().toStdString();
        bool on = false;
        for (const QString &name : bus.interface()->registeredServiceNames().value())
            on = on || (name.startsWith(QLatin1Char(':')) &&
                        bus.interface()->servicePid(name).value() == program.processId());
        EXPECT_TRUE(on) << "the bus " << how << " has no connection of the program";
        program.kill();
        program.waitForFinished(-1);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("test"));
    daemon.kill();
    daemon.waitForFinished(-1);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
