// TForm3, the Help window: a fixed instruction text in a read-only, selectable text box.
#pragma once

#include <QDialog>

class QTextEdit;
class QKeyEvent;
class QPushButton;

namespace forms {

class Desktop;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    // Built hidden, as at start-up; the main window's menu (F1) shows it with ShowModal().
    explicit TForm3(Desktop &desktop, QWidget *parent = nullptr);

    // Shows the window and takes all input of the application until it is closed.
    int ShowModal() { return exec(); }

    QTextEdit *Memo1;
    QPushButton *Button1;

protected:
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void Button1Click();
};

} // namespace forms
