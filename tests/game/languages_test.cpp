// The game in each of its languages, on the headless back end with the real pack: the language
// traced at start, the grown-up gate asking in the language's own number words, every word of
// the gate and the corner in the catalog, and no voice line in another language.
#include "app/AppDelegate.h"
#include "app/ChosenLanguage.h"
#include "app/GrownUpGate.h"
#include "app/SoundSwitches.h"
#include "engine/core/Engine.h"
#include "engine/core/Language.h"
#include "game/GameTestSupport.h"
#include "scenes/front/ParentsCorner.h"
#include "scenes/front/Scene_Home.h"
#include "state/ParentSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace gametest;

namespace {

// The gate's question as a speaker of each language writes it, numbers three to nine (the
// only ones it asks), written here apart from the catalogs.
struct Question {
    const char* before;
    const char* between;
    const char* after;
    std::array<const char*, 7> numbers; // three ... nine
};
const std::map<std::string, Question>& questions() {
    static const std::map<std::string, Question> all{
        {"en",
         {"What is ", " plus ", "?", {"three", "four", "five", "six", "seven", "eight", "nine"}}},
        {"de",
         {"Was ist ", " plus ", "?", {"drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}}},
        {"fr",
         {"Combien font ",
          " plus ",
          "\u00a0?",
          {"trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}}},
        {"es",
         {"¿Cuánto es ",
          " más ",
          "?",
          {"tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}}},
        {"it",
         {"Quanto fa ",
          " più ",
          "?",
          {"tre", "quattro", "cinque", "sei", "sette", "otto", "nove"}}},
        {"pt",
         {"Quanto é ", " mais ", "?", {"três", "quatro", "cinco", "seis", "sete", "oito", "nove"}}},
        {"nl",
         {"Hoeveel is ", " plus ", "?", {"drie", "vier", "vijf", "zes", "zeven", "acht", "negen"}}},
        {"pl",
         {"Ile to jest ",
          " plus ",
          "?",
          {"trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć"}}},
        {"ca",
         {"Quant fa ", " més ", "?", {"tres", "quatre", "cinc", "sis", "set", "vuit", "nou"}}},
        {"cs",
         {"Kolik je ", " plus ", "?", {"tři", "čtyři", "pět", "šest", "sedm", "osm", "devět"}}},
        {"fi",
         {"Paljonko on ",
          " plus ",
          "?",
          {"kolme", "neljä", "viisi", "kuusi", "seitsemän", "kahdeksan", "yhdeksän"}}},
        {"ru",
         {"Сколько будет ",
          " плюс ",
          "?",
          {"три", "четыре", "пять", "шесть", "семь", "восемь", "девять"}}},
    };
    return all;
}

std::string expectedQuestion(const std::string& language, int first, int second) {
    const Question& q = questions().at(language);
    return std::string(q.before) + q.numbers.at(first - 3) + q.between + q.numbers.at(second - 3) +
           q.after;
}

struct Launch {
    explicit Launch(const std::string& systemLanguage, int seed = 1)
        : d(engine::TestDriver::defaultAssetDir(), {}, systemLanguage) {
        d.engine().random().seedSelfSeeded(seed);
        d.launch(app);
        d.advanceTo(8.0);
    }
    engine::TestDriver d;
    AppDelegate app;
};

TEST(Languages, EachIsTracedAtStartAndAsksTheGateInItsOwnNumberWords) {
    ASSERT_EQ(questions().size(), engine::languages().size()) << "a language without a question";
    for (const engine::LanguageInfo& language : engine::languages()) {
        SCOPED_TRACE(language.code);
        for (int seed : {1, 2, 3}) {
            Launch run(language.code, seed);
            const auto traced = run.d.trace().all("language");
            ASSERT_EQ(traced.size(), 1u);
            EXPECT_EQ(traced[0].text("lang"), language.code);
            EXPECT_EQ(traced[0].text("voice"), chosen_language::voice());

            run.d.tap(Scene_Home::kParentsButtonSpot);
            GrownUpGate* gate = GrownUpGate::current();
            ASSERT_NE(gate, nullptr);
            const std::string asked = expectedQuestion(language.code, gate->first, gate->second);
            EXPECT_EQ(gate->question->getString(), asked);
            const auto opened = run.d.trace().all("gate");
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.back().text("question"), asked);
            EXPECT_EQ(opened.back().text("lang"), language.code);

            // Every word the corner shows is in the catalog too.
            ASSERT_TRUE(answerGate(run.d));
            ASSERT_NE(ParentsCorner::current(), nullptr);
            EXPECT_TRUE(run.d.engine().words().missing().empty())
                << "not in the catalog: "
                << ::testing::PrintToString(run.d.engine().words().missing());
        }
    }
}

TEST(Languages, AVoiceLineSpeaksOnlyTheChildsLanguage) {
    for (const engine::LanguageInfo& language : engine::languages()) {
        SCOPED_TRACE(language.code);
        Launch run(language.code);
        const std::string voice = chosen_language::voice();
        EXPECT_TRUE(voice == language.code || voice == "none") << voice;
        const std::string own = voice == "en" ? "" : "lang/" + voice + "/";
        int spoken = 0;
        for (const engine::TraceEvent& e : run.d.trace().all("sound")) {
            const std::string file = e.text("file");
            const std::string bare = file.substr(file.rfind('/') + 1);
            if (!isVoiceLine(bare))
                continue;
            ++spoken;
            EXPECT_NE(voice, "none") << file << " spoken in a language without voices";
            EXPECT_EQ(file, own + bare) << "a voice line in another language";
        }
        // The home scene says the game's name when a language has voices.
        if (voice != "none")
            EXPECT_GT(spoken, 0);
        EXPECT_EQ(run.d.engine().assets().misses(), 0);
    }
}

TEST(Languages, TheCornersChoiceOutweighsTheSystemsAndEnglishStaysAsWritten) {
    // A German system with French picked in the corner speaks French from the next start.
    const auto french = std::find_if(engine::languages().begin(), engine::languages().end(),
                                     [](const auto& l) { return std::string(l.code) == "fr"; });
    const int frenchChoice = static_cast<int>(french - engine::languages().begin()) + 1;
    {
        engine::TestDriver d(engine::TestDriver::defaultAssetDir(), {}, "de");
        d.settings().setInteger(parents::kLanguage, frenchChoice);
        AppDelegate app;
        d.launch(app);
        ASSERT_EQ(d.trace().all("language").size(), 1u);
        EXPECT_EQ(d.trace().all("language")[0].text("lang"), "fr");
        // Following the system again: German at once.
        chosen_language::choose(0);
        EXPECT_EQ(d.engine().words().language(), "de");
        EXPECT_EQ(engine::tr("Voices"), "Stimmen");
    }
    {
        // A store value below the range (edited by hand) follows the system.
        engine::TestDriver d(engine::TestDriver::defaultAssetDir(), {}, "en");
        d.settings().setInteger(parents::kLanguage, -5);
        AppDelegate app;
        d.launch(app);
        EXPECT_EQ(d.trace().all("language")[0].text("lang"), "en");
        EXPECT_EQ(d.trace().all("language")[0].text("voice"), "en");
        EXPECT_EQ(engine::tr("Voices"), "Voices");
    }
}

// The corner's language button steps through the device's language and every language by its
// own name, storing the choice and rewriting the corner's words at once.
TEST(Languages, TheCornersLanguageButtonStepsThroughEveryLanguage) {
    Launch run("de");
    run.d.tap(Scene_Home::kParentsButtonSpot);
    ASSERT_TRUE(answerGate(run.d));
    ParentsCorner* corner = ParentsCorner::current();
    ASSERT_NE(corner, nullptr);
    run.d.tap(
        ParentsCorner::kTabSpots[static_cast<size_t>(ParentsCorner::pageOf(parents::kLanguage))]);
    const auto view = std::find_if(corner->rows.begin(), corner->rows.end(),
                                   [](const auto& v) { return v.row->key == parents::kLanguage; });
    ASSERT_NE(view, corner->rows.end());
    ASSERT_TRUE(view->group->isVisible());
    EXPECT_EQ(view->caption->getString(), "Sprache");
    EXPECT_EQ(view->names[0]->getString(), "Deutsch");
    EXPECT_EQ(view->detail->getString(), "Wie auf dem Gerät");

    const auto& all = engine::languages();
    for (size_t n = 1; n <= all.size() + 1; ++n) {
        run.d.tap(ParentsCorner::controlSpot(parents::kLanguage));
        const size_t stored = n % (all.size() + 1); // past the last, back to the device's
        EXPECT_EQ(valuesWritten(run.d.trace(), parents::kLanguage).back(),
                  static_cast<int>(stored));
        const std::string speaks = stored == 0 ? "de" : all[stored - 1].code;
        EXPECT_EQ(run.d.engine().words().language(), speaks);
        EXPECT_EQ(view->names[0]->getString(), stored == 0 ? "Deutsch" : all[stored - 1].name);
        if (speaks == "en")
            EXPECT_EQ(view->caption->getString(), "Language");
        if (speaks == "fr")
            EXPECT_EQ(corner->tabNames[0]->getString(), "Son et jeu");
    }
    EXPECT_TRUE(run.d.engine().words().missing().empty())
        << ::testing::PrintToString(run.d.engine().words().missing());
}

} // namespace
