// Readings per second through a list on standard input, against running the command once per
// reading as a script without lists would, and against only reading the list and writing the same
// output bytes (the floor any list can reach). All write to /dev/null; the figure is items/s (CPU
// time of this process for the lists, wall-clock time for the processes).
#include "decode/decode.h"
#include "encode/encode.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

namespace {

// A mix of band counts, a value that is not standard (its hint is computed) and a refused line.
const std::vector<std::string> Lines = {
    "Žlutá Fialová Červená Zlatá",       "Hnědá, Černá, Černá, Hnědá, Hnědá",
    "Modrá Šedá Černá Šedá Modrá Hnědá", "Žlutá Fialová Červená",
    "Žlutá Šedá Červená Zlatá",          "Oranžová Oranžová Hnědá Zlatá",
    "Červená Červená Oranžová Stříbrná", "Hnědá Proužek 2 Červená Zlatá",
};

const std::vector<std::string> Values = {"4k7",  "4,75k", "2M2", "0R47",
                                         "100R", "4x7",   "10k", "1M5"};

// A file of `count` lines from `lines`, open for reading from its start.
int ListFile(std::size_t count, const std::vector<std::string> &lines) {
    char name[] = "/tmp/pruhomat-list-XXXXXX";
    const int fd = mkstemp(name);
    unlink(name);
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += lines[i % lines.size()] + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::perror("write");
    return fd;
}

void RunList(benchmark::State &state, const std::vector<std::string> &lines,
             const cli::LineRunner &runner) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const int in = ListFile(count, lines);
    const int out = open("/dev/null", O_WRONLY);
    const int err = open("/dev/null", O_WRONLY);
    const int savedErr = dup(STDERR_FILENO);
    dup2(err, STDERR_FILENO); // the refused lines' messages
    for (auto _ : state) {
        lseek(in, 0, SEEK_SET);
        benchmark::DoNotOptimize(cli::RunLines(in, out, "pruhomat", runner));
    }
    dup2(savedErr, STDERR_FILENO);
    close(savedErr);
    close(err);
    close(out);
    close(in);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

std::vector<std::string> Args(bool json) {
    return json ? std::vector<std::string>{"--json", "-"} : std::vector<std::string>{"-"};
}

void TextList(benchmark::State &state) {
    RunList(state, Lines, *decode::ListRunner(Args(false)));
}
void JsonList(benchmark::State &state) {
    RunList(state, Lines, *decode::ListRunner(Args(true)));
}
// The same lines in and the same bytes out, with nothing decoded: what reading and writing cost.
void JsonListBytesOnly(benchmark::State &state) {
    const auto runner = *decode::ListRunner(Args(true));
    std::vector<cli::Outcome> made;
    for (std::size_t i = 0; i < Lines.size(); ++i)
        made.push_back(runner.One(Lines[i], i + 1));
    RunList(state, Lines,
            {[&](std::string_view, std::size_t number) { return made[(number - 1) % made.size()]; },
             true});
}
void EncodeTextList(benchmark::State &state) {
    RunList(state, Values, *encode::ListRunner(Args(false)));
}
void EncodeJsonList(benchmark::State &state) {
    RunList(state, Values, *encode::ListRunner(Args(true)));
}
BENCHMARK(TextList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonListBytesOnly)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeTextList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeJsonList)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same readings, one process each.
void ProcessPerReading(benchmark::State &state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::size_t next = 0;
    for (auto _ : state) {
        std::vector<std::string> words = {DECODE_BINARY};
        std::string line = Lines[next++ % Lines.size()];
        for (std::size_t start = 0; start <= line.size();) {
            auto end = line.find_first_of(" ,", start);
            if (end == std::string::npos)
                end = line.size();
            if (end > start)
                words.push_back(line.substr(start, end - start));
            start = end + 1;
        }
        std::vector<char *> argv;
        for (auto &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, DECODE_BINARY, &actions, nullptr, argv.data(), environ) == 0)
            waitpid(pid, nullptr, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
// The work is in the children: wall-clock time is the only fair measure here.
BENCHMARK(ProcessPerReading)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
BENCHMARK_MAIN();
