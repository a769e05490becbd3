#pragma once
// The passwords of the registry values (the cloud's, Quorvestriel's), kept
// in the desktop's secret store instead of the registry file.
//
// Guarantees: a password still found in the registry file is handed to the
// store the first time it is read and, once the store holds it, removed
// from the file; while no store runs it is left in the file and used from
// there, until the planner has it removed (removeFromRegistryFile). A password the store lacks is asked of the planner (through the
// installed prompt) only where no store runs, and then kept in memory for
// the rest of the run, never written anywhere. A password that is written
// goes to the store, or to memory alone when no store runs; it is never
// left in the registry file. The store's entries are named after the
// registry file too (see secretKey), so two configuration folders never
// share a password.
// Expects: the store and the prompt are installed at start-up (the desktop
// program installs the keyring and a dialog; tests install a MemoryStore and
// an answering prompt); one thread at a time. Values are CP1252 bytes, as
// the registry's.
// Never: includes Qt, takes ownership of the store, or writes a password
// into the registry file.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::secrets {

enum class Status {
  Ok,
  NotFound,     // the store runs and has no such entry
  Unavailable,  // no store runs, or it refused the call
};

class Store {
 public:
  virtual ~Store() = default;
  virtual Status read(const std::string& key, std::string& value) = 0;
  virtual Status write(const std::string& key, std::string_view value) = 0;
  virtual Status erase(const std::string& key) = 0;
};

// A store in memory, for tests and programs without a desktop; `running`
// false makes it answer as a store that is not there.
class MemoryStore : public Store {
 public:
  Status read(const std::string& key, std::string& value) override;
  Status write(const std::string& key, std::string_view value) override;
  Status erase(const std::string& key) override;

  bool running = true;
  std::map<std::string, std::string> entries;
};

// Asks the planner for the password of the registry value (subkey, name);
// nullopt when the planner declines.
using Prompt = std::function<std::optional<std::string>(std::string_view subkey, std::string_view name)>;

// nullptr: no store (every password then lives in the file or the run).
void installStore(Store* store);
Store* installedStore();
void installPrompt(Prompt prompt);

// Installs a store for its lifetime, then puts the previous one back.
class ScopedStore {
 public:
  explicit ScopedStore(Store* store);
  ~ScopedStore();
  ScopedStore(const ScopedStore&) = delete;
  ScopedStore& operator=(const ScopedStore&) = delete;

 private:
  Store* previous_;
};

// The store's name for the registry value: the registry file's path, then
// the subkey and the value ("/home/u/.config/Qumbra15/registry.ini:Nube\ClaveFTP").
std::string secretKey(std::string_view subkey, std::string_view name);

// The password of the registry value, by the rules above; `ask` lets the
// planner be asked where no store runs. Empty when there is none.
std::string read(std::string_view subkey, std::string_view name, bool ask);

// Where a written password was kept.
enum class Kept { Store, Session };
// Keeps the password (an empty one removes it) and removes any copy from the
// registry file.
Kept write(std::string_view subkey, std::string_view name, std::string_view value);

// Whether an installed store answers (it may hold the entry or not).
bool storeRuns();

// Whether the registry file still holds the password as plain text, under
// either program key.
bool inRegistryFile(std::string_view subkey, std::string_view name);

// Takes the plain copy of the password out of the registry file: the store
// keeps it when one runs, else this run alone, so that nothing asks for it
// again before the program closes. False when the file could not be
// rewritten; the copy then stays where it was.
bool removeFromRegistryFile(std::string_view subkey, std::string_view name);

// Forgets the passwords kept for this run (tests: a run that ends).
void forgetSession();

}  // namespace platform::secrets
