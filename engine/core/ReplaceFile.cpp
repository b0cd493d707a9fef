#include "engine/core/ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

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

bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

fs::path resolveLinks(const fs::path& file) {
    std::error_code ec;
    fs::path p = file;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;
}

namespace {
// What mkostemp puts in place of the X's.
constexpr size_t kRandomPart = 6;
} // namespace

bool isTemporaryFor(std::string_view name, std::string_view base) {
    return name.size() == base.size() + kTemporaryMark.size() + kRandomPart &&
           name.substr(0, base.size()) == base &&
           name.substr(base.size(), kTemporaryMark.size()) == kTemporaryMark;
}

PreparedFile::PreparedFile(const fs::path& target, std::string_view bytes) : target_(target) {
    // Under a name no other run or leftover can hold, and no person would choose.
    fs::path dir = target.parent_path().empty() ? "." : target.parent_path();
    tmp_ = (dir / (target.filename().string() + std::string(kTemporaryMark) +
                   std::string(kRandomPart, 'X')))
               .string();
    int fd = ::mkostemp(tmp_.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        tmp_.clear();
        return;
    }
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok)
        error = errno;
    error_ = error;
}

PreparedFile::~PreparedFile() {
    if (!placed_ && !tmp_.empty())
        ::unlink(tmp_.c_str());
}

int PreparedFile::finish(int error, int* folderError) {
    if (folderError)
        *folderError = 0;
    if (error != 0)
        return error;
    placed_ = true;
    fs::path dir = target_.parent_path().empty() ? "." : target_.parent_path();
    if (!syncFolder(dir) && folderError)
        *folderError = errno;
    return 0;
}

int PreparedFile::replace(int* folderError) {
    if (error_ != 0)
        return error_;
    return finish(::rename(tmp_.c_str(), target_.c_str()) == 0 ? 0 : errno, folderError);
}

int PreparedFile::placeAs(const fs::path& name, int* folderError) {
    if (error_ != 0)
        return error_;
#ifdef RENAME_NOREPLACE // glibc's; the page's C library has no such rename
    if (::renameat2(AT_FDCWD, tmp_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
        return finish(0, folderError);
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // A file system that cannot refuse to replace in the rename (or a C library without
    // renameat2, as the page's): a hard link refuses, where there are hard links. The page's
    // in-memory files have none and say EMLINK.
    if (::link(tmp_.c_str(), name.c_str()) == 0) {
        ::unlink(tmp_.c_str());
        return finish(0, folderError);
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK)
        return errno;
    struct stat st;
    if (::lstat(name.c_str(), &st) == 0)
        return EEXIST;
    return finish(::rename(tmp_.c_str(), name.c_str()) == 0 ? 0 : errno, folderError);
}

int replaceFile(const fs::path& target, std::string_view bytes, int* folderError) {
    PreparedFile file(target, bytes);
    return file.replace(folderError);
}

int writeOutputFile(const fs::path& file, std::string_view bytes) {
    // The kernel follows the links here: /proc/self/fd/1 names whatever the output is.
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return errno;
        return replaceFile(resolveLinks(file), bytes); // made, through a link to nothing yet
    }
    if (S_ISREG(st.st_mode))
        return replaceFile(resolveLinks(file), bytes);
    // A device, a pipe, a terminal: what the person named is what is written to.
    int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace engine
