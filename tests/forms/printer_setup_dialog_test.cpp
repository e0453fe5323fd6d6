// The printer set-up dialog as the real desktop runs it, modal, against a private CUPS scheduler
// so that it lists real queues: what it offers, what OK writes into the printer and what
// cancelling keeps, its keyboard use, and a system without any printer.
#include "forms/app/desktop.h"
#include "tests/support/cups_scheduler.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cups/cups.h>

#include <functional>

namespace forms::testing {
namespace {

const QString SecondQueue = QStringLiteral("Druha-PDF");

template <typename Widget> Widget *Child(QWidget &dialog, const char *name) {
    auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

class PrinterSetupDialogTest : public CupsPrintingTest {
protected:
    void SetUp() override {
        CupsPrintingTest::SetUp();
        if (!HasFatalFailure()) {
            ASSERT_TRUE(Scheduler().AddPdfQueue(SecondQueue).Ok);
        }
    }

    // Opens the dialog on `printer` through the real desktop; `act` runs once it is shown and is
    // to close it. A dialog left open is cancelled so that a failing test cannot hang.
    void RunDialog(QPrinter &printer, const std::function<void(QDialog &)> &act) {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog) << "no modal dialog is open";
            acted = true;
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        desktop.RunPrinterSetupDialog(nullptr, printer);
        EXPECT_TRUE(acted);
    }

    // Chooses the second queue, A5 paper and landscape in the open dialog.
    static void ChooseSecondQueueA5Landscape(QDialog &dialog) {
        auto *printers = Child<QComboBox>(dialog, "PrinterList");
        printers->setCurrentIndex(printers->findText(SecondQueue));
        auto *paper = Child<QComboBox>(dialog, "PaperList");
        const int a5 = paper->findText(QStringLiteral("A5"));
        ASSERT_GE(a5, 0) << "the queue offers no A5 paper";
        paper->setCurrentIndex(a5);
        Child<QRadioButton>(dialog, "Landscape")->setChecked(true);
    }

    QtDesktop desktop;
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(PrinterSetupDialogTest, OffersEveryQueueWithTheCurrentPrinterChosen) {
    RunDialog(printer, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nastavení tisku"));
        auto *printers = Child<QComboBox>(dialog, "PrinterList");
        QStringList offered;
        for (int i = 0; i < printers->count(); ++i)
            offered << printers->itemText(i);
        EXPECT_TRUE(offered.contains(QString::fromLatin1(PdfQueue)))
            << offered.join(' ').toStdString();
        EXPECT_TRUE(offered.contains(SecondQueue)) << offered.join(' ').toStdString();
        // A fresh printer is the system's default one, on its default paper, upright.
        EXPECT_EQ(printers->currentText(), QString::fromLatin1(PdfQueue));
        EXPECT_EQ(Child<QComboBox>(dialog, "PaperList")->currentText(), QStringLiteral("A4"));
        EXPECT_TRUE(Child<QRadioButton>(dialog, "Portrait")->isChecked());
        EXPECT_TRUE(
            Child<QLabel>(dialog, "PrinterStatus")->text().startsWith(QStringLiteral("Stav: ")));
        EXPECT_TRUE(
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
    });
}

// OK by its button or by Enter writes all three choices; the next opening shows them again.
struct ConfirmCase {
    const char *Name;
    std::function<void(QDialog &)> Confirm;
};

class PrinterSetupConfirmTest : public PrinterSetupDialogTest,
                                public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(PrinterSetupConfirmTest, OkWritesPrinterPaperAndOrientation) {
    RunDialog(printer, [](QDialog &dialog) {
        ChooseSecondQueueA5Landscape(dialog);
        GetParam().Confirm(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(printer.printerName(), SecondQueue);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    RunDialog(printer, [](QDialog &dialog) {
        EXPECT_EQ(Child<QComboBox>(dialog, "PrinterList")->currentText(), SecondQueue);
        EXPECT_EQ(Child<QComboBox>(dialog, "PaperList")->currentText(), QStringLiteral("A5"));
        EXPECT_TRUE(Child<QRadioButton>(dialog, "Landscape")->isChecked());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PrinterSetupConfirmTest,
    ::testing::Values(ConfirmCase{"OkButton",
                                  [](QDialog &dialog) {
                                      QTest::mouseClick(
                                          dialog.findChild<QDialogButtonBox *>()->button(
                                              QDialogButtonBox::Ok),
                                          Qt::LeftButton);
                                  }},
                      ConfirmCase{"EnterKey",
                                  [](QDialog &) {
                                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                  }}),
    [](const auto &info) { return std::string(info.param.Name); });

// Cancelling, by the button or by Escape, keeps printer, paper and orientation as they were.
class PrinterSetupCancelTest : public PrinterSetupDialogTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(PrinterSetupCancelTest, CancelChangesNothing) {
    const bool byEscape = GetParam();
    const QString before = printer.printerName();
    const QPageLayout layoutBefore = printer.pageLayout();
    RunDialog(printer, [byEscape](QDialog &dialog) {
        ChooseSecondQueueA5Landscape(dialog);
        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(
                dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel),
                Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    EXPECT_EQ(printer.printerName(), before);
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(layoutBefore));
}

INSTANTIATE_TEST_SUITE_P(Ways, PrinterSetupCancelTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Escape" : "CancelButton"; });

TEST_F(PrinterSetupDialogTest, KeyboardReachesEveryControl) {
    RunDialog(printer, [](QDialog &dialog) {
        EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, "PrinterList"));
        // Each accelerator puts the focus on its control; the group's goes to the checked button.
        const struct {
            Qt::Key Key;
            const char *Control;
        } accelerators[] = {
            {Qt::Key_P, "PaperList"}, {Qt::Key_O, "Portrait"}, {Qt::Key_T, "PrinterList"}};
        for (const auto &accelerator : accelerators) {
            QTest::keyClick(QApplication::focusWidget(), accelerator.Key, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, accelerator.Control))
                << accelerator.Control;
        }
        // Tab goes down the dialog: printer, paper, orientation, then the buttons.
        const char *order[] = {"PaperList", "Portrait"};
        for (const char *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, next)) << next;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(
            dialog.findChild<QDialogButtonBox *>()->isAncestorOf(QApplication::focusWidget()));

        // Every control has a Czech name for assistive technology.
        for (QWidget *control : dialog.findChildren<QWidget *>()) {
            if (control->focusPolicy() != Qt::NoFocus && control->isVisible()) {
                EXPECT_FALSE(control->accessibleName().isEmpty())
                    << control->metaObject()->className();
            }
        }
    });
}

// With no queue at all the dialog still opens, says so, and can only be cancelled.
TEST_F(PrinterSetupDialogTest, WithoutAnyPrinterOnlyCancellingIsPossible) {
    const QString before = printer.printerName();
    QString error;
    const auto empty = CupsScheduler::Start(error);
    ASSERT_TRUE(empty) << error.toStdString();
    const QByteArray shared = QFile::encodeName(Scheduler().Server());
    cupsSetServer(QFile::encodeName(empty->Server()).constData());

    RunDialog(printer, [](QDialog &dialog) {
        auto *printers = Child<QComboBox>(dialog, "PrinterList");
        EXPECT_EQ(printers->count(), 0);
        EXPECT_FALSE(printers->isEnabled());
        EXPECT_FALSE(Child<QWidget>(dialog, "PaperList")->isEnabled());
        EXPECT_FALSE(Child<QWidget>(dialog, "Orientation")->isEnabled());
        EXPECT_EQ(Child<QLabel>(dialog, "PrinterStatus")->text(),
                  QStringLiteral("Není nainstalována žádná tiskárna."));
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        EXPECT_FALSE(buttons->button(QDialogButtonBox::Ok)->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // presses Cancel
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    cupsSetServer(shared.constData());
    EXPECT_EQ(printer.printerName(), before);
}

} // namespace
} // namespace forms::testing
