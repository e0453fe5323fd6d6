// The one shape of both commands: a table of options read by one parser, the common options
// (--json, -h/--help, --version, --, and "-" for a list on standard input) handled once, and one
// function that reads a reading, whether it came from the command line or from one list line.
#pragma once

#include "cli/cli.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cli {

// An option a command takes besides the common ones: a switch ("--smd") or one with a value
// ("--bands 5", "--bands=5").
struct OptionRule {
    std::string_view Name;
    bool TakesValue = false;
};

// The arguments as the parser read them: the options given (the last value of each), and the
// operands in order.
struct Arguments {
    bool Json = false;
    bool List = false; // "-": one reading per line of standard input
    std::vector<std::pair<std::string, std::string>> Given;
    std::vector<std::string> Operands;

    bool Has(std::string_view name) const;
    // The value given to the option, none when it was not given.
    std::optional<std::string> Value(std::string_view name) const;
};

struct Command {
    std::string_view Program;
    const char *Synopsis; // the Czech source of the usage lines, translated where shown
    std::function<std::string()> Help;
    std::vector<OptionRule> Options;
    // A word starting with "-" that is an operand all the same ("-4k7" to the encoder: a value
    // with a sign, refused as such, not an unknown option).
    std::function<bool(std::string_view)> IsOperand = [](std::string_view) { return false; };
    // Checks that the arguments go together; the reason of the usage error where they do not.
    std::function<std::optional<std::string>(const Arguments &)> Check = [](const Arguments &) {
        return std::nullopt;
    };
    // A list line as the operands of one reading.
    std::function<std::vector<std::string_view>(const Arguments &, std::string_view line)> Split;
    // One reading; `line` is the list line's number (for JSON's "line"), 0 on the command line. A
    // reading that is no reading at all gives ExitUsage with the reason in Err and what was wrong
    // in Refused: a usage error on the command line, a refused line in a list.
    std::function<Outcome(const Arguments &, std::span<const std::string_view> operands,
                          std::size_t line)>
        Read;
};

// The arguments, or what to print instead: the help, the version, a usage error.
std::variant<Arguments, Outcome> Parse(const Command &command,
                                       const std::vector<std::string> &args);

// The command run once on its command line; a list ("-") is refused here, RunList reads it.
Outcome Run(const Command &command, const std::vector<std::string> &args);
// The runner of one list line when the arguments ask for a list, none otherwise.
std::optional<LineRunner> ListRunner(const Command &command, const std::vector<std::string> &args);
// The whole program: a list from standard input, or one reading, written out.
int Main(const Command &command, int argc, char **argv);

} // namespace cli
