// The one option parser and the one way a reading is run, once or for every line of a list.
#include "cli/command.h"

#include "cli/language.h"

#include <algorithm>

namespace cli {

// Looks only at what Parse put in Given, so "--json", which Parse turns into the Json flag, is not
// found here.
bool Arguments::Has(std::string_view name) const {
    return std::any_of(Given.begin(), Given.end(),
                       [&](const auto &option) { return option.first == name; });
}

// Searches from the end, so the last of a repeated option wins: "--x=1 --x=2" gives "2". An option
// that takes no value gives an empty string, not nullopt.
std::optional<std::string> Arguments::Value(std::string_view name) const {
    for (auto option = Given.rbegin(); option != Given.rend(); ++option)
        if (option->first == name)
            return option->second;
    return std::nullopt;
}

namespace {

Outcome UsageErrorOf(const Command &command, const std::string &reason) {
    return UsageError(command.Program, Tr(command.Synopsis), reason);
}

} // namespace

// Goes left to right and stops at the first argument that settles the run: "--help" hides any
// mistake after it, but not one before it.
std::variant<Arguments, Outcome> Parse(const Command &command,
                                       const std::vector<std::string> &args) {
    Arguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto &arg = args[i];
        // The length test lets a lone "-" through as an operand, the mark of a list, and keeps
        // arg[0] off an empty string. IsOperand is asked before any option is matched, so an
        // argument it claims is not read as an option.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || command.IsOperand(arg)) {
            parsed.Operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--json") {
            parsed.Json = true;
        } else if (arg == "--help" || arg == "-h") {
            return Outcome{ExitOk, command.Help(), "", {}};
        } else if (arg == "--version") {
            return Outcome{ExitOk, VersionLine(command.Program), "", {}};
        } else {
            // An option with a value takes it as the next argument or after "=".
            const auto equals = arg.find('=');
            // Without "=", equals is npos and the name is the whole argument. Only the first "="
            // splits: "--x=a=b" gives the value "a=b".
            const auto name = arg.substr(0, equals);
            const auto known =
                std::find_if(command.Options.begin(), command.Options.end(),
                             [&](const OptionRule &option) { return option.Name == name; });
            if (known == command.Options.end() || (!known->TakesValue && equals != arg.npos))
                return UsageErrorOf(command, Format(Tr("neznámá volba %s"), {Quoted(arg)}));
            // "--x=" gives an empty value and leaves the next argument alone. Otherwise the next
            // argument is taken as it stands, even with a leading dash, and ++i keeps the loop
            // from reading it again.
            if (!known->TakesValue)
                parsed.Given.emplace_back(name, "");
            else if (equals != arg.npos)
                parsed.Given.emplace_back(name, arg.substr(equals + 1));
            else if (i + 1 < args.size())
                parsed.Given.emplace_back(name, args[++i]);
            else
                return UsageErrorOf(command, Format(Tr("volba %s potřebuje hodnotu"), {name}));
        }
    }
    // Operands after "--" count too, so "-- -" still asks for a list, and "- -" is refused.
    const auto dash = std::count(parsed.Operands.begin(), parsed.Operands.end(), "-");
    if (dash > 0 && parsed.Operands.size() > 1)
        return UsageErrorOf(
            command,
            Tr("„-“ (seznam ze standardního vstupu) se nezadává spolu s dalšími argumenty"));
    parsed.List = dash > 0;
    // Runs last because it needs every option and operand collected and List set.
    if (const auto wrong = command.Check(parsed))
        return UsageErrorOf(command, *wrong);
    return parsed;
}

Outcome Run(const Command &command, const std::vector<std::string> &args) {
    auto parsed = Parse(command, args);
    if (auto *done = std::get_if<Outcome>(&parsed))
        return *done;
    const auto &arguments = std::get<Arguments>(parsed);
    if (arguments.List)
        return UsageErrorOf(command, Tr("seznam ze standardního vstupu čte jen samotný program"));
    // The views point into parsed, which must live until Read returns.
    const std::vector<std::string_view> operands(arguments.Operands.begin(),
                                                 arguments.Operands.end());
    // 0 means no list line; RunLines numbers from 1.
    auto outcome = command.Read(arguments, operands, 0);
    // For a usage error Err holds the bare reason; UsageError puts the program's name and the
    // synopsis around it.
    if (outcome.ExitCode == ExitUsage)
        return UsageErrorOf(command, outcome.Err);
    return outcome;
}

// Help, version and usage errors also give nullopt; Main then calls Run, which parses again and
// returns that outcome.
std::optional<LineRunner> ListRunner(const Command &command, const std::vector<std::string> &args) {
    auto parsed = Parse(command, args);
    auto *arguments = std::get_if<Arguments>(&parsed);
    if (!arguments || !arguments->List)
        return std::nullopt;
    // Copied first, because the lambda's capture moves *arguments away before the runner's Json is
    // set. The lambda owns the arguments but only refers to command, which must outlive the
    // runner.
    const bool json = arguments->Json;
    return LineRunner{
        [&command, arguments = std::move(*arguments)](std::string_view line, std::size_t number) {
            auto outcome = command.Read(arguments, command.Split(arguments, line), number);
            if (outcome.ExitCode == ExitUsage)
                return LineRefused(ExitUsage, command.Program, outcome.Refused, outcome.Err,
                                   arguments.Json, number);
            // Every line has its line of output, a refused one an empty one.
            if (outcome.Out.empty())
                outcome.Out.push_back('\n');
            return outcome;
        },
        json};
}

int Main(const Command &command, int argc, char **argv) {
    // Comes before parsing, whose messages already go through Tr.
    SetUpLanguage();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto runner = ListRunner(command, args))
        return RunLines(0, 1, command.Program, *runner);
    return Emit(Run(command, args), command.Program);
}

} // namespace cli
