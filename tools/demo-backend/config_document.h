#pragma once

#include "http_support.h"

#include <mutex>
#include <optional>

namespace kestrel::demo {

// The application configuration document: ads set-up and the allowed application version. Until a document
// is published, the default one is served, its ad pages on the address the client used.
class ConfigDocument
{
public:
    struct Answer
    {
        bool notModified = false;
        std::string body; // {"data": document}; empty when not modified
    };
    // `ifVersion` is the version the client already holds: when it is the current one, nothing is sent.
    // `origin` is where the default document's ad pages live ("http://host:port").
    [[nodiscard]] Answer answer(const std::optional<std::string> &ifVersion, const std::string &origin) const;
    // Publishes a new document. Its integer "config_version" is kept; without one it gets the next version.
    // Returns the version now in force.
    std::int64_t publish(Json document);
    // Back to the default document.
    void reset();

private:
    [[nodiscard]] std::int64_t currentVersion() const;

    mutable std::mutex _mutex;
    std::optional<Json> _published;
};

// Version 1: ads and banners on, the home and channel-list banners showing this backend's slot pages at
// `origin`, the player banner off; allowed version 1.0.2.
[[nodiscard]] Json defaultConfigDocument(const std::string &origin);

} // namespace kestrel::demo
