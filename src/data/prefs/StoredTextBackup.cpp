/*
 * Copies an unreadable stored text to a second key and saves the store at once, before Keep
 * returns to its caller.
 */
#include "data/prefs/StoredTextBackup.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace zib {

std::string StoredTextBackup::BackupKey(std::string_view key) { return StrCat(key, SUFFIX); }

void StoredTextBackup::Keep(std::string_view key, std::string_view text, std::string_view reason)
{
    const std::string backup = BackupKey(key);
    KeyValueStore& store = KeyValueStore::Main();
    // The backup key is fixed, so a later failure of the same key replaces the earlier copy.
    store.SetString(backup, text);
    store.Save();
    Log::Error("stored value \"", key, "\" cannot be read (", reason, "); starting afresh, the old text is kept as \"",
               backup, "\"");
}

} // namespace zib
