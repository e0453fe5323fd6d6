// The find dialog of a note area: a small modeless Czech dialog with the controls of the
// platform's standard find dialog (find text, find-next, cancel, whole word, match case, up/down).
// The search uses only the find text; the other settings are shown as the platform shows them.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace forms {

class FindDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int MaxFindTextLength = 255;

    explicit FindDialog(QWidget *parent = nullptr);

    QString FindText() const;
    // Longer texts are cut to their first 255 characters, as the text field holds no more.
    void SetFindText(const QString &text);

    // The find button: a hidden dialog opens with the given text (the selection in the notes);
    // an open one is only brought to the front and keeps what its text field shows.
    void Open(const QString &selectedText);

signals:
    // The user pressed "Najít další".
    void FindNext();

private:
    QLineEdit *findText_;
    QPushButton *findNextButton_;
};

} // namespace forms
