/*
 * Carries out one HTTP exchange on a libcurl handle set up within the call. httpRequest builds the
 * URL, sets headers, authentication and method, and has libcurl hand the reply piece by piece to
 * onBody, which appends to reply.body through the Body record. When the cap ends the transfer
 * early, body.cut tells httpRequest that the stop was wanted, and the status code then decides the
 * result.
 */
#include "platform/net/http.h"

#include <algorithm>

#include "platform/net/easy.h"

namespace platform::net {

namespace {

constexpr char kHttpProtocols[] = "http,https";

struct Body {
  std::string* text;
  std::size_t cap;
  bool cut = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  Body& body = *static_cast<Body*>(user);
  const std::size_t bytes = size * count;
  // The append below takes at most room bytes, so this subtraction cannot wrap below zero. With
  // cap 10 and 8 bytes held, a piece of 5 adds 2, sets cut and returns 0.
  const std::size_t room = body.cap - body.text->size();
  body.text->append(data, std::min(bytes, room));
  if (bytes <= room) return bytes;
  body.cut = true;
  return 0;  // enough read: libcurl stops with a write error, taken as success below
}

std::string urlOf(const Server& server, std::string_view path) {
  std::string url = (server.tls ? "https://" : "http://") + server.host;
  if (server.port > 0) url += ":" + std::to_string(server.port);
  return url + std::string(path);
}

struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
};

}  // namespace

Result httpRequest(const Server& server, std::string_view method, std::string_view path,
                   const std::vector<std::string>& headers, std::size_t maxReply, HttpReply& reply,
                   const Progress& progress) {
  reply = {};
  detail::Easy easy;
  easy.prepare(server, urlOf(server, path), kHttpProtocols, &progress);
  CURL* curl = easy.get();
  if (!curl) return {Failure::Connection, "libcurl"};
  // libcurl does not copy the list, so it has to live until perform has returned.
  HeaderList list;
  for (const std::string& header : headers) list.list = curl_slist_append(list.list, header.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list.list);
  curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  Body body{&reply.body, maxReply};
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  if (method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
  }
  Result result = easy.perform();
  reply.cut = body.cut;
  // Only a stop made by onBody is forgiven; TooLarge without cut stays a failure.
  if (result.failure == Failure::TooLarge && body.cut) result = {};
  if (!result) return result;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  if (reply.status < 200 || reply.status > 299) return {Failure::Reply, std::to_string(reply.status)};
  return result;
}

}  // namespace platform::net
