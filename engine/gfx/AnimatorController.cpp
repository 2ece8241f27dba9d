#include "engine/gfx/AnimatorController.hpp"

#include "engine/core/Log.hpp"

namespace engine {

AnimatorTransition& AnimatorTransition::When(std::string parameter, bool value) {
    conditions.push_back({std::move(parameter), value ? ConditionMode::If : ConditionMode::IfNot, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenInt(std::string parameter, ConditionMode mode, int value) {
    conditions.push_back({std::move(parameter), mode, value});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, const AnimationClip* clip, float speed) {
    for (auto& s : m_states) {
        if (s.name != name) continue;
        LogWarning("animator controller: state " + name + " defined twice; the second replaces the first");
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

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition& t = m_transitions.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

void AnimatorController::AddBool(std::string name, bool initial) {
    m_parameters.push_back({std::move(name), AnimatorParamType::Bool, initial ? 1 : 0});
}
void AnimatorController::AddInt(std::string name, int initial) {
    m_parameters.push_back({std::move(name), AnimatorParamType::Int, initial});
}
void AnimatorController::AddTrigger(std::string name) {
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
    return m_states.empty() ? nullptr : &m_states.front();
}

const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
    for (auto& p : m_parameters)
        if (p.name == name) return &p;
    return nullptr;
}

void AnimatorController::WarnOnce(const std::string& key, const std::string& message) const {
    if (!m_warned.insert(key).second) return;
    LogWarning(message);
}

}  // namespace engine
