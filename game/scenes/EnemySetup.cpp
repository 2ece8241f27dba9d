#include "game/scenes/EnemySetup.hpp"

namespace game {

const std::vector<std::shared_ptr<engine::Template>>& EnemyTemplates() {
    static const std::vector<std::shared_ptr<engine::Template>> none;
    return none;
}

const std::vector<std::shared_ptr<engine::Template>>& BossTemplates() {
    static const std::vector<std::shared_ptr<engine::Template>> none;
    return none;
}

void BuildEnemySide(engine::Scene&, GAMEController&) {}

}  // namespace game
