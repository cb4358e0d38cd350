#pragma once

#include "core/state/provider_container.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

// What the settings screen does beyond its layout: the Update button opens the update address in effect at
// the moment of the press, which a configuration poll may have changed since the screen was built; the
// resume switch shows and changes whether start-up reopens the last watched channel.
class SettingsScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Resuming the last channel on start is on (off until the saved choice has loaded).
    Q_PROPERTY(bool resumeOnStart READ resumeOnStart NOTIFY resumeOnStartChanged FINAL)

public:
    explicit SettingsScreenState(QObject *parent = nullptr);

    // Works with this container; QML calls it through componentComplete.
    void start(ProviderContainer &container);

    // Reads the update address now and opens it externally; nothing before start.
    Q_INVOKABLE void openUpdate() const;

    [[nodiscard]] bool resumeOnStart() const { return _resumeOnStart; }
    // Turns resuming on or off now and saves it; a failed write is logged and told through saveFailed, and
    // the choice holds for this run. Nothing before start.
    Q_INVOKABLE void selectResumeOnStart(bool enabled);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void resumeOnStartChanged();
    void saveFailed();

private:
    ProviderContainer *_container = nullptr;
    std::optional<ProviderSubscription> _resumeSubscription;
    bool _resumeOnStart = false;
};

} // namespace kestrel
