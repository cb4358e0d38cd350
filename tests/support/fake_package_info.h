#pragma once

#include "core/platform/package_info.h"

#include <exception>

namespace kestrel::testing {

// Package information with the version the test gives, or a failure.
class FakePackageInfo final : public PackageInfo
{
public:
    explicit FakePackageInfo(QString versionName = QStringLiteral("1.0.2")) : _versionName(std::move(versionName)) {}

    // Later reads throw error; nullptr makes them work again.
    void failWith(std::exception_ptr error) { _failure = std::move(error); }

    [[nodiscard]] QString versionName() const override
    {
        if (_failure)
            std::rethrow_exception(_failure);
        return _versionName;
    }

private:
    QString _versionName;
    std::exception_ptr _failure;
};

} // namespace kestrel::testing
