#pragma once
// Numbers as the save record's texts hold them, independent of the process locale: the decimal
// point is always ".", and lists are the values joined by "," without spaces.
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The default .NET text of a float: at most seven significant digits, trailing zeros dropped,
// exponent form ("1E+07", "1E-05") outside 1E-05 < |value| < 1E+07, "0" for either zero,
// "NaN", "Infinity", "-Infinity". 20.5 -> "20.5", 1/3 -> "0.3333333".
std::string FormatFloat(float value);
// The shortest text that reads back to the same float (the save tool's form), "." as point.
std::string FormatFloatShortest(float value);
std::string FormatInt(int value);

// Whole-text parses; surrounding spaces and a leading "+" are allowed, nothing else.
// Floats accept both forms above and, without regard to case, "NaN" and "Infinity"; a value
// beyond the range of float is not a number.
std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

std::string JoinList(std::span<const int> values);
std::string JoinList(std::span<const float> values);
// The entries between the commas; the empty text is the empty list.
std::vector<std::string_view> SplitList(std::string_view text);
// Every entry must parse; otherwise empty, and *error names the entry.
std::optional<std::vector<int>> ParseIntList(std::string_view text, std::string* error);
std::optional<std::vector<float>> ParseFloatList(std::string_view text, std::string* error);

// "dd.MM.yyyy \n HH:mm tt": day, month, year, a space, a line break, a space, 24-hour time, a
// space and the AM/PM designator (which may be empty, leaving the trailing space).
std::string FormatSaveTime(const std::tm& local, std::string_view designator);
// The designator of the user's time locale (LC_ALL, LC_TIME, LANG as the C library reads them) for
// that hour, "" where the language has none; "AM"/"PM" when the locale is unset or not installed.
std::string AmPmDesignator(int hour);
// The current local time in that form, with the user's designator.
std::string FormatSaveTimeNow();

}  // namespace game
