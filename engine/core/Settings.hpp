#pragma once
// A persisted key-value store (int, float, string) in the data folder; nothing here ever stops the
// game. Reading keeps every good line and logs each bad one with its line number (Windows line ends
// and a UTF-8 byte-order mark are fine; a float that is not a finite number counts as bad, so its
// key keeps the default). What the file held is never lost to the next save: a file that cannot be
// read is moved aside, and one with bad lines copied, to "settings.bad.txt" (the name with ".bad"
// before its extension) first; if that fails, this run does not save.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Settings {
public:
    using Value = std::variant<int, float, std::string>;

    // Empty path: kept in memory only (tests, or no writable data folder).
    explicit Settings(std::string path = {});
    void Load();
    bool Save() const;  // written to a temporary file and renamed over the old one

    // A float value is cut to its whole part; one out of int's range (or not finite) gives the
    // fallback, logged.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    bool Has(const std::string& key) const { return m_values.count(key) != 0; }
    void SetInt(const std::string& key, int v) { m_values[key] = v; }
    void SetFloat(const std::string& key, float v) { m_values[key] = v; }
    void SetString(const std::string& key, std::string v) { m_values[key] = std::move(v); }
    void Remove(const std::string& key) { m_values.erase(key); }
    // The stored value as it stands (null when absent), every entry, and a value as a person reads it.
    const Value* Find(const std::string& key) const {
        const auto it = m_values.find(key);
        return it == m_values.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Value>& Values() const { return m_values; }
    static std::string ValueText(const Value& value);
    const std::string& Path() const { return m_path; }
    // Copies the file as it stands to BadFilePath(), as a file with bad lines is: for a reader that
    // found a value it cannot use and dropped it, so the next save does not lose it.
    void KeepFileAsRead();
    // Where a file that could not be read whole is kept: "settings.bad.txt" for "settings.txt".
    std::string BadFilePath() const;

private:
    void KeepBadFile(const std::vector<std::uint8_t>* bytes);

    std::string m_path;
    std::map<std::string, Value> m_values;
    bool m_saveRefused = false;  // the unreadable file could not be kept: saving would destroy it
};

}  // namespace engine
