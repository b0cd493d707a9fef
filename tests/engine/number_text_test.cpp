/*
 * Runs parseDecimal over a table of texts, each paired with its number or with nothing if it must
 * be refused. Refusals cover leftover characters, spaces, a leading plus, hexadecimal, infinities
 * and values too large for a double, such as 1e999.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Case {
    const char* text;
    std::optional<double> value;
};

const Case kCases[] = {
    {"12", 12.0},
    {"-0.5", -0.5},
    {".25", 0.25},
    {"5.", 5.0},
    {"1e3", 1000.0},
    {"2.5E-1", 0.25},
    {"0", 0.0},
    {"", std::nullopt},
    {"+1", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"1.5s", std::nullopt},
    {"1e", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"0x10", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"1e999", std::nullopt},
    {"1,5", std::nullopt},
    {"1..2", std::nullopt},
    {"--1", std::nullopt},
};

TEST(ParseDecimal, ReadsWholeFiniteDecimalsOnly) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        std::optional<double> got = engine::parseDecimal(c.text);
        // Both must agree on having a value before either is dereferenced.
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_DOUBLE_EQ(*got, *c.value);
        }
    }
}

} // namespace
