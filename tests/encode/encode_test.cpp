// The encoder as a library: the notations it reads and writes, the round trips between values and
// colours over everything the codes can express, the refusals with their nearest values, and the
// numbers the decode command prints for every colour combination.
#include "decode/decode.h"
#include "encode/encode.h"
#include "encode/value.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using colourcode::BandColour;
using colourcode::Decimal;

// Calls the encoder and decoder libraries in-process and checks them against each other and
// against numbers worked out here. Values travel as Decimal, a significand with a power of ten,
// and are mostly compared through their text, so no binary rounding enters. One part reads and
// rewrites notations, another sends values to colours and back in both directions, a third pins
// the command's answers and messages, and the last recomputes the decoder's printed numbers. The
// exhaustive checks walk the band layout recursively, one level per band.
std::string Text(Decimal d) {
    return colourcode::DecimalText(d);
}

// Parsing yields either a message or a value. A message is recorded as a non-fatal failure, since
// a fatal one needs a void function, and a default Decimal is returned so the caller can go on.
// The Inexact flag is dropped here, so a test that cares about it has to call ParseValue itself.
Decimal ValueOf(std::string_view text) {
    const auto parsed = encode::ParseValue(text);
    if (const auto *message = std::get_if<std::string>(&parsed)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<encode::ParsedValue>(parsed).Value;
}

TEST(EncodeNotation, ReadsTheUsualNotationsAndWritesOtherValuesTheSameWay) {
    // Typed is parsed to Value, and the notation remembered from it is then used to write Other.
    // For "4k7" and 475×10^1 this must give "4k75", the letter still standing as the decimal
    // point.
    struct Case {
        const char *Typed;
        Decimal Value;
        Decimal Other;       // another value ...
        const char *Written; // ... as it is written in the notation typed
    };
    // The rows show what is kept and what follows the size. The decimal sign, the kind of blank,
    // the case of k and the unit's spelling are kept; the multiplier follows the value, so
    // 47×10^-2 after "4.7k" is written "0.47" with no letter, and 10^6 after "470R" becomes "1M".
    const Case cases[] = {
        {"4k7", {47, 2}, {475, 1}, "4k75"},
        {"4K7", {47, 2}, {22, 4}, "220K"},
        {"4,7k", {47, 2}, {475, 1}, "4,75k"},
        {"4.7k", {47, 2}, {47, -2}, "0.47"},
        {"4700", {47, 2}, {475, 1}, "4750"},
        {"470R", {47, 1}, {1, 6}, "1M"},
        {"0R47", {47, -2}, {1, -1}, "0R1"},
        {"R47", {47, -2}, {5, -1}, "0R5"},
        {"1M", {1, 6}, {15, 5}, "1M5"},
        {"2M2", {22, 5}, {99, 9}, "99G"},
        {"4,7 kΩ", {47, 2}, {47, 1}, "470 Ω"},
        {"4,7\u00A0kΩ", {47, 2}, {48, 2}, "4,8\u00A0kΩ"},
        {"  4.7 kohm ", {47, 2}, {1, 7}, "10 Mohm"},
        {"4,7 KOhmů", {47, 2}, {1, 6}, "1 MOhmů"},
        {"470 Ω", {47, 1}, {48, 1}, "480 Ω"},
        {"470\u2126", {47, 1}, {48, 1}, "480\u2126"},
        {"4.7e3", {47, 2}, {475, 1}, "4.75e3"},
        {"4,7E-1", {47, -2}, {1, -1}, "1E-1"},
        {"47e+2 Ω", {47, 2}, {99, 9}, "9.9e10 Ω"},
        {",47", {47, -2}, {1, 0}, "1"},
        {"0.0047k", {47, -1}, {1, 0}, "1"},
        {"00470", {47, 1}, {1, 0}, "1"},
        {"2G2", {22, 8}, {22, 8}, "2G2"},
        {"0", {0, 0}, {1, -1}, "0,1"},
        // a blank between the multiplier and the unit, and the unit's other spellings
        {"4,7k Ω", {47, 2}, {48, 2}, "4,8k Ω"},
        {"4,7k Ω", {47, 2}, {47, 1}, "470 Ω"},
        {"4.7k Ω", {47, 2}, {1, 6}, "1M Ω"},
        {"4,7k ohm", {47, 2}, {47, 1}, "470 ohm"},
        {"4,7 k Ω", {47, 2}, {48, 2}, "4,8 k Ω"},
        {"4,7 k Ω", {47, 2}, {47, 1}, "470 Ω"},
    };
    for (const auto &c : cases) {
        const auto parsed = encode::ParseValue(c.Typed);
        // The streamed message is evaluated only when the assertion fails, which is when the
        // variant holds the string; on success that std::get would throw.
        ASSERT_TRUE(std::holds_alternative<encode::ParsedValue>(parsed))
            << c.Typed << ": " << std::get<std::string>(parsed);
        const auto &value = std::get<encode::ParsedValue>(parsed);
        EXPECT_EQ(Text(value.Value), Text(c.Value)) << c.Typed;
        EXPECT_FALSE(value.Inexact) << c.Typed;
        EXPECT_EQ(encode::FormatValue(c.Other, value.Written), c.Written) << c.Typed;
        // the notation reads its own writing back
        EXPECT_EQ(Text(ValueOf(encode::FormatValue(c.Other, value.Written))), Text(c.Other))
            << c.Typed;
    }
}

TEST(EncodeNotation, RefusesWhatIsNoValueWithAReason) {
    // Near misses of the accepted forms: a multiplier without digits, a decimal sign or an e with
    // nothing after it, two multipliers, a fractional power, and text after the unit.
    const char *noValues[] = {"",      " ",       "k",    "R",   "4.",     "4,k", ".",
                              "4k7k",  "4kk",     "47 R", "4x7", "4e",     "4e+", "1e3.5",
                              "4,7,1", "4.7 kΩΩ", "4 7",  "Ω",   "4k7 kΩ", "½",   "4ohmx"};
    for (const auto *text : noValues) {
        const auto parsed = encode::ParseValue(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
        EXPECT_NE(std::get<std::string>(parsed).find("není hodnota odporu"), std::string::npos)
            << text;
    }
    // a value with a minus sign is refused as negative, not as no value
    for (const auto *negative :
         {"-4k7", "-0", "-inf", "-Infinity", " -4,7 kΩ", "\u22124k7", "-.5"}) {
        // The sign is recognised ahead of the number, so -inf counts as negative although it has
        // no digits; the sign U+2212 and a leading blank are covered too.
        const auto parsed = encode::ParseValue(negative);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << negative;
        EXPECT_NE(std::get<std::string>(parsed).find("je záporná"), std::string::npos) << negative;
    }
    // what was typed is echoed with the characters that could garble a terminal escaped
    const auto garbled = encode::ParseValue("4\u202Ek7\xFF");
    ASSERT_TRUE(std::holds_alternative<std::string>(garbled));
    EXPECT_EQ(std::get<std::string>(garbled).rfind("„4\\u202Ek7\\xFF“ není hodnota odporu", 0), 0u);
    const auto milli = encode::ParseValue("2m2");
    ASSERT_TRUE(std::holds_alternative<std::string>(milli));
    EXPECT_NE(std::get<std::string>(milli).find("megaohmy se píší velkým M"), std::string::npos);
}

TEST(EncodeNotation, ManyDigitsAndHugePowersStayExactOrAreMarkedInexact) {
    // The digit 1 stands 25 places after the decimal point. It is cut from Value, which reads
    // 4700, and survives only as the Inexact flag.
    const auto many =
        std::get<encode::ParsedValue>(encode::ParseValue("4700.0000000000000000000000001"));
    EXPECT_TRUE(many.Inexact);
    EXPECT_EQ(Text(many.Value), "4700");
    // Just as many digits, but all zeros: nothing is lost, so length alone must not set the flag.
    const auto zeros =
        std::get<encode::ParsedValue>(encode::ParseValue("4700.00000000000000000000000000"));
    EXPECT_FALSE(zeros.Inexact);
    EXPECT_EQ(Text(zeros.Value), "4700");
    // a value a hair above 4k7 is not 4k7: refused, with 4k7 itself the nearest below
    const auto near = encode::Nearest(encode::RepresentableValues(4), many.Value, many.Inexact);
    EXPECT_EQ(Text(*near.Below), "4700");
    EXPECT_EQ(Text(*near.Above), "4800");
    // The written power does not fit a 32-bit integer. The test does not fix what value results,
    // only that it lies above 99×10^9, the largest four-band value, and for the tiny one below
    // 0.1, the smallest, so that range checks still sort it correctly.
    const auto huge = std::get<encode::ParsedValue>(encode::ParseValue("1e999999999999"));
    EXPECT_GT(huge.Value, (Decimal{99, 9}));
    const auto tiny = std::get<encode::ParsedValue>(encode::ParseValue("1e-999999999999"));
    EXPECT_LT(tiny.Value, (Decimal{1, -1}));
}

// ---- round trips ----

struct Decoded {
    // Each number is optional, because a reading need not carry it; the coefficient, for one,
    // belongs to six bands.
    std::optional<Decimal> Ohms;
    std::optional<Decimal> Tolerance;
    std::optional<int> Ppm;
};

// The colours go through the decoder's composed reading and the numbers are taken back out of it,
// so the round trips test that path too. The resistance needs the band count as well as the
// reading.
Decoded DecodeNames(int bands, const std::vector<std::string_view> &names) {
    const auto reading = colourcode::ComposeReading(bands, names);
    return {colourcode::ResistanceOf(reading, bands), colourcode::TolerancePercentOf(reading),
            colourcode::TempCoefficientPpmOf(reading)};
}

// The words are views into the given text, not copies, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const auto blank = line.find_first_of(" \n");
        // A blank at position 0 comes from a leading or doubled separator and gives no word. When
        // no blank is left, substr with npos takes the whole rest.
        if (blank != 0)
            words.push_back(line.substr(0, blank));
        // Leaving here is essential: npos + 1 wraps to 0, so the removal below would take nothing
        // away and the loop would not end.
        if (blank == std::string_view::npos)
            break;
        line.remove_prefix(blank + 1);
    }
    return words;
}

// Every value of every series in every decade a code can show: the command's colours read back
// as that value exactly, with the tolerance and coefficient asked for. Tolerances and coefficients
// take turns so that each is asked for many times.
TEST(EncodeRoundTrip, EverySeriesValueInEveryDecadeDecodesBackExactly) {
    for (int bands = 4; bands <= 6; ++bands) {
        const auto &values = encode::RepresentableValues(bands);
        const auto &tolerances = encode::OfferedTolerances(bands);
        const auto &ppms = encode::OfferedTempCoefficients();
        // turn advances only for values actually encoded and picks the tolerance and coefficient
        // by remainder, which spreads them evenly over the run. checked counts the completed round
        // trips.
        std::size_t turn = 0, checked = 0;
        for (const auto series : colourcode::AllSeries) {
            // Two significant digits fit four bands; three-digit series values need five or six.
            const auto significands = colourcode::SeriesValues(series);
            if (bands == 4 && significands.front() >= 100)
                continue;
            // The powers reach further than the codes do, so that both two-digit and three-digit
            // significands cover the whole range; the test below drops what falls outside.
            for (int exponent = -4; exponent <= 12; ++exponent)
                for (const int significand : significands) {
                    const Decimal value{significand, exponent};
                    // front and back serve as the limits, which relies on RepresentableValues
                    // being in ascending order. For instance 47×10^-2 is kept for four bands but
                    // dropped for five, which begin at 1 ohm.
                    if (value < values.front() || value > values.back())
                        continue;
                    const auto tolerance = tolerances[turn % tolerances.size()];
                    const auto ppm = ppms[turn % ppms.size()];
                    ++turn;
                    // The tolerance is passed with a decimal comma, so fractions such as 0,25 also
                    // exercise that spelling in the option.
                    std::vector<std::string> args = {
                        "--bands", std::to_string(bands), "--tolerance",
                        colourcode::DecimalText(tolerance, ','), Text(value)};
                    if (bands == 6)
                        args.insert(args.end(), {"--tc", Text(ppm)});
                    const auto outcome = encode::Run(args);
                    ASSERT_EQ(outcome.ExitCode, 0)
                        << Text(value) << " on " << bands << ": " << outcome.Err;
                    // The names point into outcome.Out, which stays alive until the end of this
                    // loop pass.
                    const auto names = Split(outcome.Out);
                    ASSERT_EQ(static_cast<int>(names.size()), bands) << outcome.Out;
                    const auto decoded = DecodeNames(bands, names);
                    ASSERT_TRUE(decoded.Ohms) << outcome.Out;
                    EXPECT_EQ(Text(*decoded.Ohms), Text(value)) << outcome.Out;
                    EXPECT_EQ(Text(*decoded.Tolerance), Text(tolerance)) << outcome.Out;
                    if (bands == 6) {
                        // Only the significand is compared, which holds as long as the offered
                        // coefficients are whole numbers with a power of 0.
                        EXPECT_EQ(decoded.Ppm, ppm.Significand) << outcome.Out;
                    }
                    ++checked;
                }
        }
        // Four bands: E3..E24 over twelve decades; five and six: all seven series over eleven.
        EXPECT_GT(checked, bands == 4 ? 500u : 3000u);
    }
}

// Every combination of offered colours: its value, tolerance and coefficient encode back to the
// same colours (each value has one spelling on these codes).
void EncodeEveryCombination(int bands) {
    const auto layout = colourcode::LayoutOf(bands);
    std::vector<std::string_view> names(layout.size());
    std::size_t combinations = 0;
    // Depth first, one level per band: each level writes its colour name into the shared names
    // vector and goes one band deeper, and the check runs once the last band is set. It is a
    // std::function so that the lambda can call itself.
    const std::function<void(std::size_t)> walk = [&](std::size_t index) {
        if (index == layout.size()) {
            ++combinations;
            const auto decoded = DecodeNames(bands, names);
            ASSERT_TRUE(decoded.Ohms && decoded.Tolerance);
            // ValueColours gives the digits and the multiplier only. The tolerance and then the
            // coefficient are appended in band order, so that the result lines up with names index
            // by index.
            auto colours = encode::ValueColours(bands, *decoded.Ohms);
            ASSERT_TRUE(colours) << Text(*decoded.Ohms);
            colours->push_back(*encode::ToleranceColour(bands, *decoded.Tolerance));
            if (bands == 6)
                colours->push_back(*encode::TempCoefficientColour({*decoded.Ppm, 0}));
            ASSERT_EQ(colours->size(), names.size());
            for (std::size_t i = 0; i < names.size(); ++i)
                ASSERT_EQ(colourcode::ColourName((*colours)[i]), names[i]) << "band " << i + 1;
            return;
        }
        for (const auto colour : layout[index].Offered) {
            names[index] = colourcode::ColourName(colour);
            walk(index + 1);
            // A fatal assertion leaves only the current call of the lambda. Without this check the
            // walk would go on and repeat the failure for the remaining combinations.
            if (testing::Test::HasFatalFailure())
                return;
        }
    };
    walk(0);
    // The factors are the colours offered per band: nine for the first digit, ten for each further
    // digit, twelve multipliers, eight tolerances and seven coefficients. That makes 8,640, 86,400
    // and 604,800 combinations, and a layout that gains or loses a colour fails here.
    EXPECT_EQ(combinations, bands == 4   ? 9u * 10 * 12 * 8
                            : bands == 5 ? 9u * 10 * 10 * 12 * 8
                                         : 9u * 10 * 10 * 12 * 8 * 7);
}

TEST(EncodeRoundTrip, EveryFourBandCombinationEncodesBackToItsColours) {
    EncodeEveryCombination(4);
}
TEST(EncodeRoundTrip, EveryFiveBandCombinationEncodesBackToItsColours) {
    EncodeEveryCombination(5);
}
TEST(EncodeRoundTrip, EverySixBandCombinationEncodesBackToItsColours) {
    EncodeEveryCombination(6);
}

// ---- the command ----

TEST(EncodeCommand, AnswersWithTheDefaults) {
    struct Case {
        std::vector<std::string> Args;
        const char *Out;
    };
    // Without options the answer has four bands and gold; five bands default to brown, and six add
    // another brown for the coefficient. A value may be split over two arguments, options may
    // follow it, and both --bands 5 and --bands=6 are read. On five bands 4k7 is 470×10^1, hence
    // the black third digit and the brown multiplier.
    const Case cases[] = {
        {{"4k7"}, "Žlutá Fialová Červená Zlatá\n"},
        {{"4,7", "kΩ"}, "Žlutá Fialová Červená Zlatá\n"},
        {{"--bands", "5", "4k7"}, "Žlutá Fialová Černá Hnědá Hnědá\n"},
        {{"--bands=6", "4k7"}, "Žlutá Fialová Černá Hnědá Hnědá Hnědá\n"},
        {{"--tc", "50", "4k7"}, "Žlutá Fialová Černá Hnědá Hnědá Červená\n"},
        {{"--tc=15ppm", "--tolerance=0,05 %", "1R", "--bands", "6"},
         "Hnědá Černá Černá Stříbrná Šedá Oranžová\n"},
        {{"--tolerance", "10%", "99G"}, "Bílá Bílá Bílá Stříbrná\n"},
        {{"--tolerance", "0.25", "0R1"}, "Hnědá Černá Stříbrná Modrá\n"},
        {{"--", "1M"}, "Hnědá Černá Zelená Zlatá\n"},
    };
    for (const auto &c : cases) {
        const auto outcome = encode::Run(c.Args);
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
        EXPECT_EQ(outcome.Out, c.Out) << testing::PrintToString(c.Args);
        EXPECT_EQ(outcome.Err, "");
    }
}

TEST(EncodeCommand, RefusesWithTheNearestValuesInTheSameNotation) {
    struct Case {
        std::vector<std::string> Args;
        const char *Err;
        std::vector<double> Nearest;
        // Left empty when no other band count helps; the JSON object may then lack the key
        // altogether, as the lookup below falls back to an empty list.
        std::vector<int> ExactBands = {}; // the band counts that write the value exactly
    };
    // 4k75 needs three digits, so its four-band neighbours are 47×10^2 and 48×10^2. Beyond either
    // end there is only one neighbour, and the wording changes to too small or too large. When
    // both five and six bands would do, the message names the smaller count while the JSON lists
    // both. Tolerances and coefficients are echoed in their own spelling, so "3 %" gets "2 % a 5
    // %".
    const Case cases[] = {
        {{"4,75 kΩ"},
         "pruhomat-encode: hodnotu „4,75 kΩ“ nelze kódem se čtyřmi proužky zapsat přesně; "
         "nejbližší jsou "
         "4,7 kΩ a 4,8 kΩ; přesně ji zapíše kód s pěti proužky (--bands 5)\n",
         {4700, 4800},
         {5, 6}},
        {{"4k75"},
         "pruhomat-encode: hodnotu „4k75“ nelze kódem se čtyřmi proužky zapsat přesně; nejbližší "
         "jsou 4k7 a 4k8; přesně ji zapíše kód s pěti proužky (--bands 5)\n",
         {4700, 4800},
         {5, 6}},
        {{"4.75e3"},
         "pruhomat-encode: hodnotu „4.75e3“ nelze kódem se čtyřmi proužky zapsat přesně; nejbližší "
         "jsou "
         "4.7e3 a 4.8e3; přesně ji zapíše kód s pěti proužky (--bands 5)\n",
         {4700, 4800},
         {5, 6}},
        {{"999"},
         "pruhomat-encode: hodnotu „999“ nelze kódem se čtyřmi proužky zapsat přesně; nejbližší "
         "jsou 990 a 1000; přesně ji zapíše kód s pěti proužky (--bands 5)\n",
         {990, 1000},
         {5, 6}},
        {{"0R05"},
         "pruhomat-encode: hodnota „0R05“ je menší, než kód se čtyřmi proužky zapíše; nejbližší je "
         "0R1\n",
         {0.1}},
        {{"--bands", "5", "0R47"},
         "pruhomat-encode: hodnota „0R47“ je menší, než kód s pěti proužky zapíše; nejbližší je "
         "1R; přesně ji zapíše kód se čtyřmi proužky (--bands 4)\n",
         {1},
         {4}},
        {{"100G"},
         "pruhomat-encode: hodnota „100G“ je větší, než kód se čtyřmi proužky zapíše; nejbližší je "
         "99G; přesně ji zapíše kód s pěti proužky (--bands 5)\n",
         {99e9},
         {5, 6}},
        {{"--bands", "6", "1.5e12"},
         "pruhomat-encode: hodnota „1.5e12“ je větší, než kód se šesti proužky zapíše; nejbližší "
         "je 9.99e11\n",
         {999e9}},
        {{"--tolerance", "3 %", "4k7"},
         "pruhomat-encode: toleranci „3 %“ nenese žádná barva proužku; nejbližší jsou 2 % a 5 %\n",
         {2, 5}},
        {{"--tolerance", "20", "4k7"},
         "pruhomat-encode: toleranci „20“ nenese žádná barva proužku; nejbližší je 10\n",
         {10}},
        {{"--tolerance", "0,01", "4k7"},
         "pruhomat-encode: toleranci „0,01“ nenese žádná barva proužku; nejbližší je 0,05\n",
         {0.05}},
        {{"--tc", "20ppm", "4k7"},
         "pruhomat-encode: teplotní součinitel „20ppm“ nenese žádná barva proužku; nejbližší jsou "
         "15ppm a 25ppm\n",
         {15, 25}},
        {{"--tc", "200", "4k7"},
         "pruhomat-encode: teplotní součinitel „200“ nenese žádná barva proužku; nejbližší je "
         "100\n",
         {100}},
    };
    for (const auto &c : cases) {
        const auto outcome = encode::Run(c.Args);
        EXPECT_EQ(outcome.ExitCode, 1);
        EXPECT_EQ(outcome.Out, "");
        EXPECT_EQ(outcome.Err, c.Err);
        // the same refusal for a script
        auto args = c.Args;
        // Without other changes to the arguments the JSON run has to agree with the plain one in
        // status, message and neighbours, which keeps the two outputs from drifting apart.
        args.insert(args.begin(), "--json");
        const auto json = encode::Run(args);
        EXPECT_EQ(json.ExitCode, 1);
        const auto object = nlohmann::json::parse(json.Out);
        ASSERT_EQ(object.at("refused").size(), 1u);
        // the same message, without the program's name
        EXPECT_EQ("pruhomat-encode: " + object["refused"][0].at("message").get<std::string>() +
                      "\n",
                  c.Err);
        EXPECT_EQ(object["refused"][0].at("nearest").get<std::vector<double>>(), c.Nearest);
        EXPECT_EQ(object["refused"][0].value("exactBands", std::vector<int>{}), c.ExactBands)
            << json.Out;
    }
    // a temperature coefficient asks for six bands: no other count is offered
    EXPECT_EQ(encode::Run({"--tc", "50", "0R47"}).Err,
              "pruhomat-encode: hodnota „0R47“ je menší, než kód se šesti proužky zapíše; "
              "nejbližší je 1R\n");
    // every refusal at once
    const auto all = encode::Run({"--tolerance", "3", "--tc", "20", "4k755"});
    EXPECT_EQ(all.ExitCode, 1);
    EXPECT_EQ(std::count(all.Err.begin(), all.Err.end(), '\n'), 3);
}

TEST(EncodeCommand, UsageErrors) {
    // Besides malformed options the list holds a coefficient with four bands and a negative value
    // after "--", where it can no longer be taken for an option but is still wrong.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"--json"},
        {"--bands", "3", "4k7"},
        {"--bands", "7", "4k7"},
        {"--bands"},
        {"4k7", "--tolerance"},
        {"--bands", "4", "--tc", "50", "4k7"},
        {"--tolerance", "pět", "4k7"},
        {"--tc", "50 ppm/°F", "4k7"},
        {"--colour", "4k7"},
        {"-4k7"},
        {"--", "-4k7"},
        {"4x7"},
    };
    for (const auto &args : wrong) {
        const auto outcome = encode::Run(args);
        EXPECT_EQ(outcome.ExitCode, 2) << testing::PrintToString(args);
        EXPECT_EQ(outcome.Out, "");
        // The message has to come first and the usage text after it, so the reason is not buried
        // under the help.
        EXPECT_EQ(outcome.Err.rfind("pruhomat-encode: ", 0), 0u) << outcome.Err;
        EXPECT_NE(outcome.Err.find("Použití: pruhomat-encode"), std::string::npos);
    }
    // a negative value is no unknown option, in any place
    for (const auto &args :
         std::vector<std::vector<std::string>>{{"-4k7"}, {"-0"}, {"-inf"}, {"--json", "-4k7"}}) {
        const auto outcome = encode::Run(args);
        EXPECT_EQ(outcome.ExitCode, 2);
        // args.back() is the value in each of these lists, also in the one with --json in front,
        // and it must appear in the message as typed.
        EXPECT_EQ(outcome.Err.rfind("pruhomat-encode: hodnota „" + args.back() + "“ je záporná", 0),
                  0u)
            << outcome.Err;
    }
}

TEST(EncodeCommand, JsonCarriesTheColoursAndTheNumbers) {
    const auto good = encode::Run({"--json", "--tc", "5", "--tolerance", "0,1", "4.7"});
    ASSERT_EQ(good.ExitCode, 0) << good.Err;
    EXPECT_EQ(nlohmann::json::parse(good.Out), nlohmann::json::parse(R"({"format":1,"bands":6,
        "colours":["Žlutá","Fialová","Černá","Stříbrná","Fialová","Fialová"],
        "ohms":4.7,"tolerancePercent":0.1,"temperatureCoefficientPpm":5,"text":"4,70 Ohmů 0,1% 5 ppm/°C"})"));
    // Comparing parsed objects cannot see how a number was printed: 4.7000000000000002 parses to
    // the same double as 4.7. Searching the raw text fixes the digits, and below it the plain
    // 2200000 without a power or a fraction.
    EXPECT_NE(good.Out.find(R"("ohms":4.7,)"), std::string::npos);
    const auto four = encode::Run({"--json", "2M2"});
    EXPECT_NE(four.Out.find(R"("ohms":2200000,)"), std::string::npos) << four.Out;
    EXPECT_NE(four.Out.find(R"("temperatureCoefficientPpm":null,)"), std::string::npos) << four.Out;
}

// ---- the numbers pruhomat-decode prints, for every colour combination ----

// The standard colour code, told independently of the composer's text tables: digit d is the d-th
// colour, the multiplier is 10 to the colour's digit, gold 10^-1 and silver 10^-2.
int Exponent(BandColour colour) {
    if (colour == BandColour::Gold)
        return -1;
    if (colour == BandColour::Silver)
        return -2;
    // Relies on the enumerators being numbered from black as 0 to white as 9, so a change in their
    // order breaks the expected values here. Gold and silver are handled before this point.
    return static_cast<int>(colour);
}

Decimal Tolerance(BandColour colour) {
    switch (colour) {
    case BandColour::Brown: return {1, 0};
    case BandColour::Red: return {2, 0};
    case BandColour::Green: return {5, -1};
    case BandColour::Blue: return {25, -2};
    case BandColour::Violet: return {1, -1};
    case BandColour::Grey: return {5, -2};
    case BandColour::Gold: return {5, 0};
    // Reached by silver, the one tolerance colour without a case of its own. Another colour would
    // also get 10 here, so callers must pass only colours offered for the tolerance band.
    default: return {10, 0};
    }
}

// The JSON text of one key's number, read back exactly.
// The number printed for a key of the outer object, as text, not as the double a parser makes.
Decimal Printed(const std::string &json, const std::string &key) {
    // The needle includes both quotes and the colon, so it matches a key written without a blank
    // before the colon and not a string value with the same text.
    const auto needle = "\"" + key + "\":";
    std::size_t at = 0;
    int depth = 0;
    bool inString = false;
    for (; at < json.size(); ++at) {
        const char c = json[at];
        if (inString) {
            // Steps over the escaped character, so that an escaped quote does not end the string
            // early and upset the depth count.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            // Only an opening quote at depth 1 can start a key of the outer object; the same key
            // inside a nested object or array is passed over.
            if (depth == 1 && json.compare(at, needle.size(), needle) == 0)
                break;
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    // If the key is absent, this lies past the end of the text and substr throws, which fails the
    // test instead of yielding some other number.
    const auto start = at + needle.size();
    const auto end = json.find_first_of(",}", start);
    return ValueOf(json.substr(start, end - start));
}

void CheckPrintedNumbers(int bands) {
    const auto layout = colourcode::LayoutOf(bands);
    // Also the index of the multiplier band, with the tolerance band right after it.
    const int digits = bands == 4 ? 2 : 3;
    std::vector<BandColour> colours(layout.size());
    std::size_t checked = 0;
    const std::function<void(std::size_t)> walk = [&](std::size_t index) {
        if (index == layout.size()) {
            std::vector<std::string> args{"--json"};
            std::int64_t significand = 0;
            for (int i = 0; i < digits; ++i)
                significand =
                    significand * 10 + static_cast<int>(colours[static_cast<std::size_t>(i)]);
            // Yellow, violet and red give 4×10 + 7 = 47 and the power 2, that is 4700 ohms.
            const Decimal ohms{significand, Exponent(colours[static_cast<std::size_t>(digits)])};
            const auto tolerance = Tolerance(colours[static_cast<std::size_t>(digits + 1)]);
            // ohms × (1 ∓ tolerance/100), with the tolerance in ten-thousandths of a percent
            const auto parts = tolerance.Significand * (tolerance.Exponent == 0    ? 10000
                                                        : tolerance.Exponent == -1 ? 1000
                                                                                   : 100);
            // For 4700 ohms at 5 % parts is 50000, so the limits are 47×950000×10^-4 = 4465 and
            // 47×1050000×10^-4 = 4935. Working in integers keeps them exact; even 999 times
            // 1100000 is far within 64 bits.
            const Decimal low{ohms.Significand * (1000000 - parts), ohms.Exponent - 6};
            const Decimal high{ohms.Significand * (1000000 + parts), ohms.Exponent - 6};
            for (const auto colour : colours)
                args.emplace_back(colourcode::ColourName(colour));
            const auto outcome = decode::Run(args);
            ASSERT_EQ(outcome.ExitCode, 0);
            ASSERT_TRUE(nlohmann::json::accept(outcome.Out)) << outcome.Out;
            // Both sides pass through Text, so the printed number and the computed one may carry
            // different powers of ten and are still compared as decimals.
            ASSERT_EQ(Text(Printed(outcome.Out, "ohms")), Text(ohms)) << outcome.Out;
            ASSERT_EQ(Text(Printed(outcome.Out, "tolerancePercent")), Text(tolerance))
                << outcome.Out;
            ASSERT_EQ(Text(Printed(outcome.Out, "minOhms")), Text(low)) << outcome.Out;
            ASSERT_EQ(Text(Printed(outcome.Out, "maxOhms")), Text(high)) << outcome.Out;
            ++checked;
            return;
        }
        for (const auto colour : layout[index].Offered) {
            colours[index] = colour;
            walk(index + 1);
            if (testing::Test::HasFatalFailure())
                return;
        }
    };
    walk(0);
    // Protects against a layout that offers nothing, where the walk would end without a single
    // check and the test would pass.
    EXPECT_GT(checked, 0u);
}

TEST(DecodeNumbers, EveryFourBandCombinationPrintsItsExactNumbers) {
    CheckPrintedNumbers(4);
}
TEST(DecodeNumbers, EveryFiveBandCombinationPrintsItsExactNumbers) {
    CheckPrintedNumbers(5);
}

} // namespace
