#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// The outer margins of an ad placement, in logical pixels. In QML: `insets { left: 16; top: 10; right: 16;
// bottom: 4 }`; under a right-to-left layout left and right swap with the rest of the layout.
class AdInsets
{
    Q_GADGET
    QML_VALUE_TYPE(adInsets)
    Q_PROPERTY(double left MEMBER left FINAL)
    Q_PROPERTY(double top MEMBER top FINAL)
    Q_PROPERTY(double right MEMBER right FINAL)
    Q_PROPERTY(double bottom MEMBER bottom FINAL)

public:
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    [[nodiscard]] bool operator==(const AdInsets &) const = default;
};

} // namespace kestrel
