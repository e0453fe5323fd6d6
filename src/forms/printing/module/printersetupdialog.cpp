// The Czech printer set-up dialog. Printers, their state and paper sizes come from the printing
// system each time the dialog opens, so a queue added during the run is offered at once.
#include "forms/printing/module/printersetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace forms {
namespace {

QString StateText(QPrinter::PrinterState state) {
    switch (state) {
    case QPrinter::Idle: return QStringLiteral("Připravena");
    case QPrinter::Active: return QStringLiteral("Tiskne");
    case QPrinter::Aborted: return QStringLiteral("Zastavena");
    case QPrinter::Error: return QStringLiteral("Chyba");
    }
    return QString();
}

QString StatusLine(const QPrinterInfo &info) {
    QString line = QStringLiteral("Stav: ") + StateText(info.state());
    if (!info.location().isEmpty())
        line += QStringLiteral("; umístění: ") + info.location();
    return line;
}

// Sizes are matched by their dimensions: the printing system and Qt may name the same paper
// differently.
int IndexOf(const std::vector<QPageSize> &sizes, const QPageSize &wanted) {
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].isEquivalentTo(wanted))
            return static_cast<int>(i);
    return -1;
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter &printer, QWidget *parent)
    : QDialog(parent), printer_(printer) {
    setWindowTitle(QStringLiteral("Nastavení tisku"));
    setObjectName(QStringLiteral("PrinterSetupDialog"));

    // Created in the order the Tab key visits them.
    auto *printerLabel = new QLabel(QStringLiteral("&Tiskárna:"), this);
    printers_ = new QComboBox(this);
    printers_->setObjectName(QStringLiteral("PrinterList"));
    printers_->setAccessibleName(QStringLiteral("Tiskárna"));
    printerLabel->setBuddy(printers_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PrinterStatus"));
    status_->setAccessibleName(QStringLiteral("Stav tiskárny"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *paperLabel = new QLabel(QStringLiteral("&Papír:"), this);
    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("PaperList"));
    paper_->setAccessibleName(QStringLiteral("Velikost papíru"));
    paperLabel->setBuddy(paper_);

    auto *orientation = new QGroupBox(QStringLiteral("&Orientace"), this);
    orientation->setObjectName(QStringLiteral("Orientation"));
    orientation->setAccessibleName(QStringLiteral("Orientace papíru"));
    portrait_ = new QRadioButton(QStringLiteral("Na &výšku"), orientation);
    portrait_->setObjectName(QStringLiteral("Portrait"));
    portrait_->setAccessibleName(QStringLiteral("Na výšku"));
    landscape_ = new QRadioButton(QStringLiteral("Na šíř&ku"), orientation);
    landscape_->setObjectName(QStringLiteral("Landscape"));
    landscape_->setAccessibleName(QStringLiteral("Na šířku"));
    auto *orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(portrait_);
    orientationLayout->addWidget(landscape_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("Buttons"));
    buttons_->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons_->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Zrušit"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    fields->addWidget(printerLabel, 0, 0);
    fields->addWidget(printers_, 0, 1);
    fields->addWidget(status_, 1, 1);
    fields->addWidget(paperLabel, 2, 0);
    fields->addWidget(paper_, 2, 1);
    fields->addWidget(orientation, 3, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons_);

    // The current printer first; a printer that has gone since is replaced by the default one.
    const QStringList names = QPrinterInfo::availablePrinterNames();
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QString &name : names)
        printers_->addItem(name, name);
    int current = names.indexOf(printer_.printerName());
    if (current < 0)
        current = names.indexOf(defaultName);
    if (current < 0 && !names.isEmpty())
        current = 0;

    (printer_.pageLayout().orientation() == QPageLayout::Landscape ? landscape_ : portrait_)
        ->setChecked(true);

    if (current < 0) {
        // Nothing to choose from: everything but cancelling is off, and the line says why.
        status_->setText(QStringLiteral("Není nainstalována žádná tiskárna."));
        printers_->setEnabled(false);
        paper_->setEnabled(false);
        orientation->setEnabled(false);
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
        buttons_->button(QDialogButtonBox::Cancel)->setDefault(true);
        buttons_->button(QDialogButtonBox::Cancel)->setFocus();
        return;
    }
    // The paper of the current printer is what is shown first, whichever printer is chosen.
    sizes_ = {printer_.pageLayout().pageSize()};
    paper_->addItem(sizes_.front().name());
    printers_->setCurrentIndex(current);
    ShowPrinter(current);
    connect(printers_, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::ShowPrinter);
    printers_->setFocus();
}

void PrinterSetupDialog::ShowPrinter(int index) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printers_->itemData(index).toString());
    status_->setText(StatusLine(info));

    const int shownIndex = paper_->currentIndex();
    const QPageSize shown = shownIndex >= 0 && shownIndex < static_cast<int>(sizes_.size())
                                ? sizes_[shownIndex]
                                : QPageSize();
    const QList<QPageSize> supported = info.supportedPageSizes();
    sizes_.assign(supported.begin(), supported.end());
    paper_->clear();
    for (const QPageSize &size : sizes_)
        paper_->addItem(size.name());
    int chosen = shown.isValid() ? IndexOf(sizes_, shown) : -1;
    if (chosen < 0)
        chosen = IndexOf(sizes_, info.defaultPageSize());
    if (chosen < 0 && !sizes_.empty())
        chosen = 0;
    paper_->setCurrentIndex(chosen);
    // A printer that names no sizes keeps whatever paper the printer object has.
    paper_->setEnabled(!sizes_.empty());
}

void PrinterSetupDialog::accept() {
    const int printerIndex = printers_->currentIndex();
    if (printerIndex < 0)
        return; // nothing was offered, so nothing can be confirmed
    // The printer first: choosing a printer replaces paper sizes it does not have.
    printer_.setPrinterName(printers_->itemData(printerIndex).toString());
    const int paperIndex = paper_->currentIndex();
    if (paperIndex >= 0 && paperIndex < static_cast<int>(sizes_.size()))
        printer_.setPageSize(sizes_[paperIndex]);
    printer_.setPageOrientation(landscape_->isChecked() ? QPageLayout::Landscape
                                                        : QPageLayout::Portrait);
    QDialog::accept();
}

} // namespace forms
