#pragma once

// Running the desktop binary headless from a test, and reading what it wrote.

#include <nlohmann/json.hpp>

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
    std::string err;
};

// Runs a program with these arguments (no shell), stderr into dir/stderr.txt. With killAfter,
// the run is killed with SIGKILL that long after it started, unless it ended before.
inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                      const fs::path& dir,
                      std::optional<std::chrono::microseconds> killAfter = {}) {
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
    RunResult r;
    int status = 0;
    if (killAfter) {
        ::usleep(static_cast<useconds_t>(killAfter->count()));
        r.killed = ::waitpid(pid, &status, WNOHANG) == 0;
        if (r.killed)
            ::kill(pid, SIGKILL);
    }
    if (!killAfter || r.killed)
        ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    r.err = s.str();
    return r;
}

// The game binary, headless.
inline RunResult runBinary(const std::vector<std::string>& args, const fs::path& dir,
                     std::optional<std::chrono::microseconds> killAfter = {}) {
    return runProgram(TIPTOE_DESKTOP_BINARY, args, dir, killAfter);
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
