#pragma once
// The desktop's secret store (the keyring reached over D-Bus through
// QtKeychain) as the secret store of the registry's passwords.
//
// Guarantees: every call waits for its answer, running a local event loop
// meanwhile, so the caller sees the store as synchronous; an entry lives in
// the store's collection under the service kServicio and the key it is
// given; QtKeychain's fall-back to a plain file is off, so a password is
// never written to disk by this layer. Without a session bus or a keyring
// every call answers Unavailable.
// Expects: a QCoreApplication exists; the GUI thread.
// Never: shows a window (the keyring may show its own unlock prompt).

#include "platform/ini/secrets.h"

namespace platform::keychain {

inline constexpr char kServicio[] = "Qumbra15";

class Keychain : public secrets::Store {
 public:
  secrets::Status read(const std::string& key, std::string& value) override;
  secrets::Status write(const std::string& key, std::string_view value) override;
  secrets::Status erase(const std::string& key) override;
};

}  // namespace platform::keychain
