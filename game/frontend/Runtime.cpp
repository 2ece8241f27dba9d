#include "game/frontend/Runtime.hpp"

#include "engine/backend/headless/SilentMixer.hpp"

namespace game {

Runtime::Runtime(engine::Engine& engine, engine::Mixer* mixer) : m_engine(engine), m_mixer(mixer) {
    if (!m_mixer) {
        m_ownMixer = std::make_unique<engine::SilentMixer>();
        m_mixer = m_ownMixer.get();
    }
    engine.Provide<engine::InputSystem>(&input);
    engine.Provide<engine::TouchLayer>(&touch);
    engine.Provide<engine::Mixer>(m_mixer);
    engine.SetHooks(this);
}

Runtime::~Runtime() {
    m_engine.UnloadScene();  // its behaviours still talk to the input system and the mixer as they go
    m_engine.SetHooks(nullptr);
    m_engine.Provide<engine::InputSystem>(nullptr);
    m_engine.Provide<engine::TouchLayer>(nullptr);
    m_engine.Provide<engine::Mixer>(nullptr);
}

void Runtime::BeforeFrame(engine::Engine& engine) {
    if (beforeInput) beforeInput(engine);
    // Scripts run on unscaled time, so that a script can also close a pause menu.
    if (script) script->FeedDue(engine.GetTime().UnscaledTime(), input);
    if (player) player(engine, input);  // before the recorder, which stamps the bot's events too
    if (beforeLatch) beforeLatch(engine);
    input.BeginFrame();
}

void Runtime::Draw(engine::Engine& engine) {
    if (draw) draw(engine);
}

void Runtime::AfterFrame(engine::Engine& engine) { m_mixer->Update(engine.GetTime().UnscaledTime()); }

}  // namespace game
