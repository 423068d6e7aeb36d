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
    // The document is taken out before the old host quits and handed to the new one before its
    // launch, so it outlives the host that held it.
    std::unique_ptr<Document> document = host_->TakeDocument();
    host_->Quit();
    host_.reset();
    host_ = std::make_unique<Host>(options_);
    host_->SetDocument(std::move(document));
    host_->Launch();
    ++launches_;
}

bool Session::Check(const std::vector<ScriptLine>& lines, ScriptError* error) {
    cmd::Command command;
    for (const ScriptLine& line : lines)
        if (!cmd::ParseLine(line, &command, error)) return false;
    return true;
}

bool Session::Run(const std::vector<ScriptLine>& lines, const cmd::ScriptPlace& place, ScriptError* error) {
    if (!Check(lines, error)) return false;
    // Each line is parsed again as it comes; only the dialog lines after it are held, and the line
    // after those, read ahead.
    std::vector<cmd::Command> modal;
    cmd::Command next;
    bool ahead = false;  // `next` holds the line at i, parsed
    for (std::size_t i = 0; i < lines.size(); ++i) {
        cmd::Command command;
        if (ahead)
            command = std::move(next);
        else if (!cmd::ParseLine(lines[i], &command, error))
            return false;
        ahead = false;
        if (command.row->modal) {
            *error = {command.line, "no command before this line opened a modal dialog"};
            return false;
        }
        // The dialog lines that follow drive the modal dialog this command may open: they are
        // queued first, which cannot fail.
        modal.clear();
        while (i + 1 < lines.size()) {
            if (!cmd::ParseLine(lines[i + 1], &next, error)) return false;
            if (!next.row->modal) {
                ahead = true;
                break;
            }
            modal.push_back(std::move(next));
            ++i;
        }
        host_->ModalActions().Clear();
        host_->Dialogs().ClearErrors();
        for (const cmd::Command& queued : modal) {
            cmd::Context context(*this, place, queued.line);
            queued.Run(context);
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
        const std::size_t pending = launches_ == launches ? host_->ModalActions().Pending() : modal.size();
        if (pending > 0) {
            const int line = pending <= modal.size() ? modal[modal.size() - pending].line : command.line;
            *error = {line, "no modal dialog was open for this line"};
            return false;
        }
    }
    return true;
}

}  // namespace emu
