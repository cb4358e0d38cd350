#pragma once

#include <QAnimationDriver>

namespace kestrel::testing {

// Drives Qt Quick's animations on time that moves only when the walk says: a page transition or a fade that
// lasts 300 ms is over after 300 ms of stepped time, however long the machine takes to draw it.
class SteppedAnimationDriver final : public QAnimationDriver
{
public:
    SteppedAnimationDriver() { install(); }
    ~SteppedAnimationDriver() override { uninstall(); }

    // One frame: time moves by ms and every running animation advances to it.
    void step(int ms)
    {
        _elapsed += ms;
        advance();
    }

    [[nodiscard]] qint64 elapsed() const override { return _elapsed; }

private:
    qint64 _elapsed = 0;
};

} // namespace kestrel::testing
