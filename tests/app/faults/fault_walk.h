#pragma once

#include "core/localization/app_strings.h"
#include "support/demo_backend/demo_backend.h"

namespace kestrel::testing::fault_walk {

// The demo backend of the whole test run.
inline DemoBackend &backend()
{
    static DemoBackend instance;
    return instance;
}

// The fault walks run in French: a text that is not the catalogue's (an English detail) shows up as a mismatch.
inline QString language()
{
    return QStringLiteral("fr");
}
inline const AppStrings &strings()
{
    static const AppStrings catalogue = AppStrings::fromLanguage(AppLanguage::fr);
    return catalogue;
}

} // namespace kestrel::testing::fault_walk
