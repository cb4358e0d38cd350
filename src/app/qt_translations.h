#pragma once

#include "core/state/provider_container.h"
#include "core/storage/app_language.h"

#include <QTranslator>

#include <memory>
#include <vector>

class QQmlEngine;

namespace kestrel {

// Keeps Qt's own translations (texts of built-in controls and dialogs) in the effective interface language,
// and re-translates the QML engine whenever that language changes.
class QtTranslations
{
public:
    QtTranslations(ProviderContainer &container, QQmlEngine &engine);
    ~QtTranslations();

private:
    void load(AppLanguage language);

    QQmlEngine &_engine;
    std::vector<std::unique_ptr<QTranslator>> _installed;
    ProviderSubscription _subscription;
};

} // namespace kestrel
