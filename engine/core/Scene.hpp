#pragma once
// A scene owns its objects. Builders registered by name fill a fresh scene (see Engine); the
// engine drives the frame and calls the hooks of the scene's behaviours in creation order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"

namespace engine {

class Engine;
class Random;
class Time;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    Engine& GetEngine() const { return m_engine; }
    const Time& GetTime() const;
    Random& GetRandom() const;

    // A new, active object. Created at once unless the scene is being built (then after the builder).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new copy of a template; an active copy is created (and enabled) before this returns.
    GameObject& Instantiate(const Template& recipe, Vec3 position, float rotationDegrees = 0,
                            GameObject* parent = nullptr);
    // Removal at the end of the frame, or once `delaySeconds` of game time have passed. Children go too.
    void Remove(GameObject& object, double delaySeconds = 0);
    // Marks a root object (a child is made a root first) to move over to the next scene.
    void KeepAcrossScenes(GameObject& object);

    // Queries see active objects only, in creation order.
    GameObject* Find(std::string_view path) const;  // a root's name, or "Root/Child/..."
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType() const;
    template <class T> std::vector<T*> FindObjectsOfType() const;
    size_t ObjectCount() const { return m_objects.size(); }
    const std::vector<GameObject*>& Roots() const { return m_roots; }

    // The frame's parts, called by the engine in this order.
    void StartNewBehaviours();
    void CallFixedStep();
    void CallUpdate();
    void CallAfterUpdate();
    void CommitRemovals();

    // Scene changes, called by the engine.
    void BeginBuild() { ++m_building; }
    void EndBuild();
    std::vector<std::unique_ptr<GameObject>> TakeSurvivors();
    void AdoptSurvivors(std::vector<std::unique_ptr<GameObject>> survivors);
    void Unload();  // removal of everything; no contacts are delivered

    // Called by GameObject.
    void RegisterComponent(Behaviour& b);
    // Called by Behaviour when one becomes live: the next start pass has someone to look at.
    void NoteLive() { m_startsDue = true; }
    // Called by Behaviour::SleepHook and WakeHook.
    void NoteAsleep(uint8_t hooks);
    void Relist(Behaviour& b, uint8_t hooks);
    void SetActive(GameObject& object, bool active);
    void SetParent(GameObject& object, GameObject* parent);

private:
    // The behaviours of one class (subclasses included) in attach order, with the pointer the cast
    // gave: made at the first query for the class, then brought up to date at each query from the
    // behaviours attached since (they are the tail of m_behaviours) and pruned with m_behaviours.
    struct TypeIndex {
        const void* key = nullptr;
        void* (*cast)(Behaviour*) = nullptr;
        uint64_t seen = 0;  // the last attach number looked at
        std::vector<std::pair<Behaviour*, void*>> members;
    };
    template <class T> static inline const char s_typeKey = 0;
    template <class T> const TypeIndex& IndexOf() const;
    TypeIndex& IndexFor(const void* key, void* (*cast)(Behaviour*)) const;
    void CatchUp(TypeIndex& index) const;
    void Attached(Behaviour& b);
    void Activate(GameObject& root);  // creation and enabling of a subtree that became active
    void ActivateBatch(const std::vector<GameObject*>& batch);
    void Deactivate(GameObject& root);
    void CollectNewlyActive(GameObject& o, std::vector<GameObject*>& out);
    void CollectNewlyInactive(GameObject& o, std::vector<GameObject*>& out);
    void RemoveNow(GameObject& o);
    // The behaviours whose class has one hook, in attach order, but for those asleep on it; those
    // woken since its last pass wait in `waking` until the next one begins (or go in at once during
    // a pass, before or after its cursor).
    struct HookList {
        uint8_t bit = 0;
        std::vector<Behaviour*> list;
        std::vector<Behaviour*> waking;
        bool pruneDue = false;  // someone fell asleep and still stands in `list`
        bool running = false;
        size_t cursor = 0;      // the index being called while running
        void Prepare();
        template <class Fn> void CallEach(Fn&& fn);
        void Drop(const auto& gone);
        void Clear();
        static bool AttachedEarlier(const Behaviour* a, const Behaviour* b);
    };
    HookList* ListOf(uint8_t hook);
    void DropFromHookLists(const auto& gone);
    void DropFromTypeIndexes(const auto& gone);
    // Takes the behaviours of m_goneBehaviours (in attach order) out of a list in attach order; false,
    // leaving it as it was, when allThere and one of them is not found.
    template <class Elem, class KeyFn>
    bool EraseGone(std::vector<Elem>& list, const std::vector<Behaviour*>& gone, KeyFn key, bool allThere);
    bool EraseGoneObjects();  // the same for m_objects, in creation order, from m_goneObjects

    Engine& m_engine;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_objects;  // creation order
    std::vector<GameObject*> m_roots;
    std::vector<Behaviour*> m_behaviours;  // attach order
    // The behaviours whose class has the hook, each in attach order.
    HookList m_updaters{HOOK_UPDATE, {}, {}}, m_fixedSteppers{HOOK_FIXED_STEP, {}, {}},
        m_afterUpdaters{HOOK_AFTER_UPDATE, {}, {}};
    std::vector<Behaviour*> m_unstarted;
    std::vector<GameObject*> m_pendingRemoval;
    // What this frame's removals took away (kept from frame to frame, so a steady game allocates nothing).
    std::vector<Behaviour*> m_goneBehaviours;
    std::vector<GameObject*> m_goneObjects;
    std::vector<size_t> m_goneAt;
    mutable std::vector<std::unique_ptr<TypeIndex>> m_typeIndexes;
    uint64_t m_attachCount = 0;
    // Set when a behaviour became live since the last start pass began: without it, a pass would find
    // nothing to start (every unstarted one it passed was not live then and has not become so).
    bool m_startsDue = false;
    int m_building = 0;
    bool m_unloading = false;
};

template <class T>
const Scene::TypeIndex& Scene::IndexOf() const {
    TypeIndex& index = IndexFor(&s_typeKey<T>, [](Behaviour* b) -> void* { return detail::CastTo<T>(b); });
    CatchUp(index);
    return index;
}

template <class T>
T* Scene::FindObjectOfType() const {
    for (const auto& [b, t] : IndexOf<T>().members)
        if (!b->m_removed && b->m_object->ActiveInHierarchy()) return static_cast<T*>(t);
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& [b, t] : IndexOf<T>().members)
        if (!b->m_removed && b->m_object->ActiveInHierarchy()) out.push_back(static_cast<T*>(t));
    return out;
}

}  // namespace engine
