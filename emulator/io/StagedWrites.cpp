/*
 * Keeps a list of finished temporary files, one per target, behind a single process-wide pointer.
 * Hold adds or replaces entries, Holding and CurrentContent look them up so that later reads see
 * uncommitted output, and Commit moves them into place. Whatever is still listed at destruction is
 * deleted.
 */
#include "io/StagedWrites.h"

#include <stdexcept>

#include "io/AtomicFile.h"

namespace emu {

namespace {

StagedWrites* current = nullptr;

// Targets are the same when their absolute, normal forms are.
std::filesystem::path Key(const std::filesystem::path& target) {
    std::error_code ignored;
    // Purely lexical: in /w, "a/../b.svg" and "b.svg" both give "/w/b.svg", but symbolic links are
    // not resolved.
    return std::filesystem::absolute(target, ignored).lexically_normal();
}

}  // namespace

StagedWrites::StagedWrites() {
    if (current != nullptr) throw std::logic_error("writes are already held back");
    current = this;
}

StagedWrites::~StagedWrites() {
    // After Commit another object may have registered itself, and its pointer must survive.
    if (current == this) current = nullptr;
    std::error_code ignored;
    for (const Held& held : held_) std::filesystem::remove(held.temporary, ignored);
}

StagedWrites* StagedWrites::Current() { return current; }

void StagedWrites::Hold(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    const std::filesystem::path key = Key(target);
    for (Held& held : held_) {
        if (held.key != key) continue;
        std::error_code ignored;
        // Holding the same temporary again must not delete it.
        if (held.temporary != temporary) std::filesystem::remove(held.temporary, ignored);
        held.temporary = temporary;
        return;
    }
    held_.push_back({key, target, temporary});
}

std::filesystem::path StagedWrites::Holding(const std::filesystem::path& target) const {
    const std::filesystem::path key = Key(target);
    for (const Held& held : held_)
        if (held.key == key) return held.temporary;
    return target;
}

bool StagedWrites::Commit(std::string* error) {
    if (current == this) current = nullptr;
    std::vector<Held> held = std::move(held_);
    held_.clear();
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (!MoveIntoPlace(held[i].temporary, held[i].target, error)) {
            // If the second of three fails, i is 1: the last two return to held_ for the
            // destructor to remove.
            held_.assign(held.begin() + static_cast<std::ptrdiff_t>(i), held.end());
            return false;
        }
    }
    return true;
}

std::filesystem::path CurrentContent(const std::filesystem::path& target) {
    return current != nullptr ? current->Holding(target) : target;
}

}  // namespace emu
