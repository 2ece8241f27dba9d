#pragma once
// An animation state machine on an object: plays the clip of its current state into the object's
// SpriteRenderer, moves between states on its parameters, and calls the clips' events by name on
// the object (GameObject::SendCall) as playback passes their frames.
//
// Timing: it steps once a frame in the after-update pass, so parameters set in any update, delayed
// call or routine of the frame take effect in that same frame. It uses the scaled frame time (a
// paused game freezes animations) unless `unscaledTime` is set (menus). Headless it runs the same.
//
// Events: each event fires exactly once each time playback passes its frame, also when a long step
// skips over frames (they fire in order); the events of frame 0 fire when a state starts (at the
// next step after Play, or at once when a transition enters it). A step never fires more than
// MAX_PASSES_PER_STEP passes of a looping clip; beyond that the oldest passes are dropped.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/gfx/AnimatorController.hpp"

namespace engine {

class SpriteRenderer;

class Animator : public Behaviour {
public:
    static constexpr int MAX_PASSES_PER_STEP = 4;

    float speed = 1;            // playback speed of every state: 0 freezes (no frames, no events), 1.5 is faster; negative is read as 0
    bool unscaledTime = false;  // true: ignores the time scale (menus, the pause screen)
    bool keepStateOnDisable = false;  // false: hiding the object restarts the default state when shown again

    // The state machine, usually shared by every copy of a template. Parameters start at its values.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // This animator's own controller to add states, parameters and transitions to (a shared one is
    // copied first, so other animators are not changed).
    AnimatorController& Edit();
    const AnimatorController* Controller() const { return m_controller.get(); }

    // Plays the state from its start (also the state already playing). An unknown name logs an error
    // naming the object and the state, and changes nothing.
    void Play(std::string_view state);
    const std::string& CurrentState() const;  // empty before the first state starts
    bool IsPlaying(std::string_view state) const { return CurrentState() == state; }
    // Passes of the current state played so far: 0.5 halfway through the first, 2.25 a quarter into
    // the third of a looping clip; a non-looping clip stops at 1.
    double NormalizedTime() const;
    bool IsFinished() const;   // a non-looping state whose last frame has been shown for its full time
    int CurrentFrame() const;  // index into the current clip's frames, -1 without a state

    // Parameters. Undeclared names are kept too (with one warning per controller and name). A name
    // is found among the controller's few parameter slots by a short scan; ParameterId gives the slot
    // once for code that sets a parameter very often.
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // The index of a declared parameter in Controller()->Parameters() (-1: not declared), valid for
    // this controller; SetValue with an id out of range does nothing.
    int ParameterId(std::string_view name) const;
    void SetValue(int id, int value);  // a bool is 0 or 1, a trigger 1 when set

    // One step of `seconds` (before speeds are applied); the engine calls it from OnAfterUpdate.
    void Step(double seconds);

    void OnCreate() override;
    void OnAfterUpdate() override;
    void OnDisable() override;

private:
    const AnimatorState* State() const;
    void EnterState(int index);
    bool StartCurrentOk();  // fires the frame-0 events of a state that has just begun; false if one of them ended the step
    bool TryTransition();
    bool Holds(const AnimatorIds::Transition& t) const;
    bool ExitReached(const AnimatorIds::Transition& t) const;
    double ExitPosition(const AnimatorIds::Transition& t) const;  // in frames from the state's start
    double EarliestExit() const;                             // of the transitions that could leave now; < 0: none
    bool FireFrames(long long lastFrame);
    void ApplyPose();
    void ApplyPose(const AnimatorState* s);  // s: the current state, or nullptr
    void SetPos(double pos);  // m_pos, with the frame under it
    // True while TryTransition would find nothing again: the same state, values and controller as
    // when it last found nothing, and for a state with exit times also the same position.
    bool Quiet() const {
        if (m_state != m_quietState || m_valuesSerial != m_quietSerial || !m_ids || m_ids.get() != m_controller->Resolved())
            return false;
        return !m_quietTimed || (m_pos == m_quietPos && FramesInState() == m_quietFrames);
    }
    int FramesInState() const;
    double FrameRate() const;  // frames per second of the current state at speed 1
    int SlotFor(std::string_view name) const;
    const AnimatorIds& Ids() const;  // the controller's, with the values moved over when it changed
    void Rebind(const std::shared_ptr<const AnimatorIds>& ids) const;
    int Value(std::string_view name) const;
    void Store(std::string_view name, int value);

    std::shared_ptr<const AnimatorController> m_controller;
    std::shared_ptr<AnimatorController> m_own;
    // Parameter values by slot of m_ids (initial values until set), and whether each was set here:
    // values set by this animator follow it to another controller by name.
    mutable std::shared_ptr<const AnimatorIds> m_ids;
    mutable std::vector<int> m_values;
    mutable std::vector<uint8_t> m_set;
    mutable std::map<std::string, int, std::less<>> m_unslotted;  // names set that no slot has
    mutable unsigned m_valuesSerial = 0;  // changes with every value in m_values
    // The state, values and position at which TryTransition last found nothing to take.
    int m_quietState = -1;
    unsigned m_quietSerial = 0;
    bool m_quietTimed = false;
    double m_quietPos = 0;
    int m_quietFrames = 0;
    SpriteRenderer* m_renderer = nullptr;
    int m_state = -1;
    double m_pos = 0;          // frames played in this state (fractional, across passes)
    long long m_floor = 0;     // the whole frames of m_pos (as the events count them)
    // The clip frame last shown, for m_floor in a clip of m_shownCount frames.
    long long m_shownFloor = -1;
    int m_shownCount = 0;
    bool m_shownLoops = false;
    int m_shownFrame = 0;
    long long m_fired = -1;    // the last frame (counted across passes) whose events have fired; -1: none yet
    unsigned m_serial = 0;     // changes on every state entry, so an event that plays a state ends the old one's firing
};

}  // namespace engine
