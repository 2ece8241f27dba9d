/*
 * Drives the game one frame at a time and replaces scenes between frames. RunFrame moves the clock
 * on, runs the fixed steps that are due, then updates the scene and resumes delayed work.
 * LoadScene stores only a name while a scene exists, and the end of RunFrame hands it to
 * SwitchScene, so running behaviours don't lose their scene mid-call.
 */
#include "engine/core/Engine.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

const SceneBuilder* SceneRegistry::Find(const std::string& name) const {
    auto it = m_builders.find(name);
    return it == m_builders.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, _] : m_builders) names.push_back(name);
    return names;
}

Engine::Engine(uint64_t seed)
    : m_random(seed), m_calls(m_time), m_routines(m_time), m_physics(std::make_unique<PhysicsWorld>()) {}

Engine::~Engine() {
    m_scene.reset();  // behaviours may still cancel calls and stop routines while they go
    m_routines.Clear();
    m_calls.Clear();
}

void Engine::SetContactsSilent(bool silent) { m_physics->SetSilent(silent); }

bool Engine::LoadScene(const std::string& name) {
    if (!m_registry.Find(name)) {
        LogError("load scene: no scene named \"" + name + "\"");
        return false;
    }
    if (!m_scene) {
        SwitchScene(name);
        return true;
    }
    m_pendingScene = name;
    m_pendingFrames = 0;
    return true;
}

bool Engine::LoadSceneAsync(const std::string& name) {
    if (!LoadScene(name)) return false;
    // Empty means LoadScene had nothing to replace and switched at once. Otherwise the end of this
    // frame lowers 1 to 0 and the end of the next one switches.
    if (!m_pendingScene.empty()) m_pendingFrames = 1;
    return true;
}

void Engine::SwitchScene(const std::string& name) {
    const SceneBuilder* builder = m_registry.Find(name);
    if (!builder) return;
    std::vector<std::unique_ptr<GameObject>> survivors;
    if (m_scene) {
        // Survivors leave the old scene first, because destroying it would take along the objects
        // it still owns.
        survivors = m_scene->TakeSurvivors();
        m_scene.reset();
    }
    m_scene = std::make_unique<Scene>(*this, name);
    m_scene->AdoptSurvivors(std::move(survivors));
    m_scene->BeginBuild();
    (*builder)(*m_scene);
    m_scene->EndBuild();
    LogInfo("scene \"" + name + "\" loaded");
}

void Engine::RunFrame(double unscaledSeconds) {
    m_time.BeginFrame(unscaledSeconds);
    if (m_hooks) m_hooks->BeforeFrame(*this);
    if (!m_scene) return;
    Scene& scene = *m_scene;
    int steps = 0;
    while (m_time.TakeFixedStep()) {
        // With 12 steps due, 8 run; the ninth is already taken when this test passes, and the
        // inner loop drops the last three.
        if (++steps > MAX_FIXED_STEPS) {
            // A slow frame slows the game down instead of piling up catch-up steps.
            while (m_time.TakeFixedStep()) {}
            break;
        }
        scene.StartNewBehaviours();
        m_time.EnterFixedStep();
        scene.CallFixedStep();
        m_physics->MoveBodies(m_time.FixedStep());
        m_physics->DeliverContacts();
        m_time.LeaveFixedStep();
    }
    scene.StartNewBehaviours();
    scene.CallUpdate();
    m_calls.RunDue();
    m_routines.ResumeDue();
    scene.CallAfterUpdate();
    if (m_hooks) m_hooks->Draw(*this);
    scene.CommitRemovals();
    if (m_hooks) m_hooks->AfterFrame(*this);
    if (!m_pendingScene.empty()) {
        if (m_pendingFrames > 0) {
            --m_pendingFrames;
        } else {
            // The request is emptied before the builder runs, so a LoadScene call made while
            // building is kept for a later frame.
            const std::string name = std::move(m_pendingScene);
            m_pendingScene.clear();
            SwitchScene(name);
        }
    }
}

}  // namespace engine
