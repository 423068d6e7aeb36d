// Tools: the plug-in's tools in the palette and their Info panel variables.
#pragma once

#include "HostTypes.h"

namespace host {

// The tool number that stands for no tool.
inline constexpr std::int32_t kNoTool = -2;

// AddTool options.
enum ToolOption : std::uint32_t {
    kToolWantsToTrackCursorOption = 1u << 0,  // the tool receives "AI Tool" / "AI Track Cursor"
};

// Info panel variables a tool declares and fills.
enum InfoVariable : std::int32_t {
    kInfoEndOfList = -1,
    kInfoCursorX = 15,  // a number, points
    kInfoCursorY = 16,  // a number, points
    kInfoText = 23,     // a text
};

struct ToolData {
    const char* title = nullptr;
    const char* tooltip = nullptr;
    IconHandle icon = nullptr;
    // The tool whose palette slot the new tool shares, kNoTool for a slot of its own.
    std::int32_t sameGroupAs = kNoTool;
    // The tool after which the new tool goes in that slot's set, kNoTool for the end.
    std::int32_t sameToolsetAs = kNoTool;
};

struct InfoValue {
    float number = 0;            // for number variables
    const char* text = nullptr;  // for text variables
};

class ToolSuite {
public:
    static constexpr const char* kName = "Tool Suite";
    static constexpr std::int32_t kVersion = 2;  // 2: SetSelectedTool
    virtual ~ToolSuite() = default;

    virtual ErrCode AddTool(PluginRef plugin, const char* name, const ToolData& data, std::uint32_t options,
                            ToolHandle* tool) = 0;
    // The number of the tool (the host's or a plug-in's) with this title; kNotFoundErr otherwise.
    virtual ErrCode GetToolNumberFromTitle(const char* title, std::int32_t* number) = 0;
    virtual ErrCode GetToolNumber(ToolHandle tool, std::int32_t* number) = 0;
    // The icon shown while the pointer is over the tool's button.
    virtual ErrCode SetToolRolloverIcon(ToolHandle tool, IconHandle icon) = 0;
    // Declares the tool's Info variables, a list ending with kInfoEndOfList.
    virtual ErrCode SetToolInfoVars(ToolHandle tool, const InfoVariable* variables) = 0;
    // Fills Info variables the tool declared; `variables` ends with kInfoEndOfList and `values`
    // has one entry for each.
    virtual ErrCode SetToolInfoVarValues(ToolHandle tool, const InfoVariable* variables, const InfoValue* values) = 0;
    virtual ErrCode GetSelectedTool(ToolHandle* tool) = 0;
    // Selects `tool` as a click on its button would: the tool selected before is deselected
    // first and `tool` gets its select message; selecting the selected tool does nothing. The
    // select message's error is answered.
    virtual ErrCode SetSelectedTool(ToolHandle tool) = 0;
};

}  // namespace host
