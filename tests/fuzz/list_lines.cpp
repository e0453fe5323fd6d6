// Fuzz target for lists on standard input: the first byte picks the command and its form (decode
// colours, decode printed codes, encode values; text or JSON Lines), the rest is the list. Checks:
// nothing crashes; the status is 0, 1 or 2; every line that holds more than blanks gives exactly
// one result line, and in JSON each is one object naming its line.
#include "decode/decode.h"
#include "encode/encode.h"

#include <nlohmann/json.hpp>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr const char *FuzzTarget = "list_lines";

std::string ReadAll(int fd) {
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char block[4096];
    for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(n));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const int choice = data[0] % 6;
    const bool json = choice >= 3;
    const std::string_view list(reinterpret_cast<const char *>(data + 1), size - 1);
    std::vector<std::string> args = {"-"};
    if (json)
        args.insert(args.begin(), "--json");
    if (choice % 3 == 1)
        args.insert(args.begin(), "--smd");
    const auto runner = choice % 3 == 2 ? encode::ListRunner(args) : decode::ListRunner(args);
    CHECK(runner.has_value());

    const int in = memfd_create("list", 0), out = memfd_create("out", 0);
    CHECK(write(in, list.data(), list.size()) == static_cast<ssize_t>(list.size()));
    lseek(in, 0, SEEK_SET);
    // Messages would flood the fuzzer's own output; they go to a file of their own.
    const int err = memfd_create("err", 0), savedErr = dup(STDERR_FILENO);
    dup2(err, STDERR_FILENO);
    const int status = cli::RunLines(in, out, "pruhomat", *runner);
    dup2(savedErr, STDERR_FILENO);
    close(savedErr);
    close(err);
    const auto output = ReadAll(out);
    close(in);
    close(out);
    CHECK(status >= 0 && status <= 2);

    std::size_t lines = 0;
    for (std::size_t start = 0; start < list.size();) {
        auto end = list.find('\n', start);
        if (end == std::string_view::npos)
            end = list.size();
        // A CR before the line break belongs to the break; any other character makes a line.
        auto line = list.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            ++lines;
        start = end + 1;
    }
    std::size_t results = 0;
    for (std::size_t start = 0; start < output.size(); ++results) {
        const auto end = output.find('\n', start);
        CHECK(end != std::string::npos);
        if (json) {
            const auto object =
                nlohmann::json::parse(output.substr(start, end - start), nullptr, false);
            CHECK(object.is_object() && object.at("line").is_number_integer());
        }
        start = end + 1;
    }
    CHECK(results == lines);
    return 0;
}
