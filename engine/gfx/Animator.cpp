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

// Positions are never negative, where truncation is the floor (without a call into the maths library).
long long FloorFrames(double pos) {
    const double x = pos + EPS;
    return x >= 0 ? static_cast<long long>(x) : static_cast<long long>(std::floor(x));
}
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    if (!m_controller) Rebind(nullptr);  // the values set so far stay readable by name
    m_own.reset();
    m_state = -1;
    SetPos(0);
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
    SetPos(0);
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
    const long long f = m_floor;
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
    m_quietState = -1;
    SetPos(0);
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

// Inline: the step of a held state is mostly this.
inline void Animator::ApplyPose(const AnimatorState* s) {
    if (!s) return;
    const AnimationClip* clip = s->clip;
    const int n = clip ? clip->FrameCount() : 0;
    if (n > 0) {
        if (!m_renderer) m_renderer = TryGet<SpriteRenderer>();
        // The frame under m_pos (FloorFrames(m_pos) is kept in m_floor), found from the last one
        // without a division while playback moves on a frame or less at a time.
        const bool loops = s->Loops();
        if (m_floor != m_shownFloor || n != m_shownCount || loops != m_shownLoops) {
            long long f = m_floor;
            if (f >= n) {
                if (!loops) f = n - 1;
                else if (m_floor == m_shownFloor + 1 && n == m_shownCount && loops == m_shownLoops) f = m_shownFrame + 1 < n ? m_shownFrame + 1 : 0;
                else f %= n;
            }
            m_shownFloor = m_floor;
            m_shownCount = n;
            m_shownLoops = loops;
            m_shownFrame = static_cast<int>(f);
        }
        const SpriteFrame* frame = clip->frames[static_cast<size_t>(m_shownFrame)];
        if (m_renderer && frame) m_renderer->sprite = frame;
    }
    if (s->pose) {
        const double passes = m_pos / (n > 0 ? n : 1);
        const double within = s->Loops() ? passes - std::floor(passes) : std::min(passes, 1.0);
        s->pose(Object(), static_cast<float>(within));
    }
}

void Animator::Step(double seconds) {
    if (!m_controller) return;
    if (m_state < 0) {
        const int first = Ids().defaultState;
        if (first < 0) return;
        EnterState(first);
    }
    if (!StartCurrentOk()) return;
    // Settled: TryTransition is known to find nothing in this state with these values.
    bool settled = Quiet();
    if (!settled) {
        if (TryTransition()) {
            if (!StartCurrentOk()) return;
        } else {
            settled = true;
        }
    }

    const AnimatorState* s = State();
    const AnimationClip* clip = s->clip && !s->clip->frames.empty() ? s->clip : nullptr;
    const int n = clip ? clip->FrameCount() : 1;
    const double rate = clip ? std::max(0.0f, clip->fps) : (s->duration > 0 ? 1.0 / s->duration : 0.0);
    const double delta = std::max(0.0, seconds) * rate * std::max(0.0f, s->speed) * std::max(0.0f, speed);
    if (delta > 0) {
        double target = m_pos + delta;
        long long last = FloorFrames(target);
        const bool timed = m_ids->timed[m_state] != 0;
        const double exitAt = timed ? EarliestExit() : -1;
        if (exitAt >= 0 && target + EPS >= exitAt) {
            // Stop at the exit point: frames from there on belong to a pass that is never played.
            target = std::max(m_pos, exitAt);
            last = static_cast<long long>(std::ceil(exitAt - EPS)) - 1;
        }
        if (!s->Loops()) {
            target = std::min(target, static_cast<double>(n));
            last = std::min<long long>(last, n - 1);
        }
        SetPos(target);
        if (timed) settled = false;  // exit times are measured against the position
        if (last > m_fired) {
            if (s->clip && !s->clip->events.empty()) {
                if (!FireFrames(last)) return;
                // The handlers may have changed anything, the controller included.
                settled = false;
                s = nullptr;
            } else {
                m_fired = last;  // nothing to call on the frames passed
            }
        }
    }
    if (!settled && !Quiet()) {
        if (TryTransition()) {
            if (!StartCurrentOk()) return;
            s = nullptr;
        }
    }
    ApplyPose(s ? s : State());
}

void Animator::SetPos(double pos) {
    m_pos = pos;
    m_floor = FloorFrames(pos);
}

void Animator::ApplyPose() { ApplyPose(State()); }

// Transitions.

double Animator::ExitPosition(const AnimatorIds::Transition& t) const {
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

bool Animator::ExitReached(const AnimatorIds::Transition& t) const {
    if (!t.hasExitTime) return true;
    const AnimatorState* s = State();
    const int n = FramesInState();
    if (s->Loops() && t.exitTime < 1) {
        const double passes = m_pos / n;
        return passes - std::floor(passes + EPS / n) + EPS / n >= t.exitTime;
    }
    return m_pos + EPS >= ExitPosition(t);
}

bool Animator::Holds(const AnimatorIds::Transition& t) const {
    const AnimatorIds::Condition* c = m_ids->conditions.data() + t.firstCondition;
    for (uint32_t i = 0; i < t.conditionCount; ++i) {
        const int v = m_values[c[i].slot];
        bool ok = false;
        switch (c[i].mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Equals: ok = v == c[i].value; break;
            case ConditionMode::NotEqual: ok = v != c[i].value; break;
            case ConditionMode::Greater: ok = v > c[i].value; break;
            case ConditionMode::Less: ok = v < c[i].value; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Leaving the current state is not possible before one of these points; the step stops there.
double Animator::EarliestExit() const {
    const AnimatorIds& ids = Ids();
    if (m_state < 0 || m_state >= static_cast<int>(ids.firstCandidate.size()) || !ids.timed[m_state]) return -1;
    const uint32_t* candidate = ids.candidates.data() + ids.firstCandidate[m_state];
    double best = -1;
    for (uint32_t i = 0; i < ids.candidateCount[m_state]; ++i) {
        const AnimatorIds::Transition& t = ids.transitions[candidate[i]];
        if (!t.hasExitTime || !Holds(t)) continue;
        const double at = ExitPosition(t);
        if (best < 0 || at < best) best = at;
    }
    return best;
}

// The current state's candidates are already in order (any-state transitions first, then its own,
// each in the order they were added); at most one is taken per call, so a chain of states is walked
// one state a step.
bool Animator::TryTransition() {
    const AnimatorIds& ids = Ids();
    if (m_state < 0 || m_state >= static_cast<int>(ids.firstCandidate.size())) return false;
    if (Quiet()) return false;
    const uint32_t* candidate = ids.candidates.data() + ids.firstCandidate[m_state];
    for (uint32_t i = 0; i < ids.candidateCount[m_state]; ++i) {
        const AnimatorIds::Transition& t = ids.transitions[candidate[i]];
        if (!Holds(t) || !ExitReached(t)) continue;
        if (t.to < 0) {
            const AnimatorTransition& named = m_controller->Transitions()[static_cast<size_t>(t.source)];
            m_controller->WarnOnce("to:" + named.to, "animator on " + Object().Name() + ": transition from " +
                                                         named.from + " leads to the missing state \"" + named.to + "\"");
            continue;
        }
        for (uint32_t k = 0; k < t.triggerCount; ++k) {  // used up
            const int slot = ids.triggers[t.firstTrigger + k];
            m_values[slot] = 0;
            m_set[slot] = 1;
        }
        if (t.triggerCount) ++m_valuesSerial;
        EnterState(t.to);
        return true;
    }
    // Nothing to take: until the values change (or, with exit times, playback moves) it stays so.
    m_quietState = m_state;
    m_quietSerial = m_valuesSerial;
    m_quietTimed = ids.timed[m_state] != 0;
    m_quietPos = m_pos;
    m_quietFrames = FramesInState();
    return false;
}

// Parameters.

const AnimatorIds& Animator::Ids() const {
    const std::shared_ptr<const AnimatorIds>& ids = m_controller->Ids();
    if (ids != m_ids) Rebind(ids);
    return *m_ids;
}

// Rare: a new controller, or this one changed. Values this animator set are carried over by name.
void Animator::Rebind(const std::shared_ptr<const AnimatorIds>& ids) const {
    if (m_ids) {
        for (size_t i = 0; i < m_values.size(); ++i) {
            const std::string& name = m_ids->parameters[i].name;
            // A name declared twice is read at its first slot only.
            if (m_set[i] && m_ids->Slot(name) == static_cast<int>(i)) m_unslotted.insert_or_assign(name, m_values[i]);
        }
    }
    m_ids = ids;
    ++m_valuesSerial;
    m_values.clear();
    m_set.clear();
    if (!m_ids) return;
    m_values.resize(m_ids->parameters.size());
    m_set.assign(m_ids->parameters.size(), 0);
    for (size_t i = 0; i < m_values.size(); ++i) m_values[i] = m_ids->parameters[i].initial;
    for (auto it = m_unslotted.begin(); it != m_unslotted.end();) {
        const int slot = m_ids->Slot(it->first);
        if (slot < 0) {
            ++it;
            continue;
        }
        m_values[slot] = it->second;
        m_set[slot] = 1;
        it = m_unslotted.erase(it);
    }
}

int Animator::Value(std::string_view name) const {
    if (m_controller) {
        const int slot = Ids().Slot(name);
        if (slot >= 0) return m_values[slot];
    }
    auto it = m_unslotted.find(name);
    return it != m_unslotted.end() ? it->second : 0;
}

void Animator::Store(std::string_view name, int value) {
    if (!m_controller) {
        m_unslotted.insert_or_assign(std::string(name), value);
        return;
    }
    const AnimatorIds& ids = Ids();
    const int slot = ids.Slot(name);
    if (slot < 0 || !ids.parameters[slot].declared)
        m_controller->WarnOnce("param:" + std::string(name), "animator on " + Object().Name() + ": parameter \"" +
                                                                 std::string(name) + "\" is not declared by its controller");
    if (slot < 0) {
        m_unslotted.insert_or_assign(std::string(name), value);
        return;
    }
    if (m_values[slot] != value) ++m_valuesSerial;
    m_values[slot] = value;
    m_set[slot] = 1;
}

int Animator::ParameterId(std::string_view name) const {
    if (!m_controller) return -1;
    const AnimatorIds& ids = Ids();
    const int slot = ids.Slot(name);
    return slot >= 0 && ids.parameters[slot].declared ? slot : -1;
}

void Animator::SetValue(int id, int value) {
    if (!m_controller) return;
    const AnimatorIds& ids = Ids();
    if (id < 0 || id >= static_cast<int>(ids.parameters.size()) || !ids.parameters[id].declared) return;
    if (m_values[id] != value) ++m_valuesSerial;
    m_values[id] = value;
    m_set[id] = 1;
}

void Animator::SetBool(std::string_view name, bool value) { Store(name, value ? 1 : 0); }
void Animator::SetInteger(std::string_view name, int value) { Store(name, value); }
void Animator::SetTrigger(std::string_view name) { Store(name, 1); }
void Animator::ResetTrigger(std::string_view name) { Store(name, 0); }
bool Animator::GetBool(std::string_view name) const { return Value(name) != 0; }
int Animator::GetInteger(std::string_view name) const { return Value(name); }

}  // namespace engine
