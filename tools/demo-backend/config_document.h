#pragma once

#include "http_support.h"

#include <mutex>
#include <optional>

namespace kestrel::demo {

// The application configuration document: ads set-up and the allowed application version.
class ConfigDocument
{
public:
    ConfigDocument();

    struct Answer
    {
        bool notModified = false;
        std::string body; // {"data": document}; empty when not modified
    };
    // `ifVersion` is the version the client already holds: when it is the current one, nothing is sent.
    [[nodiscard]] Answer answer(const std::optional<std::string> &ifVersion) const;
    // Publishes a new document. Its integer "config_version" is kept; without one it gets the next version.
    // Returns the version now in force.
    std::int64_t publish(Json document);
    void reset();

private:
    mutable std::mutex _mutex;
    Json _document;
};

// Version 1: ads switched off, slots pointing at reserved example addresses, allowed version 1.0.2.
[[nodiscard]] Json defaultConfigDocument();

} // namespace kestrel::demo
