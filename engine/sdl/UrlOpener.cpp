/*
 * Passes a URL to xdg-open on the desktop, or to a new tab in a web build, without telling the
 * caller whether it opened. open() has findOnPath() search PATH afresh on each desktop call, and
 * prints the URL when that finds nothing or the first fork fails.
 */
#include "engine/sdl/UrlOpener.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include "engine/web/WebPage.h"
#endif

namespace engine::sdl {

std::optional<std::filesystem::path> findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::string dirs = path;
    size_t start = 0;
    // start may equal the length, so an empty last entry is still tried as the current directory.
    // With "/bin:" the colon is at 4, start becomes 5, and one more pass looks in ".".
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::filesystem::path candidate =
            std::filesystem::path(end > start ? dirs.substr(start, end - start) : ".") / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

void UrlOpener::open(const std::string& url) {
#ifdef __EMSCRIPTEN__
    if (launch_) {
        web::openInNewTab(url);
        return;
    }
#endif
    std::optional<std::filesystem::path> opener = launch_ ? findOnPath("xdg-open") : std::nullopt;
    if (!opener) {
        std::cerr << "open URL: " << url << '\n';
        return;
    }
    // Fork twice so the opener belongs to init and the game never waits for it.
    pid_t child = ::fork();
    if (child < 0) {
        std::cerr << "open URL: " << url << '\n';
        return;
    }
    if (child == 0) {
        if (::fork() == 0) {
            // The game ignores SIGPIPE; the opener gets the usual behaviour back.
            std::signal(SIGPIPE, SIG_DFL);
            std::string program = opener->string();
            char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
            ::execv(program.c_str(), argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    // The first child exits right after its own fork, so this wait is short; without it that child
    // would stay a zombie.
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace engine::sdl
