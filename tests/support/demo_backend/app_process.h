#pragma once

#include <QProcessEnvironment>

namespace kestrel::testing {

// The environment a test runs the kestrel executable in: this process's own, off the desktop's session bus
// (no media controls or screen wake lock of a test run reach the machine), and under the sanitizer build with
// the application's own exit status (the audio and network libraries that libmpv and Qt load keep a few
// allocations until exit, which the leak checker would turn into a failing status).
[[nodiscard]] QProcessEnvironment appProcessEnvironment();

} // namespace kestrel::testing
