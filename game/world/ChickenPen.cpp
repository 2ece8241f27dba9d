/*
 * Plays a cluck at random intervals through a delayed call that books itself again each time.
 */
#include "game/world/ChickenPen.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "game/world/SceneryCamera.hpp"

namespace game {

const engine::CallTable& ChickenPen::Calls() {
    static const auto table = engine::MakeCalls<ChickenPen>({{"Cluck", &ChickenPen::Cluck}});
    return table;
}

void ChickenPen::OnStart() {
    if (!cameraTransform) cameraTransform = MainCameraOf(GetScene());
    CallLater("Cluck", dice.Range(pauseMin, pauseMax));
}

void ChickenPen::Cluck() {
    // Booked before the checks, so a cluck skipped for distance or a missing clip does not end the
    // chain.
    CallLater("Cluck", dice.Range(pauseMin, pauseMax));
    float cameraX = 0;
    if (!CameraX(cameraTransform, cameraX) || std::abs(cameraX - Object().Position().x) > hearing) return;
    ++cluckCount;
    if (!aud || !cluck) return;
    aud->pitch = dice.Range(0.9f, 1.15f);  // one hen is not another
    aud->PlayOneShot(cluck);
}

}  // namespace game
