#pragma once

#include "package_info.h"

namespace kestrel {

// The package information of desktop builds: the version the build was made with.
class BuildPackageInfo final : public PackageInfo
{
public:
    [[nodiscard]] QString versionName() const override;
};

} // namespace kestrel
