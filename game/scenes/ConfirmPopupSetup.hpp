#pragma once
// The confirmation popup as the pages and the level show it: a dimmed screen, a box with the
// question (and a line of small print), and the Yes and No buttons. Built hidden.
#include <string>

#include "engine/core/Engine.hpp"

namespace game {

class ConfirmPopup;

ConfirmPopup& BuildConfirmPopup(engine::Scene& scene, engine::GameObject* parent, const std::string& question,
                                const std::string& detail, const char* yesLabel, const char* noLabel);

}  // namespace game
