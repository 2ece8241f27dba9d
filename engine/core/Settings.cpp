#include "engine/core/Settings.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// File format: one "key<TAB>type<TAB>value" line per entry, type i, f or s; strings escape \\, \t and \n.
namespace {
constexpr size_t MAX_SETTINGS_BYTES = 1 << 20;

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

std::string FloatText(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}
}  // namespace

Settings::Settings(std::string path) : m_path(std::move(path)) {}

void Settings::Load() {
    m_values.clear();
    if (m_path.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) return;
    const auto size = std::filesystem::file_size(m_path, ec);
    if (ec || size > MAX_SETTINGS_BYTES) {
        LogError("settings: " + m_path + " is unreadable or too large; using defaults");
        return;
    }
    std::ifstream in(m_path, std::ios::binary);
    if (!in) {
        LogError("settings: cannot read " + m_path + "; using defaults");
        return;
    }
    std::map<std::string, Value> values;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        bool ok = t2 != std::string::npos && t2 == t1 + 2 && t1 > 0;
        if (ok) {
            std::string key, text;
            ok = Unescape(line.substr(0, t1), key);
            const char type = line[t1 + 1];
            const std::string raw = line.substr(t2 + 1);
            const char* b = raw.data();
            const char* e = raw.data() + raw.size();
            if (ok && type == 'i') {
                int v = 0;
                auto r = std::from_chars(b, e, v);
                ok = r.ec == std::errc{} && r.ptr == e;
                if (ok) values[key] = v;
            } else if (ok && type == 'f') {
                float v = 0;
                auto r = std::from_chars(b, e, v);
                ok = r.ec == std::errc{} && r.ptr == e;
                if (ok) values[key] = v;
            } else if (ok && type == 's') {
                ok = Unescape(raw, text);
                if (ok) values[key] = text;
            } else {
                ok = false;
            }
        }
        if (!ok) {
            LogError("settings: " + m_path + " line " + std::to_string(lineNo) + " is corrupt; using defaults");
            return;
        }
    }
    m_values = std::move(values);
}

bool Settings::Save() const {
    if (m_path.empty()) return true;
    std::ostringstream out;
    for (auto& [key, value] : m_values) {
        out << Escape(key) << '\t';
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

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* f = std::get_if<float>(&it->second)) return int(*f);
    return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return float(*i);
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

}  // namespace engine
