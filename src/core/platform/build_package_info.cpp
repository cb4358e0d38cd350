/*
 * Supplies the package information, with the version taken from the KESTREL_VERSION macro at
 * compile time.
 */
#include "build_package_info.h"

namespace kestrel {

const Provider<std::shared_ptr<PackageInfo>> packageInfoProvider([](const Ref &) -> std::shared_ptr<PackageInfo> {
    return std::make_shared<BuildPackageInfo>();
});

QString BuildPackageInfo::versionName() const
{
    return QStringLiteral(KESTREL_VERSION);
}

} // namespace kestrel
