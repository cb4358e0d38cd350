#pragma once

#include "core/localization/app_strings.h"
#include "core/state/displayable_error.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace kestrel {

class HttpClientException;

// The one failure of API calls that screens meet. Its message is written for the user, in the language of
// the string catalogue it was built with.
class ApiException : public std::runtime_error, public DisplayableError
{
public:
    explicit ApiException(const QString &message) : std::runtime_error(message.toStdString()), _message(message) {}

    // The message for a failed request: a message the server sent wins; otherwise the failure's kind and
    // status choose a text of the catalogue (English when none is given).
    [[nodiscard]] static ApiException fromHttpClientError(const HttpClientException &failure,
                                                          const std::optional<AppStrings> &strings = std::nullopt);

    [[nodiscard]] const QString &message() const { return _message; }
    [[nodiscard]] QString displayMessage() const override { return _message; }

private:
    QString _message;
};

} // namespace kestrel
