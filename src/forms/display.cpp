// Finding a display before Qt looks for one: the list of platforms as Qt builds it, an X server
// reached through libxcb as Qt's xcb platform reaches it, a Wayland compositor's socket found
// where libwayland-client looks for it, and any other platform's plug-in found where Qt looks for
// it.
#include "forms/display.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
namespace {

std::string Environment(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// What Qt chooses, and the X display named on the command line for the xcb platform.
struct Choice {
    std::string Platforms;  // names separated by ';', each perhaps with ":options"
    std::string Origin;     // where Platforms came from, for the message
    std::string XDisplay;   // empty: DISPLAY
    std::string PluginPath; // the platform plug-ins' own folder, when one is named
};

Choice Choose(int argc, const char *const *argv) {
    Choice choice{"xcb", {}, {}, Environment("QT_QPA_PLATFORM_PLUGIN_PATH")};
    // The desktop session's type puts Wayland first, except on GNOME, where Qt keeps to X.
    if (Environment("XDG_SESSION_TYPE") == "wayland") {
        const std::string desktops =
            Lower(Environment("XDG_CURRENT_DESKTOP") + ':' + Environment("XDG_SESSION_DESKTOP"));
        if (desktops.find("gnome") == std::string::npos)
            choice.Platforms = "wayland;xcb";
    }
    if (std::string chosen = Environment("QT_QPA_PLATFORM"); !chosen.empty()) {
        choice.Platforms = std::move(chosen);
        choice.Origin = "QT_QPA_PLATFORM";
    }
    // Qt's own options, "--name" as "-name"; those that take a value take the next argument.
    for (int i = 1; i < argc; ++i) {
        if (!argv[i] || argv[i][0] != '-')
            continue;
        std::string_view option = argv[i];
        if (option.substr(0, 2) == "--")
            option.remove_prefix(1);
        const bool xcbFirst = choice.Platforms.rfind("xcb", 0) == 0;
        const bool next = i + 1 < argc;
        if (option == "-platform" && next) {
            choice.Platforms = argv[++i];
            choice.Origin = "-platform";
        } else if (option == "-display" && next) {
            choice.XDisplay = argv[++i];
        } else if (option == "-platformpluginpath" && next) {
            choice.PluginPath = argv[++i];
        } else if (option == "-platformtheme" || option == "-qwindowgeometry" ||
                   option == "-qwindowtitle" || option == "-qwindowicon" ||
                   (xcbFirst &&
                    (option == "-geometry" || option == "-title" || option == "-icon"))) {
            ++i;
        }
    }
    return choice;
}

// The platform names of a list in Qt's syntax: entries separated by ';', each a name with
// options after ':'; empty entries and empty pieces are skipped, and the name is taken in small
// letters, as Qt takes it.
std::vector<std::string> PlatformNames(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        std::string_view entry = list.substr(0, list.find(';'));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
        entry.remove_prefix(std::min(entry.size(), entry.find_first_not_of(':')));
        if (!entry.empty())
            names.push_back(Lower(std::string(entry.substr(0, entry.find(':')))));
    }
    return names;
}

// The platform plug-ins that Qt can load, found as Qt finds them: the files of the folders it
// searches whose metadata name a platform integration. Reading a plug-in's metadata does not load
// it. A plug-in is looked for first under the file name Qt gives its own (libqNAME.so), which
// reads one file; only a name not found so is looked for in every file, once.
class PlatformPlugins {
public:
    explicit PlatformPlugins(const std::string &pluginPath) {
        // The one folder named by QT_QPA_PLATFORM_PLUGIN_PATH or -platformpluginpath, which Qt
        // searches itself and as a plug-in root; then Qt's library paths: QT_PLUGIN_PATH, its
        // own plug-in folder and the program's folder, each with the platforms' subfolder.
        std::vector<QString> roots;
        if (const QString named = QFile::decodeName(pluginPath.c_str()); !named.isEmpty()) {
            folders_.push_back(named);
            roots.push_back(named);
        }
        for (const QString &piece : QFile::decodeName(Environment("QT_PLUGIN_PATH").c_str())
                                        .split(QDir::listSeparator(), Qt::SkipEmptyParts))
            roots.push_back(piece);
        roots.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath));
        roots.push_back(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
        for (const QString &root : roots)
            if (!root.isEmpty())
                folders_.push_back(root + QStringLiteral("/platforms"));
    }

    bool Installed(const std::string &name) {
        const QString key = QString::fromStdString(name);
        const QString conventional = QStringLiteral("libq%1.so").arg(key);
        for (const QString &folder : folders_)
            if (Keys(folder + QLatin1Char('/') + conventional).contains(key, Qt::CaseInsensitive))
                return true;
        if (!all_) {
            all_.emplace();
            for (const QString &folder : folders_) {
                const QDir dir(folder);
                for (const QString &file : dir.entryList(QDir::Files))
                    for (const QString &found : Keys(dir.filePath(file)))
                        all_->insert(found.toLower());
            }
        }
        return all_->count(key.toLower()) > 0;
    }

private:
    // The platform names of one plug-in file; none for a file that is not a platform plug-in.
    static QStringList Keys(const QString &file) {
        if (!QFileInfo::exists(file))
            return {};
        const QJsonObject metaData = QPluginLoader(file).metaData();
        if (!metaData.value(QLatin1String("IID"))
                 .toString()
                 .startsWith(
                     QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
            return {};
        QStringList keys;
        for (const QJsonValue &found : metaData.value(QLatin1String("MetaData"))
                                           .toObject()
                                           .value(QLatin1String("Keys"))
                                           .toArray())
            keys.push_back(found.toString());
        return keys;
    }

    std::vector<QString> folders_;
    std::optional<std::set<QString>> all_;
};

// The check's connection to a reachable X server, open until EndDisplayCheck(): an X server
// resets itself when its last client leaves, and Qt's own connection, made right after, would
// come while it does so where the program is the only client (under xvfb-run): it then waits for
// the reset, and now and then is refused, and Qt ends the program.
xcb_connection_t *checkConnection = nullptr;

// Why the X server cannot be reached, or nothing. xcb_connect reads DISPLAY and the
// authority file as Qt's connection does, and is as cheap as asking gets.
std::optional<std::string> XProblem(const std::string &named) {
    const std::string display = named.empty() ? Environment("DISPLAY") : named;
    if (display.empty())
        return "proměnná DISPLAY není nastavena";
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(display.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    if (error == 0) {
        EndDisplayCheck();
        checkConnection = connection;
        return std::nullopt;
    }
    xcb_disconnect(connection);
    if (error == XCB_CONN_CLOSED_PARSE_ERR)
        return "„" + display + "“ není platné jméno X displeje";
    return "X server „" + display + "“ není dostupný nebo odmítl spojení";
}

// Why no Wayland compositor can be reached, or nothing: its socket is WAYLAND_DISPLAY (by
// default wayland-0) in XDG_RUNTIME_DIR, or that path itself when absolute; a socket handed over
// in WAYLAND_SOCKET is taken as it is.
std::optional<std::string> WaylandProblem() {
    if (!Environment("WAYLAND_SOCKET").empty())
        return std::nullopt;
    std::string path = Environment("WAYLAND_DISPLAY");
    if (path.empty())
        path = "wayland-0";
    if (path.front() != '/') {
        const std::string folder = Environment("XDG_RUNTIME_DIR");
        if (folder.empty())
            return "proměnná XDG_RUNTIME_DIR není nastavena";
        path = folder + '/' + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool reached = false;
    if (path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int handle = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        reached = handle >= 0 && ::connect(handle, reinterpret_cast<const sockaddr *>(&address),
                                           sizeof address) == 0;
        if (handle >= 0)
            ::close(handle);
    }
    if (reached)
        return std::nullopt;
    return "kompozitor Waylandu „" + path + "“ není dostupný";
}

// The program's name as the shell takes it back.
std::string Quoted(const char *program) {
    const std::string name = program && *program ? program : "pruhomat";
    if (name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                               "_./+-") == std::string::npos)
        return name;
    std::string quoted = "'";
    for (const char c : name)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

void EndDisplayCheck() {
    if (checkConnection)
        xcb_disconnect(checkConnection);
    checkConnection = nullptr;
}

std::optional<QString> MissingDisplay(int argc, const char *const *argv) {
    const Choice choice = Choose(argc, argv);
    std::string problems;
    bool xcbTried = false;
    std::optional<PlatformPlugins> plugins;
    for (const std::string &name : PlatformNames(choice.Platforms)) {
        std::optional<std::string> problem;
        if (name == "xcb") {
            problem = XProblem(choice.XDisplay);
            xcbTried = true;
        } else if (name.rfind("wayland", 0) == 0) {
            problem = WaylandProblem();
        } else {
            // A platform without a display server (offscreen, vnc, …) is Qt's to judge once its
            // plug-in is there, also when it fails inside Qt.
            if (!plugins)
                plugins.emplace(choice.PluginPath);
            if (plugins->Installed(name))
                return std::nullopt;
            problem = "zásuvný modul této platformy není nainstalován";
        }
        if (!problem)
            return std::nullopt;
        problems += "  " + name + ": " + *problem + ".\n";
    }
    if (problems.empty())
        problems =
            "  " + choice.Origin + " „" + choice.Platforms + "“ nejmenuje žádnou platformu.\n";
    return QString::fromStdString(
        "Pruhomat nenašel displej, na kterém by ukázal své okno:\n" + problems +
        "Spusťte jej v grafickém sezení, nebo pod virtuálním X serverem (balíček xvfb):\n"
        "  xvfb-run -a " +
        Quoted(argc > 0 ? argv[0] : nullptr) + (xcbTried ? "" : " -platform xcb") + "\n");
}

} // namespace forms
