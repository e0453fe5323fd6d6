// Start-up benchmark harness: launches an application and a baseline program alternately, each
// with the start-up probe preloaded, and reports for both the time from launch to the first
// painted frame and the peak resident memory at that moment, with the ratios of the medians.
// It also reports the CPU time (user and system) each process used up to its first paint: on a
// machine shared with other work the wall-clock figure wanders with the load, the CPU time
// much less, so it shows what a change to the program itself gained.
// The programs get nothing but the platform plugin's name (QT_QPA_PLATFORM) and the probe's
// variables, and where there is no D-Bus session bus the address the application gives itself
// then; the clock starts just before the process is created, so dynamic loading counts.
//
// Usage: startup_harness [--runs N] [--platform NAME] [--probe LIBRARY] [--timeout SECONDS]
//                        APPLICATION BASELINE
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Options {
    int Runs = 10;
    std::string Platform = "offscreen";
    std::string Probe = PRUHOMAT_STARTUP_PROBE;
    int TimeoutSeconds = 60;
    std::string Application;
    std::string Baseline;
};

struct Sample {
    double StartupMs = 0;
    double PeakMiB = 0;
    double CpuMs = 0;
};

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

[[noreturn]] void Usage(const char *reason) {
    std::cerr << "startup_harness: " << reason << "\n"
              << "usage: startup_harness [--runs N] [--platform NAME] [--probe LIBRARY]"
                 " [--timeout SECONDS] APPLICATION BASELINE\n";
    std::exit(2);
}

Options Parse(int argc, char **argv) {
    Options options;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                Usage(("missing value for " + arg).c_str());
            return argv[++i];
        };
        if (arg == "--runs")
            options.Runs = std::atoi(value().c_str());
        else if (arg == "--platform")
            options.Platform = value();
        else if (arg == "--probe")
            options.Probe = value();
        else if (arg == "--timeout")
            options.TimeoutSeconds = std::atoi(value().c_str());
        else if (arg.starts_with("--"))
            Usage(("unknown option " + arg).c_str());
        else
            programs.push_back(arg);
    }
    if (programs.size() != 2)
        Usage("expected the application and the baseline");
    if (options.Runs < 1 || options.TimeoutSeconds < 1)
        Usage("--runs and --timeout must be positive");
    options.Application = programs[0];
    options.Baseline = programs[1];
    return options;
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether libdbus finds a session bus: DBUS_SESSION_BUS_ADDRESS, or the user's socket "bus" in
// XDG_RUNTIME_DIR.
bool SessionBusThere() {
    if (const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    const char *folder = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return folder && ::lstat((std::string(folder) + "/bus").c_str(), &status) == 0 &&
           status.st_uid == ::getuid() && S_ISSOCK(status.st_mode);
}

// The child's environment: ours, with the platform plugin and the probe set. Without a session
// bus, both programs get the unreachable address the application sets itself there, so that
// neither starts a bus through dbus-launch: the baseline would otherwise, and the dbus-launch it
// leaves, an X client that stays, keeps Xvfb from resetting when a program ends, which makes
// every later start of either program faster than a start after the reset.
std::vector<std::string> ChildEnvironment(const Options &options, const std::string &output) {
    std::vector<std::string> env;
    for (char **entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        if (text.starts_with("QT_QPA_PLATFORM=") || text.starts_with("LD_PRELOAD=") ||
            text.starts_with("PRUHOMAT_PROBE_OUT="))
            continue;
        env.emplace_back(text);
    }
    env.push_back("QT_QPA_PLATFORM=" + options.Platform);
    env.push_back("LD_PRELOAD=" + options.Probe);
    env.push_back("PRUHOMAT_PROBE_OUT=" + output);
    if (!SessionBusThere())
        env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/pruhomat-no-session-bus");
    return env;
}

// One launch until the probe has reported and the process is gone; nullopt on any failure.
std::optional<Sample> Launch(const Options &options, const std::string &program,
                             const std::string &scratch) {
    const std::string output = scratch + "/probe.out";
    const std::string log = scratch + "/program.log";
    std::remove(output.c_str());
    auto envText = ChildEnvironment(options, output);
    std::vector<char *> env;
    for (auto &entry : envText)
        env.push_back(entry.data());
    env.push_back(nullptr);
    std::string programCopy = program;
    char *argv[] = {programCopy.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    pid_t pid = 0;
    const long long launched = MonotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::cerr << "cannot start " << program << ": " << std::strerror(spawned) << "\n";
        return std::nullopt;
    }

    int status = 0;
    rusage usage{};
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(options.TimeoutSeconds);
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            std::cerr << program << ": no first paint within " << options.TimeoutSeconds << " s\n";
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::istringstream report(ReadFile(output));
    std::string key;
    long long paintedNs = -1;
    long peakKiB = -1;
    while (report >> key) {
        if (key == "first_paint_ns")
            report >> paintedNs;
        else if (key == "vmhwm_kib")
            report >> peakKiB;
    }
    if (paintedNs < 0 || peakKiB < 0) {
        std::cerr << program << " ended (status " << status
                  << ") without a first paint; its output:\n"
                  << ReadFile(log);
        return std::nullopt;
    }
    const auto ms = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return Sample{static_cast<double>(paintedNs - launched) / 1e6,
                  static_cast<double>(peakKiB) / 1024.0, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

struct Summary {
    double Median = 0, Min = 0, Max = 0;
};

Summary Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

// A goal of 0: the figure is shown for information only.
void PrintFigure(const char *title, const char *unit, double goal, const std::vector<Sample> &app,
                 const std::vector<Sample> &base, double Sample::*field) {
    std::vector<double> a, b;
    for (const auto &s : app)
        a.push_back(s.*field);
    for (const auto &s : base)
        b.push_back(s.*field);
    const auto sa = Summarise(a), sb = Summarise(b);
    std::printf("%s (%s)         median      min      max\n", title, unit);
    std::printf("  application     %9.1f %8.1f %8.1f\n", sa.Median, sa.Min, sa.Max);
    std::printf("  minimal window  %9.1f %8.1f %8.1f\n", sb.Median, sb.Min, sb.Max);
    if (goal > 0)
        std::printf("  ratio of medians %.3f (goal at most %.2f)\n\n", sa.Median / sb.Median, goal);
    else
        std::printf("  ratio of medians %.3f\n\n", sa.Median / sb.Median);
}

} // namespace

int main(int argc, char **argv) {
    const Options options = Parse(argc, argv);
    char scratchTemplate[] = "/tmp/pruhomat-startup.XXXXXX";
    if (!mkdtemp(scratchTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string scratch = scratchTemplate;

    std::printf("start-up benchmark, platform %s, %d runs each, alternating\n  application:    %s\n"
                "  minimal window: %s\n\n",
                options.Platform.c_str(), options.Runs, options.Application.c_str(),
                options.Baseline.c_str());
    std::fflush(stdout);

    // One launch of each first, not counted: it fills the page cache and the font cache.
    bool ok =
        Launch(options, options.Application, scratch) && Launch(options, options.Baseline, scratch);
    std::vector<Sample> app, base;
    for (int run = 0; ok && run < options.Runs; ++run) {
        const auto a = Launch(options, options.Application, scratch);
        const auto b = a ? Launch(options, options.Baseline, scratch) : std::nullopt;
        ok = a && b;
        if (ok) {
            app.push_back(*a);
            base.push_back(*b);
        }
    }
    std::remove((scratch + "/probe.out").c_str());
    std::remove((scratch + "/program.log").c_str());
    rmdir(scratch.c_str());
    if (!ok)
        return 1;

    PrintFigure("start-up to first paint", "ms", 1.30, app, base, &Sample::StartupMs);
    PrintFigure("CPU time to first paint", "ms", 1.30, app, base, &Sample::CpuMs);
    PrintFigure("peak resident memory (VmHWM)", "MiB", 1.20, app, base, &Sample::PeakMiB);
    return 0;
}
