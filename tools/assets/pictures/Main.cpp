// The picture half of the asset pack: reads the manifest, draws every picture and writes the
// pack all or nothing.
//
//   tiptoe_pictures --manifest pictures.txt --out build/assets [--only NAME]... [--review
//   sheet.png]
//                   [--filter TEXT]
//
// --only draws just the named entries (the rest of the pack is left alone); --filter limits both
// the pack and the review sheet to names containing TEXT; --review writes an overview picture and
// nothing else unless --out is given too.

#include "ImageFile.h"
#include "Kinds.h"
#include "Manifest.h"
#include "PackWriter.h"
#include "ReviewSheet.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::string manifest, out, review, filter;
    std::set<std::string> only;
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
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
        else
            return false;
    }
    return !o.manifest.empty() && (!o.out.empty() || !o.review.empty());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Draws the entries on all cores. Each picture depends on nothing but its entry, so the order of
// the work does not change a byte.
struct Drawn {
    std::vector<cairo_surface_t*> surfaces; // kept only for the review sheet
    std::vector<std::string> bytes;
};

Drawn renderAll(const std::vector<picgen::Entry>& entries, bool keepSurfaces) {
    std::vector<cairo_surface_t*> surfaces(entries.size(), nullptr);
    std::vector<std::string> bytes(entries.size());
    std::vector<std::string> errors(entries.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < entries.size();) {
            try {
                surfaces[i] = picgen::renderEntry(entries[i]);
                bytes[i] = entries[i].isJpeg() ? picgen::encodeJpeg(surfaces[i])
                                               : picgen::encodePng(surfaces[i]);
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
    return {std::move(surfaces), std::move(bytes)};
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::cerr << "usage: tiptoe_pictures --manifest FILE [--out DIR] [--review PNG] "
                     "[--only NAME]... [--filter TEXT]\n";
        return 2;
    }
    try {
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

        Drawn drawn = renderAll(entries, !o.review.empty());
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::pair<std::string, cairo_surface_t*>> sheet;
        for (size_t i = 0; i < entries.size(); ++i) {
            files.emplace_back(entries[i].name, std::move(drawn.bytes[i]));
            sheet.emplace_back(entries[i].name, drawn.surfaces[i]);
        }
        // The whole pack carries its manifest, so tests can check names and sizes against it.
        if (whole)
            files.emplace_back("manifest.txt", manifestText);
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
