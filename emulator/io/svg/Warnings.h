// What the reader's parts set aside while reading on (an attribute left out, path data drawn up to
// its fault), told as warnings: one line each, the first kSvgMaxWarnings kept and the others counted.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "io/SvgReader.h"

namespace emu::svg {

struct Warning {
    std::string message;         // one line, without the file name or line number
    std::ptrdiff_t offset = -1;  // into the text read, when known
};

class Warnings {
public:
    // Keeps the warning while fewer than kSvgMaxWarnings are kept, else counts it.
    void Add(std::string message, std::ptrdiff_t offset) {
        if (kept_.size() < kSvgMaxWarnings)
            kept_.push_back({std::move(message), offset});
        else
            ++more_;
    }
    // In the order they were given.
    const std::vector<Warning>& Kept() const { return kept_; }
    // Those given past the bound.
    std::size_t More() const { return more_; }

private:
    std::vector<Warning> kept_;
    std::size_t more_ = 0;
};

}  // namespace emu::svg
