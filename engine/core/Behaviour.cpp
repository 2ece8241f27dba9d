/*
 * Forwards a behaviour's delayed calls and routines to the engine's schedulers, and keeps the
 * flags that say which hooks it currently takes. Invoke looks a name up in the table CallsOf()
 * returns, and a scheduled call comes back through that same Invoke when it falls due. Scheduling
 * and routines go through m_object and m_engine, so the behaviour must be attached to an object
 * first.
 */
#include "engine/core/Behaviour.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

const CallTable& Behaviour::CallsOf() const {
    static const CallTable empty;
    return empty;
}

std::string Behaviour::ClassName() const {
    const std::string& declared = CallsOf().ClassName();
    return declared.empty() ? DemangledClassName(typeid(*this).name()) : declared;
}

bool Behaviour::Invoke(std::string_view name, const CallArg& arg) {
    const CallTable::Fn* fn = CallsOf().Find(name);
    if (!fn) {
        LogError("call by name: " + ClassName() + " has no operation \"" + std::string(name) + "\"");
        return false;
    }
    return Invoke(name, *fn, arg);
}

bool Behaviour::Invoke(std::string_view name, const CallTable::Fn& fn, const CallArg& arg) {
    if (!fn(*this, arg)) {
        LogError("call by name: " + ClassName() + "." + std::string(name) + " cannot take " + DescribeArg(arg));
        return false;
    }
    return true;
}

void Behaviour::CallLater(std::string_view name, double delaySeconds, CallArg arg) {
    m_hasScheduled = true;
    GetEngine().Calls().Schedule(*this, name, delaySeconds, -1, std::move(arg));
}
void Behaviour::CallRepeating(std::string_view name, double delaySeconds, double periodSeconds) {
    m_hasScheduled = true;
    // The scheduler reads a negative period as "once", so a negative one becomes 0 here, which
    // still repeats, one fixed step apart.
    GetEngine().Calls().Schedule(*this, name, delaySeconds, periodSeconds < 0 ? 0 : periodSeconds, {});
}
void Behaviour::CancelCall(std::string_view name) {
    // Cancel takes an empty name to mean every call of this behaviour, so an empty name stops
    // here.
    if (!name.empty()) GetEngine().Calls().Cancel(*this, name);
}
void Behaviour::CancelAllCalls() { GetEngine().Calls().Cancel(*this, {}); }
bool Behaviour::IsCallPending(std::string_view name) const { return GetEngine().Calls().IsPending(*this, name); }

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!m_object->ActiveInHierarchy()) {
        LogWarning("routine not started: " + ClassName() + " on hidden object \"" + m_object->Name() + "\"");
        return 0;
    }
    m_hasRoutines = true;
    return GetEngine().Routines().Start(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) { GetEngine().Routines().Stop(id); }
void Behaviour::StopAllRoutines() { GetEngine().Routines().StopAllOf(*this); }

Scene& Behaviour::GetScene() const { return m_object->GetScene(); }

void Behaviour::SleepHook(uint8_t hook) {
    // Keeps only frame hooks the class has: asking for update and fixed step (1 | 2 = 3) with
    // m_hooks = 1 leaves 1.
    hook &= m_hooks & (HOOK_UPDATE | HOOK_FIXED_STEP | HOOK_AFTER_UPDATE);
    if (!hook || (m_asleep & hook) == hook || m_removed) return;
    m_asleep |= hook;
    m_object->GetScene().NoteAsleep(hook);
}

void Behaviour::WakeHook(uint8_t hook) {
    hook &= m_asleep;
    if (!hook) return;
    m_asleep &= uint8_t(~hook);
    // A hook woken before it left its scene list only needs its asleep bit cleared; listing it
    // again is for those that did leave.
    const uint8_t relist = hook & m_unlisted;
    if (!relist || m_removed) return;
    m_unlisted &= uint8_t(~relist);
    m_object->GetScene().Relist(*this, relist);
}
Engine& Behaviour::GetEngine() const { return *m_engine; }
const Time& Behaviour::GetTime() const { return m_engine->GetTime(); }
Random& Behaviour::GetRandom() const { return m_engine->GetRandom(); }
Handle<Behaviour> Behaviour::GetHandle() const { return {m_object->Ref(), const_cast<Behaviour*>(this)}; }

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // While the object is hidden or not yet created only the flag changes, and no hook runs.
    if (!m_created || !m_object->ActiveInHierarchy() || m_removed) return;
    if (enabled && !m_live) {
        // Set before OnEnable, so that a SetEnabled(false) made inside it finds m_live true and
        // delivers OnDisable.
        m_live = true;
        if (!m_started) m_object->GetScene().NoteLive();
        OnEnable();
    } else if (!enabled && m_live) {
        m_live = false;
        OnDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const { return m_live; }

GameObject& Behaviour::Child(std::string_view path) const { return m_object->Child(path); }

}  // namespace engine
