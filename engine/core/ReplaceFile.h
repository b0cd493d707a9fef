#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes all of bytes, riding out short writes and interrupted calls; false (errno set) on
// any failure.
bool writeAll(int fd, std::string_view bytes);

// Flushes a folder's entries (a rename is only durable once they are on disk).
bool syncFolder(const std::filesystem::path& folder);

// Where a write to file really lands: through every link, so that a link stays a link. A
// chain that does not end (a loop) ends at a link.
std::filesystem::path resolveLinks(const std::filesystem::path& file);

// The mark in the name of every temporary file the game makes, "settings.json.tiptoe-tmp-Ab12Cd":
// only a name that carries it is ever cleared as a leftover, never one a person may have chosen.
inline constexpr std::string_view kTemporaryMark = ".tiptoe-tmp-";
// True when name is a temporary file made for a file called base.
bool isTemporaryFor(std::string_view name, std::string_view base);

// A new file beside target with all of bytes, flushed, not yet in target's place: the first
// half of replaceFile, for a caller that has something to do before the switch (keep the old
// file aside). One that is never put in place is removed.
class PreparedFile {
public:
    PreparedFile(const std::filesystem::path& target, std::string_view bytes);
    ~PreparedFile();
    PreparedFile(const PreparedFile&) = delete;
    PreparedFile& operator=(const PreparedFile&) = delete;

    // 0, or the errno of what failed (then there is nothing to put in place).
    int error() const { return error_; }
    // Renames it over target: 0 or errno. Then the folder's entry is flushed; failing only that
    // returns 0 and sets *folderError to its errno (else to 0).
    int replace(int* folderError = nullptr);
    // Gives it another name in the same folder, only if nothing has that name yet: 0, EEXIST
    // when something has, or another errno.
    int placeAs(const std::filesystem::path& name, int* folderError = nullptr);

private:
    int finish(int error, int* folderError);

    std::filesystem::path target_;
    std::string tmp_;
    int error_ = 0;
    bool placed_ = false;
};

// Replaces target with bytes in one step: they go to a new file beside it, are flushed, and
// that file is renamed over target, so target holds either what it held or all of bytes, never
// a part (a full disk, a crash). Returns 0, or the errno of what failed, with nothing left
// behind. Then the folder's entry is flushed; failing only that returns 0 and sets
// *folderError to its errno (else to 0).
int replaceFile(const std::filesystem::path& target, std::string_view bytes,
                int* folderError = nullptr);

// Writes an output the person named (a screenshot): a device, a pipe or anything else that is
// not a plain file is written into as it is, never replaced by a file; a link stays a link (its
// target is replaced, or made); a plain file is replaced in one step. 0, or errno.
int writeOutputFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace engine
