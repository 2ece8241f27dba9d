#pragma once
// The shared definition of an animation state machine: named states (a clip each, or a timed pose
// for things that are not sprites), parameters with their starting values, and transitions. One
// controller is usually shared by every copy of a template; each Animator keeps its own current
// state and parameter values.
//
// Names are for building, for calls by name and for logs. Before the first step the controller
// resolves them once into indices (AnimatorIds): a step then compares integers only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Animation.hpp"

namespace engine {

class GameObject;

// The `from` of a transition that may leave whichever state is playing.
inline constexpr std::string_view ANY_STATE = "Any State";

enum class AnimatorParamType { Bool, Int, Trigger };
// If / IfNot test a bool or trigger; the others compare an int parameter with `value`.
enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    int value = 0;
};

struct AnimatorTransition {
    std::string from;  // a state's name, or ANY_STATE
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers among them are used up
    bool hasExitTime = false;
    // Normalized time of the playing state at which the transition may happen: 1 is the end of one
    // pass (a non-looping clip that has finished). Below 1 on a looping state: that point of every pass.
    float exitTime = 1;
    bool canTransitionToSelf = false;  // for ANY_STATE transitions; off, so a held condition does not restart the state

    AnimatorTransition& When(std::string parameter, bool value = true);  // a bool, or a trigger (value true)
    AnimatorTransition& WhenInt(std::string parameter, ConditionMode mode, int value);
    AnimatorTransition& AfterExitTime(float normalized = 1);
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;  // null: a state without sprite frames (see duration, pose)
    float speed = 1;                      // multiplies the animator's speed
    std::optional<bool> loop;             // overrides the clip's loop flag
    float duration = 1;                   // seconds of one pass when there is no clip
    // Called after each step with the normalized time within the current pass (0..1), for states that
    // move, scale or fade their object instead of (or besides) changing its sprite.
    std::function<void(GameObject&, float)> pose;

    bool Loops() const { return loop ? *loop : (clip ? clip->loop : false); }
};

class AnimatorController;

// A controller with its names resolved to indices, built once and shared by every animator of the
// controller (and by its copies until one of them is changed).
struct AnimatorIds {
    struct Condition {
        int slot;  // into the parameter slots
        ConditionMode mode;
        int value;
    };
    struct Transition {
        int source;  // index into Transitions(), for logs
        int to;      // state index; -1: a state that does not exist (warned when it would be taken)
        uint32_t firstCondition, conditionCount;  // into conditions
        uint32_t firstTrigger, triggerCount;      // into triggers: the trigger slots it uses up
        bool hasExitTime;
        float exitTime;
    };
    struct Parameter {
        std::string name;
        int initial;
        bool declared;  // false: a name a condition reads that the controller does not declare
    };

    // Slots: the declared parameters in the order they were added (a slot is the index into
    // Parameters()), then the undeclared names conditions read, which start at 0.
    std::vector<Parameter> parameters;
    std::vector<Condition> conditions;
    std::vector<int> triggers;
    std::vector<Transition> transitions;
    // By state index: the transitions that may leave it, in the order they are tried (any-state
    // ones first, then its own, each in the order added); an any-state transition into the state
    // itself is left out unless it may restart it.
    std::vector<uint32_t> firstCandidate, candidateCount;
    std::vector<uint32_t> candidates;  // into transitions
    // By state index: 1 if one of its candidates waits for an exit time. A state without one can
    // only leave when a parameter changes.
    std::vector<uint8_t> timed;
    int defaultState = -1;

    // The slot of a parameter name, -1 if no condition reads it and it is not declared.
    int Slot(std::string_view name) const;
};

class AnimatorController {
public:
    // The first state added is the default (entered when an animator starts) unless SetDefaultState.
    AnimatorState& AddState(std::string name, const AnimationClip* clip, float speed = 1);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    void AddBool(std::string name, bool initial = false);
    void AddInt(std::string name, int initial = 0);
    void AddTrigger(std::string name);
    void SetDefaultState(std::string name) {
        m_default = std::move(name);
        m_ids.reset();
    }

    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorState* DefaultState() const;
    const std::vector<AnimatorState>& States() const { return m_states; }
    const std::vector<AnimatorTransition>& Transitions() const { return m_transitions; }

    struct Parameter {
        std::string name;
        AnimatorParamType type;
        int initial;
    };
    const std::vector<Parameter>& Parameters() const { return m_parameters; }
    const Parameter* FindParameter(std::string_view name) const;
    // The resolved form, built at the first call after a change (every Add and SetDefaultState is one).
    // Changes through a reference Add returned must be made before the next step of an animator.
    // Not safe to call from two threads at once: animators step on the frame's thread.
    const std::shared_ptr<const AnimatorIds>& Ids() const { return m_ids ? m_ids : BuildIds(); }
    // The resolved form if it is up to date, else nullptr; never builds.
    const AnimatorIds* Resolved() const { return m_ids.get(); }
    // Logs `message` as a warning the first time `key` is seen by any animator of this controller, so
    // a mistake made by hundreds of copies of a template is reported once.
    void WarnOnce(const std::string& key, const std::string& message) const;

private:
    const std::shared_ptr<const AnimatorIds>& BuildIds() const;

    std::vector<AnimatorState> m_states;  // a vector of values: AddState may move them, so never keep pointers while building
    std::vector<AnimatorTransition> m_transitions;
    std::vector<Parameter> m_parameters;
    std::string m_default;
    mutable std::shared_ptr<const AnimatorIds> m_ids;  // null until needed after a change
    mutable std::set<std::string, std::less<>> m_warned;
};

}  // namespace engine
