/*
 * Finds operations by name and converts the one optional argument of a call to the type the
 * operation takes. The converters return false when the argument does not fit, which
 * Behaviour::Invoke logs with the text from DescribeArg. A call without an argument fits them all
 * and gives 0 or an empty string.
 */
#include "engine/core/CallTable.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

const CallTable::Fn* CallTable::Find(std::string_view name) const {
    if (m_entries.empty()) return nullptr;  // most components have no operations: no hash to take
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::string DescribeArg(const CallArg& arg) {
    switch (arg.index()) {
        case 1: return "int " + std::to_string(std::get<int>(arg));
        case 2: return "float " + std::to_string(std::get<float>(arg));
        case 3: return "string \"" + std::get<std::string>(arg) + "\"";
        default: return "no argument";
    }
}

std::string DemangledClassName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter; when it fails, the
    // mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && raw) ? raw.get() : mangled;
    // Logs name the class as the game knows it, without namespaces.
    auto colon = name.rfind("::");
    // "game::Door" has its last "::" at 4, so the name starts at 6: "Door".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace detail {
bool ToInt(const CallArg& arg, int& out) {
    if (auto* i = std::get_if<int>(&arg)) return out = *i, true;
    // The cast drops the fraction towards zero: 2.9 gives 2, -2.9 gives -2.
    if (auto* f = std::get_if<float>(&arg)) return out = int(*f), true;
    if (std::holds_alternative<std::monostate>(arg)) return out = 0, true;
    return false;
}
bool ToFloat(const CallArg& arg, float& out) {
    if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
    if (auto* i = std::get_if<int>(&arg)) return out = float(*i), true;
    if (std::holds_alternative<std::monostate>(arg)) return out = 0, true;
    return false;
}
// Numbers are refused, not turned into text.
bool ToString(const CallArg& arg, std::string& out) {
    if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
    if (std::holds_alternative<std::monostate>(arg)) return out.clear(), true;
    return false;
}
}  // namespace detail

}  // namespace engine
