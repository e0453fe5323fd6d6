// End-to-end runs of the built pruhomat-encode binary, alone and feeding pruhomat-decode as a
// shell's $(...) would: exit statuses, JSON on standard output, and output that cannot be written.
#include "tests/decode/process.h"
#include "version/pruhomat_version.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using process::Stdout;

// Starts the built encoder and decoder as child processes and compares exit status, standard
// output and standard error byte for byte or by fragment. Encode covers runs without standard
// input; tests that feed a list or call the decoder go to RunBinary directly. Words turns the
// encoder's output into the decoder's arguments, which is how the round trips are chained, and
// ExpectRefusal holds the JSON shape that refusals from both commands must share. The tests keep
// no state between them, so they can run in any order.
process::Run Encode(const std::vector<std::string> &args, Stdout to = Stdout::Pipe) {
    return process::RunBinary(ENCODE_BINARY, args, to);
}

// The words of the output, as the shell splits an unquoted $(...).
std::vector<std::string> Words(const std::string &text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    // Extraction skips runs of whitespace, including the final newline, so "Černá\n" gives exactly
    // one word and empty output gives an empty vector.
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

TEST(EncodeBinary, ItsColoursDecodeBackToTheValue) {
    // The expected texts pin the defaults as well as the value: 5% when no band count is given, 1%
    // on five bands. The last row gives --tc without --bands and still gets its 10 ppm back, so
    // the coefficient alone must lead to six bands.
    const struct {
        std::vector<std::string> Args;
        const char *Decoded;
    } cases[] = {
        {{"4k7"}, "4,7 KOhmů 5%\n"},
        {{"0R47"}, ",47 Ohmů 5%\n"},
        {{"--bands", "5", "4,7 kΩ"}, "4,70 KOhmů 1%\n"},
        {{"--tc", "10", "--tolerance", "0,05", "2.21e6"}, "2,21 MOhmů 0,05% 10 ppm/°C\n"},
    };
    for (const auto &c : cases) {
        const auto encoded = Encode(c.Args);
        // A fatal check, because after a failed encode there would be no colours to hand to the
        // decoder and its result would say nothing about the round trip.
        ASSERT_EQ(encoded.ExitCode, 0) << encoded.Err;
        EXPECT_EQ(encoded.Err, "");
        const auto decoded = process::RunBinary(DECODE_BINARY, Words(encoded.Out));
        EXPECT_EQ(decoded.ExitCode, 0) << decoded.Err;
        EXPECT_EQ(decoded.Out, c.Decoded);
    }
}

// Zero ohms is the jumper, the single black band decode reads, whatever the other options say.
TEST(EncodeBinary, ZeroIsTheSingleBlackBand) {
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"0"}, {"0R"}, {"0 Ω"}, {"0,000"}, {"--bands", "6", "0"}, {"--bands", "5", "0k"}}) {
        const auto run = Encode(args);
        EXPECT_EQ(run.ExitCode, 0) << testing::PrintToString(args) << run.Err;
        EXPECT_EQ(run.Out, "Černá\n") << testing::PrintToString(args);
        EXPECT_EQ(run.Err, "");
    }
    const auto decoded = process::RunBinary(DECODE_BINARY, Words(Encode({"0"}).Out));
    EXPECT_EQ(decoded.ExitCode, 0);
    EXPECT_EQ(decoded.Out, "0 Ohmů\n");
    // Five bands are asked for, yet the object must report one band and null for the tolerance and
    // the coefficient, since a single black band carries neither.
    const auto json = nlohmann::json::parse(Encode({"--json", "--bands", "5", "0"}).Out);
    EXPECT_EQ(json["bands"], 1);
    EXPECT_EQ(json["colours"], nlohmann::json::parse(R"(["Černá"])"));
    EXPECT_EQ(json["ohms"], 0);
    EXPECT_TRUE(json["tolerancePercent"].is_null());
    EXPECT_TRUE(json["temperatureCoefficientPpm"].is_null());
    EXPECT_EQ(json["text"], "0 Ohmů");
    // In a list the jumper is one line among others: 4k7 before it still gets its four colours.
    const auto list = process::RunBinary(ENCODE_BINARY, {"-"}, Stdout::Pipe, "4k7\n0\n");
    EXPECT_EQ(list.ExitCode, 0);
    EXPECT_EQ(list.Out, "Žlutá Fialová Červená Zlatá\nČerná\n");
}

TEST(EncodeBinary, ExitStatusesAndJson) {
    // Status 1 stands for input that was understood but has no colours, such as 4,75k with three
    // significant digits on the default four bands. Status 2 stands for a wrong call: no value, a
    // band count of 3, an unreadable value, or a coefficient together with five bands.
    const struct {
        std::vector<std::string> Args;
        int ExitCode;
    } cases[] = {
        {{"2M2"}, 0},
        {{"--bands", "6", "100R"}, 0},
        {{"4,75k"}, 1},
        {{"--tolerance", "3", "4k7"}, 1},
        {{"1000G"}, 1},
        {{}, 2},
        {{"--bands", "3", "4k7"}, 2},
        {{"4x7"}, 2},
        {{"--bands", "5", "--tc", "50", "4k7"}, 2},
    };
    for (const auto &c : cases) {
        const auto plain = Encode(c.Args);
        EXPECT_EQ(plain.ExitCode, c.ExitCode) << testing::PrintToString(c.Args);
        // Comparing two booleans checks both directions at once: a successful run must print
        // something and a failed one must print nothing. The next line does the reverse for
        // standard error.
        EXPECT_EQ(plain.Out.empty(), c.ExitCode != 0) << plain.Out;
        EXPECT_EQ(plain.Err.empty(), c.ExitCode == 0) << plain.Err;
        auto args = c.Args;
        // For the row without arguments this leaves --json alone, which must still end with 2.
        args.insert(args.begin(), "--json");
        const auto json = Encode(args);
        EXPECT_EQ(json.ExitCode, c.ExitCode);
        // With --json a refusal (1) is an answer and goes to standard output as an object, while a
        // usage error (2) leaves standard output empty.
        if (c.ExitCode != 2) {
            EXPECT_TRUE(nlohmann::json::accept(json.Out)) << json.Out;
        } else {
            EXPECT_EQ(json.Out, "");
        }
    }
}

TEST(EncodeBinary, HelpAndVersion) {
    const auto help = Encode({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("Použití: pruhomat-encode"), std::string::npos);
    EXPECT_NE(help.Out.find("výchozí 5 % pro čtyři proužky"), std::string::npos);
    EXPECT_EQ(Encode({"-h"}).Out, help.Out);
    const auto version = Encode({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    // The literals are joined by the preprocessor and compiler, so PRUHOMAT_VERSION has to be a
    // string literal, not a number or a variable.
    EXPECT_EQ(version.Out, "pruhomat-encode " PRUHOMAT_VERSION "\n");
}

TEST(EncodeBinary, OutputThatCannotBeWrittenFails) {
    // The command must outlive the write to the closed pipe. RunBinary restores the default
    // SIGPIPE action and reports death by a signal as 128 plus its number, so a killed command
    // would give 141, not 3.
    for (const auto to : {Stdout::DevFull, Stdout::Closed, Stdout::ReaderGone})
        for (const auto &args : std::vector<std::vector<std::string>>{
                 {"4k7"}, {"--json", "4k7"}, {"--json", "4k75"}}) {
            // The third argument list is a refusal that ends with 1 when its output can be
            // written; the failed write has to take precedence and turn that into 3.
            const auto run = Encode(args, to);
            EXPECT_EQ(run.ExitCode, 3) << testing::PrintToString(args);
            EXPECT_NE(
                run.Err.find("pruhomat-encode: výsledek se nepodařilo zapsat na standardní výstup"),
                std::string::npos)
                << run.Err;
        }
}

TEST(EncodeBinary, SmdCodesAndLists) {
    // For 10k the codes read 10×10^3, 100×10^2 and, in the 01C form, 100×10^2 again. A value gets
    // only the kinds that hold it exactly, so 4,7 has a single code.
    const struct {
        std::vector<std::string> Args;
        int ExitCode;
        const char *Out;
        const char *Err;
    } cases[] = {
        {{"--smd", "4k7"}, 0, "472 4701\n", ""},
        {{"--smd", "10k"}, 0, "103 1002 01C\n", ""},
        {{"--smd", "4,7"}, 0, "4R7\n", ""},
        {{"--smd", "49,9"}, 0, "49R9 68X\n", ""},
        {{"--smd", "0"}, 0, "0\n", ""},
        {{"--smd", "4k753"},
         1,
         "",
         "pruhomat-encode: hodnotu „4k753“ žádný kód SMD nezapíše přesně; nejbližší jsou 4k75 a "
         "4k76\n"},
    };
    for (const auto &c : cases) {
        const auto run = Encode(c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << testing::PrintToString(c.Args);
        EXPECT_EQ(run.Out, c.Out) << testing::PrintToString(c.Args);
        EXPECT_EQ(run.Err, c.Err);
    }
    // Parsed objects are compared whole, so a missing or additional key fails while key order and
    // blanks do not matter.
    EXPECT_EQ(nlohmann::json::parse(Encode({"--json", "--smd", "10k"}).Out),
              nlohmann::json::parse(R"({"format":1,"ohms":10000,
        "text":"10 KOhmů","codes":[{"kind":"threeDigit","code":"103"},{"kind":"fourDigit","code":"1002"},
        {"kind":"eia96","code":"01C"}]})"));
    EXPECT_EQ(Encode({"--smd", "--bands", "5", "4k7"}).ExitCode, 2);

    // every code it writes reads back to the value
    for (const auto *value : {"4k7", "49,9", "0R47", "1M", "100R", "2G2"}) {
        const auto codes = Words(Encode({"--smd", value}).Out);
        // Guards codes[0] below, which must not be read from an empty vector.
        ASSERT_FALSE(codes.empty()) << value;
        const auto first = process::RunBinary(DECODE_BINARY, {"--smd", codes[0]}).Out;
        for (const auto &code : codes)
            EXPECT_EQ(process::RunBinary(DECODE_BINARY, {"--smd", code}).Out, first)
                << value << " " << code;
    }

    const auto list =
        process::RunBinary(ENCODE_BINARY, {"-"}, Stdout::Pipe, "4k7\n4,75k\n\n4x7\n1M\n");
    EXPECT_EQ(list.ExitCode, 2);
    EXPECT_EQ(list.Out, "Žlutá Fialová Červená Zlatá\n\n\nHnědá Černá Zelená Zlatá\n");
    EXPECT_NE(list.Err.find("pruhomat-encode: řádek 2: hodnotu „4,75k“ nelze"), std::string::npos)
        << list.Err;
    EXPECT_NE(list.Err.find("pruhomat-encode: řádek 4: „4x7“ není hodnota odporu"),
              std::string::npos)
        << list.Err;
    const auto refusedOnly =
        process::RunBinary(ENCODE_BINARY, {"--smd", "--json", "-"}, Stdout::Pipe, "4k7\n4k753\n");
    EXPECT_EQ(refusedOnly.ExitCode, 1);
    std::istringstream lines(refusedOnly.Out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line)["codes"][0]["code"], "472");
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line)["line"], 2);
    EXPECT_TRUE(nlohmann::json::parse(line).contains("refused"));
}

// Every refusal of either command, single or in a list, has one shape: "refused", a list of
// {what, message, nearest}, the message without the program's name, beside the "format" every
// object has (a list line adds "line").
void ExpectRefusal(const std::string &out, const std::vector<std::string> &what, int line = 0) {
    // The text must hold a single JSON value, as parse throws on anything after it; for list
    // output, pass one line at a time.
    const auto object = nlohmann::json::parse(out);
    ASSERT_TRUE(object.is_object()) << out;
    // Counting the keys rejects additional ones. A line of 0 means a single run, where "line" must
    // be absent.
    EXPECT_EQ(object.size(), line ? 3u : 2u) << out;
    EXPECT_EQ(object["format"], 1) << out;
    if (line) {
        EXPECT_EQ(object["line"], line) << out;
    }
    const auto &refused = object.at("refused");
    ASSERT_TRUE(refused.is_array()) << out;
    // Fatal, so that the loop never indexes past the end of a shorter array.
    ASSERT_EQ(refused.size(), what.size()) << out;
    for (std::size_t i = 0; i < what.size(); ++i) {
        const auto &item = refused[i];
        EXPECT_EQ(item.at("what"), what[i]) << out;
        ASSERT_TRUE(item.at("message").is_string()) << out;
        const auto message = item["message"].get<std::string>();
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.find("pruhomat-"), std::string::npos) << out;
        ASSERT_TRUE(item.at("nearest").is_array()) << out;
        // An empty array passes here, since a refusal need not have a nearest value to offer.
        for (const auto &n : item["nearest"])
            EXPECT_TRUE(n.is_number()) << out;
    }
}

TEST(Refusals, OneShapeForBothCommandsSingleOrInAList) {
    const auto value = Encode({"--json", "4k75"});
    EXPECT_EQ(value.ExitCode, 1);
    ExpectRefusal(value.Out, {"value"});
    EXPECT_EQ(nlohmann::json::parse(value.Out)["refused"][0]["nearest"],
              nlohmann::json::parse("[4700,4800]"));
    // Both refusals come in one object, and their order is part of the check: tolerance first,
    // then the coefficient.
    ExpectRefusal(Encode({"--json", "--bands", "6", "--tolerance", "3", "--tc", "7", "4k7"}).Out,
                  {"tolerance", "temperatureCoefficient"});
    ExpectRefusal(Encode({"--json", "--smd", "4k753"}).Out, {"value"});
    const auto code = process::RunBinary(DECODE_BINARY, {"--json", "--smd", "999Z"});
    EXPECT_EQ(code.ExitCode, 1);
    ExpectRefusal(code.Out, {"code"});

    // Unlike a single 4x7, which is a usage error with empty standard output, an unreadable line
    // in a list gets its own refusal object.
    const auto encodeList =
        process::RunBinary(ENCODE_BINARY, {"--json", "-"}, Stdout::Pipe, "4x7\n4k75\n");
    std::istringstream encoded(encodeList.Out);
    std::string line;
    ASSERT_TRUE(std::getline(encoded, line));
    ExpectRefusal(line, {"value"}, 1);
    ASSERT_TRUE(std::getline(encoded, line));
    ExpectRefusal(line, {"value"}, 2);
    const auto decodeList =
        process::RunBinary(DECODE_BINARY, {"--json", "-"}, Stdout::Pipe, "Hnědá Černá\nHnědá\n");
    std::istringstream decoded(decodeList.Out);
    ASSERT_TRUE(std::getline(decoded, line));
    ExpectRefusal(line, {"bands"}, 1);
    ASSERT_TRUE(std::getline(decoded, line));
    ExpectRefusal(line, {"bands"}, 2);
    const auto codeList =
        process::RunBinary(DECODE_BINARY, {"--json", "--smd", "-"}, Stdout::Pipe, "999Z\n");
    ExpectRefusal(codeList.Out, {"code"}, 1);
}

} // namespace
