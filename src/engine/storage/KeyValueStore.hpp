#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The player's persistent key-value store. A key holds either an integer or a
// text value. Reads and writes touch memory only; Save writes every change since
// the last save in one SQLite transaction, so a process killed at any instant
// leaves either the previous or the new saved state on disk.
//
// GetInt of a key that holds text gives the default, and GetString of a key
// that holds an integer gives the default, as the game expects of its host.
class KeyValueStore {
public:
    using Value = std::variant<int32_t, std::string>;

    // Opens (or creates) the store file. On failure the store still works in
    // memory, IsPersistent() is false and the reason is logged.
    explicit KeyValueStore(std::filesystem::path file);
    // A store kept only in memory (tests, a data folder that cannot be written).
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes pending changes. Returns false (logged) if the disk write failed;
    // the changes then stay pending for the next Save. Inside a Batch it only
    // asks for the batch's commit and returns true.
    bool Save();

    // Gathers the saves made while it lives into one commit (one fsync) when
    // the outermost batch ends: once it has ended, everything saved inside is
    // on disk as durably as separate saves would have left it. Batches nest.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch() { Commit(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch now; the result of its commit (true when nothing was
        // asked for, or when an outer batch takes it over).
        bool Commit();

    private:
        KeyValueStore* m_store;
    };

    bool IsPersistent() const;
    bool HasUnsavedChanges() const;
    int SaveCount() const; // successful saves that wrote something
    const std::map<std::string, Value, std::less<>>& Values() const;

    // The process-wide store the game uses (PlayerPrefs in the game's words).
    // Open it once the data folder is known; until then it is a memory store.
    static KeyValueStore& Main();
    static void OpenMain(const std::filesystem::path& file);
    static void ResetMainToMemory();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
