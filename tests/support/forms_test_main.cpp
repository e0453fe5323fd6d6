// Entry point of the window tests: one application object for the whole run, on Qt's offscreen
// platform whatever the caller's environment, with the printing module's code linked in. A test
// fails when an exception reached Qt's event handling while it ran (Application::notify): no
// boundary of the program expected it, and the program would have ended.
#include "forms/app/application.h"
#include "forms/printing/module/printingmodule.h"

#include <gtest/gtest.h>

namespace {

class NoExceptionReachesQt final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override {
        if (const std::exception_ptr unexpected = forms::Application::TakeUnexpected())
            ADD_FAILURE() << "an exception reached Qt's event handling: "
                          << forms::Describe(unexpected).toStdString();
    }
};

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application application(argc, argv);
    forms::Application::ShowProgramIcon();
    forms::UsePrinting(forms::QtPrinting());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoExceptionReachesQt);
    return RUN_ALL_TESTS();
}
