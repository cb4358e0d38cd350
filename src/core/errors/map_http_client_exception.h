#pragma once

#include "api_exception.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace kestrel {

// Rethrows a failure of an API call as the error screens meet: HTTP-client failures and format errors
// become ApiException; anything else is rethrown unchanged.
[[noreturn]] void rethrowAsApiException(std::exception_ptr failure, const std::optional<AppStrings> &strings);

// Runs one API call: its result comes back unchanged, its failure as rethrowAsApiException says.
template<typename T>
QCoro::Task<T> mapHttpClientException(QCoro::Task<T> request, std::optional<AppStrings> strings)
{
    std::exception_ptr failure;
    try {
        co_return co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowAsApiException(failure, strings);
}

} // namespace kestrel
