#pragma once

#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <functional>

namespace kestrel::testing {

class CrawlApp;

// A user's hand on the application and what their eyes read off the screen: in the TV form the remote's keys,
// in the phone form the pointer. Every action lets a little of the user's time pass (CrawlApp::settle), so
// that the page has taken it in before the next one.
class AppUser
{
public:
    explicit AppUser(CrawlApp &app) : _app(app) {}

    // Presses and releases key on the window.
    void press(int key);
    // TV: presses key until the focused control's name starts with name (at most limit presses).
    bool focusByKeys(int key, const QString &name, int limit = 8);
    // Phone: clicks the middle of the shown item of the top page whose name starts with name.
    bool click(const QString &name);

    // The shown item of the top page whose name starts with name (null when none is shown).
    [[nodiscard]] QQuickItem *shown(const QString &name) const;
    // The shown item inside within (within itself too) whose name starts with name.
    [[nodiscard]] static QQuickItem *shownIn(QQuickItem *within, const QString &name);
    // The texts shown on the top page, in scene order.
    [[nodiscard]] QStringList shownTexts() const;
    // Whether text is (part of) one of the shown texts.
    [[nodiscard]] bool reads(const QString &text) const;
    [[nodiscard]] QString focusName() const;

    // Lets the user's time pass until done() holds, at most ms of it, checking every 50 ms (one frame each);
    // done() says.
    bool waitUntil(const std::function<bool()> &done, int ms);

private:
    CrawlApp &_app;
};

} // namespace kestrel::testing
