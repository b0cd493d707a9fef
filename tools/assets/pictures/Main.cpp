// The picture half of the asset pack: reads the manifest, draws every picture and writes the
// pack all or nothing.
//
//   tiptoe_pictures --manifest pictures.txt --out build/assets [--only NAME]... [--review
//   sheet.png]
//                   [--filter TEXT] [--untrimmed]
//
// --only draws just the named entries (the rest of the pack is left alone); --filter limits both
// the pack and the review sheet to names containing TEXT; --review writes an overview picture and
// nothing else unless --out is given too. PNGs go into the pack trimmed to their visible pixels,
// and the pack's picture index records each picture's size and the rectangle kept; --untrimmed
// keeps every picture whole (to compare what the game draws from either).
// --words DIR draws every picture with words in it again for each catalog DIR/<language>.po,
// into the pack's "lang/<language>/" under the same name (not when it comes out the same).
// --app-icons writes the game's menu icon, in every size of the hicolor theme, into DIR;
// --web-icons writes the web page's icons (home screen, maskable, Apple's touch icon) into DIR.

#include "AppIcon.h"
#include "ImageFile.h"
#include "Kinds.h"
#include "Manifest.h"
#include "PackWriter.h"
#include "ReviewSheet.h"
#include "Trim.h"
#include "Words.h"
#include "engine/core/Assets.h"
#include "engine/core/PictureIndex.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::string manifest, out, review, filter, appIcons, webIcons, words;
    std::set<std::string> only;
    bool untrimmed = false;
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--untrimmed") {
            o.untrimmed = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const std::string v = argv[++i];
        if (a == "--manifest")
            o.manifest = v;
        else if (a == "--out")
            o.out = v;
        else if (a == "--review")
            o.review = v;
        else if (a == "--filter")
            o.filter = v;
        else if (a == "--only")
            o.only.insert(v);
        else if (a == "--app-icons")
            o.appIcons = v;
        else if (a == "--web-icons")
            o.webIcons = v;
        else if (a == "--words")
            o.words = v;
        else
            return false;
    }
    return !o.appIcons.empty() || !o.webIcons.empty() ||
           (!o.manifest.empty() && (!o.out.empty() || !o.review.empty()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string readFileIfAny(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Draws the entries on all cores. Each picture depends on nothing but its entry, so the order of
// the work does not change a byte.
struct Drawn {
    std::vector<cairo_surface_t*> surfaces; // kept only for the review sheet
    std::vector<std::string> bytes;
    std::vector<engine::PictureInfo> infos;
    std::vector<char> worded; // the drawing asked for words
};

// The language a picture is drawn in: its code and catalog (none: English).
struct Language {
    std::string code = "en";
    const engine::Catalog* catalog = nullptr;
};

// Every catalog of the folder, by language code.
std::map<std::string, engine::Catalog> readCatalogs(const std::string& folder) {
    std::map<std::string, engine::Catalog> catalogs;
    std::error_code ec;
    for (const auto& file : std::filesystem::directory_iterator(folder, ec)) {
        if (file.path().extension() != ".po")
            continue;
        std::istringstream in(readFile(file.path().string()));
        engine::Catalog c = engine::Catalog::read(in);
        if (!c.errors().empty())
            throw std::runtime_error(file.path().string() + ": " + c.errors().front());
        catalogs.emplace(file.path().stem().string(), std::move(c));
    }
    if (ec)
        throw std::runtime_error("cannot read the catalogs in " + folder + ": " + ec.message());
    return catalogs;
}

// The file's bytes and what the index says of it: JPEGs are opaque and whole, PNGs keep only
// the rectangle around their visible pixels unless `untrimmed`.
engine::PictureInfo encode(const picgen::Entry& entry, cairo_surface_t* surface, bool untrimmed,
                           std::string& bytes) {
    engine::PictureInfo info;
    const float w = static_cast<float>(cairo_image_surface_get_width(surface));
    const float h = static_cast<float>(cairo_image_surface_get_height(surface));
    info.size = {w, h};
    info.kept = {0, 0, w, h};
    if (entry.isJpeg()) {
        info.opaque = true;
        info.inside = info.kept;
        bytes = picgen::encodeJpeg(surface);
        return info;
    }
    picgen::Trimmed t = picgen::trimToVisible(surface);
    info.opaque = t.opaque;
    // Untrimmed, the pack also leaves the game nothing to fold or cut: what it draws then is
    // the reference the trimmed pack is compared with.
    if (!untrimmed)
        info.plain = t.plain;
    if (t.opaque)
        info.inside = info.kept;
    else if (t.inside.width > 0 && !untrimmed)
        info.inside = {static_cast<float>(t.inside.left), static_cast<float>(t.inside.top),
                       static_cast<float>(t.inside.width), static_cast<float>(t.inside.height)};
    if (untrimmed) {
        bytes = picgen::encodePng(surface);
    } else {
        info.kept = {static_cast<float>(t.left), static_cast<float>(t.top),
                     static_cast<float>(t.width), static_cast<float>(t.height)};
        for (const picgen::Box& b : t.pieces)
            info.pieces.push_back({static_cast<float>(b.left), static_cast<float>(b.top),
                                   static_cast<float>(b.width), static_cast<float>(b.height)});
        bytes = picgen::encodePng(t.surface);
    }
    cairo_surface_destroy(t.surface);
    return info;
}

// The pack's index: the entries drawn now, and from an earlier index those left alone.
std::string indexText(const std::vector<picgen::Entry>& entries,
                      const std::vector<engine::PictureInfo>& infos,
                      const std::string& earlierIndex) {
    std::map<std::string, std::string> lines;
    std::istringstream earlier(earlierIndex);
    for (std::string line; std::getline(earlier, line);)
        if (!line.empty() && line[0] != '#')
            lines[line.substr(0, line.find(' '))] = line;
    for (size_t i = 0; i < entries.size(); ++i)
        lines[entries[i].name] = engine::PictureIndex::line(entries[i].name, infos[i]);
    std::string out = "# name width height kept_left kept_top kept_width kept_height opaque|- "
                      "[pieces=...] [inside=L,T,W,H] [plain=RRGGBB]\n";
    for (const auto& [name, line] : lines)
        out += line + "\n";
    return out;
}

Drawn renderAll(const std::vector<picgen::Entry>& entries, bool keepSurfaces, bool untrimmed,
                const std::vector<Language>& languages = {}) {
    std::vector<cairo_surface_t*> surfaces(entries.size(), nullptr);
    std::vector<char> worded(entries.size(), 0);
    std::vector<std::string> bytes(entries.size());
    std::vector<engine::PictureInfo> infos(entries.size());
    std::vector<std::string> errors(entries.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < entries.size();) {
            try {
                const Language language = languages.empty() ? Language{} : languages[i];
                picgen::WordsInUse inUse(language.catalog, language.code);
                surfaces[i] = picgen::renderEntry(entries[i]);
                worded[i] = inUse.asked();
                infos[i] = encode(entries[i], surfaces[i], untrimmed, bytes[i]);
                if (!keepSurfaces) {
                    cairo_surface_destroy(surfaces[i]);
                    surfaces[i] = nullptr;
                }
            } catch (const std::exception& e) {
                errors[i] = "manifest line " + std::to_string(entries[i].line) + ": \"" +
                            entries[i].name + "\": " + e.what();
            }
        }
    };
    const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back(work);
    for (auto& t : threads)
        t.join();
    std::string all;
    for (const auto& e : errors)
        if (!e.empty())
            all += e + "\n";
    if (!all.empty()) {
        for (auto* s : surfaces)
            if (s)
                cairo_surface_destroy(s);
        throw std::runtime_error(all);
    }
    return {std::move(surfaces), std::move(bytes), std::move(infos), std::move(worded)};
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::cerr << "usage: tiptoe_pictures --manifest FILE [--out DIR] [--review PNG] "
                     "[--only NAME]... [--filter TEXT] [--untrimmed]\n";
        return 2;
    }
    try {
        if (!o.appIcons.empty())
            picgen::writePack(o.appIcons, picgen::drawAppIcons());
        if (!o.webIcons.empty())
            picgen::writePack(o.webIcons, picgen::drawWebIcons());
        if (o.manifest.empty())
            return 0;
        const std::string manifestText = readFile(o.manifest);
        std::istringstream in(manifestText);
        std::vector<picgen::Entry> entries = picgen::parseManifest(
            in, [](const std::string& k) { return picgen::allKinds().has(k); });
        const bool whole = o.only.empty() && o.filter.empty();
        for (const auto& name : o.only)
            if (std::none_of(entries.begin(), entries.end(),
                             [&](const picgen::Entry& e) { return e.name == name; }))
                throw std::runtime_error("--only: \"" + name + "\" is not in the manifest");
        std::erase_if(entries, [&](const picgen::Entry& e) {
            return (!o.only.empty() && !o.only.count(e.name)) ||
                   e.name.find(o.filter) == std::string::npos;
        });

        Drawn drawn = renderAll(entries, !o.review.empty(), o.untrimmed);

        // Each language's copies of the pictures with words in them.
        const std::map<std::string, engine::Catalog> catalogs =
            o.words.empty() ? std::map<std::string, engine::Catalog>() : readCatalogs(o.words);
        std::vector<picgen::Entry> local;
        std::vector<Language> localLanguages;
        std::vector<size_t> englishOf;
        for (const auto& [code, catalog] : catalogs)
            for (size_t i = 0; i < entries.size(); ++i)
                if (drawn.worded[i]) {
                    picgen::Entry copy = entries[i];
                    copy.name = engine::Assets::languageFolder(code) + copy.name;
                    local.push_back(std::move(copy));
                    localLanguages.push_back({code, &catalog});
                    englishOf.push_back(i);
                }
        Drawn drawnLocal = renderAll(local, false, o.untrimmed, localLanguages);

        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::pair<std::string, cairo_surface_t*>> sheet;
        std::vector<picgen::Entry> indexed = entries;
        std::vector<engine::PictureInfo> infos = drawn.infos;
        for (size_t j = 0; j < local.size(); ++j) {
            // A language whose words are the English ones uses the English picture.
            if (drawnLocal.bytes[j] == drawn.bytes[englishOf[j]])
                continue;
            files.emplace_back(local[j].name, std::move(drawnLocal.bytes[j]));
            indexed.push_back(local[j]);
            infos.push_back(drawnLocal.infos[j]);
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            files.emplace_back(entries[i].name, std::move(drawn.bytes[i]));
            sheet.emplace_back(entries[i].name, drawn.surfaces[i]);
        }
        // The whole pack carries its manifest, so tests can check names and sizes against it.
        if (whole)
            files.emplace_back("manifest.txt", manifestText);
        if (!o.out.empty()) {
            // A partial run keeps the index lines of the pictures it left alone.
            const std::string earlier =
                whole ? std::string()
                      : readFileIfAny(o.out + "/" + engine::PictureIndex::kFileName);
            files.emplace_back(engine::PictureIndex::kFileName, indexText(indexed, infos, earlier));
        }
        if (!o.review.empty()) {
            std::ofstream out(o.review, std::ios::binary);
            out << picgen::reviewSheet(sheet);
            if (!out)
                throw std::runtime_error("cannot write " + o.review);
        }
        for (auto* s : drawn.surfaces)
            if (s)
                cairo_surface_destroy(s);
        if (!o.out.empty())
            picgen::writePack(o.out, files);
    } catch (const std::exception& e) {
        std::cerr << "tiptoe_pictures: " << e.what();
        if (std::string(e.what()).back() != '\n')
            std::cerr << '\n';
        std::cerr << "tiptoe_pictures: nothing written; the pack keeps its previous pictures\n";
        return 1;
    }
    return 0;
}
