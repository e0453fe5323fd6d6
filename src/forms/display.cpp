// Finding a display before Qt looks for one: the list of platforms as Qt builds it, an X server
// reached through libxcb as Qt's xcb platform reaches it, and a Wayland compositor's socket found
// where libwayland-client looks for it.
#include "forms/display.h"

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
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
    std::string Platforms; // names separated by ';', each perhaps with ":options"
    std::string XDisplay;  // empty: DISPLAY
};

Choice Choose(int argc, const char *const *argv) {
    Choice choice{"xcb", {}};
    // The desktop session's type puts Wayland first, except on GNOME, where Qt keeps to X.
    if (Environment("XDG_SESSION_TYPE") == "wayland") {
        const std::string desktops =
            Lower(Environment("XDG_CURRENT_DESKTOP") + ':' + Environment("XDG_SESSION_DESKTOP"));
        if (desktops.find("gnome") == std::string::npos)
            choice.Platforms = "wayland;xcb";
    }
    if (std::string chosen = Environment("QT_QPA_PLATFORM"); !chosen.empty())
        choice.Platforms = std::move(chosen);
    // Qt's own options, "--name" as "-name"; those that take a value take the next argument.
    for (int i = 1; i < argc; ++i) {
        if (!argv[i] || argv[i][0] != '-')
            continue;
        std::string_view option = argv[i];
        if (option.substr(0, 2) == "--")
            option.remove_prefix(1);
        const bool xcbFirst = choice.Platforms.rfind("xcb", 0) == 0;
        const bool next = i + 1 < argc;
        if (option == "-platform" && next)
            choice.Platforms = argv[++i];
        else if (option == "-display" && next)
            choice.XDisplay = argv[++i];
        else if (option == "-platformpluginpath" || option == "-platformtheme" ||
                 option == "-qwindowgeometry" || option == "-qwindowtitle" ||
                 option == "-qwindowicon" ||
                 (xcbFirst && (option == "-geometry" || option == "-title" || option == "-icon")))
            ++i;
    }
    return choice;
}

// The check's connection to a reachable X server, open until EndDisplayCheck(): an X server
// resets itself when its last client leaves, and Qt's own connection, made right after, would
// wait for that to finish (some 0.1 s under xvfb-run, where the program is the only client).
xcb_connection_t *checkConnection = nullptr;

// Why the X server cannot be reached, or nothing. xcb_connect reads DISPLAY and the
// authority file as Qt's connection does, and is as cheap as asking gets.
std::string XProblem(const std::string &named) {
    const std::string display = named.empty() ? Environment("DISPLAY") : named;
    if (display.empty())
        return "proměnná DISPLAY není nastavena";
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(display.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    if (error == 0) {
        EndDisplayCheck();
        checkConnection = connection;
        return {};
    }
    xcb_disconnect(connection);
    if (error == XCB_CONN_CLOSED_PARSE_ERR)
        return "„" + display + "“ není platné jméno X displeje";
    return "X server „" + display + "“ není dostupný nebo odmítl spojení";
}

// Why no Wayland compositor can be reached, or nothing: its socket is WAYLAND_DISPLAY (by
// default wayland-0) in XDG_RUNTIME_DIR, or that path itself when absolute; a socket handed over
// in WAYLAND_SOCKET is taken as it is.
std::string WaylandProblem() {
    if (!Environment("WAYLAND_SOCKET").empty())
        return {};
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
    return reached ? std::string() : "kompozitor Waylandu „" + path + "“ není dostupný";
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

std::string MissingDisplay(int argc, const char *const *argv) {
    const Choice choice = Choose(argc, argv);
    std::string problems;
    bool xcbTried = false;
    std::string_view platforms = choice.Platforms;
    while (!platforms.empty()) {
        const std::string_view entry = platforms.substr(0, platforms.find(';'));
        platforms.remove_prefix(std::min(platforms.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name.empty())
            continue;
        std::string problem;
        if (name == "xcb") {
            problem = XProblem(choice.XDisplay);
            xcbTried = true;
        } else if (name.substr(0, 7) == "wayland") {
            problem = WaylandProblem();
        } else {
            return {}; // a platform without a display server (offscreen, vnc, …): Qt's to judge
        }
        if (problem.empty())
            return {};
        problems += "  " + std::string(name) + ": " + problem + ".\n";
    }
    if (problems.empty())
        return {};
    return "Pruhomat nenašel displej, na kterém by ukázal své okno:\n" + problems +
           "Spusťte jej v grafickém sezení, nebo pod virtuálním X serverem (balíček xvfb):\n"
           "  xvfb-run -a " +
           Quoted(argc > 0 ? argv[0] : nullptr) + (xcbTried ? "" : " -platform xcb") + "\n";
}

} // namespace forms
