// The catalogs a translator edits: one per language the game speaks, each translating every
// English sentence of the template and nothing else, keeping the places of the words the game
// fills in, and read by gettext's own checker without a complaint.
#include "engine/core/Catalog.h"
#include "engine/core/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path kCatalogs = fs::path(TIPTOE_SOURCE_DIR) / "po";

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns one. An unreadable file is reported here and still handed to the reader.
engine::Catalog readCatalog(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    return engine::Catalog::read(in);
}

// The {1}, {2}, ... of a sentence, in any order.
std::multiset<std::string> places(const std::string& sentence) {
    static const std::regex place(R"(\{[0-9]+\})");
    // A multiset keeps repeats: a sentence with {1} twice is not matched by a translation with {1}
    // once.
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(sentence.begin(), sentence.end(), place);
         it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// The template has no translations, so its sentences are found under untranslated(); they are the
// set each language's entries must equal.
TEST(Catalogs, EveryLanguageTranslatesEverySentenceOfTheTemplate) {
    const engine::Catalog english = readCatalog(kCatalogs / "tiptoe.pot");
    ASSERT_TRUE(english.errors().empty()) << ::testing::PrintToString(english.errors());
    const std::set<std::string> sentences(english.untranslated().begin(),
                                          english.untranslated().end());
    // The set drops repeats, so equal sizes show that no sentence is listed twice.
    ASSERT_EQ(sentences.size(), english.untranslated().size()) << "a sentence twice";
    // One sentence known to be in the game shows that the template was really read; an empty one
    // would otherwise agree with empty catalogs.
    ASSERT_TRUE(sentences.count("What is {1} plus {2}?"));

    for (const engine::LanguageInfo& language : engine::languages()) {
        // English is the language of the sentences themselves and has no catalog.
        if (std::string(language.code) == "en")
            continue;
        SCOPED_TRACE(language.code);
        const fs::path file = kCatalogs / (std::string(language.code) + ".po");
        ASSERT_TRUE(fs::is_regular_file(file));
        const engine::Catalog c = readCatalog(file);
        EXPECT_TRUE(c.errors().empty()) << ::testing::PrintToString(c.errors());
        EXPECT_TRUE(c.untranslated().empty())
            << "untranslated or fuzzy: " << ::testing::PrintToString(c.untranslated());
        std::set<std::string> translated;
        for (const auto& [sentence, words] : c.entries()) {
            translated.insert(sentence);
            EXPECT_EQ(places(words), places(sentence)) << sentence << " -> " << words;
            // A translation of nothing but spaces or no-break spaces would count as translated yet
            // show no words.
            EXPECT_NE(words.find_first_not_of(" \u00a0"), std::string::npos) << sentence;
        }
        // Equality works both ways, catching a sentence left out and one the template no longer
        // has.
        EXPECT_EQ(translated, sentences);
    }
}

// Starts from the files where the test above starts from the languages, so a catalog for an
// unlisted code is found as well.
TEST(Catalogs, EachCatalogIsALanguageTheGameSpeaksAndPassesMsgfmt) {
    const bool haveMsgfmt = std::system("msgfmt --version >/dev/null 2>&1") == 0;
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(kCatalogs)) {
        if (entry.path().extension() != ".po")
            continue;
        ++seen;
        const std::string code = entry.path().stem().string();
        EXPECT_NE(engine::findLanguage(code), nullptr)
            << code << ".po is no language the game lists";
        if (!haveMsgfmt)
            continue;
        const std::string check =
            "msgfmt --check --output-file=/dev/null '" + entry.path().string() + "' 2>&1";
        EXPECT_EQ(std::system(check.c_str()), 0) << check;
    }
    // One catalog for each listed language except English.
    EXPECT_EQ(seen, static_cast<int>(engine::languages().size()) - 1);
    // The skip comes last, so the checks that need no msgfmt have already run.
    if (!haveMsgfmt)
        GTEST_SKIP() << "msgfmt (Debian's gettext) is not installed: the catalogs were not checked "
                        "by it";
}

} // namespace
