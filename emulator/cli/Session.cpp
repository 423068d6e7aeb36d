#include "cli/Session.h"

#include "cli/CommandTable.h"

namespace emu {

Session::Session(HostOptions options) : options_(std::move(options)) {}

Session::~Session() {
    if (host_) host_->Quit();
}

void Session::Launch() {
    host_ = std::make_unique<Host>(options_);
    host_->Launch();
    ++launches_;
}

bool Session::Quit() {
    const bool saved = host_->Quit();
    host_.reset();
    return saved;
}

void Session::Restart() {
    std::unique_ptr<Document> document = host_->TakeDocument();
    host_->Quit();
    host_.reset();
    host_ = std::make_unique<Host>(options_);
    host_->SetDocument(std::move(document));
    host_->Launch();
    ++launches_;
}

bool Session::Check(const std::vector<ScriptLine>& lines, ScriptError* error) {
    std::vector<cmd::Command> commands;
    return cmd::ParseScript(lines, &commands, error);
}

bool Session::Run(const std::vector<ScriptLine>& lines, const cmd::ScriptPlace& place, ScriptError* error) {
    std::vector<cmd::Command> commands;
    if (!cmd::ParseScript(lines, &commands, error)) return false;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const cmd::Command& command = commands[i];
        if (command.row->modal) {
            *error = {command.line, "no command before this line opened a modal dialog"};
            return false;
        }
        // The dialog lines that follow drive the modal dialog this command may open: they are
        // queued first, which cannot fail.
        std::size_t last = i;
        while (last + 1 < commands.size() && commands[last + 1].row->modal) ++last;
        host_->ModalActions().Clear();
        host_->Dialogs().ClearErrors();
        for (std::size_t d = i + 1; d <= last; ++d) {
            cmd::Context queued(*this, place, commands[d].line);
            commands[d].Run(queued);
        }
        const int launches = launches_;
        cmd::Context context(*this, place, command.line);
        if (!command.Run(context)) {
            *error = {command.line, context.Error()};
            return false;
        }
        if (!host_->Dialogs().Errors().empty()) {
            *error = {command.line, host_->Dialogs().Errors().front()};
            return false;
        }
        // What the line changed is one step (while the mouse is down, the gesture goes on).
        host_->CommitStep();
        // A restart leaves the queued lines with the host that quit.
        const std::size_t pending = launches_ == launches ? host_->ModalActions().Pending() : last - i;
        if (pending > 0) {
            const std::size_t unused = last + 1 - pending;
            *error = {commands[unused].line, "no modal dialog was open for this line"};
            return false;
        }
        i = last;
    }
    return true;
}

}  // namespace emu
