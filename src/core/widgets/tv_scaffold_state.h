#pragma once

#include "core/state/scoped_object.h"
#include "platform_back_target.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace kestrel {

class AppRouter;
class ProviderContainer;
class TvBackPressGate;

// The back rules of the TV page frame. A back press first leaves a text field that holds the focus; else it
// pops the page above, else it goes home from the other destinations; at home with nothing above it does
// nothing, so the TV frame never leaves the application by itself. One press is handled at a time:
// requests that arrive while one is running are dropped. Its frame takes the platform's back requests for
// its page once the router is attached.
class TvScaffoldState : public kestrel::ScopedObject, public PlatformBackTarget
{
    Q_OBJECT
    QML_ELEMENT
    // The frame whose page this guards; "mounted" means that item still exists.
    Q_PROPERTY(QQuickItem *frame READ frame WRITE setFrame NOTIFY frameChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged FINAL)
    // Whether the platform's own back may pop the page right now.
    Q_PROPERTY(bool allowPop READ allowPop NOTIFY allowPopChanged FINAL)
    Q_PROPERTY(bool backInFlight READ backInFlight NOTIFY backInFlightChanged FINAL)
    // Whether the frame's window is the active one: only then does it say where the focus lies.
    Q_PROPERTY(bool windowActive READ windowActive NOTIFY windowActiveChanged FINAL)

public:
    explicit TvScaffoldState(QObject *parent = nullptr);
    ~TvScaffoldState() override;

    // Takes the router and the back-press gate of container; QML does this when the element is complete.
    void start(ProviderContainer &container) override;

    [[nodiscard]] QQuickItem *frame() const { return _frame; }
    [[nodiscard]] QQuickItem *backFrame() const override { return _router ? _frame.data() : nullptr; }
    void setFrame(QQuickItem *frame);
    [[nodiscard]] int currentIndex() const { return _currentIndex; }
    void setCurrentIndex(int index);
    [[nodiscard]] bool allowPop() const { return _allowPop; }
    [[nodiscard]] bool backInFlight() const { return _backInFlight; }
    [[nodiscard]] bool windowActive() const;

    // A back press already granted by the gate: runs the back rules unless a press is being handled.
    Q_INVOKABLE void requestBack();
    // The platform's back (desktop: Alt+Left, the mouse's back button): pops when the frame lets pops
    // through; otherwise counts as a back press, debounced by the gate.
    Q_INVOKABLE void platformBackRequested() override;

    // The platform's back for the page on top: the platform back target inside page when there is one (the
    // rules of a TV frame, the player), otherwise a pop when something is above.
    static void platformBack(QQuickItem *page, AppRouter &router);

signals:
    void frameChanged();
    void currentIndexChanged();
    void allowPopChanged();
    void backInFlightChanged();
    void windowActiveChanged();

private:
    QCoro::Task<> _requestBack();
    QCoro::Task<> _handleBack();
    QCoro::Task<bool> _popRoute();
    // Takes the focus from a text field (or an item inside one) that holds it; true when it did.
    bool _leaveTextInput();
    [[nodiscard]] bool _mounted() const { return !_frame.isNull(); }
    void _setAllowPop(bool allow);
    void _setBackInFlight(bool inFlight);
    void _followWindow();

    QPointer<QQuickItem> _frame;
    QMetaObject::Connection _frameWindowConnection;
    QMetaObject::Connection _windowActiveConnection;
    int _currentIndex = 0;
    bool _allowPop = false;
    bool _backInFlight = false;
    std::shared_ptr<AppRouter> _router;
    std::shared_ptr<TvBackPressGate> _gate;
};

// QML's PlatformBack: where the window sends the platform's back requests (Alt+Left, the mouse's back
// button) for the page on top.
class PlatformBack : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PlatformBack(std::shared_ptr<AppRouter> router, QObject *parent = nullptr);
    static PlatformBack *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE void request(QQuickItem *page) const;

private:
    std::shared_ptr<AppRouter> _router;
};

} // namespace kestrel
