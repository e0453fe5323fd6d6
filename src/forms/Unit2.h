// TForm2, the About window: the application's name and version, the maker's contact lines and
// two labels that open the maker's web page in the desktop's browser.
#pragma once

#include <QDialog>
#include <QUrl>

class QFrame;
class QLabel;
class QKeyEvent;
class QPushButton;

namespace forms {

class Desktop;
class ClickLabel;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    // Built hidden, as at start-up; the main window's menu shows it with ShowModal().
    explicit TForm2(Desktop &desktop, QWidget *parent = nullptr);

    // Shows the window and takes all input of the application until it is closed. OK has the
    // focus whenever it opens, wherever Tab left it the last time.
    int ShowModal();

    // The maker's web page that both link labels open; a build setting.
    static QUrl WebAddress();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10, *Label12, *Label15;
    ClickLabel *Label11, *Label14;
    QFrame *Bevel1;
    QPushButton *Button1;

protected:
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void Label14Click();
    void Label11Click();
    void Button1Click();

private:
    Desktop &Desktop_;
};

} // namespace forms
