// The picture header reader on any file: it never crashes or reads without bound, and a size
// it reports is one the game can load.
#include "FuzzCheck.h"
#include "engine/core/ImageInfo.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path file = [] {
        std::error_code ec;
        fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("tiptoe-fuzz-picture-" + std::to_string(::getpid()));
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::optional<engine::Size> s = engine::readImageSize(file.string());
    if (s)
        fuzzCheck(s->width >= 1 && s->height >= 1 && s->width <= 8192 && s->height <= 8192,
                  "a picture read has 1 to 8192 pixels a side");
    return 0;
}
