// Figures for the notes on a note text of about 50 MB in a million lines: open, save, "Z&apsat"
// and a find-next whose match is at the very end, each measured beside its baseline in the same
// run and reported as the ratio ours / baseline (counter "ratio"; the goals are open <= 1.5,
// save <= 2, Z&apsat <= 2, find-next <= 3).
#include "notefile.h"
#include "notespane.h"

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

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

const QString EndWord = QStringLiteral("KONEC-POZNÁMEK");

// The big note file on disk and its text as the note area shows it ('\n' line breaks).
struct BigNotes {
    QTemporaryDir dir;
    QString path;
    QString text;
    QByteArray bytes;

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
    }
};

BigNotes &Big() {
    static BigNotes notes;
    return notes;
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

// Open: OpenNotes against reading, decoding and setPlainText of the same bytes.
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
        auto notes = std::make_unique<QPlainTextEdit>();
        const auto start = Clock::now();
        if (!forms::OpenNotes(*notes, big.path).isEmpty())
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
// is a save with the notes unchanged since they were opened or searched, "cold" one right after an
// edit (the note area's text has to be fetched from the document), "file" the note-file routine
// alone on the text in memory.
void BM_Save(benchmark::State &state) {
    BigNotes &big = Big();
    const int mode = int(state.range(0));
    QPlainTextEdit notes;
    if (!forms::OpenNotes(notes, big.path).isEmpty())
        std::abort();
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
        if (mode == 1) { // an edit that leaves the text as it was
            QTextCursor end(notes.document());
            end.movePosition(QTextCursor::End);
            end.insertText(QStringLiteral("x"));
            end.deletePreviousChar();
        }
        const auto start = Clock::now();
        const QString error =
            mode == 2 ? forms::WriteNoteFile(target, big.text) : forms::SaveNotes(notes, target);
        if (!error.isEmpty())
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
    QPlainTextEdit empty, full;
    if (!forms::OpenNotes(full, big.path).isEmpty())
        std::abort();
    for (QPlainTextEdit *notes : {&empty, &full}) {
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
// "warm": another press with the notes unchanged (the usual walk through the matches); "cold":
// the first press after an edit.
void BM_FindNext(benchmark::State &state) {
    BigNotes &big = Big();
    const bool afterEdit = state.range(0) == 1;
    QPlainTextEdit notes;
    if (!forms::OpenNotes(notes, big.path).isEmpty())
        std::abort();
    double ours = 0, baseline = 0;
    int iterations = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const qsizetype expected = big.text.indexOf(EndWord);
        baseline += Seconds(start);

        notes.setTextCursor(QTextCursor(notes.document())); // nothing selected
        if (afterEdit) {
            QTextCursor end(notes.document());
            end.movePosition(QTextCursor::End);
            end.insertText(QStringLiteral("x"));
            end.deletePreviousChar();
        }
        start = Clock::now();
        const bool found = forms::FindNextInNotes(notes, EndWord);
        const double took = Seconds(start);
        if (!found || notes.textCursor().selectionStart() != expected)
            std::abort();
        ours += took;
        state.SetIterationTime(took);
        ++iterations;
    }
    Report(state, afterEdit ? "find-next (after an edit)" : "find-next (warm)", ours, baseline,
           iterations);
}
BENCHMARK(BM_FindNext)->Arg(0)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindNext)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nRatios ours / baseline (goals: open 1.5, save 2, Z&apsat 2, find-next 3):\n");
    for (const auto &[name, ratio] : Ratios())
        std::printf("  %-28s %.2f\n", name.c_str(), ratio);
    return 0;
}
