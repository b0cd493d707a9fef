#include "engine/core/PictureIndex.h"

#include <array>
#include <charconv>
#include <sstream>

namespace engine {

namespace {

bool readInt(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end;
}

// "pieces=L,T,W,H;L,T,W,H...": each piece a non-empty rectangle inside `kept`. Nothing at all
// when any of it does not read.
std::vector<Rect> readPieces(const std::string& word, const Rect& kept) {
    const std::string prefix = "pieces=";
    if (word.rfind(prefix, 0) != 0)
        return {};
    std::vector<Rect> out;
    std::istringstream list(word.substr(prefix.size()));
    for (std::string piece; std::getline(list, piece, ';');) {
        std::array<int, 4> v{};
        std::istringstream numbers(piece);
        std::string n;
        size_t i = 0;
        for (; i < v.size() && std::getline(numbers, n, ','); ++i)
            if (!readInt(n, v[i]))
                return {};
        if (i != v.size() || std::getline(numbers, n, ','))
            return {};
        auto [left, top, w, h] = v;
        if (w < 1 || h < 1 || left < kept.minX() || top < kept.minY() || left > kept.maxX() - w ||
            top > kept.maxY() - h)
            return {};
        out.push_back({static_cast<float>(left), static_cast<float>(top), static_cast<float>(w),
                       static_cast<float>(h)});
    }
    return out;
}

} // namespace

void PictureIndex::read(std::istream& in) {
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        std::string name, flag, pieces, extra;
        std::array<std::string, 6> numbers;
        // Blank lines and comments, indented or not.
        if (!(words >> name) || name[0] == '#')
            continue;
        for (auto& n : numbers)
            words >> n;
        words >> flag >> pieces;
        if (flag.empty() || (words >> extra) || (flag != "opaque" && flag != "-") ||
            (!pieces.empty() && pieces.rfind("pieces=", 0) != 0))
            continue;
        std::array<int, 6> v{};
        bool ok = true;
        for (size_t i = 0; i < v.size() && ok; ++i)
            ok = readInt(numbers[i], v[i]);
        if (!ok)
            continue;
        auto [w, h, left, top, keptW, keptH] = v;
        if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
            continue;
        if (left < 0 || top < 0 || keptW < 0 || keptH < 0 || left > w - keptW || top > h - keptH)
            continue;
        PictureInfo info;
        info.size = {static_cast<float>(w), static_cast<float>(h)};
        info.kept = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(keptW),
                     static_cast<float>(keptH)};
        info.opaque = flag == "opaque";
        info.pieces = readPieces(pieces, info.kept);
        pictures_[name] = std::move(info);
    }
}

const PictureInfo* PictureIndex::find(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

std::string PictureIndex::line(const std::string& name, const PictureInfo& info) {
    std::ostringstream out;
    auto i = [](float v) { return static_cast<int>(v); };
    out << name << ' ' << i(info.size.width) << ' ' << i(info.size.height) << ' '
        << i(info.kept.minX()) << ' ' << i(info.kept.minY()) << ' ' << i(info.kept.size.width)
        << ' ' << i(info.kept.size.height) << ' ' << (info.opaque ? "opaque" : "-");
    for (size_t k = 0; k < info.pieces.size(); ++k) {
        const Rect& p = info.pieces[k];
        out << (k == 0 ? " pieces=" : ";") << i(p.minX()) << ',' << i(p.minY()) << ','
            << i(p.size.width) << ',' << i(p.size.height);
    }
    return out.str();
}

} // namespace engine
