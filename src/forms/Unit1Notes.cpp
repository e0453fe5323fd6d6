// The notes panes of the main window: "Z&apsat" writes the shown value into the tab's notes, the
// open and save buttons and the File menu's items load and save note files, the wrap switch with
// its indicator, and the find button and find dialog that walk through the matches. Every handler
// that exists once per tab is one line calling the shared routine with its tab's description.
#include "forms/Unit1.h"

#include "forms/app/boundary.h"
#include "forms/look/contrast.h"
#include "forms/notes/finddialog.h"
#include "forms/notes/notespane.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>

namespace forms {

// ----- "Z&apsat" -----------------------------------------------------------------------------

void TForm1::Button9Click(QObject *) {
    WriteReading(Tab(0));
}
void TForm1::Button10Click(QObject *) {
    WriteReading(Tab(1));
}
void TForm1::Button11Click(QObject *) {
    WriteReading(Tab(2));
}
void TForm1::Button12Click(QObject *) {
    WriteReading(Tab(3));
}

void TForm1::WriteReading(const BandTab &tab) {
    // The captions as they stand, hidden cells included, whichever tab's evaluation they show.
    AppendNoteLine(*tab.Notes, NoteLine({Label3->text(), Label4->text(), Label5->text(),
                                         Label6->text(), Label7->text()}));
}

// ----- Opening and saving note files ---------------------------------------------------------

void TForm1::SpeedButton1Click(QObject *) {
    OpenNoteFile(Tab(0));
}
void TForm1::SpeedButton5Click(QObject *) {
    OpenNoteFile(Tab(1));
}
void TForm1::SpeedButton9Click(QObject *) {
    OpenNoteFile(Tab(2));
}
void TForm1::SpeedButton13Click(QObject *) {
    OpenNoteFile(Tab(3));
}

void TForm1::SpeedButton2Click(QObject *) {
    SaveNoteFile(Tab(0));
}
void TForm1::SpeedButton6Click(QObject *) {
    SaveNoteFile(Tab(1));
}
void TForm1::SpeedButton10Click(QObject *) {
    SaveNoteFile(Tab(2));
}
void TForm1::SpeedButton14Click(QObject *) {
    SaveNoteFile(Tab(3));
}

void TForm1::Otevt1Click(QObject *) {
    OpenNoteFile(ActiveTab());
}
void TForm1::Uloit1Click(QObject *) {
    SaveNoteFile(ActiveTab());
}

// A note area holds plain text only, so there is no rich-text mode to leave before a file is
// read or written: a file is never taken as markup and no formatting is ever written.

void TForm1::OpenNoteFile(const BandTab &tab) {
    const std::optional<QString> path = Desktop_.ChooseFileToOpen(this, *tab.OpenDialog);
    if (!path)
        return;
    // The dialog keeps the name chosen in it even when the file then cannot be read, so that a
    // mistyped name is offered again to be corrected.
    tab.OpenDialog->LastFileName = *path;
    if (const std::optional<QString> error =
            AtBoundary([&] { return OpenNotes(*tab.Notes, *path); }))
        Desktop_.ReportError(this, *error);
}

void TForm1::SaveNoteFile(const BandTab &tab) {
    const std::optional<QString> path = Desktop_.ChooseFileToSave(this, *tab.SaveDialog);
    if (!path)
        return;
    tab.SaveDialog->LastFileName = *path;
    if (const std::optional<QString> error =
            AtBoundary([&] { return SaveNotes(*tab.Notes, *path); }))
        Desktop_.ReportError(this, *error);
}

// ----- Wrap switch ---------------------------------------------------------------------------

void TForm1::SpeedButton4Click(QObject *) {
    SwitchWrap(Tab(0));
}
void TForm1::SpeedButton8Click(QObject *) {
    SwitchWrap(Tab(1));
}
void TForm1::SpeedButton12Click(QObject *) {
    SwitchWrap(Tab(2));
}
void TForm1::SpeedButton16Click(QObject *) {
    SwitchWrap(Tab(3));
}

void TForm1::SwitchWrap(const BandTab &tab) {
    const bool wrapping = tab.Notes->lineWrapMode() == QPlainTextEdit::NoWrap;
    tab.Notes->setLineWrapMode(wrapping ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // The hint is also what a screen reader gives as the indicator's description.
    if (wrapping) {
        tab.WrapIndicator->SetColour(SystemColours::Light3D);
        tab.WrapIndicator->setToolTip(QString());
    } else {
        tab.WrapIndicator->SetColour(MaroonColour);
        tab.WrapIndicator->setToolTip(QStringLiteral("Řádky nejsou zalomeny..."));
    }
}

// ----- Find ----------------------------------------------------------------------------------

void TForm1::SpeedButton3Click(QObject *) {
    ShowFindDialog(Tab(0));
}
void TForm1::SpeedButton7Click(QObject *) {
    ShowFindDialog(Tab(1));
}
void TForm1::SpeedButton11Click(QObject *) {
    ShowFindDialog(Tab(2));
}
void TForm1::SpeedButton15Click(QObject *) {
    ShowFindDialog(Tab(3));
}

void TForm1::FindDialog1Find(QObject *) {
    FindNextMatch(Tab(0));
}
void TForm1::FindDialog2Find(QObject *) {
    FindNextMatch(Tab(1));
}
void TForm1::FindDialog3Find(QObject *) {
    FindNextMatch(Tab(2));
}
void TForm1::FindDialog4Find(QObject *) {
    FindNextMatch(Tab(3));
}

void TForm1::ShowFindDialog(const BandTab &tab) {
    // The selection is copied whole, however large; the dialog cuts it to the 255 characters its
    // text field holds.
    QString selected;
    if (const std::optional<QString> error =
            WithinMemory([&] { selected = SelectedNoteText(*tab.Notes); })) {
        Desktop_.ReportError(this, *error);
        return;
    }
    Finder(tab).Open(selected);
}

void TForm1::FindNextMatch(const BandTab &tab) {
    // A match is selected and the main window becomes the active one with the notes focused, so
    // that the next keys edit the notes; the find dialog stays open beside it, and F3 searches on.
    // A dialog left open after a switch of tabs still searches its own tab's notes: the match is
    // selected there, so the next press walks on and the user finds it on coming back, but the
    // notes get no focus while they are not on screen, so the search never brings its tab forward
    // nor takes the keyboard from the control that has it.
    FindDialog &finder = Finder(tab);
    // Over the find dialog, whose press it answers; over the window when F3 asked while the
    // dialog was closed.
    QWidget *over = finder.isVisible() ? static_cast<QWidget *>(&finder) : this;
    // The search reads the whole note text, which may not fit in the memory left.
    bool found = false;
    if (const std::optional<QString> error =
            WithinMemory([&] { found = FindNextInNotes(*tab.Notes, finder.FindText()); }))
        Desktop_.ReportError(over, *error);
    else if (!found)
        Desktop_.Warn(over, QStringLiteral("Hledaný výraz nenalezen !"));
    // Whichever tab searched, found or not, and only once the warning is closed.
    Label2()->setText(QStringLiteral("Hledat výraz..."));
}

// ----- Find keys -----------------------------------------------------------------------------

void TForm1::BindFindKeys() {
    // Keys of the window, not menu items: the menus stay as designed. Each acts on the tab that
    // is shown, never on another tab's dialog.
    const auto key = [this](const char *name, const QKeySequence &sequence) {
        auto *shortcut = new QShortcut(sequence, this);
        shortcut->setObjectName(QString::fromLatin1(name));
        shortcut->setContext(Qt::WindowShortcut);
        return shortcut;
    };
    QShortcut *find = key("FindShortcut", FindKey);
    connect(find, &QShortcut::activated, this, [this, find] { FindShortcutActivated(find); });
    QShortcut *next = key("FindNextShortcut", FindNextKey);
    connect(next, &QShortcut::activated, this, [this, next] { FindNextShortcutActivated(next); });
}

void TForm1::FindShortcutActivated(QObject *) {
    ShowFindDialog(ActiveTab());
}

void TForm1::FindNextShortcutActivated(QObject *) {
    const BandTab &tab = ActiveTab();
    // With nothing to look for yet there is nothing to repeat: the find dialog opens instead.
    if (Finder(tab).FindText().isEmpty())
        ShowFindDialog(tab);
    else
        FindNextMatch(tab);
}

} // namespace forms
