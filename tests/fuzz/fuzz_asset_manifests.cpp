// The asset manifests on any text: the pack's picture index read at run time, and the
// generator's picture and sound manifests. The index keeps only lines that make sense and
// writes them back as it read them; a manifest mistake names the file and its line.
#include "FuzzCheck.h"
#include "engine/core/PictureIndex.h"
#include "pictures/Manifest.h"
#include "sounds/Manifest.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

namespace {

void pictureIndex(const std::string& text) {
    engine::PictureIndex index;
    std::istringstream in(text);
    index.read(in);
    std::istringstream lines(text);
    size_t kept = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        const engine::PictureInfo* info = index.find(name);
        if (!info)
            continue;
        ++kept;
        const float side = engine::PictureIndex::kMaxSide;
        fuzzCheck(info->size.width >= 1 && info->size.height >= 1 && info->size.width <= side &&
                      info->size.height <= side,
                  "an indexed picture has a usable size");
        fuzzCheck(info->kept.minX() >= 0 && info->kept.minY() >= 0 &&
                      info->kept.maxX() <= info->size.width &&
                      info->kept.maxY() <= info->size.height,
                  "the kept rectangle lies inside the picture");
        engine::PictureIndex again;
        std::istringstream one(engine::PictureIndex::line(name, *info));
        again.read(one);
        const engine::PictureInfo* back = again.find(name);
        fuzzCheck(back && back->size == info->size && back->kept == info->kept &&
                      back->opaque == info->opaque && back->pieces == info->pieces &&
                      back->inside == info->inside && back->plain == info->plain,
                  "an index line reads back as it was written");
    }
    fuzzCheck(index.size() <= kept + 1, "the index holds no picture it was not given");
}

// "file:LINE: ..." or "manifest line LINE: ...", with LINE one of the text's lines.
bool namesALine(const std::string& message, const std::string& marker, long lines) {
    size_t at = message.find(marker);
    if (at == std::string::npos)
        return false;
    long line = 0;
    const char* start = message.data() + at + marker.size();
    auto [p, ec] = std::from_chars(start, message.data() + message.size(), line);
    return ec == std::errc() && p != start && line >= 1 && line <= lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const long lines = 1 + std::count(text.begin(), text.end(), '\n');
    pictureIndex(text);

    try {
        std::istringstream in(text);
        picgen::parseManifest(in, [](const std::string& kind) { return kind == "panel"; });
    } catch (const picgen::ManifestError& e) {
        fuzzCheck(namesALine(e.what(), "manifest line ", lines),
                  std::string("a picture manifest mistake names its line: ") + e.what());
    }
    try {
        audiogen::parseManifest(text, "fuzz-manifest.txt");
    } catch (const audiogen::ManifestError& e) {
        // A manifest without entries has no line to name.
        fuzzCheck(namesALine(e.what(), "fuzz-manifest.txt:", lines) ||
                      std::string(e.what()) == "fuzz-manifest.txt: no entries",
                  std::string("a sound manifest mistake names the file and its line: ") + e.what());
    }
    return 0;
}
