// End-to-end runs of the built pruhomat-decode binary: exit codes, the JSON shape, warnings, and
// the readings it gives for the known colour codes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Run {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs the binary with exactly these arguments (no shell in between) and collects its output.
Run RunDecode(const std::vector<std::string> &args) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        std::vector<char *> argv{const_cast<char *>(DECODE_BINARY)};
        for (const auto &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(DECODE_BINARY, argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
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
                (fd.fd == fds[0].fd ? run.Out : run.Err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

struct JsonCase {
    std::vector<std::string> Texts;
    const char *Expected; // the whole JSON object the binary must print
};

void PrintTo(const JsonCase &c, std::ostream *os) { *os << testing::PrintToString(c.Texts); }

class DecodeJson : public testing::TestWithParam<JsonCase> {};

TEST_P(DecodeJson, DecodesTheKnownReadings) {
    std::vector<std::string> args{"--json"};
    args.insert(args.end(), GetParam().Texts.begin(), GetParam().Texts.end());
    const auto run = RunDecode(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(nlohmann::json::parse(run.Out), nlohmann::json::parse(GetParam().Expected));
    EXPECT_EQ(run.Err, "");
}

#define CELL(t) R"({"text":")" t R"(","visible":true})"
#define HID R"({"text":"","visible":false})"
#define EMPTY5 "[" CELL("") "," CELL("") "," CELL("") "," CELL("") "," CELL("") "]"

INSTANTIATE_TEST_SUITE_P(
    KnownReadings, DecodeJson,
    testing::Values(
        JsonCase{{"Žlutá", "Fialová", "Červená"},
                 R"({"bands":3,"cells":[)" CELL("4,") "," CELL("7") "," CELL("KOhmů") "," HID "," HID
                 R"(],"tolerance":"25%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Hnědá", "Černá", "Stříbrná"},
                 R"({"bands":3,"cells":[)" CELL(",1") "," CELL("0") "," CELL("Ohmů") "," HID "," HID
                 R"(],"tolerance":"25%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Hnědá", "Černá", "Hnědá"},
                 R"({"bands":3,"cells":[)" CELL("1") "," CELL("0") "," CELL("0") "," CELL("Ohmů") "," HID
                 R"(],"tolerance":"25%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Červená", "Červená", "Žlutá", "Stříbrná"},
                 R"({"bands":4,"cells":[)" CELL("2") "," CELL("2") "," CELL("0") "," CELL("KOhmů") "," HID
                 R"(],"tolerance":"10%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Žlutá", "Fialová", "Zlatá", "Zlatá"},
                 R"({"bands":4,"cells":[)" CELL("4,") "," CELL("7") "," CELL("Ohmů") "," HID "," HID
                 R"(],"tolerance":"5%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Hnědá", "Černá", "Černá", "Hnědá", "Hnědá"},
                 R"({"bands":5,"cells":[)" CELL("1,") "," CELL("0") "," CELL("0") "," CELL("KOhmů") "," HID
                 R"(],"tolerance":"1%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Oranžová", "Oranžová", "Bílá", "Zlatá", "Červená"},
                 R"({"bands":5,"cells":[)" CELL("3") "," CELL("3,") "," CELL("9") "," CELL("Ohmů") "," HID
                 R"(],"tolerance":"2%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Žlutá", "Fialová", "Černá", "Stříbrná", "Šedá"},
                 R"({"bands":5,"cells":[)" CELL("4,") "," CELL("7") "," CELL("0") "," CELL("Ohmů") "," HID
                 R"(],"tolerance":"0,05%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Modrá", "Šedá", "Černá", "Šedá", "Modrá", "Hnědá"},
                 R"({"bands":6,"cells":[)" CELL("6") "," CELL("8,") "," CELL("0") "," CELL("GOhmů") "," HID
                 R"(],"tolerance":"0,25%","temperatureCoefficient":"100 ppm/°C","warnings":[]})"},
        JsonCase{{"Proužek 1", "Proužek 2", "Proužek 3", "Proužek 4"},
                 R"({"bands":4,"cells":)" EMPTY5 R"(,"tolerance":"","temperatureCoefficient":"","warnings":[
                   "Nebyla zvolena barva prvního proužku !","Nebyla zvolena barva druhého proužku !",
                   "Nebyla zvolena barva třetího proužku !","Nebyla zvolena barva čtvrtého proužku !"]})"},
        JsonCase{{"Proužek 1", "Proužek 2", "Proužek 3"},
                 R"({"bands":3,"cells":)" EMPTY5 R"(,"tolerance":"25%","temperatureCoefficient":"","warnings":[
                   "Nebyla zvolena barva prvního proužku !","Nebyla zvolena barva druhého proužku !",
                   "Nebyla zvolena barva třetího proužku !"]})"},
        JsonCase{{"Černá", "Hnědá", "Červená"},
                 R"({"bands":3,"cells":[)" CELL(",") "," CELL("1") "," CELL("KOhmů") "," HID "," HID
                 R"(],"tolerance":"25%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Hnědá", "Černá", "Černá", "Proužek 4", "Zlatá"},
                 R"({"bands":5,"cells":[)" CELL("1") "," CELL("0") "," CELL("0") "," CELL("") "," CELL("")
                 R"(],"tolerance":"5%","temperatureCoefficient":"","warnings":[
                   "Nebyla zvolena barva čtvrtého proužku !"]})"},
        // a placeholder of another position is just an unknown text: no warning
        JsonCase{{"Hnědá", "Černá", "Hnědá", "Hnědá", "Hnědá", "Proužek 1"},
                 R"({"bands":6,"cells":[)" CELL("1,") "," CELL("0") "," CELL("1") "," CELL("KOhmů") "," HID
                 R"(],"tolerance":"1%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Hnědá", "Černá", "Hnědá", "Hnědá", "Hnědá", "Proužek 6"},
                 R"({"bands":6,"cells":[)" CELL("1,") "," CELL("0") "," CELL("1") "," CELL("KOhmů") "," HID
                 R"(],"tolerance":"1%","temperatureCoefficient":"","warnings":[
                   "Nebyla zvolena barva šestého proužku !"]})"}));

TEST(DecodeCommand, ReadableLineWithWarningsOnStandardError) {
    struct Case {
        std::vector<std::string> Args;
        const char *Out;
        const char *Err;
    };
    const Case cases[] = {
        {{"Žlutá", "Fialová", "Červená", "Zlatá"}, "4,7 KOhmů 5%\n", ""},
        {{"Modrá", "Šedá", "Černá", "Šedá", "Modrá", "Hnědá"}, "68,0 GOhmů 0,25% 100 ppm/°C\n", ""},
        {{"Hnědá", "Černá", "Stříbrná"}, ",10 Ohmů 25%\n", ""},
        {{"Proužek 1", "Fialová", "Červená"}, ",7 KOhmů 25%\n",
         "Nebyla zvolena barva prvního proužku !\n"},
        {{"Proužek 1", "Proužek 2", "Proužek 3", "Proužek 4"}, "\n",
         "Nebyla zvolena barva prvního proužku !\nNebyla zvolena barva druhého proužku !\n"
         "Nebyla zvolena barva třetího proužku !\nNebyla zvolena barva čtvrtého proužku !\n"},
        // "--" ends the options, so a text that starts with "-" is a colour text (matching nothing)
        {{"--", "-Hnědá", "Černá", "Hnědá"}, "00 Ohmů 25%\n", ""},
        {{"Hnědá", "-", "Hnědá"}, "10 Ohmů 25%\n", ""},
    };
    for (const auto &c : cases) {
        const auto run = RunDecode(c.Args);
        EXPECT_EQ(run.ExitCode, 0) << c.Out;
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, c.Err);
    }
}

TEST(DecodeCommand, UsageErrorsAndHelp) {
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"Hnědá", "Černá"},
        {"Hnědá", "Černá", "Hnědá", "Hnědá", "Hnědá", "Hnědá", "Hnědá"},
        {"--jsn", "Hnědá", "Černá", "Hnědá"},
        {"-Hnědá", "Černá", "Hnědá"},
        {"--json"},
    };
    for (const auto &args : wrong) {
        const auto run = RunDecode(args);
        EXPECT_EQ(run.ExitCode, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("Použití: pruhomat-decode"), std::string::npos);
    }
    const auto help = RunDecode({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("Použití: pruhomat-decode"), std::string::npos);
}

TEST(DecodeCommand, BrokenUtf8IsNoColourAndTheJsonStaysValid) {
    const auto run = RunDecode({"--json", "Hn\xC4", "\xFF\xFE", "", "\xC4\x9B"});
    ASSERT_EQ(run.ExitCode, 0);
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json["bands"], 4);
    for (const auto &cell : json["cells"])
        EXPECT_EQ(cell, nlohmann::json::parse(R"({"text":"","visible":true})"));
    EXPECT_EQ(json["warnings"].size(), 0u);
}

} // namespace
