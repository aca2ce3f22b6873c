#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Every tunable of the game: service hosts and ids, emulation knobs, timeouts.
// Values come, later ones winning, from assets/settings.json, the user's
// settings.json in the data folder, then environment variables: the key
// "http.connect_timeout_ms" is overridden by ZIBRUN_HTTP_CONNECT_TIMEOUT_MS.
// Nested JSON objects flatten to dotted keys. Tests set values directly.
class Settings {
public:
    // Reads the three sources again. A file that is missing is skipped; a file
    // that is not valid JSON is logged and skipped. Returns false if any file
    // was rejected.
    static bool Load();

    static std::optional<std::string> Find(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    // A value that does not parse as the asked type gives the fallback, logged.
    static int64_t GetInt(std::string_view key, int64_t fallback = 0);
    static double GetDouble(std::string_view key, double fallback = 0.0);
    // true/false, 1/0, yes/no, on/off.
    static bool GetBool(std::string_view key, bool fallback = false);

    // Sets a value for this process (tests, the command line).
    static void Set(std::string_view key, std::string_view value);
    static void Remove(std::string_view key);
    // Forgets every value; the next read sees nothing until Load or Set.
    static void Clear();

    static const std::map<std::string, std::string, std::less<>>& All();
};

// Sets settings for a scope and restores the previous values afterwards.
class ScopedSetting {
public:
    ScopedSetting(std::string_view key, std::string_view value);
    ~ScopedSetting();
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string m_key;
    std::optional<std::string> m_previous;
};

} // namespace engine
