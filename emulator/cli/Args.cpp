/*
 * Turns script words into values one at a time, with next_ marking the first word not yet read.
 * The numeric and modifier readers parse into a local and write the caller's variable only once
 * everything fits, so a refused word leaves both the position and the caller's value alone.
 * Failures go through Fail, which lets the earliest message stand. Done and Modifiers both settle
 * the end of a line: one refuses leftover words, the other consumes them all.
 */
#include "cli/Args.h"

#include <charconv>
#include <cmath>
#include <map>

#include "base/SafeText.h"
#include "host/Messages.h"
#include "host/TrackerSuite.h"

namespace emu {

namespace {

// Script numbers are document points or item values: larger ones are mistakes.
constexpr double kLargestNumber = 1e7;

}  // namespace

bool Args::Number(float* value) {
    if (next_ >= words_.size()) return Fail("a number is missing");
    const std::string& word = words_[next_];
    double parsed = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
    // from_chars stops at the first character it cannot use, so the end test refuses "12pt". It
    // also reads "nan", which would pass the magnitude test because comparisons with it are false;
    // isfinite catches it.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(parsed) ||
        std::fabs(parsed) > kLargestNumber)
        return Fail(Quoted(word) + " is not a number");
    *value = static_cast<float>(parsed);
    ++next_;
    return true;
}

bool Args::Integer(std::int32_t* value, std::int32_t minimum, std::int32_t maximum) {
    if (next_ >= words_.size()) return Fail("a whole number is missing");
    const std::string& word = words_[next_];
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
    // "2.5" stops at the dot and is refused, as is a number too large for 32 bits, which sets
    // error.
    if (error != std::errc() || end != word.data() + word.size() || parsed < minimum || parsed > maximum)
        return Fail(Quoted(word) + " is not a whole number from " + std::to_string(minimum) + " to " +
                    std::to_string(maximum));
    *value = parsed;
    ++next_;
    return true;
}

bool Args::Point(host::RealPoint* point) {
    host::RealPoint read;
    if (!Number(&read.x)) return false;
    if (!Number(&read.y)) {
        // x was already taken, so one step back makes it the next word again.
        --next_;
        return false;
    }
    *point = read;
    return true;
}

bool Args::Word(std::string* word, const char* what) {
    if (next_ >= words_.size()) return Fail(std::string(what) + " is missing");
    *word = words_[next_++];
    return true;
}

bool Args::Choice(const std::vector<std::string_view>& choices, std::size_t* chosen) {
    std::string list;
    for (std::string_view choice : choices) (list += list.empty() ? "" : "|") += choice;
    if (next_ >= words_.size()) return Fail("expected " + list);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (words_[next_] == choices[i]) {
            *chosen = i;
            ++next_;
            return true;
        }
    }
    return Fail("expected " + list + ", not " + Quoted(words_[next_]));
}

bool Args::Optional(std::string_view word) {
    if (next_ < words_.size() && words_[next_] == word) {
        ++next_;
        return true;
    }
    return false;
}

bool Args::AtNumber() const {
    if (next_ >= words_.size()) return false;
    double ignored = 0;
    const std::string& word = words_[next_];
    // A numeric prefix is enough: "3x" answers true, and Number then refuses it with a message.
    return std::from_chars(word.data(), word.data() + word.size(), ignored).ec == std::errc();
}

bool Args::Modifiers(HeldModifiers* keys) {
    static const std::map<std::string, HeldModifiers> kWords = {
        {"shift", {host::kModifierShift, host::kTrackShiftModifier}},
        {"alt", {host::kModifierAlt, host::kTrackAltModifier}},
        {"ctrl", {host::kModifierControl, host::kTrackControlModifier}},
        {"cmd", {host::kModifierCommand, host::kTrackCommandModifier}},
    };
    HeldModifiers read;
    for (std::size_t i = next_; i < words_.size(); ++i) {
        const auto found = kWords.find(words_[i]);
        if (found == kWords.end()) return Fail(Quoted(words_[i]) + " is not a modifier (shift, alt, ctrl, cmd)");
        // Bits are merged with OR, so order and repeats do not matter.
        read.tool |= found->second.tool;
        read.track |= found->second.track;
    }
    next_ = words_.size();
    *keys = read;
    return true;
}

bool Args::Done() {
    if (next_ < words_.size()) return Fail("unexpected " + Quoted(words_[next_]));
    return true;
}

bool Args::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
}

}  // namespace emu
