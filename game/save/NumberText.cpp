/*
 * Converts numbers, lists and save times to the texts of a record, and numbers and lists back. The
 * number conversions rest on std::to_chars and std::from_chars, which ignore the locale, so a
 * decimal comma in the user's settings cannot get into a save. A parse first goes through Prepare
 * and then counts only if the conversion used up the whole text. The list functions apply the
 * single-value functions to each entry, and only the AM/PM word of a save time comes from the
 * user's locale.
 */
#include "game/save/NumberText.hpp"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace game {
namespace {

// Only spaces are removed; a tab or line break stays and makes the parse fail. The result is a
// view into the caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Strips a leading "+" that is not followed by another sign (from_chars takes no "+").
std::optional<std::string_view> Prepare(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    // Catches the empty text, spaces alone and a lone "+".
    if (text.empty()) return std::nullopt;
    return text;
}

template <typename T, typename Format>
std::string JoinWith(std::span<const T> values, Format format) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out.push_back(',');
        out += format(values[i]);
    }
    return out;
}

// One bad entry discards the whole list. "1, 2" is accepted because the parse trims each entry,
// but "1,,2" fails on its empty middle entry.
template <typename T, typename Parse>
std::optional<std::vector<T>> ParseListWith(std::string_view text, std::string* error, Parse parse) {
    std::vector<T> values;
    for (std::string_view entry : SplitList(text)) {
        std::optional<T> value = parse(entry);
        if (!value) {
            if (error) *error = "list entry \"" + std::string(entry) + "\" is not a number";
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// Zero-padded decimal digits; printf's integer conversions do not depend on the locale.
std::string Padded(int value, int width) {
    char buf[16];
    // The width is a minimum: 7 at width 2 gives "07", while a longer number keeps all its digits.
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

}  // namespace

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Also catches negative zero, which would otherwise come out as "-0".
    if (value == 0) return "0";
    char buf[32];
    // Precision 7 in general form counts significant digits: 1234567 stays as it is, and 12345678
    // becomes "1.234568e+07" before the exponent letter is raised.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    (void)ec;  // 32 bytes always suffice for seven digits and an exponent
    std::string out(buf, end);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

// Keeps the lower-case "e" and the sign of negative zero, unlike FormatFloat.
std::string FormatFloatShortest(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

std::string FormatInt(int value) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

std::optional<float> ParseFloat(std::string_view text) {
    std::optional<std::string_view> prepared = Prepare(text);
    if (!prepared) return std::nullopt;
    float value = 0;
    const char* first = prepared->data();
    const char* last = first + prepared->size();
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // The second test refuses leftovers, as in "20.5x" or "20,5"; the first also refuses values
    // out of range.
    if (ec != std::errc{} || end != last) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    std::optional<std::string_view> prepared = Prepare(text);
    if (!prepared) return std::nullopt;
    int value = 0;
    const char* last = prepared->data() + prepared->size();
    auto [end, ec] = std::from_chars(prepared->data(), last, value);
    // "3.0" fails because the conversion stops at the point, and "2147483648" because it
    // overflows.
    if (ec != std::errc{} || end != last) return std::nullopt;
    return value;
}

std::string JoinList(std::span<const int> values) { return JoinWith(values, FormatInt); }
// Seven digits do not identify every float, so a list read back can differ from the original in
// the last bits.
std::string JoinList(std::span<const float> values) { return JoinWith(values, FormatFloat); }

std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> entries;
    if (text.empty()) return entries;
    for (;;) {
        const std::size_t comma = text.find(',');
        // At the last entry `comma` is npos and substr takes the rest. The entry is stored before
        // the loop ends, so "1,2," yields a third, empty entry. The entries point into `text`,
        // which must outlive them.
        entries.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return entries;
}

std::optional<std::vector<int>> ParseIntList(std::string_view text, std::string* error) {
    return ParseListWith<int>(text, error, ParseInt);
}

std::optional<std::vector<float>> ParseFloatList(std::string_view text, std::string* error) {
    return ParseListWith<float>(text, error, ParseFloat);
}

std::string FormatSaveTime(const std::tm& local, std::string_view designator) {
    // std::tm counts months from 0 and years from 1900, so month 0 prints as "01" and year 100 as
    // "2000".
    return Padded(local.tm_mday, 2) + "." + Padded(local.tm_mon + 1, 2) + "." + Padded(local.tm_year + 1900, 4) +
           " \n " + Padded(local.tm_hour, 2) + ":" + Padded(local.tm_min, 2) + " " + std::string(designator);
}

std::string AmPmDesignator(int hour) {
    // A locale object of its own: the process locale stays as it is, and no global state changes.
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return hour < 12 ? "AM" : "PM";
    // Copied into a string before the locale is freed, as the returned pointer may not be used
    // after that.
    std::string designator = nl_langinfo_l(hour < 12 ? AM_STR : PM_STR, user);
    freelocale(user);
    return designator;
}

std::string FormatSaveTimeNow() {
    // The clock is read once, so the hour and its designator belong to the same moment.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatSaveTime(local, AmPmDesignator(local.tm_hour));
}

}  // namespace game
