// The baseline of the start-up benchmark: the least a Qt 6 Widgets program can show, one QWidget
// with one QLabel, built by the same build and run on the same platform plugin as the application.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    QLabel label(QStringLiteral("Pruhomat"), &window);
    window.show();
    return app.exec();
}
