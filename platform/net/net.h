#pragma once
// What the FTP and HTTP clients of this folder share: the server a setting
// names, the failure a call ends with, and the progress hook.
//
// Guarantees: with tls set, nothing crosses the network in clear after the
// greeting: FTP switches to TLS before it logs in (control and data), HTTP is
// HTTPS, and the server's certificate and host name are verified against the
// system's store or the caFile given. A connection that cannot be made in
// connectSeconds, and a transfer that moves no byte for stallSeconds, fail.
// No function throws or shows anything.
// Expects: one thread at a time per client; progress runs on the caller's
// thread while a transfer goes on.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform::net {

struct Server {
  std::string host;
  int port = 0;  // 0: the protocol's usual port
  std::string user;
  std::string password;
  bool tls = true;
  std::string caFile;  // empty: the system's certificates
  long connectSeconds = 20;
  long stallSeconds = 30;
};

enum class Failure {
  None,
  Connection,  // host unknown or not reachable, or it went away
  Tls,         // no TLS offered, or a certificate not trusted
  Login,       // user or password refused
  Folder,      // the folder could not be entered
  NotFound,    // no such file
  Transfer,    // a transfer broke off or timed out
  Size,        // a transfer ended at another size than the expected one
  TooLarge,    // more bytes than the caller allows
  Refused,     // the server refused a command (delete, rename, listing)
  LocalFile,   // the local file could not be read or written
  Cancelled,   // the progress hook asked to stop
  Reply,       // an HTTP answer that is not a success
  BadName,     // a name that would reach outside its folder or split a command
};

struct Result {
  Failure failure = Failure::None;
  std::string detail;  // the library's words, for the log of a message
  explicit operator bool() const { return failure == Failure::None; }
};

// Called often while a transfer runs; false stops it (Failure::Cancelled).
using Progress = std::function<bool()>;

// The text with every byte but ASCII letters, digits and "-._~" as %XX.
std::string percentEncode(std::string_view text);

}  // namespace platform::net
