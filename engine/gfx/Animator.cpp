#include "engine/gfx/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/gfx/SpriteRenderer.hpp"

namespace engine {
namespace {
// In frames. Steps of 0.02 s at 10 fps add up to 0.9999999 or 1.0000001 frames; both must count as
// having reached the frame boundary, or an event would fire a frame late.
constexpr double EPS = 1e-6;

long long FloorFrames(double pos) { return static_cast<long long>(std::floor(pos + EPS)); }
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_own.reset();
    m_state = -1;
    m_pos = 0;
    m_fired = -1;
    ++m_serial;
}

AnimatorController& Animator::Edit() {
    if (!m_own) {
        m_own = m_controller ? std::make_shared<AnimatorController>(*m_controller) : std::make_shared<AnimatorController>();
        m_controller = m_own;
    }
    return *m_own;
}

void Animator::OnCreate() { m_renderer = TryGet<SpriteRenderer>(); }

void Animator::OnAfterUpdate() {
    const Time& time = GetTime();
    Step(unscaledTime ? time.UnscaledFrameTime() : time.FrameTime());
}

void Animator::OnDisable() {
    if (keepStateOnDisable) return;
    m_state = -1;
    m_pos = 0;
    m_fired = -1;
    ++m_serial;
}

const AnimatorState* Animator::State() const {
    if (!m_controller || m_state < 0 || m_state >= static_cast<int>(m_controller->States().size())) return nullptr;
    return &m_controller->States()[m_state];
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    const AnimatorState* s = State();
    return s ? s->name : none;
}

int Animator::FramesInState() const {
    const AnimatorState* s = State();
    return s && s->clip && !s->clip->frames.empty() ? s->clip->FrameCount() : 1;
}

double Animator::FrameRate() const {
    const AnimatorState* s = State();
    if (!s) return 0;
    if (s->clip && !s->clip->frames.empty()) return std::max(0.0f, s->clip->fps);
    return s->duration > 0 ? 1.0 / s->duration : 0.0;
}

double Animator::NormalizedTime() const { return State() ? m_pos / FramesInState() : 0.0; }

bool Animator::IsFinished() const {
    const AnimatorState* s = State();
    return s && !s->Loops() && m_pos + EPS >= FramesInState();
}

int Animator::CurrentFrame() const {
    const AnimatorState* s = State();
    if (!s) return -1;
    const int n = FramesInState();
    const long long f = FloorFrames(m_pos);
    return s->Loops() ? static_cast<int>(f % n) : static_cast<int>(std::min<long long>(f, n - 1));
}

void Animator::Play(std::string_view state) {
    const int index = SlotFor(state);
    if (index < 0) {
        LogError("animator on " + Object().Name() + ": no state \"" + std::string(state) + "\"");
        return;
    }
    EnterState(index);
}

int Animator::SlotFor(std::string_view name) const {
    if (!m_controller) return -1;
    const auto& states = m_controller->States();
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::EnterState(int index) {
    m_state = index;
    m_pos = 0;
    m_fired = -1;  // frame 0's events are due
    ++m_serial;
    ApplyPose();  // the first frame shows at once, even before the next step
}

// Returns false when an event started another state or hid the object: the caller's step is over.
bool Animator::FireFrames(long long lastFrame) {
    if (lastFrame <= m_fired) return true;
    const AnimatorState* s = State();
    const AnimationClip* clip = s ? s->clip : nullptr;
    if (!clip || clip->events.empty()) {
        m_fired = lastFrame;
        return true;
    }
    const int n = FramesInState();
    const long long cap = static_cast<long long>(n) * MAX_PASSES_PER_STEP;
    if (lastFrame - m_fired > cap) m_fired = lastFrame - cap;
    const unsigned serial = m_serial;
    for (long long f = m_fired + 1; f <= lastFrame; ++f) {
        m_fired = f;
        const int index = static_cast<int>(f % n);
        // By index: a handler may add events to the clip while we walk it.
        for (size_t i = 0; i < clip->events.size(); ++i) {
            if (clip->events[i].frame != index) continue;
            const AnimationEvent event = clip->events[i];
            Object().SendCall(event.operation, event.arg);
            if (serial != m_serial || !IsActiveAndEnabled()) return false;
        }
    }
    return true;
}

bool Animator::StartCurrentOk() { return m_fired >= 0 || FireFrames(0); }

void Animator::Step(double seconds) {
    if (!m_controller) return;
    if (m_state < 0) {
        const AnimatorState* first = m_controller->DefaultState();
        if (!first) return;
        EnterState(SlotFor(first->name));
    }
    if (!StartCurrentOk()) return;
    if (TryTransition() && !StartCurrentOk()) return;

    const AnimatorState* s = State();
    const int n = FramesInState();
    const double delta = std::max(0.0, seconds) * FrameRate() * std::max(0.0f, s->speed) * std::max(0.0f, speed);
    if (delta > 0) {
        double target = m_pos + delta;
        long long last = FloorFrames(target);
        const double exitAt = EarliestExit();
        if (exitAt >= 0 && target + EPS >= exitAt) {
            // Stop at the exit point: frames from there on belong to a pass that is never played.
            target = std::max(m_pos, exitAt);
            last = static_cast<long long>(std::ceil(exitAt - EPS)) - 1;
        }
        if (!s->Loops()) {
            target = std::min(target, static_cast<double>(n));
            last = std::min<long long>(last, n - 1);
        }
        m_pos = target;
        if (!FireFrames(last)) return;
    }
    if (TryTransition() && !StartCurrentOk()) return;
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimatorState* s = State();
    if (!s) return;
    if (s->clip && !s->clip->frames.empty()) {
        if (!m_renderer) m_renderer = TryGet<SpriteRenderer>();
        const SpriteFrame* frame = s->clip->frames[CurrentFrame()];
        if (m_renderer && frame) m_renderer->sprite = frame;
    }
    if (s->pose) {
        const double passes = m_pos / FramesInState();
        const double within = s->Loops() ? passes - std::floor(passes) : std::min(passes, 1.0);
        s->pose(Object(), static_cast<float>(within));
    }
}

// Transitions.

double Animator::ExitPosition(const AnimatorTransition& t) const {
    const AnimatorState* s = State();
    const int n = FramesInState();
    if (!s->Loops()) return std::clamp(t.exitTime, 0.0f, 1.0f) * n;
    if (t.exitTime >= 1) return t.exitTime * static_cast<double>(n);
    // Below 1 on a looping state: the next time this pass, or a later one, reaches that point.
    const double pass = std::floor(m_pos / n + EPS / n);
    double at = (pass + std::max(0.0f, t.exitTime)) * n;
    if (at + EPS < m_pos) at += n;
    return at;
}

bool Animator::ExitReached(const AnimatorTransition& t) const {
    if (!t.hasExitTime) return true;
    const AnimatorState* s = State();
    const int n = FramesInState();
    if (s->Loops() && t.exitTime < 1) {
        const double passes = m_pos / n;
        return passes - std::floor(passes + EPS / n) + EPS / n >= t.exitTime;
    }
    return m_pos + EPS >= ExitPosition(t);
}

bool Animator::Holds(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const int v = Value(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Equals: ok = v == c.value; break;
            case ConditionMode::NotEqual: ok = v != c.value; break;
            case ConditionMode::Greater: ok = v > c.value; break;
            case ConditionMode::Less: ok = v < c.value; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Leaving the current state is not possible before one of these points; the step stops there.
double Animator::EarliestExit() const {
    double best = -1;
    const std::string& current = CurrentState();
    for (const AnimatorTransition& t : m_controller->Transitions()) {
        if (!t.hasExitTime || (t.from != current && t.from != ANY_STATE)) continue;
        if (t.from == ANY_STATE && t.to == current && !t.canTransitionToSelf) continue;
        if (!Holds(t)) continue;
        const double at = ExitPosition(t);
        if (best < 0 || at < best) best = at;
    }
    return best;
}

// Any-state transitions first, then the current state's, each in the order they were added; at
// most one per call, so a chain of states is walked one state a step.
bool Animator::TryTransition() {
    const std::string current = CurrentState();
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : m_controller->Transitions()) {
            const bool any = t.from == ANY_STATE;
            if (pass == 0 ? !any : (any || t.from != current)) continue;
            if (any && t.to == current && !t.canTransitionToSelf) continue;
            if (!Holds(t) || !ExitReached(t)) continue;
            const int target = SlotFor(t.to);
            if (target < 0) {
                m_controller->WarnOnce("to:" + t.to, "animator on " + Object().Name() + ": transition from " + t.from +
                                                         " leads to the missing state \"" + t.to + "\"");
                continue;
            }
            for (const AnimatorCondition& c : t.conditions) {
                const auto* p = m_controller->FindParameter(c.parameter);
                if (p && p->type == AnimatorParamType::Trigger) Store(c.parameter, 0);  // used up
            }
            EnterState(target);
            return true;
        }
    }
    return false;
}

// Parameters.

int Animator::Value(std::string_view name) const {
    auto it = m_params.find(name);
    if (it != m_params.end()) return it->second;
    const auto* p = m_controller ? m_controller->FindParameter(name) : nullptr;
    return p ? p->initial : 0;
}

void Animator::Store(std::string_view name, int value) {
    if (m_controller && !m_controller->FindParameter(name))
        m_controller->WarnOnce("param:" + std::string(name), "animator on " + Object().Name() + ": parameter \"" +
                                                                 std::string(name) + "\" is not declared by its controller");
    auto it = m_params.find(name);
    if (it != m_params.end())
        it->second = value;
    else
        m_params.emplace(std::string(name), value);
}

void Animator::SetBool(std::string_view name, bool value) { Store(name, value ? 1 : 0); }
void Animator::SetInteger(std::string_view name, int value) { Store(name, value); }
void Animator::SetTrigger(std::string_view name) { Store(name, 1); }
void Animator::ResetTrigger(std::string_view name) { Store(name, 0); }
bool Animator::GetBool(std::string_view name) const { return Value(name) != 0; }
int Animator::GetInteger(std::string_view name) const { return Value(name); }

}  // namespace engine
