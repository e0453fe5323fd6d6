// The printer set-up dialog: a small Czech dialog with the printer, its paper and the orientation,
// standing in for the platform's, whose Linux form offers no choice of printer at all.
#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QPageSize>

#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPrinter;
class QRadioButton;

namespace forms {

// Shows the printers of the system with the current printer of `printer` chosen, the paper sizes
// of the chosen printer and the orientation. OK writes printer, paper and orientation into
// `printer`; cancelling leaves it as it was. Without any printer the lists are empty and disabled,
// a line says why, and only cancelling is possible: there is nothing to set up, and printing
// reports the missing printer itself when it is asked for.
class PrinterSetupDialog final : public QDialog {
    Q_OBJECT

public:
    explicit PrinterSetupDialog(QPrinter &printer, QWidget *parent = nullptr);

    void accept() override;

private:
    // Fills the status line and the paper sizes for the printer at `index` of the printer list,
    // keeping the paper shown so far where that printer has it.
    void ShowPrinter(int index);

    QPrinter &printer_;
    QComboBox *printers_;
    QLabel *status_;
    QComboBox *paper_;
    QRadioButton *portrait_;
    QRadioButton *landscape_;
    QDialogButtonBox *buttons_;
    // The paper sizes offered, in the order of the paper list.
    std::vector<QPageSize> sizes_;
};

} // namespace forms
