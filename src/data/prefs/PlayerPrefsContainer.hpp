#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/prefs/LocalDataValue.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A piece of player progress kept under one key of the store, as text. It
// holds the value in memory and writes it through whenever it changes, while
// writes are allowed; every write also copies it into SharedData's table for
// the cloud save. The manager's registry shares ownership of every value, so
// a value whose owner a restart dropped can still be flushed safely.
class PlayerPrefsContainer {
public:
    virtual ~PlayerPrefsContainer() = default;
    PlayerPrefsContainer(const PlayerPrefsContainer&) = delete;
    PlayerPrefsContainer& operator=(const PlayerPrefsContainer&) = delete;

    const std::string& Key() const { return m_strKey; }
    bool IsDirty() const { return m_bDirty; }
    void SetDirty() { m_bDirty = true; }
    void ResetDirty() { m_bDirty = false; }

    // Writes the value now if it is dirty: the cloud table entry, then the
    // store's text. Does not save the store.
    void SetPlayerPrefsValue();
    // Marks dirty and hands the value to the manager, which writes it at once
    // while writes are allowed and leaves it dirty otherwise.
    void SaveToPlayerPrefs();

    // The value as the store keeps it.
    virtual std::string ToStoreText() const = 0;
    virtual LocalDataValue ToLocalData() const = 0;

protected:
    explicit PlayerPrefsContainer(std::string_view key) : m_strKey(key) {}

    // Creation, shared by the four types: take the value from the store (or,
    // after a cloud load, from the cloud table), falling back to the default
    // with a log line when the text does not convert; write; register.
    static void Initialize(const std::shared_ptr<PlayerPrefsContainer>& value);

    // Set the value from stored text or a table entry; false when it does not
    // convert (the default then stays).
    virtual bool ReadStoreText(std::string_view text) = 0;
    virtual bool ReadLocalData(const LocalDataValue& entry) = 0;

    std::string m_strKey;
    bool m_bDirty = false;
};

} // namespace zib
