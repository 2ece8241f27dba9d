/*
 * Loads and saves a small typed key-value table as escaped, tab-separated text. Load reads the
 * file within a size bound, hands each line to ParseLine and stores what parses; Save writes the
 * table back in key order through the matching Escape and FloatText. KeepBadFile stands between
 * the two: when the old contents cannot be set aside it sets m_saveRefused, and Save then declines
 * until the next Load. The getters work on the table alone and fall back on a missing key or a
 * type they do not convert.
 */
#include "engine/core/Settings.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// File format: one "key<TAB>type<TAB>value" line per entry, type i, f or s; strings escape \\, \t and \n.
namespace {
constexpr std::size_t MAX_SETTINGS_BYTES = 1 << 20;

// The backslash is escaped too, so a text holding a backslash followed by the letter t comes back
// as those two characters and not as a tab.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// Undoes Escape. A backslash at the very end, or before an unknown letter, gives false, and `out`
// then holds only the part decoded so far.
bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') { out += s[i]; continue; }
        if (++i >= s.size()) return false;
        if (s[i] == '\\') out += '\\';
        else if (s[i] == 't') out += '\t';
        else if (s[i] == 'n') out += '\n';
        else return false;
    }
    return true;
}

// Without a precision, to_chars gives the shortest text that reads back as the same float, so
// repeated loading and saving does not drift. It writes no terminator; r.ptr marks the end.
std::string FloatText(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

// Past this many, bad lines are counted, not each logged: a file of garbage must not flood the log.
constexpr int MAX_BAD_LINES_LOGGED = 20;
constexpr std::size_t QUOTED_LINE_BYTES = 80;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// One "key<TAB>type<TAB>value" line into key and value; the problem, or empty when it is good.
std::string ParseLine(std::string_view line, std::string& key, Settings::Value& value) {
    const std::size_t t1 = line.find('\t');
    const std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
    // Exactly one type character must stand between the tabs: in "volume<TAB>f<TAB>0.5" t1 is 6
    // and t2 is 8. An empty key is refused here, and tabs after the second belong to the value.
    if (t1 == 0 || t2 == std::string_view::npos || t2 != t1 + 2) return "expected key, type and value separated by tabs";
    if (!Unescape(std::string(line.substr(0, t1)), key)) return "the key has an unknown escape";
    const char type = line[t1 + 1];
    const std::string_view raw = line.substr(t2 + 1);
    const char* b = raw.data();
    const char* e = raw.data() + raw.size();
    if (type == 'i') {
        int v = 0;
        const auto r = std::from_chars(b, e, v);
        // Reaching the end matters as much as the error code: "12abc" parses as 12 with r.ptr left
        // at the "a", and is refused.
        if (r.ec != std::errc{} || r.ptr != e) return "the value is not a whole number from " +
                                                      std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
        value = v;
        return {};
    }
    if (type == 'f') {
        float v = 0;
        const auto r = std::from_chars(b, e, v);
        // from_chars takes "inf" and "nan" as good floats, so they need their own test.
        if (r.ec != std::errc{} || r.ptr != e || !std::isfinite(v)) return "the value is not a finite number";
        value = v;
        return {};
    }
    if (type == 's') {
        std::string text;
        if (!Unescape(std::string(raw), text)) return "the text has an unknown escape (\\\\, \\t and \\n are known)";
        value = std::move(text);
        return {};
    }
    return std::string("the type is not i, f or s");
}
}  // namespace

Settings::Settings(std::string path) : m_path(std::move(path)) {}

std::string Settings::BadFilePath() const {
    std::filesystem::path p(m_path);
    const std::string extension = p.extension().string();
    // With no extension to keep last, the suffix simply goes at the end: "settings" gives
    // "settings.bad".
    if (extension.empty()) return m_path + ".bad";
    p.replace_extension(".bad" + extension);
    return p.string();
}

// `bytes` is the content as read, or null when reading failed; that chooses between copying and
// moving. Failure of either one blocks saving.
void Settings::KeepBadFile(const std::vector<std::uint8_t>* bytes) {
    const std::string bad = BadFilePath();
    std::string error;
    bool kept = false;
    if (bytes) {
        // Readable, with bad lines: a copy, since the good lines are in use and saved back.
        kept = WriteFileAtomically(bad, *bytes, &error);
    } else {
        // Unreadable: moved aside whole (a huge file is not copied), so the game can save afresh.
        std::error_code ec;
        // The error_code overload reports a failure in `ec` instead of throwing, so the code below
        // can log it and refuse saves.
        std::filesystem::rename(m_path, bad, ec);
        kept = !ec;
        error = ec.message();
    }
    if (kept) {
        LogWarning("settings: kept what " + m_path + " held as " + bad);
    } else {
        m_saveRefused = true;
        LogError("settings: cannot keep " + m_path + " as " + bad + " (" + error +
                 "); settings are not saved this run, so the file stays as it is");
    }
}

// Reads the file anew, because the table no longer has the dropped value. Call it before the next
// Save, which replaces the file. Nothing happens for a store without a path or when the read
// fails.
void Settings::KeepFileAsRead() {
    if (m_path.empty()) return;
    std::string error;
    if (const auto bytes = ReadFileBounded(m_path, MAX_SETTINGS_BYTES, &error)) KeepBadFile(&*bytes);
}

// Starts from an empty table, so values set earlier and not saved are gone. A missing file leaves
// the table empty with saving allowed.
void Settings::Load() {
    m_values.clear();
    m_saveRefused = false;
    if (m_path.empty()) return;
    std::string error;
    bool missing = false;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBounded(m_path, MAX_SETTINGS_BYTES, &error, &missing);
    if (!bytes) {
        if (missing) return;  // the first run
        LogError("settings: " + error + "; using defaults");
        KeepBadFile(nullptr);
        return;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
    int lineNo = 0;
    int bad = 0;
    while (!text.empty()) {
        // A last line without a line end makes find return npos, which min turns into the
        // remaining size. For "a\nb" the first pass removes 2 characters; the second finds end 1,
        // removes min(2, 1) = 1 and ends the loop.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank lines are skipped, so the logged number matches the line seen in an
        // editor.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::string key;
        Value value;
        const std::string problem = ParseLine(line, key, value);
        if (problem.empty()) {
            // When a key appears twice, the later good line wins.
            m_values[key] = std::move(value);
            continue;
        }
        if (++bad <= MAX_BAD_LINES_LOGGED) {
            const std::string_view quoted = line.substr(0, QUOTED_LINE_BYTES);
            LogError("settings: " + m_path + " line " + std::to_string(lineNo) + " \"" + std::string(quoted) +
                     (quoted.size() < line.size() ? "...\"" : "\"") + ": " + problem + "; line skipped");
        }
    }
    if (bad > MAX_BAD_LINES_LOGGED)
        LogError("settings: " + m_path + ": " + std::to_string(bad - MAX_BAD_LINES_LOGGED) + " more bad lines skipped");
    // Once per load, after every line has been tried, and with the bytes as read: the next Save
    // writes only the good entries.
    if (bad > 0) KeepBadFile(&*bytes);
}

// True also when there is no path, since nothing needs writing. A refused or failed write is
// logged and leaves the table as it was.
bool Settings::Save() const {
    if (m_path.empty()) return true;
    if (m_saveRefused) {
        LogWarning("settings: not saved, so that " + m_path + " is kept as it was");
        return false;
    }
    std::ostringstream out;
    for (auto& [key, value] : m_values) {
        out << Escape(key) << '\t';
        // The letter fixes the type on reading, so a float of 2.0, written as "f" and "2", comes
        // back as a float.
        if (auto* i = std::get_if<int>(&value)) out << "i\t" << *i;
        else if (auto* f = std::get_if<float>(&value)) out << "f\t" << FloatText(*f);
        else out << "s\t" << Escape(std::get<std::string>(value));
        out << '\n';
    }
    std::string error;
    if (!WriteFileAtomically(m_path, out.str(), &error)) {
        LogError("settings: cannot save " + m_path + ": " + error);
        return false;
    }
    return true;
}

// For display only: text is quoted but not escaped, unlike in the file.
std::string Settings::ValueText(const Value& value) {
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return FloatText(*f);
    return "\"" + std::get<std::string>(value) + "\"";
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* f = std::get_if<float>(&it->second)) {
        // Converting a float outside int's range is undefined; such a value is no setting.
        const double d = *f;
        // The cast cuts toward zero, so 3.9 gives 3 and -3.9 gives -3. Double holds both bounds
        // exactly: -2147483648 passes, 2147483648 does not. NaN fails the comparisons and gets the
        // fallback.
        if (d > double(INT_MIN) - 1.0 && d < double(INT_MAX) + 1.0) return int(d);
        LogWarning("settings: " + key + " is " + FloatText(*f) + ", not a whole number in range; using " +
                   std::to_string(fallback));
        return fallback;
    }
    return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // A float has 24 bits of precision, so large ints may be rounded: 16777217 gives 16777216.
    if (auto* i = std::get_if<int>(&it->second)) return float(*i);
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    // Numbers are not turned into text; a key stored as int or float gives the fallback.
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

}  // namespace engine
