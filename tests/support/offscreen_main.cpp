// The entry point of the window tests: a real QApplication on Qt's offscreen platform, whatever
// display the caller has, so that the tests run the same everywhere.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
