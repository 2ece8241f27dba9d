#pragma once
// Input scripts: timed device events read from text, for headless runs, tests and the bot.
// One event a line, "<time> <device> <what...>", e.g.
//     2.5 key E down
//     4.0 pad leftx -1
//     5 pad:1 attach Arcade Stick
//     7.0 touch 0.1 0.9 down
// Lines "#! <name> <value...>" are headers: a comment to the events, they carry what a recording
// knows besides them (its seed, scene, slot, settings; see InputRecorder.hpp).
// The grammar is in engine/input/README.md. A bad line is logged with its line number and
// skipped (the first MAX_ERRORS_LOGGED each, then how many more); the rest of the script runs.
//
// Each frame, before InputSystem::BeginFrame, the loop calls FeedDue(now, input) with the script
// clock: seconds since the run started, unscaled. (Unscaled, because game time stands still while
// the game is paused, and a script must be able to close the pause menu it opened.)
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputSystem.hpp"

namespace engine {

class InputScript {
public:
    // Pad N of a script is the game-pad with id SCRIPT_PAD_BASE + N.
    static constexpr int SCRIPT_PAD_BASE = 1000;
    static constexpr int MAX_SCRIPT_PADS = 8;
    // A script longer than this is refused: hours of events a frame fit in it.
    static constexpr std::size_t MAX_SCRIPT_BYTES = std::size_t{16} << 20;
    static constexpr int MAX_ERRORS_LOGGED = 50;

    // Never fails: bad lines are logged ("<sourceName> line 7: ...") and left out.
    static InputScript Parse(std::string_view text, std::string sourceName = "input script");
    // Empty (logged, naming the path and why) when the file cannot be read: missing, larger than
    // MAX_SCRIPT_BYTES, or not a regular file (a folder, a named pipe, a device: never waited on).
    static std::optional<InputScript> Load(const std::string& path);

    // Feeds, in order, every event whose time is at most `now` and that was not fed before. A pad
    // used before its "attach" line (or after "detach") is attached first, under its default name.
    void FeedDue(double now, InputSystem& input);
    bool Finished() const { return m_next >= m_lines.size(); }
    size_t EventCount() const { return m_lines.size(); }
    int ErrorCount() const { return m_errors; }
    double EndTime() const { return m_lines.empty() ? 0.0 : m_lines.back().time; }

    struct Line {
        double time = 0;
        int lineNumber = 0;
        InputEvent event;
        bool normalized = false;  // pointer x/y are 0..1 of the screen rect, made pixels when fed
        int scriptPad = -1;       // the script's pad number for pad events
    };
    const std::vector<Line>& Lines() const { return m_lines; }
    // The script line (with its '\n') that Parse reads back as `line`: times and values are
    // written with every digit they need, so the same double (the same float) comes back. Pad
    // events name pad:<scriptPad>; pointer events are the mouse or touch:<pointer> with normalized
    // x and y. Empty for an event no script line can say (a key code out of range, a finger
    // number of 100 or more, a pad number past MAX_SCRIPT_PADS).
    static std::string Format(const Line& line);

    // The header lines in file order: name and the rest of the line (spaces trimmed).
    using Header = std::pair<std::string, std::string>;
    const std::vector<Header>& Headers() const { return m_headers; }
    // The value of the last header of that name, or empty.
    std::optional<std::string> HeaderValue(std::string_view name) const;

private:
    std::vector<Line> m_lines;
    std::vector<Header> m_headers;  // sorted by time; lines with equal times keep their order
    size_t m_next = 0;
    int m_errors = 0;
    bool m_attached[MAX_SCRIPT_PADS] = {};
};

}  // namespace engine
