#pragma once
// What a run of the game needs around the engine, in the window and headless alike: the input system
// with the touch layer, an optional input script, the mixer, and the frame hooks that feed them.
// The window adds its drawing through `draw`; headless runs leave it empty.
#include <functional>
#include <memory>
#include <optional>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/TouchLayer.hpp"

namespace game {

class Runtime final : public engine::FrameHooks {
public:
    // `mixer` null: a silent mixer of our own (headless, no audio device).
    explicit Runtime(engine::Engine& engine, engine::Mixer* mixer = nullptr);
    ~Runtime() override;

    engine::InputSystem input;
    engine::TouchLayer touch{input};
    std::optional<engine::InputScript> script;
    std::function<void(engine::Engine&)> draw;
    std::function<void(engine::Engine&)> beforeInput;  // the window pumps its events here
    std::function<void(engine::Engine&, engine::InputSystem&)> player;  // a program at the keys (the bot)
    std::function<void(engine::Engine&)> beforeLatch;  // every event of the frame is in (a recorder stamps them)

    void BeforeFrame(engine::Engine& engine) override;
    void Draw(engine::Engine& engine) override;
    void AfterFrame(engine::Engine& engine) override;
    engine::Mixer& Mixer() { return *m_mixer; }

private:
    engine::Engine& m_engine;
    std::unique_ptr<engine::Mixer> m_ownMixer;
    engine::Mixer* m_mixer;
};

}  // namespace game
