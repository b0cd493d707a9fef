// The page's own words in every language, for the page to show before the game has loaded:
// of each catalog, the sentences the page's shell holds (as text or as an attribute).
//
//   tiptoe_page_words SHELL.html CATALOG_DIR OUT.json
//
// Writes {"de": {"Loading…": "Laden …", ...}, ...}; a catalog that lacks one of them fails the
// run, so the page never shows half its words in English.
#include "engine/core/Catalog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool onThePage(const std::string& shell, const std::string& english) {
    return shell.find(">" + english + "<") != std::string::npos ||
           shell.find("=\"" + english + "\"") != std::string::npos;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: tiptoe_page_words SHELL.html CATALOG_DIR OUT.json\n";
        return 2;
    }
    try {
        const std::string shell = readFile(argv[1]);
        std::istringstream templateText(readFile(fs::path(argv[2]) / "tiptoe.pot"));
        const engine::Catalog allSentences = engine::Catalog::read(templateText);
        std::vector<std::string> sentences;
        for (const std::string& english : allSentences.untranslated())
            if (onThePage(shell, english))
                sentences.push_back(english);
        if (sentences.empty())
            throw std::runtime_error("the page holds no sentence of the catalogs");
        nlohmann::ordered_json all = nlohmann::ordered_json::object();
        std::vector<fs::path> files;
        for (const auto& file : fs::directory_iterator(argv[2]))
            if (file.path().extension() == ".po")
                files.push_back(file.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::istringstream text(readFile(file));
            const engine::Catalog catalog = engine::Catalog::read(text);
            nlohmann::ordered_json words = nlohmann::ordered_json::object();
            for (const std::string& english : sentences) {
                const std::string* translated = catalog.find(english);
                if (!translated)
                    throw std::runtime_error(file.string() + ": no words for the page's \"" +
                                             english + "\"");
                words[english] = *translated;
            }
            all[file.stem().string()] = std::move(words);
        }
        std::ofstream out(argv[3], std::ios::binary);
        out << all.dump() << '\n';
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "tiptoe_page_words: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
