/*
 * Walks an index along a queue of snapshots. Undo and redo commit pending changes first, so those
 * become a step of their own, then shift the index and restore that state.
 */
#include "core/UndoHistory.h"

namespace emu {

void UndoHistory::Reset(Document* document) {
    document_ = document;
    states_.clear();
    current_ = 0;
    saved_.reset();
    if (document_ == nullptr) return;
    states_.push_back(document_->TakeSnapshot());
    saved_ = states_.front();
}

bool UndoHistory::Commit() {
    if (document_ == nullptr) return false;
    std::shared_ptr<const DocumentSnapshot> now = document_->TakeSnapshot();
    if (SameContent(*now, *states_[current_])) return false;
    // A new change ends the old future: with states A, B, C and the document in B, committing D
    // leaves A, B, D.
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
    states_.push_back(std::move(now));
    ++current_;
    // Steps lie between states, so 200 steps need 201 states. Dropping the front shifts the index
    // down by one.
    if (states_.size() > kMaxSteps + 1) {
        states_.pop_front();
        --current_;
    }
    return true;
}

bool UndoHistory::Undo() {
    if (document_ == nullptr) return false;
    Commit();
    if (current_ == 0) return false;
    --current_;
    document_->Restore(states_[current_]);
    return true;
}

bool UndoHistory::Redo() {
    if (document_ == nullptr) return false;
    Commit();
    if (current_ + 1 >= states_.size()) return false;
    ++current_;
    document_->Restore(states_[current_]);
    return true;
}

bool UndoHistory::Uncommitted() const {
    if (document_ == nullptr) return false;
    // The contents are compared too, because MarkSaved takes a snapshot without making a step.
    return document_->ChangedSinceSnapshot() || !SameContent(*document_->LastSnapshot(), *states_[current_]);
}

bool UndoHistory::Modified() const {
    if (document_ == nullptr) return false;
    return document_->ChangedSinceSnapshot() || !SameContent(*document_->LastSnapshot(), *saved_);
}

void UndoHistory::MarkSaved() {
    if (document_ != nullptr) saved_ = document_->TakeSnapshot();
}

}  // namespace emu
