/*
 * Turns a state machine described by names into the flat index tables that animators step with.
 * The Add calls only record states, transitions and parameters and drop the tables; the next Ids()
 * call rebuilds them whole through BuildIds. An animator notices the new table pointer and carries
 * its own values over by name, so slots and indices may shift between builds.
 */
#include "engine/gfx/AnimatorController.hpp"

#include "engine/core/Log.hpp"

namespace engine {

AnimatorTransition& AnimatorTransition::When(std::string parameter, bool value) {
    // The stored 0 is a filler: Animator::Holds ignores the value for If and IfNot.
    conditions.push_back({std::move(parameter), value ? ConditionMode::If : ConditionMode::IfNot, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenInt(std::string parameter, ConditionMode mode, int value) {
    conditions.push_back({std::move(parameter), mode, value});
    return *this;
}

// The number is kept as given and read later by Animator::ExitPosition: 2.5 on a looping clip of 4
// frames means frame 10, while a non-looping state clamps it to 1.
AnimatorTransition& AnimatorTransition::AfterExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, const AnimationClip* clip, float speed) {
    m_ids.reset();
    for (auto& s : m_states) {
        if (s.name != name) continue;
        LogWarning("animator controller: state " + name + " defined twice; the second replaces the first");
        // Clears loop, duration and pose of the earlier definition too, yet keeps its place in the
        // vector, so state indices and the fallback default do not shift.
        s = AnimatorState{};
        s.name = std::move(name);
        s.clip = clip;
        s.speed = speed;
        return s;
    }
    AnimatorState& s = m_states.emplace_back();
    s.name = std::move(name);
    s.clip = clip;
    s.speed = speed;
    return s;
}

// Neither name is checked here, so transitions may be added before their states. The reference
// points into a vector: finish the conditions before adding another transition, which may move it.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    m_ids.reset();
    AnimatorTransition& t = m_transitions.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

void AnimatorController::AddBool(std::string name, bool initial) {
    m_ids.reset();
    m_parameters.push_back({std::move(name), AnimatorParamType::Bool, initial ? 1 : 0});
}
void AnimatorController::AddInt(std::string name, int initial) {
    m_ids.reset();
    m_parameters.push_back({std::move(name), AnimatorParamType::Int, initial});
}
void AnimatorController::AddTrigger(std::string name) {
    m_ids.reset();
    m_parameters.push_back({std::move(name), AnimatorParamType::Trigger, 0});
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (auto& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
    if (!m_default.empty()) {
        if (const AnimatorState* s = FindState(m_default)) return s;
        WarnOnce("default:" + m_default, "animator controller: default state " + m_default + " does not exist");
    }
    // A missing default falls back to the first state; with no states at all the result is null
    // and animators stay without a state.
    return m_states.empty() ? nullptr : &m_states.front();
}

const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
    for (auto& p : m_parameters)
        if (p.name == name) return &p;
    return nullptr;
}

int AnimatorIds::Slot(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

int StateIndex(const std::vector<AnimatorState>& states, std::string_view name) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

const std::shared_ptr<const AnimatorIds>& AnimatorController::BuildIds() const {
    auto ids = std::make_shared<AnimatorIds>();
    // Slot i is Parameters()[i]. A name declared twice is found at its first slot, as by FindParameter.
    for (const Parameter& p : m_parameters) ids->parameters.push_back({p.name, p.initial, true});
    for (size_t i = 0; i < m_transitions.size(); ++i) {
        const AnimatorTransition& t = m_transitions[i];
        AnimatorIds::Transition r{};
        r.source = static_cast<int>(i);
        r.to = StateIndex(m_states, t.to);
        // Each transition owns one contiguous run of the shared arrays: with 2 conditions on the
        // first and 1 on the second, the runs are (0, 2) and (2, 1).
        r.firstCondition = static_cast<uint32_t>(ids->conditions.size());
        r.firstTrigger = static_cast<uint32_t>(ids->triggers.size());
        for (const AnimatorCondition& c : t.conditions) {
            int slot = ids->Slot(c.parameter);
            // With 2 declared parameters the first unknown name gets slot 2, and later conditions
            // on that name find it there.
            if (slot < 0) {
                slot = static_cast<int>(ids->parameters.size());
                ids->parameters.push_back({c.parameter, 0, false});
            }
            ids->conditions.push_back({slot, c.mode, c.value});
            const Parameter* p = FindParameter(c.parameter);
            if (p && p->type == AnimatorParamType::Trigger) ids->triggers.push_back(slot);
        }
        r.conditionCount = static_cast<uint32_t>(ids->conditions.size()) - r.firstCondition;
        r.triggerCount = static_cast<uint32_t>(ids->triggers.size()) - r.firstTrigger;
        r.hasExitTime = t.hasExitTime;
        r.exitTime = t.exitTime;
        ids->transitions.push_back(r);
    }
    for (size_t s = 0; s < m_states.size(); ++s) {
        ids->firstCandidate.push_back(static_cast<uint32_t>(ids->candidates.size()));
        for (size_t i = 0; i < m_transitions.size(); ++i) {
            const AnimatorTransition& t = m_transitions[i];
            if (t.from != ANY_STATE) continue;
            // A missing target is -1 and matches no state, so it stays a candidate and gets its
            // warning when its conditions hold.
            if (ids->transitions[i].to == static_cast<int>(s) && !t.canTransitionToSelf) continue;
            ids->candidates.push_back(static_cast<uint32_t>(i));
        }
        for (size_t i = 0; i < m_transitions.size(); ++i) {
            const AnimatorTransition& t = m_transitions[i];
            if (t.from != ANY_STATE && t.from == m_states[s].name) ids->candidates.push_back(static_cast<uint32_t>(i));
        }
        ids->candidateCount.push_back(static_cast<uint32_t>(ids->candidates.size()) - ids->firstCandidate.back());
        uint8_t timed = 0;
        // One exit time among the candidates, even on an any-state transition, makes the state's
        // transitions depend on playback position.
        for (size_t i = ids->firstCandidate.back(); i < ids->candidates.size(); ++i)
            timed |= ids->transitions[ids->candidates[i]].hasExitTime ? 1 : 0;
        ids->timed.push_back(timed);
    }
    if (const AnimatorState* first = DefaultState()) ids->defaultState = StateIndex(m_states, first->name);
    // Animators still holding the old tables keep them alive, which Rebind needs to read the old
    // slot names.
    m_ids = std::move(ids);
    return m_ids;
}

void AnimatorController::WarnOnce(const std::string& key, const std::string& message) const {
    // Copies of a controller inherit the keys already seen.
    if (!m_warned.insert(key).second) return;
    LogWarning(message);
}

}  // namespace engine
