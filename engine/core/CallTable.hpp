#pragma once
// Operations callable by name: delayed and repeating calls, animation events, scene buttons.
// Each behaviour class declares its table with ENGINE_CALLS; a subclass's table extends its base's,
// and an entry of the same name replaces the base's.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <variant>

namespace engine {

class Behaviour;

// The optional argument of a call: none, one int, one float or one string.
using CallArg = std::variant<std::monostate, int, float, std::string>;
std::string DescribeArg(const CallArg& arg);

class CallTable {
public:
    // Returns false when the argument cannot be given to the operation (a string to an int, say).
    using Fn = std::function<bool(Behaviour&, const CallArg&)>;

    CallTable() = default;
    CallTable(std::string className) : m_className(std::move(className)) {}

    const std::string& ClassName() const { return m_className; }
    const Fn* Find(std::string_view name) const;
    void Set(std::string name, Fn fn) { m_entries[std::move(name)] = std::move(fn); }
    size_t Size() const { return m_entries.size(); }
    void SetClassName(std::string name) { m_className = std::move(name); }

private:
    // Looked up by the caller's view of the name, without making a string of it each time.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::string m_className;
    std::unordered_map<std::string, Fn, NameHash, std::equal_to<>> m_entries;
};

std::string DemangledClassName(const char* mangled);

namespace detail {
bool ToInt(const CallArg& arg, int& out);
bool ToFloat(const CallArg& arg, float& out);
bool ToString(const CallArg& arg, std::string& out);
}  // namespace detail

// One entry of a table for class T, from a member function taking nothing, an int, a float or a string.
// Operations that take nothing ignore any argument, as animation events may carry one.
template <class T>
struct CallDef {
    std::string name;
    CallTable::Fn fn;
    CallDef(std::string n, void (T::*f)()) : name(std::move(n)) {
        fn = [f](Behaviour& b, const CallArg&) { (static_cast<T&>(b).*f)(); return true; };
    }
    CallDef(std::string n, void (T::*f)(int)) : name(std::move(n)) {
        fn = [f](Behaviour& b, const CallArg& a) {
            int v = 0;
            if (!detail::ToInt(a, v)) return false;
            (static_cast<T&>(b).*f)(v);
            return true;
        };
    }
    CallDef(std::string n, void (T::*f)(float)) : name(std::move(n)) {
        fn = [f](Behaviour& b, const CallArg& a) {
            float v = 0;
            if (!detail::ToFloat(a, v)) return false;
            (static_cast<T&>(b).*f)(v);
            return true;
        };
    }
    CallDef(std::string n, void (T::*f)(std::string)) : name(std::move(n)) {
        fn = [f](Behaviour& b, const CallArg& a) {
            std::string v;
            if (!detail::ToString(a, v)) return false;
            (static_cast<T&>(b).*f)(std::move(v));
            return true;
        };
    }
    CallDef(std::string n, void (T::*f)(const std::string&)) : name(std::move(n)) {
        fn = [f](Behaviour& b, const CallArg& a) {
            std::string v;
            if (!detail::ToString(a, v)) return false;
            (static_cast<T&>(b).*f)(v);
            return true;
        };
    }
};

template <class T>
CallTable MakeCalls(const CallTable& base, std::initializer_list<CallDef<T>> defs) {
    CallTable table = base;  // the base's entries first, so that ours replace them
    table.SetClassName(DemangledClassName(typeid(T).name()));
    for (const auto& d : defs) table.Set(d.name, d.fn);
    return table;
}

template <class T>
CallTable MakeCalls(std::initializer_list<CallDef<T>> defs) {
    return MakeCalls<T>(CallTable{}, defs);
}

}  // namespace engine

// Declares a behaviour class's table. Define `const engine::CallTable& X::Calls()` in the .cpp.
#define ENGINE_CALLS()                       \
    static const engine::CallTable& Calls(); \
    const engine::CallTable& CallsOf() const override { return Calls(); }
