// Figures for printing a note that is one long line without blanks (1 MB and 10 MB) and, beside
// it, the same amount of text in ordinary lines, each to a PDF file through the printing module's
// whole print routine (laying out, then drawing every page). Counter "ms_per_mb": milliseconds
// per MB of note text.
//
// Measured on the 2-core build machine under a load of about 4 (so wall time is some 3.5 times
// the CPU time), CPU time per print: a 1 MB line without blanks took 16.3 s when every line was
// laid out with word-boundary wrapping, against 1.1 s now, the same as 1 MB of 60-character lines
// (1.1 s); a 10 MB line takes 13.0 s now (ordinary lines: 12.4 s), where it took minutes.
#include "forms/printing/module/printingmodule.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QPrinter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// `megabytes` MB of digits, as one line (kind 0) or as lines of 60 characters (kind 1).
QString Note(int megabytes, int kind) {
    QString text;
    const qsizetype size = qsizetype(megabytes) * 1'000'000;
    text.reserve(size);
    for (qsizetype i = 0; i < size; ++i)
        text += (kind == 1 && i % 61 == 60) ? QLatin1Char('\n') : QLatin1Char('0' + i % 10);
    return text;
}

void BM_PrintToPdf(benchmark::State &state) {
    const int megabytes = int(state.range(0));
    const QString text = Note(megabytes, int(state.range(1)));
    QTemporaryDir dir;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9.75);
    double seconds = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("note.pdf")));
        const auto start = Clock::now();
        if (forms::QtPrinting().Print(nullptr, printer, text, font, QString()))
            std::abort();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(took);
        seconds += took;
    }
    state.counters["ms_per_mb"] = 1000 * seconds / megabytes / double(state.iterations());
}

} // namespace

BENCHMARK(BM_PrintToPdf)
    ->ArgNames({"MB", "lines"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
