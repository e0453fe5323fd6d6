// The program's boundaries: where a handler reaches what the program does not control (the
// desktop's dialogs, message boxes and browser, note files, the printer) and where an operation on
// the whole notes asks for memory in proportion to them. What such an operation raises is caught
// there, in the program's own frames before the handler returns to Qt, and becomes the Czech
// message of the error report; the handler goes no further, and the message loop goes on. Qt's
// event handling is never crossed by an exception the program expects: one that no boundary
// expected is left to Application::notify, which ends the program with the report.
#pragma once

#include <QString>

#include <exception>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

namespace forms {

// The message when memory runs out.
[[nodiscard]] QString OutOfMemoryMessage();
// The message of a failure the platform raised: its own text.
[[nodiscard]] QString PlatformFailureMessage(const std::exception &error);

// Runs an operation that reaches the desktop, a file or the printer, and returns its failure: the
// message the operation gave (when it returns std::optional<QString>), or the message of what it
// raised, std::bad_alloc or another standard exception of the platform. Anything else is passed
// on.
template <typename Operation> std::optional<QString> AtBoundary(Operation &&operation) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Operation>>) {
            std::forward<Operation>(operation)();
            return std::nullopt;
        } else {
            return std::forward<Operation>(operation)();
        }
    } catch (const std::bad_alloc &) {
        return OutOfMemoryMessage();
    } catch (const std::exception &error) {
        return PlatformFailureMessage(error);
    }
}

// Runs an operation of the program's own whose memory grows with the notes (a copy of their
// text), and returns the message when the memory ran out, else nothing. Other exceptions are no
// failure it expects and are passed on.
template <typename Operation> std::optional<QString> WithinMemory(Operation &&operation) {
    try {
        std::forward<Operation>(operation)();
        return std::nullopt;
    } catch (const std::bad_alloc &) {
        return OutOfMemoryMessage();
    }
}

} // namespace forms
