#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/GameNamespace.hpp"

namespace zib {

// The cloud snapshot's cipher: plain RC4 over the bytes, Base64 around it. RC4 is obfuscation here, not
// secrecy (the key ships with every client) and the format has no integrity check; a snapshot from outside is
// therefore checked value by value when it is read back.
class RC4Crypt {
public:
    // RC4 with the key's characters as key bytes; the same call encrypts and decrypts. An empty key gives
    // the bytes back unchanged (the callers refuse an empty key before they get here).
    static std::vector<uint8_t> EnDeCrypt(std::string_view prm_key, std::span<const uint8_t> prm_text);
    // Base64 of RC4(key, UTF-8 bytes of the text).
    static std::string EncryptRC4(std::string_view prm_key, std::string_view prm_text);
    // The bytes RC4(key, Base64-decoded text) as text; none when the text is not strict Base64. The result
    // may be any bytes (a wrong key gives noise): the caller parses it without trusting it.
    static std::optional<std::string> DecryptRC4(std::string_view prm_key, std::string_view prm_text);
};

} // namespace zib
