#pragma once

#include <QByteArray>

namespace kestrel {

// A header that may be sent: it has a name, and neither part holds a line break (or NUL), which would let
// outside text add header lines of its own.
[[nodiscard]] inline bool isSafeHeader(const QByteArray &name, const QByteArray &value)
{
    const auto holdsNoLineBreak
        = [](const QByteArray &text) { return !text.contains('\r') && !text.contains('\n') && !text.contains('\0'); };
    return !name.isEmpty() && holdsNoLineBreak(name) && holdsNoLineBreak(value);
}

} // namespace kestrel
