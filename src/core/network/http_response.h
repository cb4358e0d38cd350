#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QList>
#include <QPair>

namespace kestrel {

// A decoded JSON value: objects keep their key order, integers stay apart from floating-point numbers.
using Json = nlohmann::ordered_json;

// One answer of the HTTP client. The body is decoded by content type: a JSON type gives the decoded value
// (null for an empty body); any other type gives the text, malformed UTF-8 replaced.
struct HttpResponse
{
    int statusCode = 0;
    Json body;
    QList<QPair<QByteArray, QByteArray>> headers;
};

} // namespace kestrel
