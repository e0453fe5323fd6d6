// Whether the window system that Qt is about to choose can be reached. Qt ends a program that
// finds no display with an English message and an abort; the program checks first, before its
// application object is made, and says in Czech what is missing and how to start it.
#pragma once

#include <QString>

#include <optional>

namespace forms {

// The platforms Qt would try, in its order: the -platform argument, else QT_QPA_PLATFORM, else
// the desktop session's type with xcb behind it. When none of them can be reached, returns the
// message for the terminal (ending in a line break); otherwise nothing. The xcb
// and Wayland platforms need a display server; any other platform (offscreen, vnc, …) is left to
// Qt when its plug-in is installed where Qt looks for it, also when it then fails inside Qt, and
// is missing when it is not. The arguments are Qt's own (-platform, -display,
// -platformpluginpath), read here as Qt reads them.
// A reachable X server keeps the check's connection until EndDisplayCheck(), to be called once
// Qt has connected (the application object exists): an X server with no other client resets
// itself when the last one leaves, and Qt's connection would wait for that or be refused.
[[nodiscard]] std::optional<QString> MissingDisplay(int argc, const char *const *argv);
void EndDisplayCheck();

} // namespace forms
