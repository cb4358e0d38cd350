/*
 * Sets the pace of re-runs and sorts failures: delayBeforeRerun turns a re-run's number into a
 * wait, and isProgrammingError finds a failure's type by throwing it again.
 */
#include "retry_policy.h"

#include <algorithm>
#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

namespace kestrel::retry_policy {

Milliseconds delayBeforeRerun(int n)
{
    constexpr Milliseconds first{200};
    constexpr Milliseconds longest{6400};
    // From n = 5 the doubling has reached the cap (200 ms * 32 = 6400 ms); returning here also
    // keeps a large n from overflowing the shift below.
    if (n >= 5)
        return longest;
    // A negative n counts as 0, since a shift by a negative amount is undefined: n = -1 gives 200
    // ms, n = 3 gives 1600 ms.
    return std::min(first * (1 << std::max(n, 0)), longest);
}

bool isProgrammingError(const std::exception_ptr &error)
{
    try {
        // error must not be null: std::rethrow_exception requires an exception to throw.
        std::rethrow_exception(error);
    } catch (const std::logic_error &) {
        return true;
    } catch (const std::bad_optional_access &) {
        // This type and those below derive from std::exception but not from std::logic_error, so
        // each needs its own handler.
        return true;
    } catch (const std::bad_variant_access &) {
        return true;
    } catch (const std::bad_cast &) {
        return true;
    } catch (const std::bad_typeid &) {
        return true;
    } catch (const std::bad_function_call &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace kestrel::retry_policy
