// Fuzz target for the argument handling of pruhomat-decode: any argument vector. The input is
// split at NUL bytes into arguments, as no argument of a real command line can hold one.
// Checks: nothing crashes; the exit status is 0, 1 or 2; a usage error writes only to standard
// error; a decoded run ends its output with a newline, exits 1 exactly when it has a line on
// standard error for a band that gave nothing and, with --json, prints one valid JSON object whose
// shape is what the README promises, whatever bytes the colour texts hold.
#include "decode/decode.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr const char *FuzzTarget = "decode";

std::vector<std::string> Split(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> args;
    if (bytes.empty())
        return args;
    std::size_t start = 0;
    while (true) {
        const auto end = bytes.find('\0', start);
        args.emplace_back(bytes.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return args;
        start = end + 1;
    }
}

// Which output form the command was asked for, read the way a user reads the usage text.
struct Asked {
    bool Json = false;
    bool Help = false;
    bool Smd = false;
};

Asked WhatWasAsked(const std::vector<std::string> &args) {
    Asked asked;
    for (const auto &arg : args) {
        if (arg == "--")
            break;
        if (arg == "--json")
            asked.Json = true;
        if (arg == "--smd")
            asked.Smd = true;
        if (arg == "--help" || arg == "-h" || arg == "--version")
            asked.Help = true;
    }
    return asked;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto args = Split(data, size);
    const auto outcome = decode::Run(args);

    CHECK(outcome.ExitCode == 0 || outcome.ExitCode == 1 || outcome.ExitCode == 2);
    if (outcome.ExitCode == 2) {
        CHECK(outcome.Out.empty());
        CHECK(outcome.Err.rfind("pruhomat-decode: ", 0) == 0);
        return 0;
    }
    CHECK(!outcome.Out.empty() && outcome.Out.back() == '\n');
    const auto asked = WhatWasAsked(args);
    if (asked.Help)
        return 0;
    // Exit 1 always says why; hints (a standard value nearby, a code read backwards) may come
    // with exit 0.
    CHECK(outcome.ExitCode == 0 || !outcome.Err.empty());
    CHECK(outcome.Err.empty() || outcome.Err.back() == '\n');
    if (!asked.Json)
        return 0;
    if (asked.Smd) {
        const auto object = nlohmann::json::parse(outcome.Out);
        CHECK(object.is_object() && object.at("format") == 1);
        CHECK(object.contains("refused") == (outcome.ExitCode == 1));
        CHECK(object.contains("refused")
                  ? object.size() == 2 && object["refused"].is_array()
                  : object.at("code").is_string() && object.at("ohms").is_number() &&
                        object.at("ohms").get<double>() >= 0);
        return 0;
    }

    CHECK(nlohmann::json::accept(outcome.Out));
    const auto object = nlohmann::json::parse(outcome.Out);
    CHECK(object.is_object() && object.at("format") == 1);
    CHECK(object.at("bands").is_number_integer());
    const int bands = object.at("bands").get<int>();
    CHECK(bands == 1 || (bands >= 3 && bands <= 6));
    CHECK(object.at("cells").is_array() && object.at("cells").size() == 5);
    for (const auto &cell : object.at("cells"))
        CHECK(cell.at("text").is_string() && cell.at("visible").is_boolean());
    CHECK(object.at("tolerance").is_string());
    CHECK(object.at("temperatureCoefficient").is_string());
    CHECK(object.at("warnings").is_array() && object.at("warnings").size() <= 6);
    CHECK(object.at("text").is_string());
    // A band that gave nothing is named in the object as on standard error: exit 1 exactly then.
    CHECK(object.at("rejected").is_array());
    CHECK((outcome.ExitCode == 1) == !object.at("rejected").empty());
    for (const auto &band : object.at("rejected"))
        CHECK(band.at("band").get<int>() >= 1 && band.at("band").get<int>() <= bands &&
              band.at("message").is_string() &&
              outcome.Err.find(band.at("message").get<std::string>()) != std::string::npos);
    // The numbers are there together or not at all: a value gives its series, a tolerance with a
    // value gives the range around it.
    const auto &ohms = object.at("ohms");
    // Only the jumper is zero ohms.
    CHECK(ohms.is_null() || (ohms.is_number() && (ohms.get<double>() > 0 || bands == 1)));
    CHECK(object.at("reverse").is_null() || object.at("reverse").is_object());
    CHECK(object.at("nearby").is_array());
    CHECK(object.at("nearby").empty() || object.at("standard") == false);
    CHECK(ohms.is_null() == object.at("series").is_null());
    CHECK(object.at("tolerancePercent").is_null() || object.at("tolerancePercent").is_number());
    CHECK(object.at("temperatureCoefficientPpm").is_null() ||
          object.at("temperatureCoefficientPpm").is_number());
    const bool range = !ohms.is_null() && !object.at("tolerancePercent").is_null();
    CHECK(object.at("minOhms").is_null() != range && object.at("maxOhms").is_null() != range);
    if (range)
        CHECK(object.at("minOhms").get<double>() < ohms.get<double>() &&
              ohms.get<double>() < object.at("maxOhms").get<double>());
    return 0;
}
