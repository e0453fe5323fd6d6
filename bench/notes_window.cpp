// One note file opened into the real main window's note area (the four-band tab, as the program
// starts), until painted, then a key typed in the middle of its first line, until painted; prints
// the two times in milliseconds. scripts/notes-window-bench runs it under /usr/bin/time on a note
// of one long line against one of ordinary lines of the same size, for the time and peak memory.
// Usage: notes_window FILE
#include "forms/Unit1.h"
#include "forms/app/application.h"
#include "forms/app/desktop.h"
#include "forms/notes/notespane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <chrono>
#include <cstdio>

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fputs("usage: notes_window FILE\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::QtDesktop desktop;
    forms::Application application(argc, argv);
    forms::TForm1 form(desktop);
    form.show();
    QApplication::processEvents();
    forms::NotesEdit &notes = *form.RichEdit2();

    auto start = std::chrono::steady_clock::now();
    if (const auto error = forms::OpenNotes(notes, QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    notes.viewport()->repaint();
    QApplication::processEvents();
    const double opened = MillisecondsSince(start);

    QTextCursor middle(notes.document());
    const QTextBlock first = notes.document()->firstBlock();
    middle.setPosition(first.position() + first.length() / 2);
    notes.setTextCursor(middle);
    notes.viewport()->repaint();
    QApplication::processEvents();
    start = std::chrono::steady_clock::now();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&notes, &key);
    notes.viewport()->repaint();
    QApplication::processEvents();
    const double typed = MillisecondsSince(start);
    std::printf("open_ms %.1f key_ms %.2f\n", opened, typed);
    return 0;
}
