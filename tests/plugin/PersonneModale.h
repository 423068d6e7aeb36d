// A person at a modal dialog, for the plug-in's dialog tests: user actions and looks at the
// dialog in front between them, run in turn while the dialog is open, and an item's state by number.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <variant>

#include "dialogs/DialogAction.h"
#include "dialogs/DialogManager.h"

namespace zidede::testing {

// Runs its steps on the modal dialogs it is given, one after the other as the scripted driver
// does; a step left when the dialog ends waits for the next dialog.
class Personne final : public emu::ModalDriver {
public:
    using Regard = std::function<void(emu::DialogManager&, host::DialogHandle)>;
    Personne& Fait(emu::DialogAction action) {
        etapes_.emplace_back(std::move(action));
        return *this;
    }
    Personne& Regarde(Regard regard) {
        etapes_.emplace_back(std::move(regard));
        return *this;
    }
    std::size_t Restantes() const { return etapes_.size(); }
    void Run(emu::DialogManager& manager, host::DialogHandle dialogue) override {
        while (manager.IsRunningModal(dialogue) && !etapes_.empty()) {
            auto etape = std::move(etapes_.front());
            etapes_.pop_front();
            if (const auto* action = std::get_if<emu::DialogAction>(&etape))
                EXPECT_EQ(manager.Perform(*action), host::kNoErr) << action->Describe();
            else
                std::get<Regard>(etape)(manager, dialogue);
        }
    }

private:
    std::deque<std::variant<emu::DialogAction, Regard>> etapes_;
};

// Runs the modal dialog that `ouvre` opens (it answers the opening's code) with `personne` as its
// driver, then gives `hote` its scripted driver back. The opening must answer kNoErr, every step
// must have run and the dialog manager must have reported no failed action.
template <typename Hote, typename Ouvre>
void Conduit(Hote& hote, Personne& personne, Ouvre&& ouvre) {
    hote.Dialogs().SetModalDriver(&personne);
    const host::ErrCode code = ouvre();
    hote.Dialogs().SetModalDriver(&hote.ModalActions());
    EXPECT_EQ(code, host::kNoErr);
    EXPECT_EQ(personne.Restantes(), 0u);
    EXPECT_TRUE(hote.Dialogs().Errors().empty()) << hote.Dialogs().Errors().front();
}

// The state of item `numero` of dialog `d`; a test failure (and an empty state) when it has none.
inline emu::ItemState Item(emu::DialogManager& m, host::DialogHandle d, std::int32_t numero) {
    if (const std::optional<emu::DialogState> etat = m.Inspect(d))
        for (const emu::ItemState& item : etat->items)
            if (item.number == numero) return item;
    ADD_FAILURE() << "no item " << numero;
    return {};
}

}  // namespace zidede::testing
