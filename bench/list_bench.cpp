// Readings per second through a list on standard input, against running the command once per
// reading as a script without lists would. Both write to /dev/null; the figure is items/s (CPU
// time of this process for the lists, wall-clock time for the processes).
#include "decode/decode.h"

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

// A file of `count` readings, open for reading from its start.
int ListFile(std::size_t count) {
    char name[] = "/tmp/pruhomat-list-XXXXXX";
    const int fd = mkstemp(name);
    unlink(name);
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += Lines[i % Lines.size()] + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::perror("write");
    return fd;
}

void ListOnStandardInput(benchmark::State &state, bool json) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const int in = ListFile(count);
    const int out = open("/dev/null", O_WRONLY);
    const int err = open("/dev/null", O_WRONLY);
    const int savedErr = dup(STDERR_FILENO);
    dup2(err, STDERR_FILENO); // the refused line's message
    std::vector<std::string> args = {"-"};
    if (json)
        args.insert(args.begin(), "--json");
    const auto runner = decode::ListRunner(args);
    for (auto _ : state) {
        lseek(in, 0, SEEK_SET);
        benchmark::DoNotOptimize(cli::RunLines(in, out, "pruhomat-decode", *runner));
    }
    dup2(savedErr, STDERR_FILENO);
    close(savedErr);
    close(err);
    close(out);
    close(in);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
void TextList(benchmark::State &state) {
    ListOnStandardInput(state, false);
}
void JsonList(benchmark::State &state) {
    ListOnStandardInput(state, true);
}
BENCHMARK(TextList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonList)->Arg(100000)->Unit(benchmark::kMillisecond);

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
