#pragma once

#include "core/state/providers.h"

#include <QString>

#include <memory>

namespace kestrel {

// Facts about the installed application package.
class PackageInfo
{
public:
    virtual ~PackageInfo() = default;

    // The installed version name, such as "1.0.2". May throw where the platform cannot tell.
    [[nodiscard]] virtual QString versionName() const = 0;
};

// The installed package's information, one for the application.
extern const Provider<std::shared_ptr<PackageInfo>> packageInfoProvider;

} // namespace kestrel
