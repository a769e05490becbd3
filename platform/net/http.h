#pragma once
// One HTTP request through libcurl, HTTPS when the server's tls is set.
//
// Guarantees: the reply's body is kept up to maxReply bytes (the rest is not
// read); an answer outside 200-299 is Failure::Reply with the code in
// detail; redirections are not followed; the user and password, when given,
// go as basic authentication, over TLS when tls is set.
// Expects: path starts with '/' and is already percent-encoded.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/net.h"

namespace platform::net {

struct HttpReply {
  long status = 0;
  std::string body;
  bool cut = false;  // the body went past maxReply and was cut there
};

// method: "HEAD", "GET" or "POST" (a POST sends no body).
Result httpRequest(const Server& server, std::string_view method, std::string_view path,
                   const std::vector<std::string>& headers, std::size_t maxReply, HttpReply& reply,
                   const Progress& progress = {});

}  // namespace platform::net
