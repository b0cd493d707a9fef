#pragma once

// A real full disk for tests: a small tmpfs mounted in a child process's own mount namespace
// (a user namespace too when not root), so nothing outside the child ever sees it.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace testsupport {

// The child's exit status when this machine cannot mount a tmpfs for a test.
inline constexpr int kNoSmallDisk = 77;

namespace detail {
inline bool writeText(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
}
} // namespace detail

// Runs body in a child with a tmpfs of `bytes` mounted over `dir` (which must exist) and returns
// the child's exit status: body's return value, or kNoSmallDisk.
inline int withSmallDisk(const std::filesystem::path& dir, size_t bytes,
                         const std::function<int()>& body) {
    pid_t child = ::fork();
    if (child == 0) {
        uid_t uid = ::geteuid();
        gid_t gid = ::getegid();
        if (uid == 0) {
            if (::unshare(CLONE_NEWNS) != 0)
                ::_exit(kNoSmallDisk);
        } else {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
                !detail::writeText("/proc/self/setgroups", "deny") ||
                !detail::writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !detail::writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                ::_exit(kNoSmallDisk);
        }
        std::string size = "size=" + std::to_string(bytes) + ",mode=0777";
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.c_str(), "tmpfs", 0, size.c_str()) != 0)
            ::_exit(kNoSmallDisk);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Fills the disk holding dir until it is full, then frees about `leave` bytes (in files of 4 KiB, a
// page of tmpfs each).
inline void fillDisk(const std::filesystem::path& dir, size_t leave = 0) {
    std::string page(4096, 'f');
    int n = 0;
    for (;; ++n) {
        int fd = ::open((dir / ("fill-" + std::to_string(n))).c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            break;
        bool whole = ::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size());
        ::close(fd);
        if (!whole) {
            ::unlink((dir / ("fill-" + std::to_string(n))).c_str());
            break;
        }
    }
    for (size_t freed = 0; freed < leave && n > 0; freed += page.size())
        ::unlink((dir / ("fill-" + std::to_string(--n))).c_str());
}

} // namespace testsupport
