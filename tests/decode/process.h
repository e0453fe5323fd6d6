// Runs a built command with exactly the given arguments (fork and exec, no shell in between) and
// collects its exit status, standard output and standard error. Standard output can instead be
// a full device or closed, to see how the command takes a failed write, and the command's address
// space can be capped, as `prlimit --as` does.
#pragma once

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

namespace process {

struct Run {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// ReaderGone: a pipe whose reading end is already closed, as after `| head -0`.
enum class Stdout { Pipe, DevFull, Closed, ReaderGone };

inline Run RunBinary(const char *binary, const std::vector<std::string> &args,
                     Stdout stdoutTo = Stdout::Pipe, const std::string &input = {},
                     rlim_t addressSpace = RLIM_INFINITY) {
    int out[2], err[2], in[2], gone[2];
    if (pipe(out) != 0 || pipe(err) != 0 || pipe(in) != 0 || pipe(gone) != 0)
        return {};
    close(gone[0]);
    const pid_t pid = fork();
    if (pid == 0) {
        // The command meets a closed pipe the way it would from a shell, whatever this test
        // ignores.
        signal(SIGPIPE, SIG_DFL);
        if (addressSpace != RLIM_INFINITY) {
            const rlimit limit{addressSpace, addressSpace};
            setrlimit(RLIMIT_AS, &limit);
        }
        dup2(in[0], 0);
        close(in[0]);
        close(in[1]);
        switch (stdoutTo) {
        case Stdout::Pipe: dup2(out[1], 1); break;
        case Stdout::DevFull: {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, 1);
            close(full);
            break;
        }
        case Stdout::Closed: close(1); break;
        case Stdout::ReaderGone: dup2(gone[1], 1); break;
        }
        close(gone[1]);
        dup2(err[1], 2);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
        std::vector<char *> argv{const_cast<char *>(binary)};
        for (const auto &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary, argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    close(gone[1]);
    close(in[0]);
    // Small inputs fit the pipe's buffer; a larger one is written by a child of its own so
    // that reading the output below cannot deadlock against it.
    pid_t writer = -1;
    if (input.size() <= 4096) {
        if (!input.empty() && write(in[1], input.data(), input.size()) < 0)
            return {};
    } else if ((writer = fork()) == 0) {
        close(out[0]);
        close(err[0]);
        std::string_view rest = input;
        while (!rest.empty()) {
            const auto n = write(in[1], rest.data(), rest.size());
            if (n <= 0)
                _exit(1);
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        _exit(0);
    }
    close(in[1]);
    Run run;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (auto &fd : fds) {
            if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP)))
                continue;
            char buf[4096];
            const auto n = read(fd.fd, buf, sizeof buf);
            if (n <= 0) {
                close(fd.fd);
                fd.fd = -1;
                --open;
            } else {
                (&fd == &fds[0] ? run.Out : run.Err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (writer > 0)
        waitpid(writer, nullptr, 0);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

} // namespace process
