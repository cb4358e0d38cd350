#pragma once

#include "core/platform/url_launcher.h"

#include <QList>

namespace kestrel::testing {

// A URL launcher that records the addresses asked of it and answers what the test says.
class FakeUrlLauncher final : public UrlLauncher
{
public:
    void setResult(bool opened) { _result = opened; }

    // Every address asked, in order.
    [[nodiscard]] const QList<QUrl> &requests() const { return _requests; }

    [[nodiscard]] bool openExternally(const QUrl &url) override
    {
        _requests.append(url);
        return _result;
    }

private:
    bool _result = true;
    QList<QUrl> _requests;
};

} // namespace kestrel::testing
