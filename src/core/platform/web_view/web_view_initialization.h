#pragma once

namespace kestrel {

// Prepares the web engine behind the embedded web view. Call once, before the application object exists:
// the engine shares OpenGL contexts with Qt Quick and reads its switches at start-up.
void initializeWebView();

} // namespace kestrel
