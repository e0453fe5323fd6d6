// Text colours that stay readable under any colour scheme. The windows keep the palette of the
// desktop, but a few texts carry a colour of their own (the maroon result line, the black "R=").
// Each such colour is used as designed wherever it stands out enough from the ground it is drawn
// on; on a ground where it would not (a dark or high-contrast scheme) a colour of the same hue,
// lightened or darkened just enough, takes its place. The choice is made again whenever the
// widget's palette changes, so a scheme switched while the program runs is followed too.
#pragma once

#include <QColor>
#include <QPalette>

#include <functional>

class QWidget;

namespace forms {

// The classic maroon (RGB 128, 0, 0) of the result line, the About window's title and the wrap
// indicator of unwrapped notes.
inline constexpr QColor MaroonColour{128, 0, 0};

// The least contrast ratio of text to its ground (WCAG 2, level AA for normal text).
inline constexpr double MinimumTextContrast = 4.5;

// The relative luminance of a colour and the contrast ratio of two colours (1 to 21), as WCAG 2
// defines them.
double RelativeLuminance(const QColor &colour);
double ContrastRatio(const QColor &a, const QColor &b);

// The colour to draw text of the designed colour in on the given ground: the designed colour when
// it reaches MinimumTextContrast; otherwise, for a colour without hue (black, greys), the palette's
// text colour when that reaches it; otherwise the designed hue and saturation at the nearest
// lightness that reaches it.
QColor ReadableColour(const QColor &designed, const QColor &ground, const QColor &paletteText);

// Runs recolour on the widget now and again after every change of its palette (a new desktop
// colour scheme, or a palette set on one of its parents).
void FollowPalette(QWidget *widget, std::function<void(QWidget &)> recolour);

// Gives the widget's text (window text and text roles) the designed colour, kept readable on the
// widget's ground role (by default the window ground it stands on) through palette changes.
void SetReadableTextColour(QWidget *widget, const QColor &designed,
                           QPalette::ColorRole ground = QPalette::Window);

} // namespace forms
