#pragma once

// Running the desktop binary headless from a test, and reading what it wrote.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;
using nlohmann::json;

struct RunResult {
    int status = -1;     // exit status, or 128 + signal
    bool killed = false; // ended by our SIGKILL
    // Since the start: when the kill's anchor file got its first bytes, and when the run ended.
    std::chrono::microseconds anchored{0}, ended{0};
    std::string err;
};

// When to kill a run: `delay` after it started, or after the file `anchor` got its first
// bytes (the run is up and writing) when one is given.
struct Kill {
    std::chrono::microseconds delay{0};
    fs::path anchor;
};

// Runs a program with these arguments (no shell), stderr into dir/stderr.txt. With a kill, the
// run is killed with SIGKILL at that moment unless it ended before.
inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                            const fs::path& dir, std::optional<Kill> kill = {}) {
    const fs::path errFile = dir / "stderr.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen(errFile.c_str(), "w", stderr))
            ::_exit(126);
        std::vector<std::string> copy = args;
        std::string path = program;
        std::vector<char*> argv{path.data()};
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    const auto start = std::chrono::steady_clock::now();
    auto since = [&] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
    };
    RunResult r;
    int status = 0;
    bool ended = false;
    if (kill) {
        auto written = [&] {
            std::error_code ec;
            const auto bytes = fs::file_size(kill->anchor, ec);
            return !ec && bytes > 0;
        };
        while (!kill->anchor.empty() && !ended && !written()) {
            ::usleep(100);
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
        }
        r.anchored = since();
        // In short sleeps, so a run that ends before the kill is timed closely.
        const auto killAt = r.anchored + kill->delay;
        while (!ended && since() < killAt) {
            const auto left = (killAt - since()).count();
            ::usleep(static_cast<useconds_t>(std::clamp<long>(left, 0, 1000)));
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
        }
        r.killed = !ended;
        if (r.killed)
            ::kill(pid, SIGKILL);
    }
    if (!ended)
        ::waitpid(pid, &status, 0);
    r.ended = since();
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    r.err = s.str();
    return r;
}

// The game binary, headless.
inline RunResult runBinary(const std::vector<std::string>& args, const fs::path& dir,
                           std::optional<Kill> kill = {}) {
    return runProgram(TIPTOE_DESKTOP_BINARY, args, dir, kill);
}

// The trace's events; a last line cut short by a kill is left out.
inline std::vector<json> readTrace(const fs::path& file) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        json e = json::parse(line, nullptr, false);
        if (e.is_discarded())
            break;
        out.push_back(std::move(e));
    }
    return out;
}

struct Shot {
    std::string at; // as written in the script
    std::string name;
};

// The "# screenshot T NAME" lines of a route script.
inline std::vector<Shot> screenshotsOf(const fs::path& script) {
    std::vector<Shot> out;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string hash, word;
        Shot s;
        if (words >> hash >> word >> s.at >> s.name && hash == "#" && word == "screenshot")
            out.push_back(s);
    }
    return out;
}

// Width and height from a PNG's header, or nothing when the file is not a PNG.
inline std::optional<std::pair<int, int>> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h))
        return {};
    const unsigned char magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != magic[i])
            return {};
    auto be32 = [&](int at) {
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return std::pair{be32(16), be32(20)};
}

// A fresh folder for a test's files, on tmpfs when there is one (settings writes flush).
inline fs::path scratchFolder(const std::string& name) {
    std::error_code ec;
    const fs::path root =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = root / ("tiptoe-e2e-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace e2e
