// End-to-end runs of the built pruhomat-decode binary: exit statuses, the JSON shape and numbers,
// warnings and the lines naming bands that gave nothing, the readings it gives for the known colour
// codes, and what it does when its output cannot be written.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "colourcode/colourcode.h"
#include "version/pruhomat_version.h"

#include <algorithm>
#include <sstream>

#include "tests/decode/process.h"

#include <string>
#include <vector>

namespace {

using process::Stdout;

process::Run RunDecode(const std::vector<std::string> &args, Stdout stdoutTo = Stdout::Pipe) {
    return process::RunBinary(DECODE_BINARY, args, stdoutTo);
}

struct JsonCase {
    std::vector<std::string> Texts;
    const char *Expected; // the keys the binary has always printed, with their values
    int ExitCode = 0;     // 1 where a band gave nothing
};

void PrintTo(const JsonCase &c, std::ostream *os) {
    *os << testing::PrintToString(c.Texts);
}

class DecodeJson : public testing::TestWithParam<JsonCase> {};

TEST_P(DecodeJson, DecodesTheKnownReadings) {
    std::vector<std::string> args{"--json"};
    args.insert(args.end(), GetParam().Texts.begin(), GetParam().Texts.end());
    const auto run = RunDecode(args);
    EXPECT_EQ(run.ExitCode, GetParam().ExitCode) << run.Err;
    const auto printed = nlohmann::json::parse(run.Out);
    const auto expected = nlohmann::json::parse(GetParam().Expected);
    // The keys scripts already rely on stay exactly as they were, beside the new ones.
    for (const auto &[key, value] : expected.items())
        EXPECT_EQ(printed.at(key), value) << key;
    EXPECT_EQ(printed.size(), expected.size() + 12) << run.Out;
    // Every band that gave nothing has one line on standard error, in this form too.
    EXPECT_EQ(run.Err.empty(), GetParam().ExitCode == 0) << run.Err;
}

#define CELL(t) R"({"text":")" t R"(","visible":true})"
#define HID R"({"text":"","visible":false})"
#define EMPTY5 "[" CELL("") "," CELL("") "," CELL("") "," CELL("") "," CELL("") "]"

INSTANTIATE_TEST_SUITE_P(
    KnownReadings, DecodeJson,
    testing::Values(
        JsonCase{{"Žlutá", "Fialová", "Červená"},
                 R"({"bands":3,"cells":[)" CELL("4,") "," CELL("7") "," CELL(
                     "KOhmů") "," HID "," HID
                              R"(],"tolerance":"25%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Hnědá", "Černá", "Stříbrná"},
                 R"({"bands":3,"cells":[)" CELL(",1") "," CELL("0") "," CELL(
                     "Ohmů") "," HID "," HID
                             R"(],"tolerance":"25%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Hnědá", "Černá", "Hnědá"},
                 R"({"bands":3,"cells":[)" CELL("1") "," CELL("0") "," CELL("0") "," CELL(
                     "Ohmů") "," HID
                             R"(],"tolerance":"25%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Červená", "Červená", "Žlutá", "Stříbrná"},
                 R"({"bands":4,"cells":[)" CELL("2") "," CELL("2") "," CELL("0") "," CELL(
                     "KOhmů") "," HID
                              R"(],"tolerance":"10%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Žlutá", "Fialová", "Zlatá", "Zlatá"},
                 R"({"bands":4,"cells":[)" CELL("4,") "," CELL("7") "," CELL(
                     "Ohmů") "," HID "," HID
                             R"(],"tolerance":"5%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Hnědá", "Černá", "Černá", "Hnědá", "Hnědá"},
                 R"({"bands":5,"cells":[)" CELL("1,") "," CELL("0") "," CELL("0") "," CELL(
                     "KOhmů") "," HID
                              R"(],"tolerance":"1%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Oranžová", "Oranžová", "Bílá", "Zlatá", "Červená"},
                 R"({"bands":5,"cells":[)" CELL("3") "," CELL("3,") "," CELL("9") "," CELL(
                     "Ohmů") "," HID
                             R"(],"tolerance":"2%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{{"Žlutá", "Fialová", "Černá", "Stříbrná", "Šedá"},
                 R"({"bands":5,"cells":[)" CELL("4,") "," CELL("7") "," CELL("0") "," CELL(
                     "Ohmů") "," HID
                             R"(],"tolerance":"0,05%","temperatureCoefficient":"","warnings":[]})"},
        JsonCase{
            {"Modrá", "Šedá", "Černá", "Šedá", "Modrá", "Hnědá"},
            R"({"bands":6,"cells":[)" CELL("6") "," CELL("8,") "," CELL("0") "," CELL(
                "GOhmů") "," HID
                         R"(],"tolerance":"0,25%","temperatureCoefficient":"100 ppm/°C","warnings":[]})"},
        JsonCase{{"Proužek 1", "Proužek 2", "Proužek 3", "Proužek 4"},
                 R"({"bands":4,"cells":)" EMPTY5
                 R"(,"tolerance":"","temperatureCoefficient":"","warnings":[
                   "Nebyla zvolena barva prvního proužku !","Nebyla zvolena barva druhého proužku !",
                   "Nebyla zvolena barva třetího proužku !","Nebyla zvolena barva čtvrtého proužku !"]})",
                 1},
        JsonCase{{"Proužek 1", "Proužek 2", "Proužek 3"},
                 R"({"bands":3,"cells":)" EMPTY5
                 R"(,"tolerance":"25%","temperatureCoefficient":"","warnings":[
                   "Nebyla zvolena barva prvního proužku !","Nebyla zvolena barva druhého proužku !",
                   "Nebyla zvolena barva třetího proužku !"]})",
                 1},
        JsonCase{{"Černá", "Hnědá", "Červená"},
                 R"({"bands":3,"cells":[)" CELL(",") "," CELL("1") "," CELL(
                     "KOhmů") "," HID "," HID
                              R"(],"tolerance":"25%","temperatureCoefficient":"","warnings":[]})",
                 1},
        JsonCase{{"Hnědá", "Černá", "Černá", "Proužek 4", "Zlatá"},
                 R"({"bands":5,"cells":[)" CELL("1") "," CELL("0") "," CELL("0") "," CELL(
                     "") "," CELL("")
                     R"(],"tolerance":"5%","temperatureCoefficient":"","warnings":[
                   "Nebyla zvolena barva čtvrtého proužku !"]})",
                 1},
        // a placeholder of another position is just an unknown text: no warning
        JsonCase{{"Hnědá", "Černá", "Hnědá", "Hnědá", "Hnědá", "Proužek 1"},
                 R"({"bands":6,"cells":[)" CELL("1,") "," CELL("0") "," CELL("1") "," CELL(
                     "KOhmů") "," HID
                              R"(],"tolerance":"1%","temperatureCoefficient":"","warnings":[]})",
                 1},
        JsonCase{{"Hnědá", "Černá", "Hnědá", "Hnědá", "Hnědá", "Proužek 6"},
                 R"({"bands":6,"cells":[)" CELL("1,") "," CELL("0") "," CELL("1") "," CELL(
                     "KOhmů") "," HID
                              R"(],"tolerance":"1%","temperatureCoefficient":"","warnings":[
                   "Nebyla zvolena barva šestého proužku !"]})",
                 1}));

// One run of the command: its arguments, and the exit status, standard output and standard error
// it must give.
struct CommandCase {
    std::vector<std::string> Args;
    int ExitCode;
    const char *Out;
    const char *Err;
};

void ExpectRun(const CommandCase &c) {
    const auto run = RunDecode(c.Args);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << testing::PrintToString(c.Args);
    EXPECT_EQ(run.Out, c.Out) << testing::PrintToString(c.Args);
    EXPECT_EQ(run.Err, c.Err) << testing::PrintToString(c.Args);
}

TEST(DecodeCommand, ReadableLineAndOneLinePerBandThatGaveNothing) {
    const CommandCase cases[] = {
        {{"Žlutá", "Fialová", "Červená", "Zlatá"}, 0, "4,7 KOhmů 5%\n", ""},
        {{"Modrá", "Šedá", "Černá", "Šedá", "Modrá", "Hnědá"},
         0,
         "68,0 GOhmů 0,25% 100 ppm/°C\n",
         ""},
        {{"Hnědá", "Černá", "Stříbrná"}, 0, ",10 Ohmů 25%\n", ""},
        // an unchosen band keeps the window's warning as its line
        {{"Proužek 1", "Fialová", "Červená"},
         1,
         ",7 KOhmů 25%\n",
         "Nebyla zvolena barva prvního proužku !\n"},
        {{"Proužek 1", "Proužek 2", "Proužek 3", "Proužek 4"},
         1,
         "\n",
         "Nebyla zvolena barva prvního proužku !\nNebyla zvolena barva druhého proužku !\n"
         "Nebyla zvolena barva třetího proužku !\nNebyla zvolena barva čtvrtého proužku !\n"},
        // a text without its accents or in another case: the colour it was meant to be
        {{"zluta", "Fialová", "Červená", "ZLATÁ"},
         1,
         ",7 KOhmů\n",
         "pruhomat-decode: proužek 1: „zluta“ není barva, kterou tento proužek nabízí; myslíte "
         "„Žlutá“?\n"
         "pruhomat-decode: proužek 4: „ZLATÁ“ není barva, kterou tento proužek nabízí; myslíte "
         "„Zlatá“?\n"},
        {{"Hnědá", " Černá ", "Hnědá"},
         1,
         "10 Ohmů 25%\n",
         "pruhomat-decode: proužek 2: „ Černá “ není barva, kterou tento proužek nabízí; myslíte "
         "„Černá“?\n"},
        // a colour not offered at its position: no suggestion, the colours the band offers instead
        {{"Černá", "Hnědá", "Červená"},
         1,
         ",1 KOhmů 25%\n",
         "pruhomat-decode: proužek 1: „Černá“ není barva, kterou tento proužek nabízí (nabízí: "
         "Hnědá "
         "Červená Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá)\n"},
        {{"Hnědá", "Černá", "Hnědá", "zelena", "Hnědá", "zelena"},
         1,
         "101 1%\n",
         "pruhomat-decode: proužek 4: „zelena“ není barva, kterou tento proužek nabízí; myslíte "
         "„Zelená“?\n"
         "pruhomat-decode: proužek 6: „zelena“ není barva, kterou tento proužek nabízí (nabízí: "
         "Hnědá "
         "Červená Oranžová Žlutá Modrá Fialová Bílá)\n"},
        // "--" ends the options, so a text that starts with "-" is a colour text (matching nothing)
        {{"--", "-Hnědá", "Černá", "Hnědá"},
         1,
         "00 Ohmů 25%\n",
         "pruhomat-decode: proužek 1: „-Hnědá“ není barva, kterou tento proužek nabízí (nabízí: "
         "Hnědá "
         "Červená Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá)\n"},
        // a line break in a text stays inside its one line
        {{"Hnědá", "Čer\nná", "Hnědá"},
         1,
         "10 Ohmů 25%\n",
         "pruhomat-decode: proužek 2: „Čer\\x0Aná“ není barva, kterou tento proužek nabízí "
         "(nabízí: Černá "
         "Hnědá Červená Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá)\n"},
        // bytes that are no UTF-8, a C1 control and the bidirectional overrides and isolates are
        // shown as escapes, so the echo can neither garble the terminal nor reorder the line
        {{"Hnědá", "\xFF\xC4", "Hnědá"},
         1,
         "10 Ohmů 25%\n",
         "pruhomat-decode: proužek 2: „\\xFF\\xC4“ není barva, kterou tento proužek nabízí "
         "(nabízí: Černá "
         "Hnědá Červená Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá)\n"},
        {{"Hnědá", "Černá", "\u202EHnědá\u2066\u0085\u200F"},
         1,
         "10 25%\n",
         "pruhomat-decode: proužek 3: „\\u202EHnědá\\u2066\\u0085\\u200F“ není barva, kterou tento "
         "proužek "
         "nabízí (nabízí: Černá Hnědá Červená Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá Zlatá "
         "Stříbrná)\n"},
        // an accent typed as a combining mark after its letter
        {{"Z\u030Clutá", "Fialová", "Červená"},
         1,
         ",7 KOhmů 25%\n",
         "pruhomat-decode: proužek 1: „Z\u030Clutá“ není barva, kterou tento proužek nabízí; "
         "myslíte „Žlutá“?\n"},
    };
    for (const auto &c : cases)
        ExpectRun(c);
}

// The commands translate the window's warnings from a table of their own: it holds the window's
// texts, so that in Czech each warning is exactly what the window shows.
TEST(DecodeCommand, EveryUnchosenBandGetsTheWindowsWarning) {
    std::vector<std::string> placeholders;
    std::string warnings;
    for (int position = 1; position <= colourcode::MaxBands; ++position) {
        placeholders.emplace_back(colourcode::PlaceholderText(position));
        warnings += std::string(colourcode::PlaceholderWarning(position)) + "\n";
    }
    const auto run = RunDecode(placeholders);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, warnings);
}

// English colour names are read in every locale and in any letter case, as the Czech names of
// their colours; the output stays the window's Czech. A near miss of an English name gets the
// English name it was probably meant to be; the Czech names stay exact.
TEST(DecodeCommand, ReadsEnglishColourNamesInAnyCase) {
    const CommandCase cases[] = {
        {{"yellow", "violet", "red", "gold"}, 0, "4,7 KOhmů 5%\n", ""},
        {{"Yellow", "PURPLE", "Red", "GoLd"}, 0, "4,7 KOhmů 5%\n", ""},
        {{"blue", "grey", "black", "gray", "blue", "brown"},
         0,
         "68,0 GOhmů 0,25% 100 ppm/°C\n",
         ""},
        {{"brown", "black", "silver"}, 0, ",10 Ohmů 25%\n", ""},
        {{"orange", "white", "green", "silver"}, 0, "3,9 MOhmů 10%\n", ""},
        // mixed with Czech names
        {{"Žlutá", "violet", "Červená", "gold"}, 0, "4,7 KOhmů 5%\n", ""},
        {{"black"}, 0, "0 Ohmů\n", ""},
        // an English name not offered at its position is refused as a Czech one is
        {{"black", "brown", "red"},
         1,
         ",1 KOhmů 25%\n",
         "pruhomat-decode: proužek 1: „black“ není barva, kterou tento proužek nabízí (nabízí: "
         "Hnědá Červená Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá)\n"},
        // one letter wrong, missing, added or swapped: the English name meant
        {{"yelow", "violet", "red", "gold"},
         1,
         ",7 KOhmů 5%\n",
         "pruhomat-decode: proužek 1: „yelow“ není barva, kterou tento proužek nabízí; myslíte "
         "„yellow“?\n"},
        {{"yellow", "voilet", "rde", " gold"},
         1,
         "4\n",
         "pruhomat-decode: proužek 2: „voilet“ není barva, kterou tento proužek nabízí; myslíte "
         "„violet“?\n"
         "pruhomat-decode: proužek 3: „rde“ není barva, kterou tento proužek nabízí; myslíte "
         "„red“?\n"
         "pruhomat-decode: proužek 4: „ gold“ není barva, kterou tento proužek nabízí; myslíte "
         "„gold“?\n"},
        // Czech names stay exact
        {{"žlutá", "violet", "red", "gold"},
         1,
         ",7 KOhmů 5%\n",
         "pruhomat-decode: proužek 1: „žlutá“ není barva, kterou tento proužek nabízí; myslíte "
         "„Žlutá“?\n"},
    };
    for (const auto &c : cases)
        ExpectRun(c);

    // JSON carries the window's Czech names; a band is quoted as it was typed.
    const auto json =
        nlohmann::json::parse(RunDecode({"--json", "yellow", "grey", "red", "gold"}).Out);
    EXPECT_EQ(json["text"], "4,8 KOhmů 5%");
    EXPECT_EQ(json["nearby"][0]["read"], "Šedá");
    EXPECT_EQ(json["nearby"][0]["colours"],
              nlohmann::json::parse(R"(["Žlutá","Fialová","Červená","Zlatá"])"));
    const auto reverse =
        nlohmann::json::parse(RunDecode({"--json", "brown", "black", "red", "brown"}).Out);
    EXPECT_EQ(reverse["reverse"]["colours"],
              nlohmann::json::parse(R"(["Hnědá","Červená","Černá","Hnědá"])"));
    const auto typo = nlohmann::json::parse(RunDecode({"--json", "yelow", "violet", "red"}).Out);
    EXPECT_EQ(typo["rejected"][0]["text"], "yelow");
    EXPECT_EQ(typo["rejected"][0]["suggestion"], "yellow");

    // in a list, too
    const auto list =
        process::RunBinary(DECODE_BINARY, {"-"}, Stdout::Pipe,
                           "yellow, violet, red, gold\nBrown Black Black Brown Brown\n");
    EXPECT_EQ(list.Out, "4,7 KOhmů 5%\n1,00 KOhmů 1%\n");
    EXPECT_EQ(list.ExitCode, 0) << list.Err;
}

// The numbers beside the texts, printed exactly: the JSON text itself is compared, since a
// number that prints as 4699.999… would still compare equal once parsed back.
TEST(DecodeCommand, JsonNumbersAreExactAndNullWhereTheBandsDoNotGiveThem) {
    struct Case {
        std::vector<std::string> Texts;
        std::vector<std::pair<const char *, const char *>> Printed; // key and its JSON text
    };
    const Case cases[] = {
        {{"Žlutá", "Fialová", "Červená", "Zlatá"},
         {{"text", R"("4,7 KOhmů 5%")"},
          {"ohms", "4700"},
          {"tolerancePercent", "5"},
          {"temperatureCoefficientPpm", "null"},
          {"minOhms", "4465"},
          {"maxOhms", "4935"},
          {"series", R"(["E3","E6","E12","E24","E192"])"}}},
        {{"Žlutá", "Fialová", "Zlatá", "Zelená"},
         {{"text", R"("4,7 Ohmů 0,5%")"},
          {"ohms", "4.7"},
          {"tolerancePercent", "0.5"},
          {"minOhms", "4.6765"},
          {"maxOhms", "4.7235"}}},
        {{"Žlutá", "Fialová", "Stříbrná", "Šedá"},
         {{"ohms", "0.47"}, {"minOhms", "0.469765"}, {"maxOhms", "0.470235"}}},
        {{"Žlutá", "Fialová", "Bílá", "Stříbrná"},
         {{"ohms", "47000000000"},
          {"tolerancePercent", "10"},
          {"minOhms", "42300000000"},
          {"maxOhms", "51700000000"}}},
        {{"Modrá", "Šedá", "Černá", "Šedá", "Modrá", "Hnědá"},
         {{"ohms", "68000000000"},
          {"tolerancePercent", "0.25"},
          {"temperatureCoefficientPpm", "100"},
          {"minOhms", "67830000000"},
          {"maxOhms", "68170000000"},
          {"series", R"(["E6","E12","E24"])"}}},
        {{"Hnědá", "Černá", "Černá", "Černá", "Hnědá"},
         {{"ohms", "100"}, {"series", R"(["E3","E6","E12","E24","E48","E96","E192"])"}}},
        {{"Hnědá", "Černá", "Stříbrná"},
         // three bands have no tolerance band: the window's fixed 25% is in the text only
         {{"text", R"(",10 Ohmů 25%")"},
          {"ohms", "0.1"},
          {"tolerancePercent", "null"},
          {"minOhms", "null"},
          {"maxOhms", "null"}}},
        {{"Oranžová", "Oranžová", "Bílá", "Zlatá", "Červená"},
         {{"ohms", "33.9"}, {"minOhms", "33.222"}, {"maxOhms", "34.578"}, {"series", "[]"}}},
        {{"Oranžová", "Oranžová", "Červená", "Zlatá"},
         {{"ohms", "3300"}, {"series", R"(["E6","E12","E24"])"}}},
        {{"Hnědá", "Černá", "Černá", "Stříbrná", "Fialová", "Žlutá"},
         {{"ohms", "1"},
          {"tolerancePercent", "0.1"},
          {"temperatureCoefficientPpm", "25"},
          {"minOhms", "0.999"},
          {"maxOhms", "1.001"}}},
        // no tolerance band given: no tolerance, no range, but the value stands
        {{"Hnědá", "Černá", "Černá", "Hnědá", "Proužek 5"},
         {{"ohms", "1000"},
          {"tolerancePercent", "null"},
          {"minOhms", "null"},
          {"maxOhms", "null"}}},
        // an incomplete value: nothing numeric about the value
        {{"Hnědá", "Proužek 2", "Červená", "Zlatá"},
         {{"text", R"("1, KOhmů 5%")"},
          {"ohms", "null"},
          {"tolerancePercent", "5"},
          {"minOhms", "null"},
          {"maxOhms", "null"},
          {"series", "null"}}},
        {{"Hnědá", "Černá", "Proužek 3", "Zlatá"},
         {{"text", R"("10 5%")"}, {"ohms", "null"}, {"series", "null"}}},
        {{"Černá", "Hnědá", "Červená"}, {{"ohms", "null"}, {"tolerancePercent", "null"}}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args{"--json"};
        args.insert(args.end(), c.Texts.begin(), c.Texts.end());
        const auto run = RunDecode(args);
        ASSERT_TRUE(nlohmann::json::accept(run.Out)) << run.Out;
        for (const auto &[key, text] : c.Printed) {
            const auto needle = "\"" + std::string(key) + "\":" + text;
            const auto at = run.Out.find(needle);
            ASSERT_NE(at, std::string::npos) << needle << " in " << run.Out;
            // the whole value, not the start of a longer number
            EXPECT_TRUE(run.Out[at + needle.size()] == ',' || run.Out[at + needle.size()] == '}')
                << needle;
        }
    }
}

TEST(DecodeCommand, UsageErrorsHelpAndVersion) {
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
        // the reason, the synopsis and where the help is, as pruhomat-encode says it: not the whole
        // help
        EXPECT_EQ(run.Err.rfind("pruhomat-decode: ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find("\nPoužití: pruhomat-decode [--json]"), std::string::npos)
            << run.Err;
        EXPECT_TRUE(run.Err.ends_with("\nNápověda: pruhomat-decode --help\n")) << run.Err;
        EXPECT_EQ(run.Err.find("Návratový kód"), std::string::npos) << run.Err;
    }
    for (const char *help : {"--help", "-h"}) {
        const auto run = RunDecode({"Hnědá", help});
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_NE(run.Out.find("Použití: pruhomat-decode"), std::string::npos);
    }
    const auto version = RunDecode({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, "pruhomat-decode " PRUHOMAT_VERSION "\n");
}

// Three bands have no tolerance band: the window's text "25%" stands, the numbers of a tolerance
// are null, and "standard" takes the fixed 25 %, whose series is E6 (3,9 kΩ is E12: not standard).
TEST(DecodeCommand, JsonOfThreeBands) {
    const struct {
        std::vector<std::string> Texts;
        bool Standard;
    } cases[] = {{{"Žlutá", "Fialová", "Červená"}, true},
                 {{"Oranžová", "Bílá", "Červená"}, false},
                 {{"Žlutá", "Šedá", "Červená"}, false}};
    for (const auto &c : cases) {
        auto args = c.Texts;
        args.insert(args.begin(), "--json");
        const auto json = nlohmann::json::parse(RunDecode(args).Out);
        EXPECT_EQ(json["tolerance"], "25%");
        EXPECT_TRUE(json["tolerancePercent"].is_null());
        EXPECT_TRUE(json["minOhms"].is_null());
        EXPECT_TRUE(json["maxOhms"].is_null());
        EXPECT_EQ(json["standard"], c.Standard) << testing::PrintToString(c.Texts);
    }
}

// Each band that contributed nothing is named in the object too, not only on standard error.
TEST(DecodeCommand, JsonNamesEveryRejectedBand) {
    const auto typo = RunDecode({"--json", "zluta", "Fialová", "Červená", "Zlatá"});
    EXPECT_EQ(typo.ExitCode, 1);
    const auto rejected = nlohmann::json::parse(typo.Out).at("rejected");
    ASSERT_EQ(rejected.size(), 1u) << typo.Out;
    EXPECT_EQ(rejected[0]["band"], 1);
    EXPECT_EQ(rejected[0]["text"], "zluta");
    EXPECT_EQ(rejected[0]["reason"], "notOffered");
    EXPECT_EQ(rejected[0]["suggestion"], "Žlutá");
    // the message is standard error's line without the program's name
    EXPECT_EQ("pruhomat-decode: " + rejected[0]["message"].get<std::string>() + "\n", typo.Err);

    const auto several =
        RunDecode({"--json", "Černá", "Proužek 2", "Červená", "Fialová", "Hnědá", "Zelená"});
    const auto all = nlohmann::json::parse(several.Out).at("rejected");
    ASSERT_EQ(all.size(), 3u) << several.Out;
    EXPECT_EQ(all[0], nlohmann::json::parse(R"x({"band":1,"text":"Černá","reason":"notOffered",
        "suggestion":null,"message":"proužek 1: „Černá“ není barva, kterou tento proužek nabízí (nabízí: Hnědá Červená Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá)"})x"));
    EXPECT_EQ(all[1], nlohmann::json::parse(R"({"band":2,"text":"Proužek 2","reason":"unchosen",
        "suggestion":null,"message":"Nebyla zvolena barva druhého proužku !"})"));
    EXPECT_EQ(all[2]["band"], 6);

    const auto good = RunDecode({"--json", "Žlutá", "Fialová", "Červená", "Zlatá"});
    EXPECT_EQ(nlohmann::json::parse(good.Out).at("rejected"), nlohmann::json::array());
    EXPECT_EQ(nlohmann::json::parse(RunDecode({"--json", "Černá"}).Out).at("rejected"),
              nlohmann::json::array());
}

TEST(DecodeCommand, BrokenUtf8IsNoColourAndTheJsonStaysValid) {
    const auto run = RunDecode({"--json", "Hn\xC4", "\xFF\xFE", "", "\xC4\x9B"});
    EXPECT_EQ(run.ExitCode, 1);
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json["bands"], 4);
    for (const auto &cell : json["cells"])
        EXPECT_EQ(cell, nlohmann::json::parse(R"({"text":"","visible":true})"));
    EXPECT_EQ(json["warnings"].size(), 0u);
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 4);
}

// A result that could not be written is no success, in either form; the status says so and
// standard error says why.
TEST(DecodeCommand, OutputThatCannotBeWrittenFails) {
    const struct {
        Stdout To;
        const char *Reason;
    } targets[] = {{Stdout::DevFull, "na zařízení není volné místo"},
                   {Stdout::Closed, "standardní výstup je zavřený"},
                   {Stdout::ReaderGone, "příjemce výstupu už nečte"}};
    for (const auto &target : targets)
        for (const auto &args : std::vector<std::vector<std::string>>{
                 {"Žlutá", "Fialová", "Červená", "Zlatá"},
                 {"--json", "Žlutá", "Fialová", "Červená", "Zlatá"},
                 {"Proužek 1", "Fialová", "Červená"},
                 {"--help"},
                 {"--version"}}) {
            const auto run = RunDecode(args, target.To);
            EXPECT_EQ(run.ExitCode, 3) << testing::PrintToString(args);
            EXPECT_NE(run.Err.find(
                          "pruhomat-decode: výsledek se nepodařilo zapsat na standardní výstup (" +
                          std::string(target.Reason) + ")"),
                      std::string::npos)
                << run.Err;
        }
    // a usage error writes nothing to standard output, so a full one changes nothing
    EXPECT_EQ(RunDecode({"Hnědá"}, Stdout::DevFull).ExitCode, 2);
}

// The reading aids: the jumper, the other end, the standard values a mistaken colour hides and
// printed codes, each as text and as JSON.
TEST(DecodeAids, TextAndMessages) {
    const CommandCase cases[] = {
        {{"Černá"}, 0, "0 Ohmů\n", ""},
        {{"Žlutá", "Fialová", "Červená", "Zlatá", "--both-ways"},
         0,
         "4,7 KOhmů 5% (standardní hodnota) | pozpátku: není platný kód\n",
         ""},
        {{"--both-ways", "Hnědá", "Černá", "Červená", "Hnědá"},
         0,
         "1,0 KOhmů 1% (standardní hodnota) | pozpátku: 12 Ohmů 1% (standardní hodnota)\n",
         ""},
        // read from the wrong end: said whatever the options, status as before
        {{"Zlatá", "Červená", "Černá", "Hnědá"},
         1,
         "2 Ohmů 1%\n",
         "pruhomat-decode: proužek 1: „Zlatá“ není barva, kterou tento proužek nabízí (nabízí: "
         "Hnědá Červená "
         "Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá)\n"
         "pruhomat-decode: první proužek je zlatý, kód je nejspíš čten od druhého konce; správně: "
         "Hnědá Černá "
         "Červená Zlatá = 1,0 KOhmů 5%\n"},
        {{"Stříbrná", "Stříbrná", "Černá"},
         1,
         "Ohmů 25%\n",
         "pruhomat-decode: proužek 1: „Stříbrná“ není barva, kterou tento proužek nabízí (nabízí: "
         "Hnědá Červená "
         "Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá)\n"
         "pruhomat-decode: proužek 2: „Stříbrná“ není barva, kterou tento proužek nabízí (nabízí: "
         "Černá Hnědá "
         "Červená Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá)\n"
         "pruhomat-decode: první proužek je stříbrný, kód je nejspíš čten od druhého konce; ani "
         "obráceně to však "
         "není platný kód\n"},
        // not standard at 5 %: the standard values one mistaken colour away, nearest first
        {{"Žlutá", "Šedá", "Červená", "Zlatá"},
         0,
         "4,8 KOhmů 5%\n",
         "pruhomat-decode: 4,8 KOhmů není standardní hodnota; o jednu zaměněnou barvu vedle: 4,7 "
         "KOhmů (proužek 2 "
         "Fialová místo Šedá), 1,8 KOhmů (proužek 1 Hnědá místo Žlutá)\n"},
        // 101 Ω is in E192, the series of 0.5 % and finer: standard at 0.1 %, no hint
        {{"Hnědá", "Černá", "Hnědá", "Černá", "Fialová"}, 0, "101 Ohmů 0,1%\n", ""},
        {{"--both-ways", "Hnědá", "Černá", "Hnědá", "Černá", "Fialová"},
         0,
         "101 Ohmů 0,1% (standardní hodnota) | pozpátku: 701 Ohmů 1% (nestandardní hodnota)\n",
         ""},
        // ... but not at 1 %, where E96 is the finest
        {{"Hnědá", "Černá", "Hnědá", "Černá", "Hnědá"},
         0,
         "101 Ohmů 1%\n",
         "pruhomat-decode: 101 Ohmů není standardní hodnota; o jednu zaměněnou barvu vedle: 102 "
         "Ohmů (proužek 3 Červená místo Hnědá), 301 Ohmů (proužek 1 Oranžová místo Hnědá)\n"},
        {{"--smd", "472"}, 0, "4,7 KOhmů\n", ""},
        {{"--smd", "47R"}, 0, "47 Ohmů\n", ""},
        {{"--smd", "--both-ways", "47R"}, 0, "47 Ohmů | jinak (EIA-96): 3,01 Ohmů\n", ""},
        {{"--smd", "68X"}, 0, "49,9 Ohmů\n", ""},
        {{"--smd", "0000"}, 0, "0 Ohmů\n", ""},
        {{"--smd", "97A"},
         1,
         "\n",
         "pruhomat-decode: „97A“ není kód SMD: číslo 97 v kódu EIA-96 není; čísla jdou od 01 do "
         "96\n"},
    };
    for (const auto &c : cases)
        ExpectRun(c);
    // one band that is not black, several codes, or "-" beside colours: usage errors
    for (const auto &args :
         std::vector<std::vector<std::string>>{{"Hnědá"},
                                               {"--smd", "472", "103"},
                                               {"--smd"},
                                               {"-", "Hnědá", "Černá"},
                                               {"Hnědá", "Černá", "Hnědá", "-"}}) {
        const auto run = RunDecode(args);
        EXPECT_EQ(run.ExitCode, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.Out, "");
    }
    EXPECT_NE(RunDecode({"cerna"}).Err.find("myslíte „Černá“?"), std::string::npos);
}

TEST(DecodeAids, Json) {
    const auto jumper = nlohmann::json::parse(RunDecode({"--json", "Černá"}).Out);
    EXPECT_EQ(jumper["bands"], 1);
    EXPECT_EQ(jumper["ohms"], 0);
    EXPECT_EQ(jumper["text"], "0 Ohmů");
    EXPECT_TRUE(jumper["tolerancePercent"].is_null());
    EXPECT_TRUE(jumper["temperatureCoefficientPpm"].is_null());
    EXPECT_EQ(jumper["series"], nlohmann::json::array());

    const auto both =
        nlohmann::json::parse(RunDecode({"--json", "Hnědá", "Černá", "Červená", "Hnědá"}).Out);
    EXPECT_EQ(both["standard"], true);
    EXPECT_EQ(both["reverse"]["ohms"], 12);
    EXPECT_EQ(both["reverse"]["colours"],
              nlohmann::json::parse(R"(["Hnědá","Červená","Černá","Hnědá"])"));
    EXPECT_EQ(both["reverse"]["standard"], true);
    EXPECT_EQ(both["nearby"], nlohmann::json::array());
    EXPECT_TRUE(nlohmann::json::parse(
                    RunDecode({"--json", "Žlutá", "Fialová", "Červená", "Zlatá"}).Out)["reverse"]
                    .is_null());

    const auto off =
        nlohmann::json::parse(RunDecode({"--json", "Žlutá", "Šedá", "Červená", "Zlatá"}).Out);
    EXPECT_EQ(off["standard"], false);
    ASSERT_EQ(off["nearby"].size(), 2u);
    EXPECT_EQ(off["nearby"][0],
              nlohmann::json::parse(R"({"band":2,"colours":["Žlutá","Fialová","Červená","Zlatá"],
        "meant":"Fialová","ohms":4700,"read":"Šedá","text":"4,7 KOhmů"})"));
    EXPECT_EQ(off["nearby"][1]["ohms"], 1800);

    const auto fine = nlohmann::json::parse(
        RunDecode({"--json", "Hnědá", "Černá", "Hnědá", "Černá", "Fialová"}).Out);
    EXPECT_EQ(fine["series"], nlohmann::json::parse(R"(["E192"])"));
    EXPECT_EQ(fine["standard"], true);
    EXPECT_EQ(fine["nearby"], nlohmann::json::array());

    const auto smd = nlohmann::json::parse(RunDecode({"--json", "--smd", "47R"}).Out);
    EXPECT_EQ(smd, nlohmann::json::parse(
                       R"({"format":1,"code":"47R","kind":"rNotation","ohms":47,"text":"47 Ohmů",
        "series":["E3","E6","E12","E24","E192"],"usualTolerancePercent":5,"alternatives":[{"kind":"eia96",
        "ohms":3.01,"text":"3,01 Ohmů","series":["E48","E96","E192"],"usualTolerancePercent":1}]})"));
    const auto four = nlohmann::json::parse(RunDecode({"--json", "--smd", "4702"}).Out);
    EXPECT_EQ(four["kind"], "fourDigit");
    EXPECT_EQ(four["usualTolerancePercent"], 1);
}

// A list on standard input: one result per line, the refused lines named, the highest status.
TEST(DecodeList, OneResultPerLineAndTheHighestStatus) {
    const std::string input = "Žlutá, Fialová, Červená, Zlatá\r\n"
                              "Hnědá Černá Hnědá\n"
                              "\n"
                              "Hnědá, Proužek 2, Červená\n"
                              "Hnědá Černá\n"
                              "Černá";
    const auto text = process::RunBinary(DECODE_BINARY, {"-"}, Stdout::Pipe, input);
    EXPECT_EQ(text.ExitCode, 2);
    EXPECT_EQ(text.Out, "4,7 KOhmů 5%\n100 Ohmů 25%\n1, KOhmů 25%\n\n0 Ohmů\n");
    EXPECT_EQ(text.Err, "pruhomat-decode: řádek 4: Nebyla zvolena barva druhého proužku !\n"
                        "pruhomat-decode: řádek 5: zadejte tři až šest barev, jednu za každý "
                        "proužek, nebo jen Černá "
                        "pro propojku (zadáno: 2)\n");
    const auto json = process::RunBinary(DECODE_BINARY, {"--json", "-"}, Stdout::Pipe, input);
    EXPECT_EQ(json.ExitCode, 2);
    std::vector<nlohmann::json> objects;
    std::istringstream lines(json.Out);
    for (std::string line; std::getline(lines, line);)
        objects.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0]["line"], 1);
    EXPECT_EQ(objects[0]["ohms"], 4700);
    EXPECT_EQ(objects[2]["line"], 4);
    EXPECT_EQ(objects[3]["line"], 5);
    EXPECT_EQ(objects[3]["refused"][0]["what"], "bands");

    const auto smd =
        process::RunBinary(DECODE_BINARY, {"--smd", "-"}, Stdout::Pipe, "472\n47Q\n01C\n");
    EXPECT_EQ(smd.ExitCode, 1);
    EXPECT_EQ(smd.Out, "4,7 KOhmů\n\n10 KOhmů\n");
    EXPECT_EQ(smd.Err.rfind("pruhomat-decode: řádek 2: „47Q“ není kód SMD", 0), 0u) << smd.Err;

    EXPECT_EQ(process::RunBinary(DECODE_BINARY, {"-"}, Stdout::Pipe, "").ExitCode, 0);
    // a list longer than any buffer, and a reader that went away part way
    std::string many;
    for (int i = 0; i < 20000; ++i)
        many += "Žlutá Fialová Červená Zlatá\n";
    const auto all = process::RunBinary(DECODE_BINARY, {"-"}, Stdout::Pipe, many);
    EXPECT_EQ(all.ExitCode, 0);
    EXPECT_EQ(std::count(all.Out.begin(), all.Out.end(), '\n'), 20000);
    const auto gone = process::RunBinary(DECODE_BINARY, {"-"}, Stdout::ReaderGone, many);
    EXPECT_EQ(gone.ExitCode, 3);
    EXPECT_NE(gone.Err.find("příjemce výstupu už nečte"), std::string::npos);
}

// A standard input that cannot be read is said in the message's language, for what it is.
TEST(DecodeList, UnreadableStandardInputIsNamedInCzech) {
    const struct {
        const char *Redirect;
        const char *Reason;
    } cases[] = {{"< /", "je to adresář"}, {"<&-", "standardní vstup je zavřený"}};
    for (const auto &c : cases) {
        const auto run = process::RunBinary(
            "/bin/sh", {"-c", std::string("exec \"$0\" - ") + c.Redirect, DECODE_BINARY});
        EXPECT_EQ(run.ExitCode, 2) << c.Redirect;
        EXPECT_EQ(run.Err,
                  "pruhomat-decode: standardní vstup nelze číst (" + std::string(c.Reason) + ")\n");
    }
}

// The address sanitizer reserves far more address space than any cap a test could set.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeCapped = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSpaceCanBeCapped = false;
#else
constexpr bool AddressSpaceCanBeCapped = true;
#endif
#else
constexpr bool AddressSpaceCanBeCapped = true;
#endif

// No reading is longer than a few hundred bytes: a line past the bound is refused without being
// held, its start echoed, and the list goes on; what came before is written whatever follows, and
// memory stays flat (a 100 MB line runs under a 256 MB cap of the address space).
TEST(DecodeList, AnOverlongLineIsRefusedWithoutBeingHeld) {
    std::string input;
    for (int i = 0; i < 1000; ++i)
        input += "Žlutá Fialová Červená Zlatá\n";
    input += "Hnědá " + std::string(100'000'000, 'x') + "\nHnědá Černá Hnědá\n";
    for (const bool json : {false, true}) {
        const std::vector<std::string> args =
            json ? std::vector<std::string>{"--json", "-"} : std::vector<std::string>{"-"};
        const auto run = process::RunBinary(DECODE_BINARY, args, Stdout::Pipe, input,
                                            AddressSpaceCanBeCapped ? 256u << 20 : RLIM_INFINITY);
        EXPECT_EQ(run.ExitCode, 2) << run.Err.substr(0, 300);
        std::vector<std::string> lines;
        std::istringstream out(run.Out);
        for (std::string line; std::getline(out, line);)
            lines.push_back(line);
        ASSERT_EQ(lines.size(), 1002u);
        if (json) {
            EXPECT_EQ(nlohmann::json::parse(lines[0])["ohms"], 4700);
            const auto refused = nlohmann::json::parse(lines[1000]);
            EXPECT_EQ(refused["line"], 1001);
            EXPECT_EQ(refused["refused"][0]["what"], "line");
            EXPECT_EQ(nlohmann::json::parse(lines[1001])["ohms"], 100);
        } else {
            EXPECT_EQ(lines[999], "4,7 KOhmů 5%");
            EXPECT_EQ(lines[1000], "");
            EXPECT_EQ(lines[1001], "100 Ohmů 25%");
        }
        // one short message that names the line and shows only its start
        EXPECT_LT(run.Err.size(), 300u) << run.Err.substr(0, 300);
        EXPECT_EQ(run.Err.rfind("pruhomat-decode: řádek 1001: ", 0), 0u) << run.Err.substr(0, 300);
        EXPECT_NE(run.Err.find("„Hnědá xxx"), std::string::npos) << run.Err.substr(0, 300);
    }
    // the same bound for the encoder's values
    const auto value = process::RunBinary(ENCODE_BINARY_FOR_LISTS, {"-"}, Stdout::Pipe,
                                          "4k7\n" + std::string(1'000'000, '4') + "\n1M\n");
    EXPECT_EQ(value.ExitCode, 2);
    EXPECT_EQ(value.Out, "Žlutá Fialová Červená Zlatá\n\nHnědá Černá Zelená Zlatá\n");
    EXPECT_LT(value.Err.size(), 300u) << value.Err.substr(0, 300);
}

} // namespace
