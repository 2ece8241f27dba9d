#pragma once
// The front-end pages' text colours (the village slots, the settings): one look for every menu page.
#include "engine/core/Vec2.hpp"

namespace game::menu {

inline constexpr engine::Color GOLD{1, 0.86f, 0.4f, 1};       // titles, questions, what is chosen
inline constexpr engine::Color PALE{0.94f, 0.93f, 0.9f, 1};   // labels and body text
inline constexpr engine::Color SOFT{0.78f, 0.8f, 0.9f, 1};    // headings, hints, empty places
inline constexpr engine::Color RED{1, 0.42f, 0.36f, 1};       // what went wrong
inline constexpr engine::Color RIM{0.07f, 0.05f, 0.11f, 1};   // the outline round large text

}  // namespace game::menu
