/*
 * Replaces a file through a temporary one: write, flush, close, rename, then flush the folder. A
 * step that fails stops the later ones up to the rename, and the temporary is unlinked. Once the
 * rename is done the call returns 0, whatever the folder flush gives.
 */
#include "engine/core/ReplaceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace engine {

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // After a short write the rest is tried again: 4 of 10 bytes taken leaves 6.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

int replaceFile(const std::filesystem::path& target, std::string_view bytes, int* folderError) {
    // Under a name no other run or leftover can hold.
    std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    // In the target's own folder, since rename cannot cross file systems.
    std::string tmp = (dir / (target.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    // Closes even after a failed write, but then keeps the earlier errno.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return error;
    }
    bool synced = syncFolder(dir);
    if (folderError)
        *folderError = synced ? 0 : errno;
    return 0;
}

} // namespace engine
