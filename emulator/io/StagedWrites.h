// Outputs held back until a run has succeeded: while a StagedWrites lives, every file written
// whole (AtomicFile.h) stays in its finished temporary file beside its target, and the targets
// are only replaced by Commit; a run that fails leaves every target as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace emu {

class StagedWrites {
public:
    // Holds back the writes of this process from now on. Throws std::logic_error when another
    // StagedWrites already does.
    StagedWrites();
    // Removes the temporary files not committed.
    ~StagedWrites();
    StagedWrites(const StagedWrites&) = delete;
    StagedWrites& operator=(const StagedWrites&) = delete;

    // The StagedWrites holding back writes now; null when none.
    static StagedWrites* Current();

    // Keeps the finished temporary file of a write of `target` until Commit; an earlier one of
    // the same target is removed (the last write wins). Never fails.
    void Hold(const std::filesystem::path& temporary, const std::filesystem::path& target);
    // The file holding what was last written to `target`: its temporary file while one is held,
    // else `target` itself.
    std::filesystem::path Holding(const std::filesystem::path& target) const;

    // Moves every held file over its target, in the order of their first writes, and syncs their
    // folders. Stops at the first that cannot be moved, false with *error naming its target (the
    // targets moved before stay written); the rest are removed with this object. Nothing is held
    // back after it.
    bool Commit(std::string* error);

private:
    struct Held {
        std::filesystem::path key;  // the target's absolute, normal form
        std::filesystem::path target, temporary;
    };
    std::vector<Held> held_;
};

// Where to read `target` from: StagedWrites::Current()->Holding(target) while writes are held
// back, else `target`.
std::filesystem::path CurrentContent(const std::filesystem::path& target);

}  // namespace emu
