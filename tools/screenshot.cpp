// Renders the main window on each of its four tabs, after a sample evaluation on that tab, and
// the About and Help windows as they open, to PNG files in the folder given as the only
// argument: form1-3.png .. form1-6.png, about.png, help.png under the light scheme the program is
// designed for, and the same with "-dark" before ".png" under a dark desktop scheme. Runs on Qt's
// offscreen platform; the warnings of the evaluation are answered silently. With
// QT_SCALE_FACTOR=2 in the environment the pictures are drawn at double density.
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit3.h"
#include "forms/app/application.h"
#include "tests/support/colourschemes.h"

#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <cstdio>

namespace {

// A desktop that answers every question without showing anything.
class SilentDesktop final : public forms::Desktop {
protected:
    void DoWarn(QWidget *, const QString &) override {}
    bool DoConfirm(QWidget *, const QString &) override { return false; }
    void DoReportError(QWidget *, const QString &text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    std::optional<QString> DoChooseFileToOpen(QWidget *,
                                              const forms::FileDialogRequest &) override {
        return std::nullopt;
    }
    std::optional<QString> DoChooseFileToSave(QWidget *,
                                              const forms::FileDialogRequest &) override {
        return std::nullopt;
    }
    bool DoRunPrintDialog(QWidget *, QPrinter &) override { return false; }
    void DoRunPrinterSetupDialog(QWidget *, QPrinter &) override {}
    void DoOpenUrl(QWidget *, const QUrl &) override {}
};

// One sample resistor per band count, picked from the lists as a user would.
const char *const Samples[4][6] = {
    {"Žlutá", "Fialová", "Červená"},
    {"Hnědá", "Černá", "Oranžová", "Zlatá"},
    {"Červená", "Červená", "Černá", "Hnědá", "Hnědá"},
    {"Oranžová", "Oranžová", "Bílá", "Stříbrná", "Zelená", "Hnědá"},
};

bool Save(QWidget &window, const QString &path) {
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The main window on each tab after its sample, then the About and Help windows; each file name
// ends in suffix before ".png".
bool Render(SilentDesktop &desktop, const QDir &folder, const QString &suffix) {
    forms::TForm1 form(desktop);
    form.show();
    const std::array<QAction *, 4> menuItems = {form.N3prouky1, form.N4prouky1, form.N5prouk1,
                                                form.N6prouk1};
    for (int t = 0; t < 4; ++t) {
        menuItems[t]->trigger();
        const forms::BandTab &tab = form.Tabs()[t];
        for (int k = 0; k < tab.BandCount; ++k) {
            QComboBox *picker = tab.Pickers[k];
            const int index = picker->findText(QString::fromUtf8(Samples[t][k]));
            picker->setCurrentIndex(index);
            emit picker->activated(index);
        }
        tab.Evaluate->click();
        // The value written twice into the notes; on four bands with wrapping off, so that the
        // maroon wrap indicator shows.
        tab.Write->click();
        tab.Write->click();
        if (tab.BandCount == 4)
            tab.Wrap->click();
        if (!Save(form,
                  folder.filePath(QStringLiteral("form1-%1%2.png").arg(tab.BandCount).arg(suffix))))
            return false;
    }
    // Made as the menu makes them; shown without their modal loop, which would wait for a user.
    for (auto [window, name] : {std::pair<QDialog *, const char *>{&form.Form2(), "about"},
                                std::pair<QDialog *, const char *>{&form.Form3(), "help"}}) {
        window->show();
        QApplication::processEvents();
        if (!Save(*window,
                  folder.filePath(QString::fromLatin1(name) + suffix + QStringLiteral(".png"))))
            return false;
        window->hide();
    }
    return true;
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SilentDesktop desktop;
    forms::Application application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pruhomat-screenshot OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!Render(desktop, folder, QString()))
        return 1;
    // The same windows made anew under a dark scheme, as on a desktop that uses one.
    QApplication::setPalette(forms::schemes::Dark());
    if (!Render(desktop, folder, QStringLiteral("-dark")))
        return 1;
    return 0;
}
