#pragma once

#include "core/state/displayable_error.h"
#include "load_state.h"
#include "property_changes.h"
#include "provider_container.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <type_traits>

namespace kestrel {

// How QML sees an asynchronous provider: its status, value and error, each notified when it changes.
class LoadStateHandle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens that own it")
    Q_PROPERTY(Status status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged FINAL)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY valueChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged FINAL)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged FINAL)
    Q_PROPERTY(QString shown READ shown NOTIFY shownChanged FINAL)

public:
    enum class Status { Loading, Data, Error };
    Q_ENUM(Status)

    // Follows provider in container; toVariant turns its value into what QML shows.
    template<typename P, typename ToVariant>
    static LoadStateHandle *follow(ProviderContainer &container, const P &provider, ToVariant toVariant,
                                   QObject *parent = nullptr)
    {
        auto *handle = new LoadStateHandle(parent);
        handle->_subscription = container.listen(
            provider, [handle, toVariant](const auto &state) { handle->update(state, toVariant); }, true);
        // A family member is a small value naming its entry; any other provider is known by its address.
        if constexpr (std::is_copy_constructible_v<P>)
            handle->_retry = [&container, provider]() { container.invalidate(provider); };
        else
            handle->_retry = [&container, provider = &provider]() { container.invalidate(*provider); };
        return handle;
    }

    [[nodiscard]] Status status() const { return _status; }
    [[nodiscard]] QVariant value() const { return _value; }
    [[nodiscard]] bool hasValue() const { return _value.isValid(); }
    [[nodiscard]] bool hasError() const { return _hasError; }
    // The failure's message for the user, or empty when it has none (screens then show a generic text).
    [[nodiscard]] QString errorMessage() const { return _errorMessage; }
    [[nodiscard]] bool isRefreshing() const { return _isRefreshing; }
    // What a view that reports failures at once puts on screen: "error" while the latest outcome is a failure
    // (also while the provider re-runs by itself or after Retry), "loading" while it loads with nothing to
    // keep showing (also when it recomputes for a changed dependency), else "data".
    [[nodiscard]] QString shown() const
    {
        if (_status == Status::Error || _hasError)
            return QStringLiteral("error");
        if (_status == Status::Loading && !_isRefreshing)
            return QStringLiteral("loading");
        return QStringLiteral("data");
    }

    // Recomputes the provider, keeping what it shows meanwhile.
    Q_INVOKABLE void retry()
    {
        if (_retry)
            _retry();
    }

signals:
    void statusChanged();
    void valueChanged(); // also hasValue
    void hasErrorChanged();
    void errorMessageChanged();
    void isRefreshingChanged();
    void shownChanged();

private:
    explicit LoadStateHandle(QObject *parent) : QObject(parent) { _changes.record(); }

    template<typename T, typename ToVariant>
    void update(const LoadState<T> &state, const ToVariant &toVariant)
    {
        _status = static_cast<Status>(state.status());
        _value = state.hasValue() ? toVariant(state.value()) : QVariant();
        _hasError = state.hasError();
        _errorMessage = displayMessageOf(state.error());
        _isRefreshing = state.isRefreshing();
        _changes.publish();
    }

    ProviderSubscription _subscription;
    std::function<void()> _retry;
    Status _status = Status::Loading;
    QVariant _value;
    bool _hasError = false;
    QString _errorMessage;
    bool _isRefreshing = false;
    PropertyChanges _changes{*this,
                             {"status", "value", "hasValue", "hasError", "errorMessage", "isRefreshing", "shown"}};
};

} // namespace kestrel
