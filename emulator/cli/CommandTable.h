// The script language as a table: one row a command, with its name, the parser of its words
// and its handler. A script is checked by parsing every line, and run by their handlers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Args.h"
#include "cli/CommandContext.h"
#include "cli/CommandRecords.h"
#include "cli/Script.h"

namespace emu::cmd {

struct CommandRow {
    // The command's leading word, or words for a family ("draw rect").
    std::string_view name;
    // Reads the words after the name into *parsed; false with the reader's error. Null for a
    // word that its family reserves without a command ("panel drag").
    std::function<bool(Args& args, CommandArgs* parsed)> parse;
    // Runs what parse read (CommandHandlers.h).
    std::function<bool(const CommandArgs& parsed, Context& context)> run;
    // A `dialog` line: it drives the modal dialog that the command before it opens.
    bool modal = false;
};

// Every command of docs/scripting.md; the rows of a family follow one another, and their order
// is the order of the family's words in messages.
const std::vector<CommandRow>& CommandTable();

// A script line parsed.
struct Command {
    const CommandRow* row = nullptr;
    int line = 0;
    CommandArgs args;

    bool Run(Context& context) const { return row->run(args, context); }
};

// Parses `line` (whose words are not empty) into *command. False with the message: an unknown
// leading word, a family's missing or unknown word, a reserved word, or the parser's error.
bool ParseCommand(const LineWords& line, Command* command, std::string* error);

// Parses a script's line into *command as ParseCommand does; false with the line's number.
bool ParseLine(const ScriptLine& line, Command* command, ScriptError* error);

}  // namespace emu::cmd
