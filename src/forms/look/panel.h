// Panel: the flat, bevelled rectangle the main window uses for the swatch strip, the six band
// swatches and the wrap indicators. It paints a background that is either a fixed colour or a
// desktop palette role (resolved when painted, so it follows the theme), its bevels and a centred
// caption. SystemColours names the palette roles that stand in for the desktop's system colours.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QString>

#include <optional>

namespace forms {

// The desktop's system colours as the nearest palette roles of the running style.
namespace SystemColours {
inline constexpr QPalette::ColorRole BtnFace = QPalette::Window;
inline constexpr QPalette::ColorRole Light3D = QPalette::Midlight;
inline constexpr QPalette::ColorRole BtnHighlight = QPalette::Light;
inline constexpr QPalette::ColorRole WindowBackground = QPalette::Base;
// The border of an active window: the silver band's swatch. A mid grey that follows the theme.
inline constexpr QPalette::ColorRole ActiveBorder = QPalette::Mid;
} // namespace SystemColours

class Panel final : public QFrame {
    Q_OBJECT
    // Set by the window's forms (set the bevel before the caption).
    Q_PROPERTY(Bevel bevel READ BevelKind WRITE SetBevel)
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)

public:
    enum class Bevel {
        None,         // the wrap indicators: a plain coloured strip
        Raised,       // the swatch strip around the swatches
        RaisedLowered // a swatch: raised outside, lowered inside, like a band set into the body
    };
    Q_ENUM(Bevel)

    explicit Panel(QWidget *parent = nullptr);

    Bevel BevelKind() const { return Bevel_; }
    void SetBevel(Bevel bevel);

    void SetCaption(const QString &caption);
    QString Caption() const { return Caption_; }

    void SetColour(const QColor &colour);
    void SetColour(QPalette::ColorRole role);
    // The colour the panel is painted with now.
    QColor Colour() const;
    // The palette role the panel follows, or nothing when it holds a fixed colour.
    std::optional<QPalette::ColorRole> ColourRole() const { return Role_; }
    // The colour the caption is drawn in now: the window's text colour, as designed (black in
    // the designed scheme, whatever the band). Under a scheme whose text colour is another one
    // (light text on a dark scheme, say) that colour can vanish on a light band, white on white:
    // there it is made readable like every other program-coloured text (ReadableColour).
    QColor CaptionColour() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel Bevel_ = Bevel::None;
    QString Caption_;
    std::optional<QPalette::ColorRole> Role_ = SystemColours::BtnFace;
    QColor Fixed_;
};

} // namespace forms
