/*
 * Finds and keeps passwords in four places tried in a fixed order: the registry file, the memory
 * of this run, the installed store and the prompt. Reading stops at the first place that answers,
 * and a copy found in the file is handed to the store on the way. Writing clears the file first,
 * then uses the store, with the run's memory as the fallback. The store, the prompt and the run's
 * memory are globals without a lock.
 */
#include "platform/ini/secrets.h"

#include <utility>

#include "platform/ini/registry.h"

namespace platform::secrets {

namespace {

// Borrowed: whoever installs a store keeps it alive until another one, or nullptr, takes its
// place.
Store* gStore = nullptr;
Prompt gPrompt;

// The passwords of this run that no store keeps: asked, or written while no
// store ran.
std::map<std::string, std::string>& Session() {
  static std::map<std::string, std::string> session;
  return session;
}

// Hands a password left in the registry file to the store; the file loses it
// only once the store holds it.
void Migrate(std::string_view subkey, std::string_view name, const std::string& key, const std::string& value) {
  if (gStore && gStore->write(key, value) == Status::Ok) registry::eraseValue(subkey, name);
}

}  // namespace

Status MemoryStore::read(const std::string& key, std::string& value) {
  if (!running) return Status::Unavailable;
  const auto found = entries.find(key);
  if (found == entries.end()) return Status::NotFound;
  value = found->second;
  return Status::Ok;
}

Status MemoryStore::write(const std::string& key, std::string_view value) {
  if (!running) return Status::Unavailable;
  entries[key] = std::string(value);
  return Status::Ok;
}

Status MemoryStore::erase(const std::string& key) {
  if (!running) return Status::Unavailable;
  entries.erase(key);
  return Status::Ok;
}

void installStore(Store* store) { gStore = store; }
Store* installedStore() { return gStore; }
void installPrompt(Prompt prompt) { gPrompt = std::move(prompt); }

// previous_ takes the old pointer before the body replaces it, so nested scopes must end in
// reverse order.
ScopedStore::ScopedStore(Store* store) : previous_(gStore) { gStore = store; }
ScopedStore::~ScopedStore() { gStore = previous_; }

std::string secretKey(std::string_view subkey, std::string_view name) {
  return registry::file().string() + ":" + std::string(subkey) + "\\" + std::string(name);
}

std::string read(std::string_view subkey, std::string_view name, bool ask) {
  const std::string key = secretKey(subkey, name);
  if (std::string inFile = registry::readValue(subkey, name); !inFile.empty()) {
    Migrate(subkey, name, key, inFile);
    return inFile;
  }
  // Looked up before the store, so write must drop this copy once the store holds a newer
  // password.
  if (const auto kept = Session().find(key); kept != Session().end()) return kept->second;
  std::string value;
  const Status status = gStore ? gStore->read(key, value) : Status::Unavailable;
  if (status == Status::Ok) return value;
  // NotFound is a final answer from a running store, so the planner is asked only after
  // Unavailable.
  if (status == Status::NotFound || !ask || !gPrompt) return {};
  std::optional<std::string> answer = gPrompt(subkey, name);
  if (!answer || answer->empty()) return {};
  Session()[key] = *answer;
  return *answer;
}

Kept write(std::string_view subkey, std::string_view name, std::string_view value) {
  const std::string key = secretKey(subkey, name);
  registry::eraseValue(subkey, name);
  const Status status =
      !gStore ? Status::Unavailable : value.empty() ? gStore->erase(key) : gStore->write(key, value);
  if (status == Status::Ok) {
    Session().erase(key);
    return Kept::Store;
  }
  if (value.empty())
    Session().erase(key);
  else
    Session()[key] = std::string(value);
  return Kept::Session;
}

bool storeRuns() {
  std::string value;
  // Ok and NotFound both count as an answer; the entry itself need not exist.
  return gStore && gStore->read(secretKey("", ""), value) != Status::Unavailable;
}

bool inRegistryFile(std::string_view subkey, std::string_view name) { return registry::holdsValue(subkey, name); }

bool removeFromRegistryFile(std::string_view subkey, std::string_view name) {
  const std::string key = secretKey(subkey, name);
  const std::string inFile = registry::readValue(subkey, name);
  const bool stored = !inFile.empty() && gStore && gStore->write(key, inFile) == Status::Ok;
  // The store gets its copy before the file loses one. If the erase fails, nothing goes into the
  // session, as the file still serves reads.
  if (!registry::eraseValue(subkey, name)) return false;
  if (!inFile.empty() && !stored) Session()[key] = inFile;
  return true;
}

void forgetSession() { Session().clear(); }

}  // namespace platform::secrets
