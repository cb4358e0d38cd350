#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// Whether the user's last input was a pointer press (touch or mouse) rather than a key. Focus highlights
// are drawn only while keys drive the interface, the way remote controls and keyboards expect, and
// disappear after a tap or a click until the next key press.
class LastInputKind : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool pointer READ pointer NOTIFY pointerChanged FINAL)

public:
    // Watches the whole application's input from creation on; until the first input, keys are assumed.
    explicit LastInputKind(QObject *parent = nullptr);

    [[nodiscard]] bool pointer() const { return _pointer; }

signals:
    void pointerChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPointer(bool pointer);

    bool _pointer = false;
};

} // namespace kestrel
