#pragma once
// Readable names for the cases of a TEST_P table, so the test log and a failure say which case it
// was: INSTANTIATE_TEST_SUITE_P's last argument is a name generator that returns one of these.
#include <cctype>
#include <string>
#include <string_view>

namespace test {

// A test name holds letters, digits and '_' only: '-' and '+' are spelt out, anything else is '_'.
inline std::string CaseIdentifier(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
        else if (c == '-') out += "Minus";
        else if (c == '+') out += "Plus";
        else out += '_';
    }
    return out.empty() ? "Empty" : out;
}

// For tables whose cases carry a `name` member.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return CaseIdentifier(info.param.name);
    }
};

}  // namespace test
