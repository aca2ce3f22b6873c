#pragma once

#include <string>
#include <string_view>

#include "library/GameNamespace.hpp"

namespace zib {

// A stored progress text that cannot be read is replaced by a fresh start, so
// the game goes on; before that, the old text is kept under a key of its own
// so that nothing the player had is destroyed by the rewrite and support can
// still recover it. The copy goes straight into the store and is not part of
// the cloud snapshot.
class StoredTextBackup {
public:
    static constexpr std::string_view SUFFIX = ".Unreadable";

    // "<key>.Unreadable".
    static std::string BackupKey(std::string_view key);
    // Writes the copy, saves the store and logs the reason.
    static void Keep(std::string_view key, std::string_view text, std::string_view reason);
};

} // namespace zib
