#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes a whole file so that a crash leaves either the old or the new content:
// a temporary file beside it, fsync, rename over the target, fsync the folder.
// Creates missing parent folders. Returns false (logged with the reason) on failure,
// leaving the old file untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

// Removes the temporary files that atomic writes killed halfway left in
// `folder` and below ("<name>.tmp-<pid>-<n>"), except those of a process still
// running (a second copy of the game may be writing). Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// Reads a whole file; none if it is missing or unreadable, or larger than maxBytes.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                  uint64_t maxBytes = UINT64_MAX);
std::optional<std::string> ReadFileText(const std::filesystem::path& path, uint64_t maxBytes = UINT64_MAX);

} // namespace engine
