// The commands' languages, run as installed (the staging install of the build, whose catalogue
// they find beside them) in locales the test set-up builds: English messages, units and colour
// names where the locale asks for English, Czech otherwise (C and POSIX included), the same bytes
// as ever in Czech, and JSON that changes with the locale only in its messages.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/decode/process.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using process::Stdout;

// The environment of one run: only these variables of the locale, LOCPATH at the test's locales.
using Locale = std::map<std::string, std::string>;
// Each of the three sets LANG alone, the variable with the lowest rank of those that choose the
// messages' language. It decides only because RunIn clears the variables that outrank it.
const Locale English{{"LANG", "en_US.UTF-8"}};
const Locale Czech{{"LANG", "cs_CZ.UTF-8"}};
const Locale C{{"LANG", "C"}};

// Sets the locale in the test process's own environment just before starting the binary, and does
// not restore it. Every call therefore begins by clearing what the previous run, or the shell that
// started the tests, left set.
process::Run RunIn(const Locale &locale, const char *binary, const std::vector<std::string> &args,
                   const std::string &input = {}) {
    // Without this a case could be decided by an older one: an LC_ALL left from one run would
    // outrank the LANG of the next. An empty Locale really does mean that none of these is set.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LC_NUMERIC", "LANG"})
        unsetenv(name);
    // glibc looks for locales in LOCPATH first, so the runs do not depend on which locales the
    // machine has installed. The last argument, 1, replaces a value that is already there.
    setenv("LOCPATH", LOCALES_DIR, 1);
    for (const auto &[name, value] : locale)
        setenv(name.c_str(), value.c_str(), 1);
    return process::RunBinary(binary, args, Stdout::Pipe, input);
}

process::Run Decode(const Locale &locale, const std::vector<std::string> &args,
                    const std::string &input = {}) {
    return RunIn(locale, STAGED_DECODE, args, input);
}
process::Run Encode(const Locale &locale, const std::vector<std::string> &args,
                    const std::string &input = {}) {
    return RunIn(locale, STAGED_ENCODE, args, input);
}

// One run and everything it must produce. Both streams are compared whole, so an empty Err demands
// that the command printed no message at all.
struct Case {
    std::vector<std::string> Args;
    int ExitCode;
    const char *Out;
    const char *Err;
};

// Uses EXPECT rather than ASSERT, so one wrong case does not hide those after it. The arguments
// are printed with each failure because the cases have no names.
void ExpectCases(const char *binary, const Locale &locale, std::initializer_list<Case> cases) {
    for (const auto &c : cases) {
        const auto run = RunIn(locale, binary, c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << testing::PrintToString(c.Args);
        EXPECT_EQ(run.Out, c.Out) << testing::PrintToString(c.Args);
        EXPECT_EQ(run.Err, c.Err) << testing::PrintToString(c.Args);
    }
}

// The readable line: a decimal point, a 0 in front of a leading point, the unit symbols; a point
// whose digit in front is missing gets no 0, which would make it another value.
TEST(English, DecodeWritesPointsUnitSymbolsAndEnglishMessages) {
    // The exit codes form a scale. 0 is a full reading, even with a remark on standard error such
    // as the one for 4.8 kΩ; 1 is a refused band or code, with whatever could still be read on
    // standard output; 2 is wrong usage, with nothing there. Two values traced: brown black red
    // brown is 10 × 100 = 1.0 kΩ, and backwards, brown red black brown, 12 × 1 = 12 Ω. 47R is 47 Ω
    // with R as the decimal point, but 301 × 0.01 = 3.01 Ω as EIA-96 number 47.
    ExpectCases(
        STAGED_DECODE, English,
        {
            {{"yellow", "violet", "red", "gold"}, 0, "4.7 kΩ 5%\n", ""},
            {{"Žlutá", "Fialová", "Červená", "Zlatá"}, 0, "4.7 kΩ 5%\n", ""},
            {{"blue", "grey", "black", "grey", "blue", "brown"},
             0,
             "68.0 GΩ 0.25% 100 ppm/°C\n",
             ""},
            {{"brown", "black", "silver"}, 0, "0.10 Ω 25%\n", ""},
            {{"brown", "black", "black", "brown", "brown"}, 0, "1.00 kΩ 1%\n", ""},
            {{"brown", "black", "brown", "violet", "violet"}, 0, "1.01 GΩ 0.1%\n", ""},
            {{"black"}, 0, "0 Ω\n", ""},
            {{"zluta", "violet", "red", "gold"},
             1,
             ".7 kΩ 5%\n",
             "pruhomat-decode: band 1: “zluta” is not a colour this band offers; did you mean "
             "“Žlutá”?\n"},
            {{"yelow", "violet", "red", "gold"},
             1,
             ".7 kΩ 5%\n",
             "pruhomat-decode: band 1: “yelow” is not a colour this band offers; did you mean "
             "“yellow”?\n"},
            {{"black", "brown", "red"},
             1,
             ".1 kΩ 25%\n",
             "pruhomat-decode: band 1: “black” is not a colour this band offers (it offers: brown "
             "red orange yellow green blue violet grey white)\n"},
            {{"Proužek 1", "violet", "red"},
             1,
             ".7 kΩ 25%\n",
             "No colour was chosen for the first band!\n"},
            {{"yellow", "grey", "red", "gold"},
             0,
             "4.8 kΩ 5%\n",
             "pruhomat-decode: 4.8 kΩ is not a standard value; one confused colour away: 4.7 kΩ "
             "(band 2 violet instead of grey), 1.8 kΩ (band 1 brown instead of yellow)\n"},
            {{"--both-ways", "brown", "black", "red", "brown"},
             0,
             "1.0 kΩ 1% (standard value) | backwards: 12 Ω 1% (standard value)\n",
             ""},
            {{"gold", "red", "violet", "yellow"},
             1,
             "20 MΩ\n",
             "pruhomat-decode: band 1: “gold” is not a colour this band offers (it offers: brown "
             "red orange yellow green blue violet grey white)\n"
             "pruhomat-decode: band 4: “yellow” is not a colour this band offers (it offers: brown "
             "red green blue violet grey gold silver)\n"
             "pruhomat-decode: the first band is gold: the code was most likely read from its "
             "other end; the right way: yellow violet red gold = 4.7 kΩ 5%\n"},
            {{"--smd", "--both-ways", "47R"}, 0, "47 Ω | otherwise (EIA-96): 3.01 Ω\n", ""},
            {{"--smd", "97A"},
             1,
             "\n",
             "pruhomat-decode: “97A” is not an SMD code: EIA-96 has no number 97; its numbers go "
             "from 01 to 96\n"},
            {{"--smd", "12345"},
             1,
             "\n",
             "pruhomat-decode: “12345” is not an SMD code: too many digits; nearest is the "
             "four-digit code 1232 (three digits and an exponent)\n"},
            {{"red", "red"},
             2,
             "",
             "pruhomat-decode: give three to six colours, one for each band, or only black for the "
             "jumper (given: 2)\n"
             "Usage: pruhomat-decode [--json] [--both-ways] [--] COLOUR COLOUR COLOUR [COLOUR "
             "[COLOUR [COLOUR]]]\n"
             "       pruhomat-decode [--json] [--both-ways] --smd CODE\n"
             "       pruhomat-decode [--json] [--both-ways] [--smd] -\n"
             "Help: pruhomat-decode --help\n"},
            {{"--bogus"},
             2,
             "",
             "pruhomat-decode: unknown option “--bogus”\n"
             "Usage: pruhomat-decode [--json] [--both-ways] [--] COLOUR COLOUR COLOUR [COLOUR "
             "[COLOUR [COLOUR]]]\n"
             "       pruhomat-decode [--json] [--both-ways] --smd CODE\n"
             "       pruhomat-decode [--json] [--both-ways] [--smd] -\n"
             "Help: pruhomat-decode --help\n"},
        });
    const auto help = Decode(English, {"--help"});
    // rfind with position 0 can match only at the very start, so this asks that the help begins
    // with the usage line.
    EXPECT_EQ(help.Out.rfind("Usage: pruhomat-decode", 0), 0u) << help.Out;
    // Only a fragment is looked for, so the rest of the help may be reworded without touching this
    // test.
    EXPECT_NE(help.Out.find("Exit status: 0 every band"), std::string::npos) << help.Out;
}

TEST(English, EncodeWritesEnglishNamesThatDecodeReadsBack) {
    // A four-band code holds two digits, so 4,75k is refused with its two neighbours, while five
    // bands hold 475. The neighbours are written in the notation that was typed: 4,7k here, with
    // its comma even in English. The six-band case reads 221 × 10 000 = 2.21 MΩ, then violet for
    // 0.1% and red for 50 ppm. With --smd, 10k has three codes: 10 × 10³, 100 × 10² and EIA-96
    // number 01 (100) times C (100).
    ExpectCases(STAGED_ENCODE, English,
                {
                    {{"4k7"}, 0, "yellow violet red gold\n", ""},
                    {{"--bands", "6", "--tc", "50", "--tolerance", "0.1", "2M21"},
                     0,
                     "red red brown yellow violet red\n",
                     ""},
                    {{"0"}, 0, "black\n", ""},
                    {{"--smd", "10k"}, 0, "103 1002 01C\n", ""},
                    {{"4,75k"},
                     1,
                     "",
                     "pruhomat-encode: the value “4,75k” cannot be written exactly by a four-band "
                     "code; the nearest are 4,7k and 4,8k; a five-band code writes it exactly "
                     "(--bands 5)\n"},
                    {{"--tolerance", "3", "4k7"},
                     1,
                     "",
                     "pruhomat-encode: no band colour carries the tolerance “3”; the nearest are 2 "
                     "and 5\n"},
                    {{"4x7"},
                     2,
                     "",
                     "pruhomat-encode: “4x7” is not a resistance value; write it for example as "
                     "4k7, 4,7k, 4.7k, 4700, 470R, 0R47, 2M2, “4.7 kΩ” or 4.7e3\n"
                     "Usage: pruhomat-encode [--bands 4|5|6] [--tolerance PERCENT] [--tc PPM] "
                     "[--json] [--] VALUE|-\n"
                     "       pruhomat-encode --smd [--json] [--] VALUE|-\n"
                     "Help: pruhomat-encode --help\n"},
                });
    const auto help = Encode(English, {"--help"});
    // The numbers inside the help text must have a decimal point too, as those in the messages and
    // readings do.
    EXPECT_NE(help.Out.find("from 0.1 Ω to 99 GΩ"), std::string::npos) << help.Out;
    EXPECT_NE(help.Out.find("per cent: 0.05 0.1 0.25 0.5 1 2 5 10;"), std::string::npos)
        << help.Out;

    // pruhomat-decode $(pruhomat-encode VALUE) in both languages
    const struct {
        // No tolerance is asked for, yet 5% is expected back: encode adds gold by itself. The
        // Czech column also serves the C locale. 0R47 shows the two styles apart, ",47" in Czech
        // and "0.47" in English.
        const char *Value;
        const char *Czech;
        const char *English;
    } trips[] = {
        {"4k7", "4,7 KOhmů 5%\n", "4.7 kΩ 5%\n"},
        {"0R47", ",47 Ohmů 5%\n", "0.47 Ω 5%\n"},
        {"2M2", "2,2 MOhmů 5%\n", "2.2 MΩ 5%\n"},
        {"0", "0 Ohmů\n", "0 Ω\n"},
    };
    for (const auto &trip : trips)
        for (const auto *locale : {&English, &Czech, &C}) {
            // The names come out in the language of the locale and go back to decode in that same
            // locale, so both vocabularies make the round trip.
            const auto colours = Encode(*locale, {trip.Value}).Out;
            std::vector<std::string> args;
            // Splits the line as the shell would split $(...): each blank or newline ends one
            // argument and the search goes on behind it. "black\n" gives one argument, "yellow
            // violet red gold\n" four.
            for (std::size_t at = 0; at < colours.size();) {
                const auto end = colours.find_first_of(" \n", at);
                args.push_back(colours.substr(at, end - at));
                at = end + 1;
            }
            const auto decoded = Decode(*locale, args);
            EXPECT_EQ(decoded.ExitCode, 0) << colours << decoded.Err;
            // Comparing addresses is enough to tell the language, because the loop runs over
            // pointers to the constants themselves.
            EXPECT_EQ(decoded.Out, locale == &English ? trip.English : trip.Czech) << colours;
        }
}

// JSON is the same in every locale but for its messages: the window's texts stay Czech.
TEST(English, JsonChangesOnlyItsMessages) {
    // The runs cover bands that are rejected, a value that is not standard, a full six-band
    // reading, an SMD code that is read and one that is not. The first is used again by index
    // below, so it has to stay first.
    const std::vector<std::vector<std::string>> runs = {
        {"--json", "Proužek 1", "yelow", "red", "gold"},
        {"--json", "--both-ways", "yellow", "grey", "red", "gold"},
        {"--json", "Modrá", "Šedá", "Černá", "Šedá", "Modrá", "Hnědá"},
        {"--json", "--smd", "47R"},
        {"--json", "--smd", "999Z"},
    };
    for (const auto &args : runs) {
        // The C run is the reference. Czech is compared with it as raw text before any parsing, so
        // the order of keys and the spacing count as well.
        const auto inC = Decode(C, args).Out;
        EXPECT_EQ(Decode(Czech, args).Out, inC) << testing::PrintToString(args);
        auto english = nlohmann::json::parse(Decode(English, args).Out);
        auto czech = nlohmann::json::parse(inC);
        // Puts the same constant in place of every message in both documents, so that all that is
        // left must be equal. The warnings are replaced as a whole, so their number is not
        // compared; in the other two lists only the message goes, so entries, order and remaining
        // fields still count. The contains checks matter because operator[] would add a missing
        // key to the object.
        for (auto *object : {&english, &czech}) {
            if (object->contains("warnings"))
                (*object)["warnings"] = "messages";
            if (object->contains("rejected"))
                for (auto &band : (*object)["rejected"])
                    band["message"] = "message";
            if (object->contains("refused"))
                for (auto &refusal : (*object)["refused"])
                    refusal["message"] = "message";
        }
        EXPECT_EQ(english, czech) << testing::PrintToString(args);
    }
    // The messages masked in the loop are now checked for themselves, on the run with a
    // placeholder and a misspelt colour.
    const auto rejected = nlohmann::json::parse(Decode(English, runs[0]).Out);
    EXPECT_EQ(rejected["warnings"],
              nlohmann::json::parse(R"(["No colour was chosen for the first band!"])"));
    // The text begins at the band: the program name that stands in front of it on standard error
    // is not part of the JSON message.
    EXPECT_EQ(rejected["rejected"][1]["message"],
              "band 2: “yelow” is not a colour this band offers; did you mean “yellow”?");
    // Neither digit band was recognised, so of the number only the comma remains. It stays a
    // comma, and the unit stays KOhmů, although the run is in English.
    EXPECT_EQ(rejected["text"], ", KOhmů 5%");
    const auto encoded = nlohmann::json::parse(Encode(English, {"--json", "4k7"}).Out);
    // The same request without --json prints "yellow violet red gold" in this locale; in JSON the
    // names keep their Czech form.
    EXPECT_EQ(encoded["colours"],
              nlohmann::json::parse(R"(["Žlutá","Fialová","Červená","Zlatá"])"));
    EXPECT_EQ(encoded["text"], "4,7 KOhmů 5%");
    const auto refused = nlohmann::json::parse(Encode(English, {"--json", "4k75"}).Out);
    // The neighbours follow the typed notation here too: 4k75 is answered with 4k7 and 4k8, where
    // 4,75k got 4,7k and 4,8k.
    EXPECT_EQ(refused["refused"][0]["message"],
              "the value “4k75” cannot be written exactly by a four-band code; the nearest are 4k7 "
              "and 4k8; a five-band code writes it exactly (--bands 5)");
}

// The language is chosen as gettext chooses it: LANGUAGE (where the locale is not C), LC_ALL,
// LC_MESSAGES, LANG; Czech for every locale that does not ask for English. Numbers never follow
// the locale.
TEST(English, TheLocaleChoosesTheLanguage) {
    // In LANGUAGE the order of the list decides: "cs:en" stays Czech even under an English LANG,
    // and "de:cs:en" comes to cs before en. With LC_ALL=C the list is ignored, so "en" has no
    // effect there. LC_NUMERIC alone does not bring the comma into English output. The last case,
    // with nothing set, behaves as C.
    const struct {
        Locale Environment;
        bool English;
    } cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, true},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "cs_CZ.UTF-8"}}, true},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "cs_CZ.UTF-8"}}, true},
        {{{"LANGUAGE", "en"}, {"LANG", "cs_CZ.UTF-8"}}, true},
        {{{"LANGUAGE", "en:cs"}, {"LANG", "cs_CZ.UTF-8"}}, true},
        {{{"LANGUAGE", "cs:en"}, {"LANG", "en_US.UTF-8"}}, false},
        {{{"LANGUAGE", "de:cs:en"}, {"LANG", "cs_CZ.UTF-8"}}, false},
        {{{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "cs_CZ.UTF-8"}}, true},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "cs_CZ.UTF-8"}}, false},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "cs_CZ.UTF-8"}}, false},
        {{{"LANG", "cs_CZ.UTF-8"}}, false},
        {{{"LANG", "C"}}, false},
        {{{"LANG", "POSIX"}}, false},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "en"}}, false},
        {{}, false},
    };
    for (const auto &c : cases) {
        // Yellow grey red gold is 4.8 kΩ at 5%, which is not a standard value, so a single run
        // shows both the number format and a message. The Czech names are accepted in every
        // environment of the table.
        const auto run = Decode(c.Environment, {"Žlutá", "Šedá", "Červená", "Zlatá"});
        EXPECT_EQ(run.Out, c.English ? "4.8 kΩ 5%\n" : "4,8 KOhmů 5%\n")
            << testing::PrintToString(c.Environment);
        // Compares two truths, so it fails both when the English message is absent and when it
        // turns up in a run that should be Czech.
        EXPECT_EQ(run.Err.find("is not a standard value") != std::string::npos, c.English)
            << run.Err;
        // The value is typed with a decimal point in every locale, which shows that reading a
        // number does not depend on the language. It needs five bands: 475 × 10, then green for
        // 0.5%.
        const auto encoded = Encode(c.Environment, {"--tolerance", "0.5", "--bands", "5", "4.75k"});
        EXPECT_EQ(encoded.Out, c.English ? "yellow violet green brown green\n"
                                         : "Žlutá Fialová Zelená Hnědá Zelená\n")
            << encoded.Err;
    }
}

// In Czech, installed, the commands write what they always wrote.
TEST(English, CzechIsTheDefaultAndUnchanged) {
    for (const auto *locale : {&Czech, &C}) {
        // The leading 0 is an English habit only: brown black silver is ",10 Ohmů" here and "0.10
        // Ω" there. A first band left unchosen therefore looks much the same in Czech, ",7 KOhmů".
        ExpectCases(
            STAGED_DECODE, *locale,
            {
                {{"yellow", "violet", "red", "gold"}, 0, "4,7 KOhmů 5%\n", ""},
                {{"Hnědá", "Černá", "Stříbrná"}, 0, ",10 Ohmů 25%\n", ""},
                {{"Proužek 1", "Fialová", "Červená"},
                 1,
                 ",7 KOhmů 25%\n",
                 "Nebyla zvolena barva prvního proužku !\n"},
                {{"--smd", "--both-ways", "47R"}, 0, "47 Ohmů | jinak (EIA-96): 3,01 Ohmů\n", ""},
            });
        ExpectCases(STAGED_ENCODE, *locale,
                    {
                        {{"4k7"}, 0, "Žlutá Fialová Červená Zlatá\n", ""},
                        {{"0"}, 0, "Černá\n", ""},
                    });
    }
}

// Lists and the failures of standard input say so in the messages' language.
TEST(English, ListsAndUnreadableInputInEnglish) {
    // The refused second line still gives an empty line of output, so output line n belongs to
    // input line n. Its message names the line and, unlike the same mistake made in the arguments,
    // is not followed by the usage.
    const auto list = Decode(English, {"-"}, "yellow violet red gold\nbrown black\n");
    EXPECT_EQ(list.Out, "4.7 kΩ 5%\n\n");
    EXPECT_EQ(list.Err, "pruhomat-decode: line 2: give three to six colours, one for each band, or "
                        "only black for the jumper (given: 2)\n");
    const auto encoded = Encode(English, {"--json", "-"}, "4k7\n4k75\n");
    // Each input line gives one JSON document on a line of its own. The text behind the first
    // newline is thus the answer for 4k75, and parsing it would fail if a further document
    // followed.
    EXPECT_EQ(
        nlohmann::json::parse(encoded.Out.substr(encoded.Out.find('\n') + 1))["refused"][0]["what"],
        "value");
    // With --json the refusal is reported on standard error as well, not only inside the document.
    EXPECT_NE(encoded.Err.find("pruhomat-encode: line 2: the value “4k75”"), std::string::npos)
        << encoded.Err;

    // RunIn hands over input as text and cannot make standard input a directory, so these runs go
    // through the shell. The shell inherits the test's environment, which is why the same clearing
    // and setting is repeated here by hand.
    for (const auto *binary : {STAGED_DECODE, STAGED_ENCODE}) {
        for (const auto *locale : {&English, &Czech}) {
            for (const auto *name :
                 {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LC_NUMERIC", "LANG"})
                unsetenv(name);
            setenv("LOCPATH", LOCALES_DIR, 1);
            for (const auto &[key, value] : *locale)
                setenv(key.c_str(), value.c_str(), 1);
            // Opening a directory for reading succeeds, and only the read itself fails, so the
            // command meets the error and not the shell. popen passes on standard output alone;
            // 2>&1 brings the message into it.
            const auto command = std::string(binary) + " - < / 2>&1";
            FILE *pipe = popen(command.c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            std::string said;
            char buffer[512];
            // fread returns 0 at the end of the output, which ends the loop. The buffer has no
            // terminating zero, so the count must go to append.
            while (const auto n = fread(buffer, 1, sizeof buffer, pipe))
                said.append(buffer, n);
            // pclose waits for the shell and returns a wait status, not the exit code itself,
            // hence WEXITSTATUS below.
            const int status = pclose(pipe);
            EXPECT_EQ(WEXITSTATUS(status), 2) << said;
            EXPECT_NE(said.find(locale == &English
                                    ? "standard input cannot be read (it is a directory)"
                                    : "standardní vstup nelze číst (je to adresář)"),
                      std::string::npos)
                << said;
        }
    }
}

} // namespace
