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

} // namespace

void PictureIndex::read(std::istream& in) {
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#')
            continue;
        std::istringstream words(text);
        std::string name, flag, extra;
        std::array<std::string, 6> numbers;
        if (!(words >> name))
            continue;
        for (auto& n : numbers)
            words >> n;
        words >> flag;
        if (flag.empty() || (words >> extra) || (flag != "opaque" && flag != "-"))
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
        pictures_[name] = info;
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
    return out.str();
}

} // namespace engine
