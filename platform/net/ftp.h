#pragma once
// An FTP client for one folder of one server: list, put, get, delete and
// rename, passive mode, through libcurl.
//
// Guarantees: every call logs in (or reuses the connection of the previous
// call) and works inside the folder given at construction; file names are
// refused (Failure::BadName) when they hold a '/', a control character or
// are "." or ".."; a download never writes more than its cap and counts only
// when it ends at the size expected; a listing is read with MLSD when the
// server offers it, else with LIST in the long format, by fields.
// Expects: the folder is a plain name (no '/'); see net.h for TLS.
// Never: follows a link the server lists, or creates the folder.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/net.h"

namespace platform::net {

struct FtpEntry {
  std::string name;
  bool folder = false;
  std::uint64_t size = 0;
  std::string date;  // "YYYY-MM-DD HH:MM" from MLSD; the listing's words from LIST
};

// The entries of an MLSD reply, without the folder itself and its parent.
std::vector<FtpEntry> parseMlsd(std::string_view reply);
// The entries of a LIST reply in the long format ("drwxr-xr-x 2 owner group
// size Mon DD HH:MM name"); lines of another shape are left out.
std::vector<FtpEntry> parseList(std::string_view reply);
// A name that may go into an FTP command and stays in its folder.
bool safeName(std::string_view name);

class FtpClient {
 public:
  FtpClient(Server server, std::string folder, Progress progress = {});
  ~FtpClient();
  FtpClient(const FtpClient&) = delete;
  FtpClient& operator=(const FtpClient&) = delete;

  // Logs in and enters the folder.
  Result connect();
  // The folder's entries in the server's order.
  Result list(std::vector<FtpEntry>& entries);
  // Sends the local file under the name, replacing a file of that name.
  Result put(const std::filesystem::path& local, std::string_view name);
  // Fetches the name into the local file (replaced); Failure::TooLarge past
  // maxBytes, Failure::Size when it ends at another size than expected.
  Result get(std::string_view name, const std::filesystem::path& local, std::uint64_t maxBytes,
             std::uint64_t expected);
  // The size the server gives for the name.
  Result size(std::string_view name, std::uint64_t& bytes);
  Result remove(std::string_view name);
  Result rename(std::string_view from, std::string_view to);

 private:
  struct Handle;
  Server server_;
  std::string folder_;
  Progress progress_;
  std::unique_ptr<Handle> handle_;
};

}  // namespace platform::net
