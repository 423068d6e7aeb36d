// A modal driver for the plug-in's dialog tests: runs the dialog as a script would, with the
// host's scripted driver and its queued actions, and keeps what the dialog was when it opened
// (its state, its drawing) and when it ended.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/DialogManager.h"

namespace zidede::testing {

class RegardModal final : public emu::ModalDriver {
public:
    // The driver whose queued actions run the dialog: the host's (Host::ModalActions()).
    emu::ScriptedModalDriver* script = nullptr;

    // Runs when the dialog opens, after its state was taken and before the queued actions: what
    // the test does to the dialog that no user action can (move its window, for example).
    std::function<void(emu::DialogManager&, host::DialogHandle)> avant;

    int ouvertures = 0;
    std::optional<emu::DialogState> ouvert, ferme;  // of the last dialog run
    emu::DisplayList dessin;                        // its drawing when it opened

    void Run(emu::DialogManager& manager, host::DialogHandle dialogue) override {
        ++ouvertures;
        ouvert = manager.Inspect(dialogue);
        dessin = manager.Render(dialogue);
        if (avant) avant(manager, dialogue);
        if (script != nullptr) script->Run(manager, dialogue);
        ferme = manager.Inspect(dialogue);
    }
};

// The item `numero` of a dialog's state; a failure when there is none.
inline emu::ItemState ItemDe(const emu::DialogState& etat, std::int32_t numero) {
    for (const emu::ItemState& item : etat.items)
        if (item.number == numero) return item;
    ADD_FAILURE() << "no item " << numero;
    return {};
}

// Whether `dedans` lies inside `dehors`.
inline bool Contient(const host::PixelRect& dehors, const host::PixelRect& dedans) {
    return dedans.top >= dehors.top && dedans.left >= dehors.left && dedans.bottom <= dehors.bottom &&
           dedans.right <= dehors.right;
}

inline bool SeChevauchent(const host::PixelRect& a, const host::PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace zidede::testing
