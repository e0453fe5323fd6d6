// The session bus on a display that has none. Qt asks for the D-Bus session bus as the window is
// built (its accessibility bridge, and its check for a desktop-wide menu bar); where neither
// DBUS_SESSION_BUS_ADDRESS nor a bus in XDG_RUNTIME_DIR says where the bus is, libdbus starts one
// itself through dbus-launch, which writes into the home folder (~/.dbus) and leaves dbus-launch
// and a dbus-daemon running after the program has ended. A desktop session always has a bus,
// and screen readers live there; a bare X display has none, and nothing to hear the program.
#pragma once

namespace forms {

// Where libdbus would start a bus of its own, sets DBUS_SESSION_BUS_ADDRESS in the program's
// environment to an address that cannot be reached, so that libdbus reports no bus, quietly;
// otherwise changes nothing. To be called before the application object is made; programs the
// program starts inherit the address.
void KeepSessionBusFromStarting();

} // namespace forms
