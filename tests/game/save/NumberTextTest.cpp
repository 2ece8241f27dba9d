// Number texts of the save record's lists and its save time, whatever the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "game/save/NumberText.hpp"
#include "tests/support/CaseName.hpp"

namespace game {
namespace {

// Checks the conversions between numbers and the texts a save holds: floats at seven digits or at
// the shortest exact length, whole-text parsing, comma-separated lists, and the save time with its
// AM/PM designator. A table drives the float formatting, and random bit patterns test that
// formatting and parsing agree. Locale and environment belong to the whole process, so the locale
// fixture resets the one and ScopedEnv restores the other.
struct FloatText {
    float value;
    const char* text;
};

class FormatFloatTest : public testing::TestWithParam<FloatText> {};

TEST_P(FormatFloatTest, IsTheDefaultSevenDigitText) { EXPECT_EQ(FormatFloat(GetParam().value), GetParam().text); }

// The plain form holds up to seven integer digits and down to 0.0001; 1e7 and 0.00001 switch to an
// exponent of at least two digits. 12345678 has eight digits and is rounded to 1.234568E+07.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatFloatTest,
    testing::Values(FloatText{20.5f, "20.5"}, FloatText{31.25f, "31.25"}, FloatText{1.0f / 3, "0.3333333"},
                    FloatText{40, "40"}, FloatText{75.5f, "75.5"}, FloatText{0.1f, "0.1"}, FloatText{-2.75f, "-2.75"},
                    FloatText{0, "0"}, FloatText{-0.0f, "0"}, FloatText{1234567, "1234567"},
                    FloatText{12345678, "1.234568E+07"}, FloatText{1e7f, "1E+07"}, FloatText{9999999, "9999999"},
                    FloatText{0.0001f, "0.0001"}, FloatText{0.00001f, "1E-05"}, FloatText{1.5e-5f, "1.5E-05"},
                    FloatText{123456.7f, "123456.7"}, FloatText{18.64f, "18.64"},
                    FloatText{std::numeric_limits<float>::max(), "3.402823E+38"},
                    FloatText{std::numeric_limits<float>::infinity(), "Infinity"},
                    FloatText{-std::numeric_limits<float>::infinity(), "-Infinity"},
                    FloatText{std::numeric_limits<float>::quiet_NaN(), "NaN"}),
    // Named by the text, and by the sign where the text does not show it (-0 is written "0").
    [](const auto& info) {
        // Test names must be unique, and 0 and -0 share the text "0"; the sign bit gives the
        // second a name starting with Minus.
        const std::string_view text = info.param.text;
        return std::string(std::signbit(info.param.value) && !text.starts_with('-') ? "Minus" : "") +
               test::CaseIdentifier(text);
    });

// Blanks around a number and one sign are accepted, but a leftover such as the x in 1.5x rejects
// the whole text. 1e39 is refused for its range, being above the largest float of about 3.4e38.
TEST(NumberTextTest, ParsesWholeTextsOnly) {
    struct Case { const char* text; std::optional<float> value; };
    const Case cases[] = {{"20.5", 20.5f}, {"1E+07", 1e7f}, {"1.5e-05", 1.5e-5f}, {" 3 ", 3.0f}, {"+2", 2.0f},
                          {"-0.25", -0.25f}, {"Infinity", INFINITY}, {"-infinity", -INFINITY}, {"", std::nullopt},
                          {" ", std::nullopt}, {"1,5", std::nullopt}, {"abc", std::nullopt}, {"1.5x", std::nullopt},
                          {"--1", std::nullopt}, {"+-1", std::nullopt}, {"1e39", std::nullopt}, {".", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << '"' << c.text << '"';
    // NaN compares unequal to itself, so it cannot sit in the table above.
    EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
    EXPECT_EQ(ParseInt("-17"), -17);
    EXPECT_EQ(ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(ParseInt("3.0"), std::nullopt);
}

TEST(NumberTextTest, SevenDigitTextReadsBackWithinSevenDigitsAndShortestTextExactly) {
    std::mt19937 random(11);
    // Drawn over all 32-bit patterns, so negative values, subnormals and both zeros can occur, not
    // just everyday sizes.
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const float value = std::bit_cast<float>(bits(random));
        if (!std::isfinite(value)) continue;
        const std::optional<float> shortest = ParseFloat(FormatFloatShortest(value));
        ASSERT_TRUE(shortest);
        // Bits are compared because == would accept 0 for -0.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*shortest), std::bit_cast<std::uint32_t>(value)) << value;
        const std::optional<float> seven = ParseFloat(FormatFloat(value));
        ASSERT_TRUE(seven) << FormatFloat(value);
        // Rounding to seven digits moves a value by at most about 5 parts in 10 million, so one
        // part in a million leaves room for the rounding back to float. A zero must come back
        // exactly.
        ASSERT_LE(std::fabs(double(*seven) - double(value)), std::fabs(double(value)) * 1e-6) << FormatFloat(value);
    }
}

TEST(NumberTextTest, ListsJoinWithCommasAndSplitBack) {
    const int levels[] = {1, 3};
    const float positions[] = {20.5f, 31.25f};
    EXPECT_EQ(JoinList(levels), "1,3");
    EXPECT_EQ(JoinList(positions), "20.5,31.25");
    EXPECT_EQ(JoinList(std::span<const int>()), "");
    EXPECT_TRUE(SplitList("").empty());
    EXPECT_EQ(ParseIntList("1,3", nullptr), (std::vector<int>{1, 3}));
    EXPECT_EQ(ParseFloatList("20.5,31.25", nullptr), (std::vector<float>{20.5f, 31.25f}));
    // An empty text is a valid list without entries, distinct from the nullopt of a broken one.
    EXPECT_EQ(ParseIntList("", nullptr), std::vector<int>{});
    std::string error;
    for (const char* broken : {"1,,2", "1,", ",1", "1;2", "1, x"}) {
        // Otherwise the message of the previous text could satisfy the search below.
        error.clear();
        EXPECT_EQ(ParseIntList(broken, &error), std::nullopt) << broken;
        EXPECT_NE(error.find("list entry"), std::string::npos) << broken;
    }
}

// The process locale of a language with a decimal comma must change nothing.
class DecimalCommaLocaleTest : public testing::Test {
protected:
    // The locale's spelling differs between systems; setlocale returns null for one it cannot
    // provide and changes nothing, so the next is tried.
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name) != nullptr) return;
        GTEST_SKIP() << "no German locale installed (generate de_DE.UTF-8 to run this test)";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(DecimalCommaLocaleTest, NumbersKeepThePoint) {
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 20.5);
    // Without this the test could pass under a locale that writes a point, and prove nothing.
    ASSERT_STREQ(printed, "20,5") << "the locale does not use a decimal comma";
    const float positions[] = {20.5f, 31.25f, 0.3333333f};
    EXPECT_EQ(JoinList(positions), "20.5,31.25,0.3333333");
    EXPECT_EQ(ParseFloatList("20.5,31.25", nullptr), (std::vector<float>{20.5f, 31.25f}));
    EXPECT_EQ(ParseFloat("20,5"), std::nullopt);
    EXPECT_EQ(FormatFloatShortest(75.5f), "75.5");
}

// tm_mon counts from 0 and tm_year from 1900, so 2 and 124 give 03.2024. The hour stays on the
// 24-hour clock beside the designator, and the year is padded to four digits.
TEST(NumberTextTest, SaveTimeIsDayMonthYearLineBreakTimeAndDesignator) {
    std::tm t{};
    t.tm_mday = 5;
    t.tm_mon = 2;
    t.tm_year = 124;
    t.tm_hour = 14;
    t.tm_min = 7;
    EXPECT_EQ(FormatSaveTime(t, "PM"), "05.03.2024 \n 14:07 PM");
    EXPECT_EQ(FormatSaveTime(t, ""), "05.03.2024 \n 14:07 ");
    t.tm_year = 999 - 1900;
    t.tm_hour = 0;
    EXPECT_EQ(FormatSaveTime(t, "AM"), "05.03.0999 \n 00:07 AM");
}

// Sets an environment variable for one test and restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // Copied at once, since setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again, not left as an empty one.
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }
private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(NumberTextTest, DesignatorFollowsTheUsersTimeLocale) {
    {
        ScopedEnv all("LC_ALL", "C");
        EXPECT_EQ(AmPmDesignator(9), "AM");
        EXPECT_EQ(AmPmDesignator(21), "PM");
    }
    {
        ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");  // not installed: the invariant designators
        EXPECT_EQ(AmPmDesignator(21), "PM");
    }
    ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    if (std::setlocale(LC_TIME, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
    // The probe above switched the process locale. With that back at C, the empty designator has
    // to come from the environment variable.
    std::setlocale(LC_TIME, "C");
    EXPECT_EQ(AmPmDesignator(21), "");  // German has no AM/PM
}

}  // namespace
}  // namespace game
