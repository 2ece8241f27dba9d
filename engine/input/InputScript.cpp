/*
 * Reads input scripts, plays them into an input system and writes events back in the same
 * language. Parse splits the text into lines, keeps "#!" headers and passes the tokens of other
 * lines through ParseLine to a parser for the device, which returns an empty string on success or
 * the problem to log. The good lines are sorted by time, and FeedDue walks them once as the clock
 * advances, without rewinding. Format shares its name tables with the parsers, so a change to the
 * grammar has to be made on both sides.
 */
#include "engine/input/InputScript.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include "engine/core/Files.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/ControlPath.hpp"

namespace engine {
namespace {

// SDL's game-controller names (as in SDL_GAMECONTROLLERCONFIG mappings), indexed by PadControl.
constexpr const char* SCRIPT_BUTTONS[PAD_BUTTON_COUNT] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
    "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
// Indexed by PadAxis, with the triggers last, which the range check in ParsePad relies on. Names
// here must be lower case, since they are compared with lowered tokens.
constexpr const char* SCRIPT_AXES[PAD_AXIS_COUNT] = {"leftx", "lefty", "rightx", "righty",
                                                     "lefttrigger", "righttrigger"};

// Returns a copy, so the tokens keep their spelling for error messages to quote.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Accepts only a token that is a number from end to end: "1.5s" stops at the s and is refused.
// "inf" and "nan" do parse, so isfinite turns them away. from_chars ignores the locale, so the
// decimal sign is a point on every machine.
std::optional<double> Number(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "pad" -> 0, "pad:3" -> 3; empty for anything else.
std::optional<int> DeviceNumber(std::string_view token, std::string_view device, int limit) {
    if (token == device) return 0;
    // At least one character must follow the colon, so "pad:" and "pad3" are refused. The size
    // test comes first because it keeps the index into the token in range.
    if (token.size() <= device.size() + 1 || token.substr(0, device.size()) != device || token[device.size()] != ':')
        return std::nullopt;
    int n = -1;
    const std::string_view digits = token.substr(device.size() + 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The limit itself is excluded: with 100, "touch:99" is accepted and "touch:100" is not.
    if (ec != std::errc{} || end != digits.data() + digits.size() || n < 0 || n >= limit) return std::nullopt;
    return n;
}

// Used both for an attach line without a name and for the attach FeedDue makes itself, so the pad
// is named alike in both cases.
std::string DefaultPadName(int n) { return "Scripted Gamepad " + std::to_string(n); }

using Tokens = std::vector<std::string_view>;

std::string ParseKey(const Tokens& t, InputScript::Line& line) {
    // The count includes the time and the device: "1.5 key e down" is four tokens.
    if (t.size() != 4) return "expected \"<time> key <name> down|up\"";
    const auto key = KeyFromName(t[2]);
    if (!key) return "unknown key \"" + std::string(t[2]) + "\"";
    const std::string state = Lower(t[3]);
    if (state != "down" && state != "up") return "expected down or up after the key, not \"" + std::string(t[3]) + "\"";
    line.event = state == "down" ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
    return {};
}

// The third token is tried as attach or detach, then as an axis, then as a button, and the first
// kind that matches settles how the rest is read.
std::string ParsePad(const Tokens& t, int n, InputScript::Line& line) {
    const int id = InputScript::SCRIPT_PAD_BASE + n;
    line.scriptPad = n;
    if (t.size() < 3) return "expected a pad control, attach or detach";
    const std::string what = Lower(t[2]);
    if (what == "attach") {
        std::string name;
        // The name was split into tokens, so it is joined again with single spaces. PadNameText
        // writes names in that form, which lets a recorded name read back unchanged.
        for (size_t i = 3; i < t.size(); ++i) name += (name.empty() ? "" : " ") + std::string(t[i]);
        line.event = InputEvent::PadAdded(id, name.empty() ? DefaultPadName(n) : name);
        return {};
    }
    if (what == "detach") {
        if (t.size() != 3) return "nothing may follow detach";
        line.event = InputEvent::PadRemoved(id);
        return {};
    }
    if (t.size() != 4) return "expected \"<time> pad <control> <down|up|value>\"";
    for (int a = 0; a < PAD_AXIS_COUNT; ++a) {
        if (what != SCRIPT_AXES[a]) continue;
        const auto v = Number(t[3]);
        // Relies on the triggers being the last axes. They run from 0 and sticks from -1, so
        // "leftx -0.5" is valid and "lefttrigger -0.5" is an error.
        const bool trigger = a >= static_cast<int>(PadAxis::LeftTrigger);
        if (!v || *v < (trigger ? 0 : -1) || *v > 1)
            return std::string("axis ") + SCRIPT_AXES[a] + " takes a number from " + (trigger ? "0" : "-1") + " to 1, not \"" + std::string(t[3]) + "\"";
        line.event = InputEvent::PadAxisMotion(id, static_cast<PadAxis>(a), static_cast<float>(*v));
        return {};
    }
    int button = -1;
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) {
        if (what == SCRIPT_BUTTONS[b]) button = b;
    }
    if (button < 0) {
        // The names of control paths work too ("buttonSouth", "dpad/down").
        const auto control = PadControlFromName(t[2]);
        // PadControlFromName also finds stick directions and triggers, which a script moves as
        // axes. The range check drops them, so "leftStick/left down" is reported as an unknown
        // control.
        if (control && static_cast<int>(*control) < PAD_BUTTON_COUNT) button = static_cast<int>(*control);
    }
    if (button < 0) return "unknown pad control \"" + std::string(t[2]) + "\"";
    const std::string state = Lower(t[3]);
    if (state != "down" && state != "up") return "expected down or up after the button, not \"" + std::string(t[3]) + "\"";
    line.event = InputEvent::PadButton(id, static_cast<PadControl>(button), state == "down");
    return {};
}

std::string ParsePointer(const Tokens& t, long long pointer, InputScript::Line& line) {
    if (t.size() != 5) return "expected \"<time> " + std::string(t[1]) + " <x> <y> down|up|move\"";
    const auto x = Number(t[2]);
    const auto y = Number(t[3]);
    if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1)
        return "pointer coordinates are numbers from 0 to 1, not \"" + std::string(t[2]) + " " + std::string(t[3]) + "\"";
    const std::string state = Lower(t[4]);
    InputEvent::Type type;
    if (state == "down") type = InputEvent::Type::PointerDown;
    else if (state == "up") type = InputEvent::Type::PointerUp;
    else if (state == "move") type = InputEvent::Type::PointerMove;
    else return "expected down, up or move, not \"" + std::string(t[4]) + "\"";
    line.event = InputEvent::Pointer(type, pointer, static_cast<float>(*x), static_cast<float>(*y));
    // Tells FeedDue that x and y are fractions still to be scaled to the screen.
    line.normalized = true;
    return {};
}

// Needs at least one token, which Parse ensures by skipping blank lines. The line may be partly
// filled when a problem is returned, so the caller must drop it.
std::string ParseLine(const Tokens& t, InputScript::Line& line) {
    const auto time = Number(t[0]);
    if (!time || *time < 0) return "the time \"" + std::string(t[0]) + "\" is not a number of seconds";
    line.time = *time;
    if (t.size() < 2) return "a device must follow the time";
    const std::string device = Lower(t[1]);
    if (device == "key") return ParseKey(t, line);
    // A number out of range gives no result here, so "pad:99" falls through to the unknown device
    // message at the end.
    if (auto n = DeviceNumber(device, "pad", InputScript::MAX_SCRIPT_PADS)) return ParsePad(t, *n, line);
    if (auto n = DeviceNumber(device, "touch", 100)) return ParsePointer(t, *n, line);
    if (device == "mouse") return ParsePointer(t, MOUSE_POINTER, line);
    return "unknown device \"" + std::string(t[1]) + "\" (key, pad, pad:N, touch, touch:N or mouse)";
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// "#! seed 3" -> {"seed", "3"}; empty for any other line (a "#!" alone is a comment too).
std::optional<InputScript::Header> HeaderLine(std::string_view raw) {
    // Parse splits at '\n' alone, so a line with Windows endings still carries its '\r'.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    while (!raw.empty() && IsSpace(raw.front())) raw.remove_prefix(1);
    if (raw.size() < 3 || raw[0] != '#' || raw[1] != '!') return std::nullopt;
    raw.remove_prefix(2);
    while (!raw.empty() && IsSpace(raw.front())) raw.remove_prefix(1);
    // The name runs to the first space: in "seed 3" it is four characters long, and the value is
    // "3" once its leading space is gone. A name with nothing after it is a header with an empty
    // value.
    size_t nameEnd = 0;
    while (nameEnd < raw.size() && !IsSpace(raw[nameEnd])) ++nameEnd;
    if (nameEnd == 0) return std::nullopt;
    // The value keeps its trailing spaces (a recorded setting's text may end in one); only the
    // line end of a Windows file goes.
    std::string_view value = raw.substr(nameEnd);
    while (!value.empty() && IsSpace(value.front())) value.remove_prefix(1);
    return InputScript::Header{std::string(raw.substr(0, nameEnd)), std::string(value)};
}

}  // namespace

// Searched from the back, so the last of several headers with one name wins. Names are compared
// with case, unlike devices and keys.
std::optional<std::string> InputScript::HeaderValue(std::string_view name) const {
    for (auto it = m_headers.rbegin(); it != m_headers.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

namespace {

// The shortest text that reads back as exactly this double (floats go through double exactly).
std::string Exact(double v) {
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so the buffer always suffices. to_chars adds no terminator, hence the string is built from
    // both ends.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// A pad's name as the rest of an attach line: one line, no '#' (that would start a comment),
// single spaces.
std::string PadNameText(const std::string& name) {
    std::string out;
    // A gap is only remembered here and written before the next kept character. That drops spaces
    // at both ends and merges runs: "  Pad\t #2 " becomes "Pad ?2".
    bool space = false;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Other control characters count as spaces too, so none of them ends up in the script.
        if (IsSpace(c) || u < 0x20 || u == 0x7f) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c == '#' ? '?' : c;
    }
    return out;
}

}  // namespace

// Gives one line with its line end, or an empty string for an event the script cannot express. At
// time 1.5, button south going down on script pad 0 becomes "1.5 pad a down".
std::string InputScript::Format(const Line& line) {
    using T = InputEvent::Type;
    const InputEvent& e = line.event;
    std::string out = Exact(line.time) + ' ';
    const std::string pad = line.scriptPad == 0 ? "pad" : "pad:" + std::to_string(line.scriptPad);
    // Checked only in the pad cases, since key and pointer lines do not use the pad text built
    // above.
    const bool padOk = line.scriptPad >= 0 && line.scriptPad < MAX_SCRIPT_PADS;
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: {
        if (e.code <= 0 || e.code >= KEY_CODE_COUNT) return {};
        // Takes what follows the first slash of the path, so "<Keyboard>/e" is written as "e".
        // KeyFromName reads that back, including the "scancode" form of keys without a name.
        const std::string path = ControlPath::Of(static_cast<Key>(e.code)).ToString();
        out += "key " + path.substr(path.find('/') + 1) + (e.type == T::KeyDown ? " down" : " up");
        break;
    }
    case T::PadAdded: {
        if (!padOk) return {};
        const std::string name = PadNameText(e.name);
        out += pad + " attach" + (name.empty() ? "" : " " + name);
        break;
    }
    case T::PadRemoved:
        if (!padOk) return {};
        out += pad + " detach";
        break;
    case T::PadButtonDown:
    case T::PadButtonUp:
        if (!padOk || e.code < 0 || e.code >= PAD_BUTTON_COUNT) return {};
        out += pad + ' ' + SCRIPT_BUTTONS[e.code] + (e.type == T::PadButtonDown ? " down" : " up");
        break;
    case T::PadAxisMotion:
        if (!padOk || e.code < 0 || e.code >= PAD_AXIS_COUNT) return {};
        out += pad + ' ' + SCRIPT_AXES[e.code] + ' ' + Exact(e.value);
        break;
    case T::PointerDown:
    case T::PointerUp:
    case T::PointerMove: {
        // The mouse is tested before the touch range. Finger 0 is written as plain "touch", which
        // DeviceNumber reads as 0.
        if (e.pointer == MOUSE_POINTER) out += "mouse";
        else if (e.pointer >= 0 && e.pointer < 100) out += (e.pointer == 0 ? "touch" : "touch:" + std::to_string(e.pointer));
        else return {};
        // Written as they stand, so the caller must already have scaled them to 0 to 1, as
        // InputRecorder does; ParsePointer refuses anything else.
        out += ' ' + Exact(e.x) + ' ' + Exact(e.y);
        out += e.type == T::PointerDown ? " down" : e.type == T::PointerUp ? " up" : " move";
        break;
    }
    }
    return out + '\n';
}

// A bad line never fails the whole script: it is logged, counted and dropped, and the others are
// kept.
InputScript InputScript::Parse(std::string_view text, std::string sourceName) {
    InputScript script;
    int lineNumber = 0;
    size_t pos = 0;
    // Equality lets a last line without a line end, or an empty text, go through once. The loop
    // still ends, because pos moves one past the end after the last line.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        // Replaced before the addition below, since npos + 1 would wrap to 0 and start the text
        // again.
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Must come before the cut at '#', which would throw headers away as comments.
        if (auto header = HeaderLine(raw)) {
            script.m_headers.push_back(std::move(*header));
            continue;
        }
        if (const size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        Tokens tokens;
        size_t i = 0;
        while (i < raw.size()) {
            while (i < raw.size() && std::isspace(static_cast<unsigned char>(raw[i]))) ++i;
            const size_t start = i;
            while (i < raw.size() && !std::isspace(static_cast<unsigned char>(raw[i]))) ++i;
            if (i > start) tokens.push_back(raw.substr(start, i - start));
        }
        if (tokens.empty()) continue;
        Line line;
        // Counts from 1 and includes blank, comment and header lines, so it matches what an editor
        // shows.
        line.lineNumber = lineNumber;
        if (std::string problem = ParseLine(tokens, line); !problem.empty()) {
            // Counting goes on past the logging limit, so the total can be reported in one closing
            // message.
            if (++script.m_errors <= MAX_ERRORS_LOGGED)
                LogError(sourceName + " line " + std::to_string(lineNumber) + ": " + problem + "; line skipped");
            continue;
        }
        script.m_lines.push_back(std::move(line));
    }
    if (script.m_errors > MAX_ERRORS_LOGGED)
        LogError(sourceName + ": " + std::to_string(script.m_errors - MAX_ERRORS_LOGGED) + " more bad lines skipped");
    // Lines may be written in any order of time. The sort must be stable: a key's down and up at
    // the same time would otherwise be free to swap.
    std::stable_sort(script.m_lines.begin(), script.m_lines.end(),
                     [](const Line& a, const Line& b) { return a.time < b.time; });
    return script;
}

// Empty only when the file cannot be read within MAX_SCRIPT_BYTES. A file full of bad lines still
// gives a script, with its errors counted.
std::optional<InputScript> InputScript::Load(const std::string& path) {
    std::string error;
    const auto bytes = ReadFileBounded(path, MAX_SCRIPT_BYTES, &error);
    if (!bytes) {
        LogError("input script \"" + path + "\" cannot be read: " + error);
        return std::nullopt;
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 "input script \"" + path + "\"");
}

void InputScript::FeedDue(double now, InputSystem& input) {
    while (m_next < m_lines.size() && m_lines[m_next].time <= now) {
        const Line& line = m_lines[m_next++];
        // Works on a copy, so the stored line keeps its fractions when the position is scaled
        // below.
        InputEvent event = line.event;
        if (line.scriptPad >= 0) {
            bool& attached = m_attached[line.scriptPad];
            if (event.type == InputEvent::Type::PadAdded) {
                attached = true;
            } else if (event.type == InputEvent::Type::PadRemoved) {
                attached = false;
            } else if (!attached) {
                // The input system ignores events of a pad it was never given, so a script that
                // skips the attach line gets one made here. After a detach the flag is false
                // again, and the next button or axis attaches the pad anew.
                input.Feed(InputEvent::PadAdded(event.device, DefaultPadName(line.scriptPad)));
                attached = true;
            }
        }
        if (line.normalized) {
            // The rect is read when the line is fed, so a resized screen is taken into account.
            // This reverses the recorder's scaling: 0.5 with left 100 and width 800 gives 500.
            const ScreenRect screen = input.GetScreenRect();
            event.x = screen.left + event.x * screen.width;
            event.y = screen.top + event.y * screen.height;
        }
        input.Feed(event);
    }
}

}  // namespace engine
