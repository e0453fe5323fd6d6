// The program's style: it draws what Fusion draws, and showing the main window asks no
// image-format plug-in about Fusion's pictures (the menu bar's overflow icon is read only when
// drawn, the group-box frame by the PNG reader named outright).
#include "Unit1.h"
#include "scripted_desktop.h"
#include "style.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPixmap>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Which image-format plug-ins this process has loaded.
QStringList LoadedImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read /proc/self/maps")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    plugins.removeDuplicates();
    return plugins;
}

// First in this file: the other cases ask Fusion itself, which loads the plug-ins.
TEST(Style, ShowingTheMainWindowLoadsNoImageFormatPlugin) {
    ASSERT_TRUE(dynamic_cast<forms::Style *>(QApplication::style()));
    forms::testing::ScriptedDesktop desktop;
    forms::TForm1 form(desktop);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.grab();
    EXPECT_EQ(LoadedImagePlugins(), QStringList());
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
