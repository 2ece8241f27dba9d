#include "game/hero/CoinController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

void CoinController::OnCreate() {
    gamecontroller = GetScene().FindObjectOfType<GAMEController>();
    rb = TryGet<engine::Rigidbody>();
    if (!aud) aud = TryGet<engine::AudioSource>();
}

void CoinController::OnFixedStep() {
    if (gained && rb) rb->velocity = {-15, 15};
}

void CoinController::OnTriggerEnter(engine::Collider& other) {
    if (other.Tag() == "Player") {
        if (aud) aud->Play();
        gained = true;
    } else if (other.Tag() == "CoinGainObject" && !m_credited) {
        // Credited once: a coin may touch the box again before its removal at the frame's end.
        m_credited = true;
        if (gamecontroller) gamecontroller->GainCoins(VALUE, false);
        GetScene().Remove(Object());
    }
}

}  // namespace game
