// The program's style: it draws what Fusion draws, the menu bar's overflow icon included, which
// it reads only when the icon is first drawn.
#include "forms/look/style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPixmap>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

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
    for (auto which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon expected = fusion->standardIcon(which);
        const QIcon icon = own.standardIcon(which);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
        for (int size : {8, 16, 32})
            EXPECT_TRUE(icon.pixmap(size).toImage() == expected.pixmap(size).toImage()) << size;
    }
}

} // namespace
