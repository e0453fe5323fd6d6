// render_info_windows DIR: draws the About and Help windows as they open into DIR/about.png and
// DIR/help.png, on the offscreen platform, to look at their layout without a display.
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "tests/support/scripted_desktop.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace {

bool Render(QDialog &window, const QString &path) {
    window.show();
    QApplication::processEvents();
    const bool saved = window.grab().save(path);
    window.hide();
    return saved;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_info_windows DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    dir.mkpath(QStringLiteral("."));
    forms::testing::ScriptedDesktop desktop;
    forms::TForm2 about(desktop);
    forms::TForm3 help(desktop);
    if (!Render(about, dir.filePath(QStringLiteral("about.png"))) ||
        !Render(help, dir.filePath(QStringLiteral("help.png")))) {
        std::fprintf(stderr, "render_info_windows: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
