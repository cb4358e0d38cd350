#pragma once

#include <httplib.h>

namespace kestrel::demo {

// The HTTP library's server, with connections that answer pipelined requests in order. The library reads
// each request through a buffer of its own that it drops with the answer, so the requests a client sent
// behind the first one on a connection would never be answered (the connection then idles until its
// keep-alive ends, and a client that matches answers to requests by their order gets the wrong ones). Here
// one buffer lives as long as the connection, and what was read beyond a request is the start of the next.
class PipeliningServer final : public httplib::Server
{
private:
    bool process_and_close_socket(socket_t sock) override;
};

} // namespace kestrel::demo
