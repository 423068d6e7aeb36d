// The undo history of a document: its states step by step (snapshots sharing what did not change,
// DocumentSnapshot.h), the one it is in and the one last saved. Bounded: the oldest steps go first.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "document/Document.h"
#include "document/DocumentSnapshot.h"

namespace emu {

class UndoHistory {
public:
    // The steps kept; past them, the oldest go first.
    static constexpr std::size_t kMaxSteps = 200;

    // Starts again on `document` as it is now, with no step, as saved; null keeps nothing (every
    // call then does nothing and answers false or 0). The document must outlive its use here.
    void Reset(Document* document);

    // Makes what changed in the document since the last step one step, and drops the steps to
    // redo; false, keeping them, when nothing changed.
    bool Commit();
    // Commits, then takes the document one step back, or forward again; false when there is no
    // step to take.
    bool Undo();
    bool Redo();

    // The steps there are to undo and to redo, not counting changes not committed.
    std::size_t UndoSteps() const { return current_; }
    std::size_t RedoSteps() const { return states_.empty() ? 0 : states_.size() - 1 - current_; }
    // True when the document may have changed since the last step.
    bool Uncommitted() const;
    // True when the document may differ from its state when last saved (or reset): committed or
    // not, until undone or redone back to it.
    bool Modified() const;
    // The document as it is now is saved.
    void MarkSaved();

private:
    Document* document_ = nullptr;
    std::deque<std::shared_ptr<const DocumentSnapshot>> states_;  // oldest first; empty without a document
    std::size_t current_ = 0;                                     // the state the document is in
    std::shared_ptr<const DocumentSnapshot> saved_;
};

}  // namespace emu
