/*
 * Turns the stored choice into a language code and gives it to both the assets and the word
 * catalog. Start, a new choice and a pack that arrives late all pass through use(wanted()), so the
 * store is read afresh each time. The voice queries look at the language the assets hold, so they
 * answer for whatever use() set last.
 */
#include "app/ChosenLanguage.h"

#include "engine/core/Engine.h"
#include "engine/core/Language.h"
#include "engine/core/Platform.h"
#include "state/ParentSettings.h"

#include <fstream>
#include <iostream>

namespace chosen_language {

namespace {

// Every language with a voice has this line; a folder without it has none of them.
constexpr const char* kVoiceWitness = "m_name.mp3";

std::string wanted() {
    const int n = choice();
    const auto& all = engine::languages();
    // The setting counts from 1, so 2 takes all[1]; zero, a negative number or one past the end
    // falls through to the system's language.
    if (n >= 1 && static_cast<size_t>(n) <= all.size())
        return all[static_cast<size_t>(n) - 1].code;
    const std::string& system = engine::Engine::current().systemLanguage();
    return engine::findLanguage(system) ? system : "en";
}

void use(const std::string& language) {
    engine::Engine& e = engine::Engine::current();
    // Where the language's pack comes only when asked for, its pictures and words are English
    // until it has arrived, then the language's own.
    const bool coming = e.platform().languageChosen(language, [] {
        engine::Engine::current().assets().forgetLocal();
        // Works the language out again instead of keeping the one asked for: the choice may have
        // changed while the pack was coming.
        useChosen();
    });
    e.assets().setLanguage(language);
    if (language == "en") {
        e.words().useEnglish();
        return;
    }
    const std::filesystem::path file =
        e.assets().root() / (engine::Assets::languageFolder(language) + "words.po");
    std::ifstream in(file, std::ios::binary);
    // While a pack is still coming a missing file is expected, so nothing is reported.
    if (!in && !coming)
        std::cerr << "tiptoe: no words for \"" << language << "\" at " << file.string()
                  << "; they show in English\n";
    engine::Catalog catalog = engine::Catalog::read(in);
    for (const std::string& error : catalog.errors())
        std::cerr << "tiptoe: " << file.string() << ": " << error << '\n';
    e.words().use(language, std::move(catalog));
}

} // namespace

void start() {
    use(wanted());
    engine::trace().record(
        "language", {{"lang", engine::Engine::current().words().language()}, {"voice", voice()}});
}

int choice() {
    return engine::settings().getInteger(parents::kLanguage, 0);
}

void choose(int setting) {
    engine::settings().setInteger(parents::kLanguage, setting);
    useChosen();
}

void useChosen() {
    use(wanted());
}

std::string voice() {
    engine::Assets& assets = engine::Engine::current().assets();
    if (assets.language() == "en")
        return "en";
    return assets.hasLocal(kVoiceWitness) ? assets.language() : "none";
}

bool voiceLinePlays(const std::string& file) {
    engine::Assets& assets = engine::Engine::current().assets();
    // Looks for this very line, not the witness, so one line missing from a voiced folder stays
    // silent by itself.
    return assets.language() == "en" || assets.hasLocal(file);
}

} // namespace chosen_language
