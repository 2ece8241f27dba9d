/*
 * Keeps a chain of delayed SendBird calls going. OnStart books the first, and a bird sent books
 * the next while there is room. With the flock full the chain stops, and OnUpdate starts it again
 * through Schedule once a bird has dropped out of the list.
 */
#include "game/world/BirdFlock.hpp"

#include <algorithm>

#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/world/Bird1.hpp"
#include "game/world/SceneryCamera.hpp"

namespace game {

const engine::CallTable& BirdFlock::Calls() {
    static const auto table = engine::MakeCalls<BirdFlock>({{"SendBird", &BirdFlock::SendBird}});
    return table;
}

void BirdFlock::OnStart() {
    if (!cameraTransform) cameraTransform = MainCameraOf(GetScene());
    // The first bird soon, so a player sees the sky is alive.
    CallLater("SendBird", dice.Range(0.5f, 2.0f));
}

void BirdFlock::OnUpdate() {
    float cameraX = 0;
    const bool seen = CameraX(cameraTransform, cameraX);
    const size_t before = birds.size();
    std::erase_if(birds, [&](const engine::Handle<Bird1>& handle) {
        Bird1* b = handle.Get();
        if (!b) return true;  // removed elsewhere: nothing to do but forget it
        const float x = b->Object().Position().x;
        // A bird counts as past the camera only on its way out: with the camera at 10, one flying
        // right goes beyond 36, one flying left below -16. With no camera only the level's ends
        // count.
        const bool pastCamera = seen && (b->horSpeed >= 0 ? x > cameraX + goneBeyond : x < cameraX - goneBeyond);
        if (pastCamera || x < levelLeft || x > levelRight) {
            GetScene().Remove(b->Object());
            return true;
        }
        return false;
    });
    if (birds.size() < before) Schedule();
}

void BirdFlock::Schedule() {
    // A call already booked is left alone, or two chains would run side by side.
    if (!IsCallPending("SendBird")) CallLater("SendBird", dice.Range(pauseMin, pauseMax));
}

void BirdFlock::SendBird() {
    if (!bird || int(birds.size()) >= maxBirds) return;
    float cameraX = 0;
    if (!CameraX(cameraTransform, cameraX)) return;
    const bool toRight = dice.Range(0, 2) == 0;
    // Clamped so that OnUpdate does not remove the bird at once: with the camera at -75, one
    // flying right would start at -84, outside the level, and starts at -80 instead.
    const float x = std::clamp(cameraX + (toRight ? -startOutside : startOutside), levelLeft, levelRight);
    engine::GameObject& o = GetScene().Instantiate(*bird, engine::Vec3{x, 0, Object().Position().z});
    auto* b = o.TryGet<Bird1>();
    if (!b) {
        GetScene().Remove(o);
        return;
    }
    const float speed = dice.Range(speedMin, speedMax);
    // The sign also tells OnUpdate on which side the bird leaves.
    b->horSpeed = toRight ? speed : -speed;
    b->verSpeed = dice.Range(bobMin, bobMax);
    b->ampl = dice.Range(amplMin, amplMax);
    if (engine::GameObject* picture = o.FindChild("Picture")) {
        picture->SetLocalPosition(engine::Vec3{0, dice.Range(altitudeMin, altitudeMax), 0});
        if (auto* sr = picture->TryGet<engine::SpriteRenderer>()) sr->flipX = !toRight;
        if (auto* wings = picture->TryGet<engine::Animator>()) wings->speed = dice.Range(0.8f, 1.25f);
    }
    birds.push_back(o.HandleOf(*b));
    // Now and then two fly together.
    if (int(birds.size()) < maxBirds) CallLater("SendBird", dice.Value() < 0.3f ? dice.Range(0.3f, 0.9f) : dice.Range(pauseMin, pauseMax));
}

}  // namespace game
