/*
 * Sets up and runs libcurl requests for the clients. A request goes through prepare, which wipes
 * the old options and sets the common ones, then the client's own options, then perform, which
 * turns libcurl's code into a Result through one table. The order matters: options set before
 * prepare are lost.
 */
#include "platform/net/easy.h"

#include <iterator>
#include <mutex>

namespace platform::net::detail {

namespace {

void initialiseOnce() {
  // libcurl's global setup must come before the first handle and run once, even when several
  // threads create an Easy together.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

int onProgress(void* hook, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const Progress& progress = *static_cast<const Progress*>(hook);
  // A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which the table below
  // turns into Cancelled.
  return progress() ? 0 : 1;
}

struct CodeFailure {
  CURLcode code;
  Failure failure;
};

// A code absent from this table is reported as Refused, the value failureOf starts from.
constexpr CodeFailure kFailures[] = {
    {CURLE_COULDNT_RESOLVE_HOST, Failure::Connection},
    {CURLE_COULDNT_CONNECT, Failure::Connection},
    {CURLE_FTP_WEIRD_SERVER_REPLY, Failure::Connection},
    {CURLE_GOT_NOTHING, Failure::Connection},
    {CURLE_USE_SSL_FAILED, Failure::Tls},
    {CURLE_SSL_CONNECT_ERROR, Failure::Tls},
    {CURLE_PEER_FAILED_VERIFICATION, Failure::Tls},
    {CURLE_SSL_CACERT_BADFILE, Failure::Tls},
    {CURLE_SSL_CERTPROBLEM, Failure::Tls},
    {CURLE_LOGIN_DENIED, Failure::Login},
    {CURLE_REMOTE_ACCESS_DENIED, Failure::Folder},
    {CURLE_REMOTE_FILE_NOT_FOUND, Failure::NotFound},
    {CURLE_FTP_COULDNT_RETR_FILE, Failure::NotFound},
    {CURLE_PARTIAL_FILE, Failure::Transfer},
    {CURLE_RECV_ERROR, Failure::Transfer},
    {CURLE_SEND_ERROR, Failure::Transfer},
    {CURLE_UPLOAD_FAILED, Failure::Transfer},
    {CURLE_OPERATION_TIMEDOUT, Failure::Transfer},
    {CURLE_FTP_ACCEPT_TIMEOUT, Failure::Transfer},
    {CURLE_FTP_CANT_GET_HOST, Failure::Transfer},
    {CURLE_FTP_WEIRD_PASV_REPLY, Failure::Transfer},
    {CURLE_QUOTE_ERROR, Failure::Refused},
    {CURLE_WRITE_ERROR, Failure::TooLarge},
    {CURLE_READ_ERROR, Failure::LocalFile},
    {CURLE_ABORTED_BY_CALLBACK, Failure::Cancelled},
};

}  // namespace

Result failureOf(CURLcode code, const char* words) {
  if (code == CURLE_OK) return {};
  Result result{Failure::Refused, words && *words ? words : curl_easy_strerror(code)};
  for (const CodeFailure& entry : kFailures)
    if (entry.code == code) result.failure = entry.failure;
  return result;
}

Easy::Easy() {
  initialiseOnce();
  curl_ = curl_easy_init();
}

Easy::~Easy() {
  if (curl_) curl_easy_cleanup(curl_);
}

void Easy::prepare(const Server& server, const std::string& url, const char* protocols, const Progress* progress) {
  curl_easy_reset(curl_);
  // libcurl may leave the buffer untouched on a failure, so the last request's words are cleared
  // first.
  error_[0] = '\0';
  curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  // Whatever a request does not read itself (the headers of a size query) is dropped.
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, discard);
  if (!server.user.empty()) {
    curl_easy_setopt(curl_, CURLOPT_USERNAME, server.user.c_str());
    curl_easy_setopt(curl_, CURLOPT_PASSWORD, server.password.c_str());
  }
  // CURLUSESSL_ALL fails the request when the server offers no TLS, instead of going on in plain
  // text. libcurl reads this option as a long, hence the cast.
  if (server.tls) curl_easy_setopt(curl_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  if (!server.caFile.empty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, server.caFile.c_str());
  curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, server.connectSeconds);
  curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, server.stallSeconds);
  // Less than one byte a second for stallSeconds ends the transfer as timed out. No limit is set
  // on the total time, so a slow transfer that keeps moving goes on.
  curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, server.stallSeconds);
  // An empty std::function would throw when called, so the hook is set only if it holds a target.
  if (progress && *progress) {
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, const_cast<Progress*>(progress));
  }
}

Result Easy::perform() {
  if (!curl_) return {Failure::Connection, "libcurl"};
  return failureOf(curl_easy_perform(curl_), error_);
}

}  // namespace platform::net::detail

namespace platform::net {

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned, as a negative char would give a negative index into kHex. Byte 0xF1 has halves 15
    // and 1 and gives "%F1"; a slash becomes "%2F".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      out += c;
      continue;
    }
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
  return out;
}

}  // namespace platform::net
