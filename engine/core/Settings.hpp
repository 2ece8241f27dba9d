#pragma once
// A persisted key-value store (int, float, string) in the data folder. A missing, unreadable or corrupt
// file is logged and replaced by defaults; nothing here ever stops the game.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Settings {
public:
    using Value = std::variant<int, float, std::string>;

    // Empty path: kept in memory only (tests, or no writable data folder).
    explicit Settings(std::string path = {});
    void Load();
    bool Save() const;  // written to a temporary file and renamed over the old one

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    bool Has(const std::string& key) const { return m_values.count(key) != 0; }
    void SetInt(const std::string& key, int v) { m_values[key] = v; }
    void SetFloat(const std::string& key, float v) { m_values[key] = v; }
    void SetString(const std::string& key, std::string v) { m_values[key] = std::move(v); }
    void Remove(const std::string& key) { m_values.erase(key); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::map<std::string, Value> m_values;
};

}  // namespace engine
