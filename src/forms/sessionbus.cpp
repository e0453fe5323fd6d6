// Where libdbus looks for the session bus, in its order: DBUS_SESSION_BUS_ADDRESS when not empty,
// then the socket "bus" in XDG_RUNTIME_DIR when it is the user's own; else it starts a bus by
// dbus-launch.
#include "forms/sessionbus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace forms {
namespace {

// A socket path that no one can make: /nonexistent never exists on Debian. libdbus fails to
// connect to it and says nothing; Qt then has no session bus.
constexpr const char *Unreachable = "unix:path=/nonexistent/pruhomat-no-session-bus";

bool UserBusInRuntimeFolder() {
    const char *folder = std::getenv("XDG_RUNTIME_DIR");
    if (!folder)
        return false;
    const std::string path = std::string(folder) + "/bus";
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && status.st_uid == ::getuid() &&
           S_ISSOCK(status.st_mode);
}

} // namespace

void KeepSessionBusFromStarting() {
    const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if ((address && *address) || UserBusInRuntimeFolder())
        return;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", Unreachable, 1);
}

} // namespace forms
