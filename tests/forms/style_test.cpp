// The program's style: it draws what Fusion draws, and showing the main window asks no
// image-format plug-in about Fusion's pictures (the menu bar's overflow icon is read only when
// drawn, the group-box frame painted from raw pixels made at build time) and loads no face but its
// own.
#include "Unit1.h"
#include "fonts.h"
#include "scripted_desktop.h"
#include "style.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QGroupBox>
#include <QPixmap>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The files this process has mapped whose path contains the given folder.
QStringList Mapped(const char *folder) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read /proc/self/maps")};
    QStringList files;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains(folder))
            files << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    files.removeDuplicates();
    return files;
}

// First in this file: the other cases ask Fusion itself, which loads the plug-ins. The main
// window is drawn in the window font alone; the desktop's default face, which the program's
// other windows use, is not loaded for it (its line edits and notes would otherwise lay out
// their empty text in it once, when made).
TEST(Style, ShowingTheMainWindowLoadsNoImageFormatPluginAndNoOtherFace) {
    ASSERT_TRUE(dynamic_cast<forms::Style *>(QApplication::style()));
    forms::testing::ScriptedDesktop desktop;
    forms::TForm1 form(desktop);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Painted as on the screen (grab() would also lay out the menus, which use the default face).
    QTest::qWait(100);
    EXPECT_EQ(Mapped("/imageformats/"), QStringList());
    const QStringList faces = Mapped("/fonts/");
    EXPECT_FALSE(faces.isEmpty());
    for (const QString &face : faces)
        EXPECT_TRUE(face.contains(QLatin1String("Carlito"))) << face.toStdString();
}

// Making the main window sets the application font for a moment, after which Qt no longer
// follows the desktop's font; the application object does, whenever the desktop's theme changes.
// The menus, find and message windows then use the desktop's new font; the main window keeps its
// own.
TEST(Style, TheApplicationFontFollowsTheDesktopsAfterTheMainWindowIsMade) {
    forms::testing::ScriptedDesktop desktop;
    forms::TForm1 form(desktop);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // As if the desktop's font had been another until now.
    QFont earlier = desktopFont;
    earlier.setPixelSize(31);
    QApplication::setFont(earlier);
    ASSERT_NE(QApplication::font(), desktopFont);
    QEvent themeChange(QEvent::ThemeChange);
    QCoreApplication::sendEvent(form.windowHandle(), &themeChange);
    EXPECT_EQ(QApplication::font(), desktopFont);
    EXPECT_EQ(QApplication::font(form.menuBar()->actions().constFirst()->menu()), desktopFont);
    EXPECT_EQ(form.font().family(), QLatin1String(forms::WindowFaceName));
}

QImage Drawn(QWidget &widget, QStyle *style) {
    widget.setStyle(style);
    for (QWidget *child : widget.findChildren<QWidget *>())
        child->setStyle(style);
    return widget.grab().toImage();
}

TEST(Style, GroupBoxesLookAsFusionDrawsThem) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    forms::Style own;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *titled = new QGroupBox(QStringLiteral(" Počet barevných proužků: "));
    auto *untitled = new QGroupBox;
    auto *checkable = new QGroupBox(QStringLiteral("Volba"));
    checkable->setCheckable(true);
    auto *flat = new QGroupBox(QStringLiteral("Plochý"));
    flat->setFlat(true);
    for (QGroupBox *box : {titled, untitled, checkable, flat}) {
        box->setMinimumSize(120, 60);
        layout->addWidget(box);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage expected = Drawn(window, fusion.get());
    EXPECT_TRUE(Drawn(window, &own) == expected);
}

TEST(Style, TheMenuBarsOverflowIconIsFusionsOnceDrawn) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    forms::Style own;
    for (auto which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                       QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon expected = fusion->standardIcon(which);
        const QIcon icon = own.standardIcon(which);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
        for (int size : {8, 16, 32})
            EXPECT_TRUE(icon.pixmap(size).toImage() == expected.pixmap(size).toImage()) << size;
    }
}

} // namespace
