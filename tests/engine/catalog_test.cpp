// Reading a gettext catalog, and filling in a sentence's words.
#include "engine/core/Catalog.h"
#include "engine/core/Words.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

engine::Catalog read(const std::string& text) {
    std::istringstream in(text);
    return engine::Catalog::read(in);
}

TEST(Catalog, ReadsEntriesAsMsgfmtWould) {
    const engine::Catalog c = read(R"(# A translator's note
msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"

#. where it shows
msgid "Voices"
msgstr "Stimmen"

msgid "A long "
"sentence"
msgstr "Ein langer "
"Satz"
msgid "Say \"hi\"\tnow\\"
msgstr "Sag \"hallo\"\tjetzt\\"

#, fuzzy
msgid "Music"
msgstr "Musik?"

msgid "Sounds"
msgstr ""

msgctxt "break"
msgid "Off"
msgstr "Aus"
)");
    EXPECT_TRUE(c.errors().empty());
    // An entry with a context is keyed by context, a \x04 byte and msgid, so "Off" under "break"
    // cannot collide with a plain "Off".
    const std::map<std::string, std::string> expected{
        {"Voices", "Stimmen"},
        {"A long sentence", "Ein langer Satz"},
        {"Say \"hi\"\tnow\\", "Sag \"hallo\"\tjetzt\\"},
        {std::string("break") + '\x04' + "Off", "Aus"},
    };
    // The header, the fuzzy entry and the untranslated one are not translations.
    EXPECT_EQ(c.entries(), expected);
    // "Music" has a msgstr but counts as untranslated because it is marked fuzzy. The vector also
    // fixes the order, which is the file's.
    EXPECT_EQ(c.untranslated(), (std::vector<std::string>{"Music", "Sounds"}));
}

TEST(Catalog, ALineItCannotReadIsReportedAndTheRestKept) {
    // Four lines are broken: a msgstr with no closing quote, a stray word, text after "Sounds" and
    // the unknown escape \q. "Music" stands between them, so finding it shows that reading
    // recovers after an error.
    const engine::Catalog c = read("msgid \"Voices\"\nmsgstr \"Stimmen\n\nmsgid \"Music\"\n"
                                   "msgstr \"Musik\"\nnonsense\nmsgid \"Sounds\" trailing\n"
                                   "msgstr \"Ger\\qusche\"\n");
    EXPECT_EQ(c.errors().size(), 4u) << ::testing::PrintToString(c.errors());
    ASSERT_NE(c.find("Music"), nullptr);
    EXPECT_EQ(*c.find("Music"), "Musik");
    EXPECT_EQ(c.find("Voices"), nullptr);
    EXPECT_EQ(c.find("Sounds"), nullptr);
}

TEST(Catalog, FillInPutsTheWordsWhereTheLanguageWantsThem) {
    EXPECT_EQ(engine::fillIn("What is {1} plus {2}?", {"six", "seven"}), "What is six plus seven?");
    // Numbers count the values from 1, so {2} takes "b" although it comes first in the sentence.
    EXPECT_EQ(engine::fillIn("{2}, then {1}", {"a", "b"}), "b, then a");
    // Braces that are not a value's place stay as written.
    EXPECT_EQ(engine::fillIn("{3} {} {x} {1", {"a"}), "{3} {} {x} {1");
}

TEST(Words, EnglishAsWrittenAndAMissingSentenceKept) {
    engine::Words words;
    EXPECT_EQ(words("Voices"), "Voices");
    EXPECT_TRUE(words.missing().empty()) << "English needs no catalog";
    words.use("de", read("msgid \"Voices\"\nmsgstr \"Stimmen\"\n"
                         "msgid \"What is {1} plus {2}?\"\nmsgstr \"Was ist {1} plus {2}?\"\n"));
    EXPECT_EQ(words("Voices"), "Stimmen");
    // The catalog is searched for the sentence with its places still unfilled, so one entry serves
    // any values.
    EXPECT_EQ(words("What is {1} plus {2}?", {"acht", "neun"}), "Was ist acht plus neun?");
    EXPECT_EQ(words("Music"), "Music");
    // "Voices" was also asked for before the catalog was in use, and must not be listed.
    EXPECT_EQ(words.missing(), std::set<std::string>{"Music"});
    words.useEnglish();
    EXPECT_EQ(words("Voices"), "Voices");
}

} // namespace
