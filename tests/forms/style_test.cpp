// The program's style: it draws what Fusion draws, its own group-box frame within a few levels
// of Fusion's picture on light and dark grounds and at single and double density, and neither it
// nor the menu bar loads an image-format plug-in.
#include "forms/look/style.h"
#include "tests/support/colourschemes.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The window with group boxes of every kind the style tells apart, drawn in `style` as the
// screen shows it (at double density when QT_SCALE_FACTOR=2 says so).
QImage Drawn(QStyle *style, const QPalette &palette) {
    QWidget window;
    window.setPalette(palette);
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
    window.setStyle(style);
    for (QWidget *child : window.findChildren<QWidget *>())
        child->setStyle(style);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The largest difference of one colour channel between the two pictures, and where it is.
struct Difference {
    int Largest = 0;
    QPoint At;
};

Difference Compare(const QImage &got, const QImage &wanted) {
    Difference difference;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = got.pixel(x, y), b = wanted.pixel(x, y);
            const int channel =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
            if (channel > difference.Largest)
                difference = {channel, QPoint(x, y)};
        }
    return difference;
}

QPalette Standard() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

struct Scheme {
    const char *Name;
    QPalette (*Palette)();
};

// Run at single density, and at double density by a second run of the test program that ctest
// starts with QT_SCALE_FACTOR=2.
class GroupBoxFrame : public ::testing::TestWithParam<Scheme> {};

TEST_P(GroupBoxFrame, LooksAsFusionDrawsIt) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    forms::Style own;
    const QPalette palette = GetParam().Palette();
    const QImage expected = Drawn(fusion.get(), palette);
    const QImage got = Drawn(&own, palette);
    ASSERT_FALSE(got.isNull());
    ASSERT_EQ(got.size(), expected.size());
    // The straight parts of the outline, the shadow line and the tint are as Fusion's; in the
    // turns of the corners a drawn quarter circle differs from Fusion's picture by a few levels
    // at most (Fusion's own four corners differ among themselves by up to three).
    const Difference difference = Compare(got, expected);
    EXPECT_LE(difference.Largest, 4) << "at " << difference.At.x() << ", " << difference.At.y();
}

INSTANTIATE_TEST_SUITE_P(Schemes, GroupBoxFrame,
                         ::testing::Values(Scheme{"Light", Standard},
                                           Scheme{"Dark", forms::schemes::Dark},
                                           Scheme{"HighContrast", forms::schemes::HighContrast}),
                         [](const auto &info) { return std::string(info.param.Name); });

// Whether an image-format plug-in of Qt's is mapped into this process.
bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
}

TEST(Style, AWindowWithMenuBarAndGroupBoxLoadsNoImagePlugin) {
    // In a process of its own, so that no other test has loaded one already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QMainWindow window;
            window.menuBar()->addMenu(QStringLiteral("&Soubor"));
            window.setCentralWidget(new QGroupBox(QStringLiteral(" Počet barevných proužků: ")));
            window.resize(300, 200);
            window.grab();
            // _Exit: the child ends without the leak report of the sanitizer build, which would
            // count fontconfig's caches as leaks of a window never taken down.
            std::_Exit(ImagePluginLoaded() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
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
