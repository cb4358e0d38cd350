#include "async_element.h"

#include <QLoggingCategory>

namespace kestrel {

Q_LOGGING_CATEGORY(lcState, "kestrel.state", QtWarningMsg)

void reportListenerFailure(const std::exception &error)
{
    qCWarning(lcState) << "a provider listener failed:" << error.what();
}

} // namespace kestrel
