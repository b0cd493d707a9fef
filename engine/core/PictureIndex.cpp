/*
 * Turns the text index into a lookup table of PictureInfo by name, and turns a PictureInfo back
 * into one line of that text. read() takes each line in stages: the eight fixed words, the numeric
 * limits, then the optional key=value words. The first failure in a stage sends the line to the
 * rejected list and leaves the table untouched. Optional values go through stricter little parsers
 * that answer with nothing rather than failing the line. find() looks only at the table, so it has
 * answers once read() has run.
 */
#include "engine/core/PictureIndex.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

namespace engine {

namespace {

bool readInt(const std::string& word, int& out) {
    // Both tests are needed: "12px" parses but stops before the end, while an empty word or a
    // number too big for int sets ec.
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end;
}

// "L,T,W,H;L,T,W,H...": each a non-empty rectangle inside `within`. Nothing at all when any of
// it does not read.
std::vector<Rect> readRects(const std::string& list, const Rect& within) {
    std::vector<Rect> out;
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ';');) {
        std::array<int, 4> v{};
        std::istringstream numbers(item);
        std::string n;
        size_t i = 0;
        for (; i < v.size() && std::getline(numbers, n, ','); ++i)
            if (!readInt(n, v[i]))
                return {};
        // Too few numbers leave i short of 4; a fifth one is caught by the extra getline. One bad
        // item drops the whole list, including the rectangles already read.
        if (i != v.size() || std::getline(numbers, n, ','))
            return {};
        auto [left, top, w, h] = v;
        // The far edges are compared by subtraction, so a huge left plus w is never added up. With
        // `within` spanning x 10 to 30, a width of 5 allows left up to 25; 26 is refused.
        if (w < 1 || h < 1 || left < within.minX() || top < within.minY() ||
            left > within.maxX() - w || top > within.maxY() - h)
            return {};
        out.push_back({static_cast<float>(left), static_cast<float>(top), static_cast<float>(w),
                       static_cast<float>(h)});
    }
    return out;
}

// "RRGGBB", six hex digits.
std::optional<uint32_t> readColour(const std::string& word) {
    uint32_t v = 0;
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v, 16);
    // The length test refuses short forms such as "fff", which would parse as hex.
    if (word.size() != 6 || ec != std::errc() || p != end)
        return std::nullopt;
    return v;
}

} // namespace

// Adds to what earlier calls read: neither the pictures nor the rejected lines are cleared, and
// line numbers start again at 1.
void PictureIndex::read(std::istream& in) {
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines and comments are skipped, so a rejected number matches the
        // line in the file.
        ++number;
        std::istringstream words(text);
        std::string name, flag;
        std::array<std::string, 6> numbers;
        // Blank lines and comments, indented or not.
        if (!(words >> name) || name[0] == '#')
            continue;
        auto reject = [&](const char* why) { rejected_.push_back({number, name, why}); };
        // On a short line the words that are missing stay empty, and the checks below then refuse
        // them.
        for (auto& n : numbers)
            words >> n;
        words >> flag;
        std::array<int, 6> v{};
        bool ok = true;
        for (size_t i = 0; i < v.size() && ok; ++i)
            ok = readInt(numbers[i], v[i]);
        if (!ok || (flag != "opaque" && flag != "-")) {
            reject("not six whole numbers and opaque or -");
            continue;
        }
        auto [w, h, left, top, keptW, keptH] = v;
        if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
            reject("a size out of range");
            continue;
        }
        // The signs are tested first and w and h are already bounded, so the subtractions cannot
        // overflow. A kept size of zero passes: a picture with nothing visible.
        if (left < 0 || top < 0 || keptW < 0 || keptH < 0 || left > w - keptW || top > h - keptH) {
            reject("a kept rectangle outside the picture");
            continue;
        }
        // Only the kept part counts, at 4 bytes a pixel, multiplied in 64 bits so the product
        // cannot wrap.
        if (static_cast<uint64_t>(keptW) * static_cast<uint64_t>(keptH) * 4 >
            kMaxDecodedPictureBytes) {
            reject("too large once decoded (over the 32 MiB a picture may take)");
            continue;
        }
        PictureInfo info;
        info.size = {static_cast<float>(w), static_cast<float>(h)};
        info.kept = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(keptW),
                     static_cast<float>(keptH)};
        info.opaque = flag == "opaque";
        if (info.opaque)
            info.inside = info.kept;
        std::map<std::string, std::string> fields;
        for (std::string word; ok && words >> word;) {
            const size_t eq = word.find('=');
            const std::string key = word.substr(0, eq);
            // The order matters: without an '=' the test stops before substr(eq + 1) is used, and
            // emplace returns false for a repeated key.
            ok = eq != std::string::npos && fields.emplace(key, word.substr(eq + 1)).second &&
                 (key == "pieces" || key == "inside" || key == "plain");
        }
        if (!ok) {
            reject("a word that is not pieces=, inside= or plain=, or one of them twice");
            continue;
        }
        if (fields.contains("pieces"))
            info.pieces = readRects(fields["pieces"], info.kept);
        if (fields.contains("inside") && !info.opaque) {
            std::vector<Rect> inside = readRects(fields["inside"], info.kept);
            // Exactly one rectangle is accepted; a list of two is ignored like a damaged one, and
            // the line still counts.
            if (inside.size() == 1)
                info.inside = inside[0];
        }
        if (fields.contains("plain") && info.opaque)
            info.plain = readColour(fields["plain"]);
        // A later good line for the same name replaces the earlier one.
        pictures_[name] = std::move(info);
    }
}

// The pointer leads into the table itself, so it must not outlive the index.
const PictureInfo* PictureIndex::find(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

// Gives no line break at the end. For read() to get the name back it must have no whitespace and
// not start with '#'.
std::string PictureIndex::line(const std::string& name, const PictureInfo& info) {
    std::ostringstream out;
    // Fractions are cut off, since read() takes whole numbers only.
    auto i = [](float v) { return static_cast<int>(v); };
    out << name << ' ' << i(info.size.width) << ' ' << i(info.size.height) << ' '
        << i(info.kept.minX()) << ' ' << i(info.kept.minY()) << ' ' << i(info.kept.size.width)
        << ' ' << i(info.kept.size.height) << ' ' << (info.opaque ? "opaque" : "-");
    for (size_t k = 0; k < info.pieces.size(); ++k) {
        const Rect& p = info.pieces[k];
        out << (k == 0 ? " pieces=" : ";") << i(p.minX()) << ',' << i(p.minY()) << ','
            << i(p.size.width) << ',' << i(p.size.height);
    }
    // An opaque picture hides what is under it all over; that needs no saying.
    if (!info.opaque && !info.inside.isEmpty())
        out << " inside=" << i(info.inside.minX()) << ',' << i(info.inside.minY()) << ','
            << i(info.inside.size.width) << ',' << i(info.inside.size.height);
    if (info.opaque && info.plain) {
        char hex[8];
        // Padded to the six digits readColour() insists on: 0xff becomes "0000ff". The mask keeps
        // it from growing beyond six.
        std::snprintf(hex, sizeof hex, "%06x", *info.plain & 0xffffffu);
        out << " plain=" << hex;
    }
    return out.str();
}

} // namespace engine
