#pragma once

#include <QString>

namespace kestrel::testing {

class DemoBackend;
class RemoteCrawler;

// The fixed tour of every page, walked with the remote's keys alone from home and back by Back alone:
// home (the category strip, the grid, the search with and without matches, the header's actions), favorites
// and history empty, categories, a category's channels, a channel's page, the player (zapping, a typed
// number) and out, favorites and history with entries, settings with the language and the interface form
// choices. Arrows that lead "in" and "out" are mirrored in Arabic. Returns the first failure, empty when the
// whole tour was walked.
[[nodiscard]] QString walkFixedTour(RemoteCrawler &remote, const DemoBackend &backend, const QString &language);

} // namespace kestrel::testing
