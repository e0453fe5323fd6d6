// The faces every window of Pruhomat is drawn in, in one place so that the main window, the
// About and Help windows and their tests agree on them.
#pragma once

#include <QFont>

namespace forms {

// The window font: Carlito, a free sans-serif face metric-compatible with Calibri and narrow
// enough that the designed boxes hold their texts at 11 and 13 pixels (Liberation Sans at 11
// pixels overflows the tab heading and "Odpor:").
inline constexpr const char *WindowFaceName = "Carlito";
QFont WindowFont(int pixelSize = 11, bool bold = false);

// The display face of the About window's title, standing in for "BernhardMod BT".
inline constexpr const char *TitleFaceName = "EB Garamond";
QFont TitleFont();

} // namespace forms
