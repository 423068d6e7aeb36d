// The word reader of script commands: reads the words of one line after its command's name, in
// order, into numbers, points, choices and modifiers; the first failure's message is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Script.h"
#include "host/HostTypes.h"

namespace emu {

// The modifier words that end mouse commands, as tool modifiers (host::kModifier* bits) and as
// dialog tracking masks (host::kTrack*Modifier bits).
struct HeldModifiers {
    std::uint16_t tool = 0;
    std::uint32_t track = 0;
};

// Every reading method answers true and moves past what it read, or false with Error() set
// and nothing consumed. Only the first failure's message is kept. The line must outlive the
// reader.
class Args {
public:
    // Reads `line`'s words from position `first`.
    Args(const LineWords& line, std::size_t first) : words_(line.words), next_(first) {}

    // A finite decimal number of magnitude at most 1e7.
    bool Number(float* value);
    // A whole number in [minimum, maximum].
    bool Integer(std::int32_t* value, std::int32_t minimum, std::int32_t maximum);
    // Two numbers, x then y.
    bool Point(host::RealPoint* point);
    // Any word; `what` names it in the message when it is missing ("a file name").
    bool Word(std::string* word, const char* what);
    // One of `choices`: its position in *chosen.
    bool Choice(const std::vector<std::string_view>& choices, std::size_t* chosen);
    // Takes the next word if it is `word`; never fails.
    bool Optional(std::string_view word);
    // Whether the next word starts like a number (what a list of points reads up to).
    bool AtNumber() const;
    // Modifier words up to the end of the line; none leaves *keys zero.
    bool Modifiers(HeldModifiers* keys);
    // True when every word was read.
    bool Done();

    // Fails with `message` unless a failure came first; always false.
    bool Fail(std::string message);
    // The first failure's message; empty while none.
    const std::string& Error() const { return error_; }

private:
    const std::vector<std::string>& words_;
    std::size_t next_;
    std::string error_;
};

}  // namespace emu
