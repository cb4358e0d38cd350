#pragma once

#include "core/network/http_response.h"

#include <QMetaType>
#include <QTest>

// JSON values as test data columns, printed as compact JSON when a comparison fails.
Q_DECLARE_METATYPE(kestrel::Json)

namespace QTest {
template<>
inline char *toString(const kestrel::Json &value)
{
    return qstrdup(value.dump(-1, ' ', false, kestrel::Json::error_handler_t::replace).c_str());
}
} // namespace QTest
