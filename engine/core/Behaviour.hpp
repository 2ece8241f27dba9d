#pragma once
// The base of everything attached to a scene object: the game's behaviours and the engine's own
// components (colliders, bodies, renderers). The engine calls the hooks; see the frame order in
// engine/core/README.md.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CallTable.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Random;
class Scene;
class Time;

// The per-frame hooks a class has, so that a scene calls each hook only on the behaviours whose
// class overrides it (set by GameObject::Add from the class; all of them when unknown).
enum HookBits : uint8_t {
    HOOK_UPDATE = 1,
    HOOK_FIXED_STEP = 2,
    HOOK_AFTER_UPDATE = 4,
    HOOK_TRIGGER_ENTER = 8,
    HOOK_TRIGGER_EXIT = 16,
    HOOK_ALL = HOOK_UPDATE | HOOK_FIXED_STEP | HOOK_AFTER_UPDATE | HOOK_TRIGGER_ENTER | HOOK_TRIGGER_EXIT,
};

class Behaviour {
public:
    virtual ~Behaviour() = default;

    // Hooks, all optional. Creation runs once, when the object is first active in the scene (inside
    // Instantiate for an active copy); enabling after it and whenever the object is shown again;
    // start once before the first update or fixed step; removal once, before the object is freed.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnAfterUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnRemove() {}
    // Called on every component of an object when the chain of parents above it changed (it or an
    // ancestor was given another parent), before the object is shown or hidden for it. What a
    // component looked up among its parents may be stale then.
    virtual void OnParentsChanged() {}

    // The operations callable by name; classes declare theirs with ENGINE_CALLS().
    virtual const CallTable& CallsOf() const;
    // Calls an operation by name now. A missing name or an unusable argument logs an error naming the
    // class and the name, and changes nothing.
    bool Invoke(std::string_view name, const CallArg& arg = {});
    // The same, with the operation already looked up in CallsOf() (a caller that had to find it anyway).
    bool Invoke(std::string_view name, const CallTable::Fn& fn, const CallArg& arg);
    bool HasCall(std::string_view name) const { return CallsOf().Find(name) != nullptr; }
    std::string ClassName() const;

    // Delayed calls by name, in game time (a paused game holds them). Each call is scheduled on its own.
    void CallLater(std::string_view name, double delaySeconds, CallArg arg = {});
    void CallRepeating(std::string_view name, double delaySeconds, double periodSeconds);
    void CancelCall(std::string_view name);  // every pending call of that name on this behaviour
    void CancelAllCalls();
    bool IsCallPending(std::string_view name) const;

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    GameObject& Object() const { return *m_object; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;
    Random& GetRandom() const;
    Handle<Behaviour> GetHandle() const;

    // A disabled behaviour gets no frame hooks and no contacts; its object stays as it is.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return m_started; }
    // Whether the class has the hook (HookBits); a behaviour without it need not be called for it.
    bool HasHook(uint8_t hook) const { return (m_hooks & hook) != 0; }
    bool Created() const { return m_created; }
    // A behaviour whose hook (HOOK_UPDATE, HOOK_FIXED_STEP or HOOK_AFTER_UPDATE) has nothing to do
    // for a while may leave the scene's list for that hook, so the frame costs it nothing, and come
    // back when it has something to do again. It must wake before its hook could do anything: the
    // hook is not called while it sleeps. Woken during that hook's pass, it is still called in this
    // pass when its turn in attach order has not come yet, as if it had never left.
    void SleepHook(uint8_t hook);
    void WakeHook(uint8_t hook);
    bool HookAsleep(uint8_t hook) const { return (m_asleep & hook) != 0; }

    // Shorthands for the object's components and the scene's queries.
    template <class T> T* TryGet() const;
    template <class T> T& Get() const;
    GameObject& Child(std::string_view path) const;

private:
    friend class CallScheduler;
    friend class GameObject;
    friend class Scene;
    GameObject* m_object = nullptr;
    Engine* m_engine = nullptr;  // the object's scene's, kept here so the clocks are one step away
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_removed = false;
    bool m_live = false;  // OnEnable delivered and OnDisable not yet
    bool m_hasScheduled = false;  // has ever scheduled a delayed call (its removal cancels them)
    bool m_hasRoutines = false;   // has ever started a routine (hiding or removal stops them)
    uint8_t m_hooks = HOOK_ALL;
    uint8_t m_asleep = 0;    // hooks it has asked not to be called for
    uint8_t m_unlisted = 0;  // hooks whose scene list it has left (a subset of m_asleep)
    uint64_t m_attachNumber = 0;  // the scene's count of attaches when this one joined it
    uint32_t m_firstCall = UINT32_MAX;  // the scheduler's slot of this one's latest pending call
};

namespace detail {
// A hook counts as not overridden only when T's name for it is provably Behaviour's own; an
// override the caller cannot see (a private one) counts as overridden.
template <class T>
concept InheritsUpdate = requires { requires std::is_same_v<decltype(&T::OnUpdate), void (Behaviour::*)()>; };
template <class T>
concept InheritsFixedStep =
    requires { requires std::is_same_v<decltype(&T::OnFixedStep), void (Behaviour::*)()>; };
template <class T>
concept InheritsAfterUpdate =
    requires { requires std::is_same_v<decltype(&T::OnAfterUpdate), void (Behaviour::*)()>; };

template <class T>
concept InheritsTriggerEnter =
    requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>; };
template <class T>
concept InheritsTriggerExit =
    requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider&)>; };

template <class T>
constexpr uint8_t HooksOf() {
    return uint8_t((InheritsUpdate<T> ? 0 : HOOK_UPDATE) | (InheritsFixedStep<T> ? 0 : HOOK_FIXED_STEP) |
                   (InheritsAfterUpdate<T> ? 0 : HOOK_AFTER_UPDATE) |
                   (InheritsTriggerEnter<T> ? 0 : HOOK_TRIGGER_ENTER) | (InheritsTriggerExit<T> ? 0 : HOOK_TRIGGER_EXIT));
}
}  // namespace detail

}  // namespace engine
