// The real open and save dialogs of the desktop layer under the program's own application object,
// in a process whose home and configuration folders are fresh and empty: the program keeps nothing
// between runs, so whatever the dialogs do (cancelled, confirmed, opened again) those folders stay
// empty.
#include "forms/app/application.h"
#include "forms/app/desktop.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The process's home, made before the application object so that Qt never sees another.
QTemporaryDir *Home = nullptr;

QStringList FilesUnder(const QString &folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Answers the next file dialog from inside its modal loop, once it is on screen; a dialog that
// is never answered is closed after ten seconds, so that a fault cannot hang the test.
void Answer(const std::function<void(QFileDialog &)> &answer) {
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, answer] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        answer(*dialog);
    });
    poll->start(10);
    QTimer::singleShot(10000, qApp, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the file dialog was left open";
            dialog->reject();
        }
    });
}

TEST(FileDialogs, OpenAndSaveLeaveNoConfigurationBehind) {
    forms::QtDesktop desktop;
    const QString notes = QDir(Home->path()).filePath(QStringLiteral("poznamky.txt"));
    const forms::FileDialogRequest open{QStringLiteral("Otevřít soubor..."),
                                        QStringLiteral("Prostý text (*.txt)|*.txt"), QString()};
    const forms::FileDialogRequest save{QStringLiteral("Uložit soubor..."),
                                        QStringLiteral("Prostý text (*.txt)|*.txt"), notes};

    Answer([](QFileDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(desktop.ChooseFileToOpen(nullptr, open), std::nullopt);

    Answer([&](QFileDialog &dialog) {
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(notes);
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(desktop.ChooseFileToSave(nullptr, save), notes);

    const QStringList left = FilesUnder(Home->path());
    EXPECT_TRUE(left.isEmpty()) << "left behind: " << left.join(u' ').toStdString();
}

} // namespace

int main(int argc, char **argv) {
    // A home of its own, fresh and empty, with the configuration folder where Qt looks for it.
    auto home = std::make_unique<QTemporaryDir>();
    if (!home->isValid())
        return 1;
    Home = home.get();
    qputenv("HOME", QFile::encodeName(home->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home->path()).filePath(".config")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::QtDesktop desktop;
    forms::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
