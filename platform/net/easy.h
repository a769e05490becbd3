#pragma once
// Inside the clients: a libcurl easy handle with the options every request
// of this folder shares, and libcurl's codes as this folder's failures.

#include <curl/curl.h>

#include <string>

#include "platform/net/net.h"

namespace platform::net::detail {

class Easy {
 public:
  Easy();
  ~Easy();
  Easy(const Easy&) = delete;
  Easy& operator=(const Easy&) = delete;

  CURL* get() const { return curl_; }
  // Clears the options of the last request (the connection stays open) and
  // sets the shared ones: URL, protocols, credentials, TLS, timeouts and the
  // progress hook, which must outlive the request.
  void prepare(const Server& server, const std::string& url, const char* protocols, const Progress* progress);
  // Runs the request; its failure, with libcurl's words.
  Result perform();

 private:
  CURL* curl_ = nullptr;
  char error_[CURL_ERROR_SIZE] = {};
};

Result failureOf(CURLcode code, const char* words);

}  // namespace platform::net::detail
