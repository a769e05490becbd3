/*
 * Lists, sends, fetches, measures, deletes and renames files in one folder of an FTP server. Every
 * request uses the client's single Handle: prepare resets it, the method adds its own options, and
 * perform runs it, so one client serves one request at a time and libcurl can reuse the
 * connection. File data passes through onRead and onWrite, and listings go on to parsers that drop
 * the lines they cannot read.
 */
#include "platform/net/ftp.h"

#include <cstdio>
#include <sstream>
#include <utility>

#include "platform/net/easy.h"

namespace platform::net {

namespace {

// With ftp as the only scheme, TLS comes from server.tls on a plain ftp URL, not from an ftps one.
constexpr char kFtpProtocols[] = "ftp";
constexpr std::size_t kMaxListing = 1 << 20;  // far more than any folder of archives

// ---- listings ----

std::vector<std::string_view> lines(std::string_view text) {
  // The views point into text, which must outlive them. Blank lines are dropped and a last line
  // without a newline is kept.
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) out.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// "20261213204239" as "2026-12-13 20:42".
std::string mlsdDate(std::string_view stamp) {
  // Twelve characters reach the minutes; a shorter stamp is returned as it came. Seconds and
  // fractions are dropped.
  if (stamp.size() < 12) return std::string(stamp);
  std::string out;
  out.append(stamp.substr(0, 4)).append("-").append(stamp.substr(4, 2)).append("-").append(stamp.substr(6, 2));
  out.append(" ").append(stamp.substr(8, 2)).append(":").append(stamp.substr(10, 2));
  return out;
}

std::uint64_t number(std::string_view text) {
  // Text with anything but digits gives 0, not the digits read so far: "12a" is 0, as is empty
  // text.
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

// One fact "name=value" of an MLSD line into the entry; false for the
// folder itself and its parent.
bool readFact(std::string_view fact, FtpEntry& entry) {
  const std::size_t equals = fact.find('=');
  if (equals == std::string_view::npos) return true;
  std::string key(fact.substr(0, equals));
  for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  const std::string_view value = fact.substr(equals + 1);
  if (key == "type") {
    if (value == "cdir" || value == "pdir") return false;
    entry.folder = value == "dir";
  } else if (key == "size") {
    entry.size = number(value);
  } else if (key == "modify") {
    entry.date = mlsdDate(value);
  }
  return true;
}

bool readMlsdLine(std::string_view line, FtpEntry& entry) {
  // The first blank ends the facts, so later ones belong to the name: "type=file;size=1234; my
  // file.zip" gives size 1234 and the name "my file.zip".
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return false;
  entry.name = std::string(line.substr(space + 1));
  std::string_view facts = line.substr(0, space);
  while (!facts.empty()) {
    const std::size_t end = facts.find(';');
    if (!readFact(facts.substr(0, end), entry)) return false;
    if (end == std::string_view::npos) break;
    facts.remove_prefix(end + 1);
  }
  return !entry.name.empty();
}

// The start of the next field after position, skipping blanks.
std::size_t skipBlanks(std::string_view line, std::size_t at) {
  while (at < line.size() && line[at] == ' ') ++at;
  return at;
}

// Reads one line of a Unix-style long listing. Eight blank-separated fields come first and the
// rest is the name, blanks included: "-rw-r--r-- 1 u g 1234 Dec 13 20:42 my file.zip" gives size
// 1234, date "Dec 13 20:42" and name "my file.zip". A line such as "total 12" ends too early and
// is refused.
bool readListLine(std::string_view line, FtpEntry& entry) {
  constexpr int kFieldsBeforeName = 8;  // mode links owner group size month day time
  std::vector<std::string_view> fields;
  std::size_t at = skipBlanks(line, 0);
  for (int i = 0; i < kFieldsBeforeName && at < line.size(); ++i) {
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) return false;
    fields.push_back(line.substr(at, end - at));
    at = skipBlanks(line, end);
  }
  if (fields.size() != kFieldsBeforeName || at >= line.size() || fields[0].size() < 10) return false;
  entry.name = std::string(line.substr(at));
  entry.folder = fields[0][0] == 'd';
  entry.size = number(fields[4]);
  entry.date = std::string(fields[5]) + " " + std::string(fields[6]) + " " + std::string(fields[7]);
  return entry.name != "." && entry.name != "..";
}

template <typename ReadLine>
std::vector<FtpEntry> parseWith(std::string_view reply, ReadLine readLine) {
  std::vector<FtpEntry> entries;
  for (std::string_view line : lines(reply)) {
    // Each line starts with a fresh entry, so facts of an earlier or refused line never carry
    // over.
    FtpEntry entry;
    if (readLine(line, entry)) entries.push_back(std::move(entry));
  }
  return entries;
}

// ---- transfers ----

struct Sink {
  std::FILE* file = nullptr;
  std::string* text = nullptr;
  std::uint64_t written = 0;
  std::uint64_t cap = 0;
};

std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user) {
  Sink& sink = *static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  // Checked before anything is stored, so a sink never takes more than cap bytes. The write error
  // that libcurl then reports becomes TooLarge.
  if (sink.written + bytes > sink.cap) return 0;  // past the cap: libcurl stops with a write error
  if (sink.file && std::fwrite(data, 1, bytes, sink.file) != bytes) return 0;
  if (sink.text) sink.text->append(data, bytes);
  sink.written += bytes;
  return bytes;
}

std::size_t onRead(char* data, std::size_t size, std::size_t count, void* user) {
  std::FILE* file = static_cast<std::FILE*>(user);
  const std::size_t bytes = std::fread(data, 1, size * count, file);
  // A zero count alone means end of file to libcurl, so a read error needs its own signal.
  if (bytes == 0 && std::ferror(file)) return CURL_READFUNC_ABORT;
  return bytes;
}

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open(const std::filesystem::path& path, const char* mode) { return File(std::fopen(path.c_str(), mode)); }

}  // namespace

std::vector<FtpEntry> parseMlsd(std::string_view reply) { return parseWith(reply, readMlsdLine); }
std::vector<FtpEntry> parseList(std::string_view reply) { return parseWith(reply, readListLine); }

// Accepts only a plain name inside the folder. Separators would lead elsewhere, and a line break
// would end the DELE, RNFR or RNTO command that carries the name. Bytes from 0x80 up pass, thanks
// to the unsigned cast.
bool safeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

struct FtpClient::Handle {
  detail::Easy easy;
  // The last request's POSTQUOTE commands, which libcurl reads while it runs.
  curl_slist* commands = nullptr;
  ~Handle() { curl_slist_free_all(commands); }

  // Call after prepare, which clears the option, and before perform. libcurl keeps only the
  // pointer, so the old list is freed here or in the destructor, not when the request is set up.
  void setCommands(std::initializer_list<std::string> list) {
    curl_slist_free_all(commands);
    commands = nullptr;
    for (const std::string& command : list) commands = curl_slist_append(commands, command.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_POSTQUOTE, commands);
  }
};

FtpClient::FtpClient(Server server, std::string folder, Progress progress)
    : server_(std::move(server)), folder_(std::move(folder)), progress_(std::move(progress)),
      handle_(std::make_unique<Handle>()) {}

// Defined here because destroying handle_ needs the full Handle type.
FtpClient::~FtpClient() = default;

namespace {

std::string baseUrl(const Server& server) {
  std::string url = "ftp://" + server.host;
  if (server.port > 0) url += ":" + std::to_string(server.port);
  return url + "/";
}

Result badName(std::string_view name) { return {Failure::BadName, std::string(name)}; }

}  // namespace

Result FtpClient::connect() {
  Handle& h = *handle_;
  // The folder goes in as one encoded piece, its slashes as "%2F"; the closing slash marks it as a
  // folder rather than a file.
  h.easy.prepare(server_, baseUrl(server_) + percentEncode(folder_) + "/", kFtpProtocols, &progress_);
  // No listing is fetched: logging in and entering the folder is the whole test.
  curl_easy_setopt(h.easy.get(), CURLOPT_NOBODY, 1L);
  return h.easy.perform();
}

Result FtpClient::list(std::vector<FtpEntry>& entries) {
  entries.clear();
  for (const bool mlsd : {true, false}) {
    // The second pass gets an empty reply and, through prepare, loses the MLSD command, so libcurl
    // sends its own LIST.
    std::string reply;
    Sink sink{nullptr, &reply, 0, kMaxListing};
    Handle& h = *handle_;
    h.easy.prepare(server_, baseUrl(server_) + percentEncode(folder_) + "/", kFtpProtocols, &progress_);
    curl_easy_setopt(h.easy.get(), CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(h.easy.get(), CURLOPT_WRITEDATA, &sink);
    if (mlsd) curl_easy_setopt(h.easy.get(), CURLOPT_CUSTOMREQUEST, "MLSD");
    const Result result = h.easy.perform();
    // A server that does not know MLSD refuses it; the long listing is then read.
    if (mlsd && (result.failure == Failure::Refused || result.failure == Failure::NotFound)) continue;
    if (!result) return result;
    entries = mlsd ? parseMlsd(reply) : parseList(reply);
    return result;
  }
  return {Failure::Refused, "LIST"};
}

Result FtpClient::put(const std::filesystem::path& local, std::string_view name) {
  if (!safeName(name)) return badName(name);
  File file = open(local, "rb");
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(local, error);
  if (!file || error) return {Failure::LocalFile, local.string()};
  Handle& h = *handle_;
  h.easy.prepare(server_, baseUrl(server_) + percentEncode(folder_) + "/" + percentEncode(name), kFtpProtocols,
                 &progress_);
  curl_easy_setopt(h.easy.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h.easy.get(), CURLOPT_READFUNCTION, onRead);
  curl_easy_setopt(h.easy.get(), CURLOPT_READDATA, file.get());
  curl_easy_setopt(h.easy.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes));
  Result result = h.easy.perform();
  if (!result) return result;
  curl_off_t sent = 0;
  curl_easy_getinfo(h.easy.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
  // A success must also have sent the size measured before the transfer; otherwise the Result
  // carries the count sent.
  if (static_cast<std::uintmax_t>(sent) != bytes) return {Failure::Size, std::to_string(sent)};
  return result;
}

Result FtpClient::get(std::string_view name, const std::filesystem::path& local, std::uint64_t maxBytes,
                      std::uint64_t expected) {
  if (!safeName(name)) return badName(name);
  // "wb" empties the local file before the request, so after a failed transfer it holds only what
  // arrived.
  File file = open(local, "wb");
  if (!file) return {Failure::LocalFile, local.string()};
  Sink sink{file.get(), nullptr, 0, maxBytes};
  Handle& h = *handle_;
  h.easy.prepare(server_, baseUrl(server_) + percentEncode(folder_) + "/" + percentEncode(name), kFtpProtocols,
                 &progress_);
  curl_easy_setopt(h.easy.get(), CURLOPT_WRITEFUNCTION, onWrite);
  curl_easy_setopt(h.easy.get(), CURLOPT_WRITEDATA, &sink);
  Result result = h.easy.perform();
  // Buffered bytes reach the system here, so a full disk shows as LocalFile instead of passing
  // unseen at close.
  if (result && std::fflush(file.get()) != 0) result = {Failure::LocalFile, local.string()};
  if (result && sink.written != expected) result = {Failure::Size, std::to_string(sink.written)};
  return result;
}

Result FtpClient::size(std::string_view name, std::uint64_t& bytes) {
  if (!safeName(name)) return badName(name);
  Handle& h = *handle_;
  h.easy.prepare(server_, baseUrl(server_) + percentEncode(folder_) + "/" + percentEncode(name), kFtpProtocols,
                 &progress_);
  curl_easy_setopt(h.easy.get(), CURLOPT_NOBODY, 1L);
  Result result = h.easy.perform();
  if (!result) return result;
  // Stays negative when the server gave no length; bytes is then left as it was.
  curl_off_t length = -1;
  curl_easy_getinfo(h.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length < 0) return {Failure::Refused, "SIZE"};
  bytes = static_cast<std::uint64_t>(length);
  return result;
}

Result FtpClient::remove(std::string_view name) {
  if (!safeName(name)) return badName(name);
  Handle& h = *handle_;
  h.easy.prepare(server_, baseUrl(server_) + percentEncode(folder_) + "/", kFtpProtocols, &progress_);
  curl_easy_setopt(h.easy.get(), CURLOPT_NOBODY, 1L);
  // POSTQUOTE commands run after the folder has been entered, so the bare name is enough.
  h.setCommands({"DELE " + std::string(name)});
  return h.easy.perform();
}

Result FtpClient::rename(std::string_view from, std::string_view to) {
  if (!safeName(from)) return badName(from);
  if (!safeName(to)) return badName(to);
  Handle& h = *handle_;
  h.easy.prepare(server_, baseUrl(server_) + percentEncode(folder_) + "/", kFtpProtocols, &progress_);
  curl_easy_setopt(h.easy.get(), CURLOPT_NOBODY, 1L);
  // RNFR must come directly before RNTO, which gives the new name to the file RNFR chose.
  h.setCommands({"RNFR " + std::string(from), "RNTO " + std::string(to)});
  return h.easy.perform();
}

}  // namespace platform::net
