#pragma once
// The engine owns the frame, the clocks, the seeded generator, the delayed calls and routines, the
// physics world and the current scene. Scenes are built by registered builders and swapped at the
// end of a frame. Game code includes this header to see the whole core.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/CallScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class PhysicsWorld;
class Settings;

using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
public:
    void Register(std::string name, SceneBuilder builder) { m_builders[std::move(name)] = std::move(builder); }
    const SceneBuilder* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, SceneBuilder> m_builders;
};

// Things the frame calls out to, which live outside the core (input, drawing, audio).
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void BeforeFrame(Engine&) {}  // input: device events and "pressed this frame"
    virtual void Draw(Engine&) {}         // skipped headless
    virtual void AfterFrame(Engine&) {}   // audio bookkeeping
};

class Engine {
public:
    static constexpr int MAX_FIXED_STEPS = 8;

    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;

    SceneRegistry& Scenes() { return m_registry; }
    // Loads at the end of this frame (or, if no scene runs yet, at once). Unknown names log an error.
    bool LoadScene(const std::string& name);
    // The same one frame later; meanwhile IsLoading() is true, for a loading screen.
    bool LoadSceneAsync(const std::string& name);
    bool IsLoading() const { return !m_pendingScene.empty(); }
    Scene& CurrentScene() { return *m_scene; }
    bool HasScene() const { return m_scene != nullptr; }
    // Removes the current scene and everything in it (before the services it uses go away).
    void UnloadScene() { m_scene.reset(); }

    // One frame of `unscaledSeconds` real time: fixed steps, start, update, delayed calls, routines,
    // after-update, drawing, removals, then a requested scene change.
    void RunFrame(double unscaledSeconds);

    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Random& GetRandom() { return m_random; }
    CallScheduler& Calls() { return m_calls; }
    RoutineScheduler& Routines() { return m_routines; }
    PhysicsWorld& Physics() { return *m_physics; }
    void SetContactsSilent(bool silent);

    void SetHooks(FrameHooks* hooks) { m_hooks = hooks; }
    void SetSettings(Settings* settings) { m_settings = settings; }
    Settings* GetSettings() const { return m_settings; }
    // Services the game reaches through the engine; each may be null (headless tests).
    template <class T> void Provide(T* service) { m_services[std::type_index(typeid(T))] = service; }
    template <class T> T* Service() const {
        auto it = m_services.find(std::type_index(typeid(T)));
        return it == m_services.end() ? nullptr : static_cast<T*>(it->second);
    }

    void Quit() { m_quit = true; }
    bool QuitRequested() const { return m_quit; }

private:
    void SwitchScene(const std::string& name);
    Time m_time;
    Random m_random;
    CallScheduler m_calls;
    RoutineScheduler m_routines;
    std::unique_ptr<PhysicsWorld> m_physics;
    SceneRegistry m_registry;
    std::unique_ptr<Scene> m_scene;
    std::string m_pendingScene;
    int m_pendingFrames = 0;
    FrameHooks* m_hooks = nullptr;
    Settings* m_settings = nullptr;
    std::map<std::type_index, void*> m_services;
    bool m_quit = false;
};

}  // namespace engine
