// Figures for the notes on a note text of about 50 MB in a million lines: open, save, "Z&apsat",
// a find-next whose match is at the very end after each kind of edit, and a key typed in the
// middle, each measured beside its baseline in the same run and reported as the ratio ours /
// baseline (counter "ratio"; the goals are open <= 1.5, save <= 2, Z&apsat <= 2, find-next <= 3).
// Beside them, a note that is one 10 MB line against 10 MB of ordinary lines (goal: open <= 3).
#include "forms/notes/core/notefile.h"
#include "forms/notes/notespane.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextCursor>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

const QString EndWord = QStringLiteral("KONEC-POZNÁMEK");

// The big note file on disk, its text as the note area shows it ('\n' line breaks) and a note
// area with the file opened, shared by the benchmarks that start from opened notes (setPlainText
// of a million lines takes seconds).
struct BigNotes {
    QTemporaryDir dir;
    QString path;
    QString text;
    QByteArray bytes;
    forms::NotesEdit opened;
    // The same text in a note area that no routine of the notes has touched (made when needed).
    std::unique_ptr<QPlainTextEdit> bare;

    BigNotes() {
        path = dir.filePath(QStringLiteral("big.txt"));
        text.reserve(52'000'000);
        for (int i = 0; i < 1'000'000; ++i)
            text += QStringLiteral("%1 R = 4, 7 KOhmů  Žlutá Fialová Červená, tolerance 5 %\n")
                        .arg(i, 7, 10, QLatin1Char('0'));
        text += EndWord;
        QString crlf = text;
        crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        bytes = QStringEncoder("windows-1250").encode(crlf);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
        file.close();
        if (forms::OpenNotes(opened, path))
            std::abort();
    }
};

// Made after the application object and dropped before it.
std::unique_ptr<BigNotes> big;

BigNotes &Big() {
    if (!big)
        big = std::make_unique<BigNotes>();
    return *big;
}

// Ratios of the last run of each benchmark, printed together at the end.
std::map<std::string, double> &Ratios() {
    static std::map<std::string, double> ratios;
    return ratios;
}

void Report(benchmark::State &state, const std::string &name, double ours, double baseline,
            int iterations) {
    state.counters["ours_ms"] = 1000 * ours / iterations;
    state.counters["baseline_ms"] = 1000 * baseline / iterations;
    state.counters["ratio"] = ours / baseline;
    Ratios()[name] = ours / baseline;
}

// Open: OpenNotes into a new note area against reading, decoding and setPlainText of the same
// bytes.
void BM_Open(benchmark::State &state) {
    BigNotes &big = Big();
    double ours = 0, baseline = 0;
    int iterations = 0;
    for (auto _ : state) {
        {
            auto notes = std::make_unique<QPlainTextEdit>();
            const auto start = Clock::now();
            QFile file(big.path);
            if (!file.open(QIODevice::ReadOnly))
                std::abort();
            notes->setPlainText(QStringDecoder("windows-1250").decode(file.readAll()));
            baseline += Seconds(start);
        }
        auto notes = std::make_unique<forms::NotesEdit>();
        const auto start = Clock::now();
        if (forms::OpenNotes(*notes, big.path))
            std::abort();
        const double took = Seconds(start);
        ours += took;
        state.SetIterationTime(took);
        ++iterations;
    }
    Report(state, "open", ours, baseline, iterations);
}
BENCHMARK(BM_Open)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// Save: writing the note area's text against encoding and writing the same file content. "warm"
// is a save with the notes unchanged since they were opened or searched, "after an edit" one right
// after a change in the middle of the notes (the note area's text has to be fetched from the
// document), "file routine" WriteNoteFile alone on the text in memory.
void BM_Save(benchmark::State &state) {
    BigNotes &big = Big();
    const int mode = int(state.range(0));
    forms::NotesEdit &notes = big.opened;
    QString crlf = big.text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QString target = big.dir.filePath(QStringLiteral("saved.txt"));
    double ours = 0, baseline = 0;
    int iterations = 0;
    for (auto _ : state) {
        {
            const auto start = Clock::now();
            const QByteArray bytes = QStringEncoder("windows-1250").encode(crlf);
            QFile file(target);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(bytes) != bytes.size())
                std::abort();
            file.close();
            baseline += Seconds(start);
        }
        if (mode == 1) { // an edit in the middle that leaves the text as it was
            QTextCursor middle(notes.document());
            middle.setPosition(notes.document()->characterCount() / 2);
            middle.insertText(QStringLiteral("x"));
            middle.deletePreviousChar();
        }
        const auto start = Clock::now();
        const bool failed = mode == 2 ? forms::WriteNoteFile(target, big.text).has_value()
                                      : forms::SaveNotes(notes, target).has_value();
        if (failed)
            std::abort();
        const double took = Seconds(start);
        ours += took;
        state.SetIterationTime(took);
        ++iterations;
    }
    static const char *names[] = {"save (warm)", "save (after an edit)", "save (file routine)"};
    Report(state, names[mode], ours, baseline, iterations);
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// Z&apsat: appending a line to the big notes against appending it to empty notes, both shown
// and repainted.
void BM_Append(benchmark::State &state) {
    BigNotes &big = Big();
    forms::NotesEdit empty;
    forms::NotesEdit &full = big.opened;
    for (forms::NotesEdit *notes : {&empty, &full}) {
        notes->resize(400, 300);
        notes->show();
    }
    QApplication::processEvents();
    const QString line = forms::NoteLine({"4,", "7", "KOhmů", "", ""});
    double ours = 0, baseline = 0;
    int iterations = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        forms::AppendNoteLine(empty, line);
        QApplication::processEvents();
        baseline += Seconds(start);
        start = Clock::now();
        forms::AppendNoteLine(full, line);
        QApplication::processEvents();
        const double took = Seconds(start);
        ours += took;
        state.SetIterationTime(took);
        ++iterations;
    }
    Report(state, "Z&apsat", ours, baseline, iterations);
}
BENCHMARK(BM_Append)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Find-next with the only match at the very end against QString::indexOf on the text in memory.
// "warm": another press with the notes unchanged (the usual walk through the matches); "after an
// edit": the first press after a change in the middle of the notes; "after Z&apsat": the first
// press after a line was appended; "after an edit at the top": the first press after a character
// was typed at the very beginning; "after an undo": the first press after a change in the middle
// was undone; "after a save": the first press after a change in the middle and a save.
void BM_FindNext(benchmark::State &state) {
    BigNotes &big = Big();
    const int mode = int(state.range(0));
    forms::NotesEdit &notes = big.opened; // the appended lines stand after the end word
    notes.setTextCursor(QTextCursor(notes.document()));
    forms::FindNextInNotes(notes, EndWord); // whatever came before, the walk has begun
    const QString saved = big.dir.filePath(QStringLiteral("find-saved.txt"));
    double ours = 0, baseline = 0;
    int iterations = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const qsizetype expected = big.text.indexOf(EndWord);
        baseline += Seconds(start);

        notes.setTextCursor(QTextCursor(notes.document())); // nothing selected
        QTextCursor edit(notes.document());
        switch (mode) {
        case 1:
        case 4:
        case 5:
            edit.setPosition(notes.document()->characterCount() / 2);
            edit.insertText(QStringLiteral("x"));
            if (mode == 4)
                notes.undo();
            else
                edit.deletePreviousChar();
            if (mode == 5 && forms::SaveNotes(notes, saved))
                std::abort();
            break;
        case 2: forms::AppendNoteLine(notes, QStringLiteral("4, 7 KOhmů  ")); break;
        case 3:
            edit.insertText(QStringLiteral("x"));
            edit.deletePreviousChar();
            break;
        }
        notes.setTextCursor(QTextCursor(notes.document()));
        start = Clock::now();
        const bool found = forms::FindNextInNotes(notes, EndWord);
        const double took = Seconds(start);
        if (!found || notes.textCursor().selectionStart() != expected)
            std::abort();
        ours += took;
        state.SetIterationTime(took);
        ++iterations;
    }
    static const char *names[] = {"find-next (warm)",          "find-next (after an edit)",
                                  "find-next (after Z&apsat)", "find-next (after top edit)",
                                  "find-next (after an undo)", "find-next (after a save)"};
    Report(state, names[mode], ours, baseline, iterations);
}
BENCHMARK(BM_FindNext)
    ->DenseRange(0, 5)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A key typed in the middle of the notes (a character inserted and taken back), whose change the
// copy of the text beside the note area follows, against the same in a note area with the same
// text that has no copy. "same place": a run of keys where the last one was; "new place": each
// key far from the one before, so that the copy's gap moves across a quarter of the text.
void BM_Type(benchmark::State &state) {
    BigNotes &big = Big();
    const bool newPlace = state.range(0) == 1;
    forms::NotesEdit &notes = big.opened;
    if (!big.bare) {
        big.bare = std::make_unique<QPlainTextEdit>();
        big.bare->setPlainText(big.text);
    }
    QPlainTextEdit &bare = *big.bare;
    forms::FindNextInNotes(notes, EndWord); // the copy exists
    const auto type = [](QPlainTextEdit &into, int position) {
        QTextCursor cursor(into.document());
        cursor.setPosition(position);
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
    };
    const int size = notes.document()->characterCount();
    double ours = 0, baseline = 0;
    int iterations = 0;
    for (auto _ : state) {
        const int position = newPlace ? size / 4 * (1 + 2 * (iterations % 2)) : size / 2;
        auto start = Clock::now();
        type(bare, position);
        baseline += Seconds(start);
        start = Clock::now();
        type(notes, position);
        const double took = Seconds(start);
        ours += took;
        state.SetIterationTime(took);
        ++iterations;
    }
    Report(state, newPlace ? "key typed (new place)" : "key typed (same place)", ours, baseline,
           iterations);
}
BENCHMARK(BM_Type)->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// A note that is one 10 MB line (a CSV export without blanks or line breaks) against 10 MB of
// ordinary lines, each opened into a note area shown as the main window's (97 x 85 pixels, lines
// wrapped at its edge, scroll bars always there) until it is painted (goal <= 3); then a key typed
// in the middle of the one line and a move to its end, each until painted, against the same in
// the ordinary lines.
struct OneLineNotes {
    QTemporaryDir dir;
    QString oneLine = dir.filePath(QStringLiteral("one-line.csv"));
    QString lines = dir.filePath(QStringLiteral("lines.txt"));
    forms::NotesEdit oneLineNotes, linesNotes;

    OneLineNotes() {
        QByteArray csv, text;
        for (int i = 0; csv.size() < 10'000'000; ++i)
            csv += QByteArray::number(i) + ',';
        for (int i = 0; text.size() < 10'000'000; ++i)
            text += QByteArray::number(i).rightJustified(7, '0') + " 4,7 KOhm 5%\r\n";
        for (const auto &[path, bytes] : {std::pair{oneLine, csv}, std::pair{lines, text}}) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                std::abort();
        }
        for (forms::NotesEdit *notes : {&oneLineNotes, &linesNotes}) {
            notes->resize(97, 85);
            notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            notes->show();
        }
        QApplication::processEvents();
    }

    // Seconds that step takes in the one-line notes and in the ordinary ones, each until painted.
    template <typename Step> std::pair<double, double> Time(Step step) {
        std::pair<double, double> took;
        for (auto [notes, into] :
             {std::pair{&oneLineNotes, &took.first}, std::pair{&linesNotes, &took.second}}) {
            const auto start = Clock::now();
            step(*notes, notes == &oneLineNotes ? oneLine : lines);
            notes->viewport()->repaint();
            QApplication::processEvents();
            *into = Seconds(start);
        }
        return took;
    }
};

// Made after the application object and dropped before it, as the big notes are.
std::unique_ptr<OneLineNotes> longLine;

void BM_OneLine(benchmark::State &state) {
    if (!longLine)
        longLine = std::make_unique<OneLineNotes>();
    OneLineNotes &notes = *longLine;
    const int mode = int(state.range(0));
    double ours = 0, baseline = 0;
    int iterations = 0;
    for (auto _ : state) {
        const auto [oneLine, lines] =
            notes.Time([mode](forms::NotesEdit &into, const QString &path) {
                if (mode == 0) {
                    if (forms::OpenNotes(into, path))
                        std::abort();
                    return;
                }
                QTextCursor cursor(into.document());
                if (mode == 1) {
                    cursor.setPosition(into.document()->characterCount() / 2);
                    cursor.insertText(QStringLiteral("x"));
                    cursor.deletePreviousChar();
                } else {
                    cursor.movePosition(QTextCursor::End);
                }
                into.setTextCursor(cursor);
            });
        ours += oneLine;
        baseline += lines;
        state.SetIterationTime(oneLine);
        ++iterations;
    }
    static const char *names[] = {"open (one 10 MB line)", "key typed (one 10 MB line)",
                                  "to the end (one 10 MB line)"};
    Report(state, names[mode], ours, baseline, iterations);
}
BENCHMARK(BM_OneLine)
    ->DenseRange(0, 2)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    big.reset();
    longLine.reset();
    std::printf("\nRatios ours / baseline (goals: open 1.5, save 2, Z&apsat 2, find-next 3, open "
                "of one line 3):\n");
    for (const auto &[name, ratio] : Ratios())
        std::printf("  %-28s %.2f\n", name.c_str(), ratio);
    return 0;
}
