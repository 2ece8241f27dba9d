#include "game/allies/Arrow.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace game {

const engine::CallTable& Arrow::Calls() {
    static const auto table = engine::MakeCalls<Arrow>({
        {"SetDamage", &Arrow::SetDamage},
        {"SetPierce", &Arrow::SetPierce},
        {"Destroy", &Arrow::Destroy},
        {"DestroyWithDelay", &Arrow::DestroyWithDelay},
        {"PlayHitAnimation", &Arrow::PlayHitAnimation},
        {"PlayPierceSound", &Arrow::PlayPierceSound},
        {"PlayHitSound", &Arrow::PlayHitSound},
    });
    return table;
}

void Arrow::OnCreate() {
    if (!rb) rb = TryGet<engine::Rigidbody>();
    if (!anim) anim = TryGet<engine::Animator>();
    if (!aud1) aud1 = TryGet<engine::AudioSource>();
    if (!sr) sr = TryGet<engine::SpriteRenderer>();
}

void Arrow::OnStart() { CallLater("Destroy", lifetime); }

void Arrow::Destroy() { GetScene().Remove(Object()); }

void Arrow::DestroyWithDelay() {
    // Stuck again in the same step (an arrow reaching a crowd meets several raiders at once): the
    // removal already waiting is due at the same moment, and a second one would only ask again.
    const double due = GetTime().GameTime() + STUCK_TIME;
    if (due == m_stuckRemovalDue) return;
    m_stuckRemovalDue = due;
    CallLater("Destroy", STUCK_TIME);
}

void Arrow::PlayHitAnimation() {
    if (flip && hitCnt == 0) {
        // The hit animation is drawn facing left: a projectile launched right turns it about once.
        const engine::Vec2 s = Object().LocalScale();
        Object().SetLocalScale({-s.x, -s.y});
    }
    ++hitCnt;
    if (anim) anim->SetBool("hit", true);
}

void Arrow::PlayPierceSound() {
    if (aud1 && !aud1->IsPlaying()) {
        if (anim) anim->SetBool("hit", false);
        aud1->Play();
    }
}

void Arrow::PlayHitSound() {
    if (aud1 && !aud1->IsPlaying()) aud1->Play();
}

}  // namespace game
