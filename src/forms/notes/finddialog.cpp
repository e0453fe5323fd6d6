// The Czech find dialog standing in for the platform's standard one.
#include "forms/notes/finddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace forms {

FindDialog::FindDialog(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Najít"));
    setModal(false);

    auto *label = new QLabel(QStringLiteral("&Najít:"), this);
    findText_ = new QLineEdit(this);
    findText_->setObjectName(QStringLiteral("FindText"));
    findText_->setMaxLength(MaxFindTextLength);
    findText_->setAccessibleName(QStringLiteral("Hledaný text"));
    label->setBuddy(findText_);

    auto *wholeWord = new QCheckBox(QStringLiteral("Pouze &celá slova"), this);
    wholeWord->setObjectName(QStringLiteral("WholeWord"));
    auto *matchCase = new QCheckBox(QStringLiteral("&Rozlišovat malá a velká písmena"), this);
    matchCase->setObjectName(QStringLiteral("MatchCase"));

    auto *direction = new QGroupBox(QStringLiteral("Směr"), this);
    direction->setAccessibleName(QStringLiteral("Směr hledání"));
    auto *up = new QRadioButton(QStringLiteral("Na&horu"), direction);
    up->setObjectName(QStringLiteral("Up"));
    // Alt+D belongs to "Najít &další": the direction takes the next free letter of its word.
    auto *down = new QRadioButton(QStringLiteral("D&olů"), direction);
    down->setObjectName(QStringLiteral("Down"));
    down->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up);
    directionLayout->addWidget(down);

    findNextButton_ = new QPushButton(QStringLiteral("Najít &další"), this);
    findNextButton_->setObjectName(QStringLiteral("FindNextButton"));
    findNextButton_->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(findNextButton_);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto *options = new QGridLayout;
    options->addWidget(wholeWord, 0, 0);
    options->addWidget(matchCase, 1, 0);
    options->addWidget(direction, 0, 1, 2, 1);

    auto *fields = new QHBoxLayout;
    fields->addWidget(label);
    fields->addWidget(findText_);

    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    // Like the platform's dialog, find-next waits for something to look for.
    findNextButton_->setEnabled(false);
    connect(findText_, &QLineEdit::textChanged, this,
            [this](const QString &text) { findNextButton_->setEnabled(!text.isEmpty()); });
    connect(findNextButton_, &QPushButton::clicked, this, &FindDialog::FindNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString FindDialog::FindText() const {
    return findText_->text();
}

void FindDialog::SetFindText(const QString &text) {
    findText_->setText(text.left(MaxFindTextLength));
}

void FindDialog::Open(const QString &selectedText) {
    if (!isVisible()) {
        SetFindText(selectedText);
        show();
    }
    raise();
    activateWindow();
    findText_->setFocus(Qt::OtherFocusReason);
    // Showing the dialog again gave the button that had the focus when it closed ("Zrušit", when
    // clicked) the default; the text field takes the focus while the window is not yet active, so
    // that button never loses it. Enter in the field must search.
    findNextButton_->setDefault(true);
}

} // namespace forms
