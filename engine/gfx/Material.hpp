#pragma once
// A named bag of colour properties shared by the renderers that reference it, so one change (a
// weather layer fading in through its "_TintColor") reaches every sprite drawn with it at once.
// Renderers multiply their own tint by the material's TINT_PROPERTIES that are set; other
// properties are kept for game code and ignored when drawing.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Vec2.hpp"

namespace engine {

class Material {
public:
    static constexpr std::string_view TINT_PROPERTIES[] = {"_Color", "_TintColor"};

    explicit Material(std::string name = "Material") : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }

    void SetColor(std::string_view property, Color c) { m_colors[std::string(property)] = c; }
    // The property's colour, or `fallback` when it was never set.
    Color GetColor(std::string_view property, Color fallback = {1, 1, 1, 1}) const {
        auto it = m_colors.find(property);
        return it == m_colors.end() ? fallback : it->second;
    }
    bool HasColor(std::string_view property) const { return m_colors.find(property) != m_colors.end(); }

    // The product of the tint properties that are set (white when none is).
    Color Tint() const {
        Color t{1, 1, 1, 1};
        for (std::string_view p : TINT_PROPERTIES) {
            const Color c = GetColor(p);
            t = {t.r * c.r, t.g * c.g, t.b * c.b, t.a * c.a};
        }
        return t;
    }

private:
    std::string m_name;
    std::map<std::string, Color, std::less<>> m_colors;
};

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
