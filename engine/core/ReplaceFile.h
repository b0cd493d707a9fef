#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Writes all of bytes, riding out short writes and interrupted calls; false (errno set) on
// any failure.
bool writeAll(int fd, std::string_view bytes);

// Flushes a folder's entries (a rename is only durable once they are on disk).
bool syncFolder(const std::filesystem::path& folder);

// Replaces target with bytes in one step: they go to a new file beside it, are flushed, and
// that file is renamed over target, so target holds either what it held or all of bytes, never
// a part (a full disk, a crash). Returns 0, or the errno of what failed, with nothing left
// behind. Then the folder's entry is flushed; failing only that returns 0 and sets
// *folderError to its errno (else to 0).
int replaceFile(const std::filesystem::path& target, std::string_view bytes,
                int* folderError = nullptr);

} // namespace engine
