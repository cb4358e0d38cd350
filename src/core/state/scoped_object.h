#pragma once

#include "provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// A QML-made object that reads shared state: it is handed the app's scope through the door
// (`scope: ProviderScope`) and starts on it once QML has set all its properties, or as soon as it has the
// scope for an object whose readers must never see it without its state. Code outside QML (tests, tools)
// calls start with a container of its own. Subclasses name this base in full (`public kestrel::ScopedObject`):
// the QML type registrar does not look bases up in the namespace.
class ScopedObject : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    // Read once, when the object is complete.
    Q_PROPERTY(kestrel::ProviderScope *scope READ scope WRITE setScope NOTIFY scopeChanged REQUIRED FINAL)

public:
    enum class Start { whenComplete, whenScoped };

    explicit ScopedObject(QObject *parent = nullptr, Start start = Start::whenComplete);

    [[nodiscard]] ProviderScope *scope() const { return _scope; }
    void setScope(ProviderScope *scope);

    virtual void start(ProviderContainer &container) = 0;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void scopeChanged();

private:
    void _startOnce();

    QPointer<ProviderScope> _scope;
    Start _start;
    bool _started = false;
};

} // namespace kestrel
