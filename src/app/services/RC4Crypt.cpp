/*
 * Encrypts text by running it through RC4 and then Base64, and decrypts by undoing the two in the
 * opposite order.
 */
#include "app/services/RC4Crypt.hpp"

#include <array>
#include <utility>

#include "engine/core/Base64.hpp"

namespace zib {

std::vector<uint8_t> RC4Crypt::EnDeCrypt(std::string_view prm_key, std::span<const uint8_t> prm_text)
{
    std::vector<uint8_t> out(prm_text.begin(), prm_text.end());
    // Must come before the key schedule, where an empty key would mean a modulo by zero.
    if (prm_key.empty())
        return out;
    std::array<uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<uint8_t>(i);
    uint32_t j = 0;
    for (uint32_t i = 0; i < 256; ++i) {
        // Short keys repeat: with three characters, i = 3 uses the first again. The cast keeps
        // characters above 127 from being added as negative numbers.
        j = (j + s[i] + static_cast<uint8_t>(prm_key[i % prm_key.size()])) & 0xFF;
        std::swap(s[i], s[j]);
    }
    uint32_t a = 0;
    j = 0;
    for (uint8_t& byte : out) {
        a = (a + 1) & 0xFF;
        j = (j + s[a]) & 0xFF;
        std::swap(s[a], s[j]);
        // XOR with the same key stream restores the input, and the state is rebuilt on each call,
        // so one function serves both directions.
        byte ^= s[(s[a] + s[j]) & 0xFF];
    }
    return out;
}

std::string RC4Crypt::EncryptRC4(std::string_view prm_key, std::string_view prm_text)
{
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(prm_text.data()), prm_text.size());
    return engine::Base64::Encode(EnDeCrypt(prm_key, bytes));
}

std::optional<std::string> RC4Crypt::DecryptRC4(std::string_view prm_key, std::string_view prm_text)
{
    std::optional<std::vector<uint8_t>> cipher = engine::Base64::Decode(prm_text);
    if (!cipher)
        return std::nullopt;
    std::vector<uint8_t> plain = EnDeCrypt(prm_key, *cipher);
    return std::string(plain.begin(), plain.end());
}

} // namespace zib
