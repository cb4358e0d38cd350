#pragma once

#include <QString>

#include <exception>

namespace kestrel {

// A failure whose message is written for the user, already in the interface language. Screens show that
// message; for any other failure they show the generic "something went wrong" text.
class DisplayableError
{
public:
    virtual ~DisplayableError() = default;
    [[nodiscard]] virtual QString displayMessage() const = 0;
};

// The user-facing message of a failure, or an empty string when it has none.
[[nodiscard]] inline QString displayMessageOf(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const DisplayableError &displayable) {
        return displayable.displayMessage();
    } catch (...) {
        return {};
    }
}

} // namespace kestrel
