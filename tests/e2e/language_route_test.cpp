// The whole route in the family's language, from the environment as a desktop sets it: English
// under the C locale and under British English is the same run, event for event, with only the
// language and the gate's question added; German asks the gate in German and, with no German
// voice in the pack, speaks no line at all while every other sound stays.
#include "tests/e2e/e2e_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace e2e;

namespace {

// The route with this environment's language variables, the rest of the test's environment
// left as it is.
std::vector<json> routeWith(const std::string& name,
                            const std::map<std::string, std::string>& env) {
    const fs::path out = fs::path(TIPTOE_E2E_OUT) / ("language-" + name);
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path settings = scratchFolder("language-" + name);
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* was = std::getenv(var);
        saved[var] = was ? std::optional<std::string>(was) : std::nullopt;
        ::unsetenv(var);
    }
    for (const auto& [var, value] : env)
        ::setenv(var.c_str(), value.c_str(), 1);
    const RunResult run =
        runBinary({"--headless", "--stand-in-ads", "--seed", "7", "--until", "600", "--settings",
                   settings.string(), "--script", TIPTOE_ROUTE_SCRIPT, "--trace",
                   (out / "trace.jsonl").string()},
                  out);
    for (const auto& [var, value] : saved)
        value ? ::setenv(var.c_str(), value->c_str(), 1) : ::unsetenv(var.c_str());
    fs::remove_all(settings);
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    return readTrace(out / "trace.jsonl");
}

// The trace as it was before the game had languages: no language event, no question.
std::vector<json> withoutLanguage(std::vector<json> trace) {
    std::erase_if(trace, [](const json& e) { return e["event"] == "language"; });
    for (json& e : trace) {
        e.erase("question");
        if (e["event"] == "gate")
            e.erase("lang");
    }
    return trace;
}

std::vector<json> events(const std::vector<json>& trace, const std::string& kind) {
    std::vector<json> out;
    for (const json& e : trace)
        if (e["event"] == kind)
            out.push_back(e);
    return out;
}

bool spoken(const json& e) {
    const std::string file = e.value("file", "");
    return e["event"] == "sound" &&
           (file == "m_name.mp3" || file == "m_select.mp3" || file.starts_with("m_random_"));
}

TEST(LanguageRoute, EnglishIsTheSameUnderTheCLocaleAndBritishEnglish) {
    const std::vector<json> c = routeWith("c", {{"LANG", "C"}});
    const std::vector<json> british = routeWith("en-gb", {{"LANG", "en_GB.UTF-8"}});
    ASSERT_FALSE(c.empty());
    for (const auto* trace : {&c, &british}) {
        const auto language = events(*trace, "language");
        ASSERT_EQ(language.size(), 1u);
        EXPECT_EQ(language[0]["lang"], "en");
        EXPECT_EQ(language[0]["voice"], "en");
        for (const json& gate : events(*trace, "gate"))
            if (gate["op"] == "open")
                EXPECT_TRUE(gate["question"].get<std::string>().starts_with("What is "));
    }
    EXPECT_EQ(c, british);
    EXPECT_TRUE(std::any_of(c.begin(), c.end(), spoken)) << "English speaks its lines";
}

TEST(LanguageRoute, GermanAsksInGermanAndSpeaksNoOtherLanguage) {
    const std::vector<json> english = routeWith("c", {{"LANG", "C"}});
    const std::vector<json> german = routeWith("de", {{"LANG", "de_DE.UTF-8"}});
    const auto language = events(german, "language");
    ASSERT_EQ(language.size(), 1u);
    EXPECT_EQ(language[0]["lang"], "de");
    const bool voiced = language[0]["voice"] == "de";
    const auto gates = events(german, "gate");
    ASSERT_FALSE(gates.empty());
    EXPECT_TRUE(gates[0]["question"].get<std::string>().starts_with("Was ist "));
    EXPECT_EQ(gates[0]["lang"], "de");
    for (const json& e : german)
        if (e["event"] == "sound" && e["file"].get<std::string>().starts_with("lang/"))
            EXPECT_TRUE(voiced && e["file"].get<std::string>().starts_with("lang/de/")) << e;
    if (voiced)
        return;
    // Without a German voice: the English run less its spoken lines, everything else alike.
    std::vector<json> unspoken = withoutLanguage(english);
    std::erase_if(unspoken, spoken);
    EXPECT_EQ(withoutLanguage(german), unspoken);
}

} // namespace
