#include "async_element.h"

namespace kestrel {

Q_LOGGING_CATEGORY(lcState, "kestrel.state", QtWarningMsg)

} // namespace kestrel
