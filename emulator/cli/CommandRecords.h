// The typed arguments of each script command: what the command table's parsers read from a
// line's words and its handlers take. Plain values; a checked script holds one per line.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "cli/Args.h"
#include "dialogs/DialogAction.h"
#include "host/DocumentSuite.h"
#include "host/HostTypes.h"

namespace emu::cmd {

// The page of `document new` without a size: A4 in points.
inline constexpr float kDefaultPageWidth = 595;
inline constexpr float kDefaultPageHeight = 842;
// The drag moves of `drag` and `dialog drag` without `steps N`.
inline constexpr std::int32_t kDefaultDragSteps = 4;

// Commands without arguments: `tool deselect`, `tool options`, `select all|none`, `delete`, `restart`.
struct NoArguments {};

struct DocumentNew {
    std::int32_t colourModel = host::kDocumentRgb;
    float width = kDefaultPageWidth;  // both positive
    float height = kDefaultPageHeight;
};

// `document open`, `document save`: the name as written; relative names are the script folder's.
struct FileName {
    std::string file;
};

struct ColourModel {
    std::int32_t colourModel = host::kDocumentRgb;
};

// The `layer` commands and `tool select`: a title, valid UTF-8 for layers.
struct Title {
    std::string title;
};

struct DrawLine {
    host::RealPoint from, to;
};

struct DrawPolyline {
    std::vector<host::RealPoint> points;  // two at least
    bool closed = false;
};

struct DrawRect {
    host::RealPoint corner;  // the lower left one
    float width = 0, height = 0;
};

struct DrawEllipse {
    host::RealPoint centre;
    float rx = 0, ry = 0;
};

struct DrawCurve {
    host::RealPoint from, control1, control2, to;
};

struct DrawText {
    host::RealPoint baseline;  // where the baseline starts
    std::string text;          // valid UTF-8
};

// `mouse move|down|drag|up`, `click`: one point and the tool modifiers held.
struct MouseAt {
    host::RealPoint point;
    std::uint16_t modifiers = 0;  // host::kModifier* bits
};

// `drag` and the movement of `dialog drag`: a straight line from `from` to `to` in `steps` moves.
struct DragLine {
    host::RealPoint from, to;
    std::int32_t steps = kDefaultDragSteps;  // at least 1
    HeldModifiers modifiers;
};

// The points a drag moves through after `from`, `to` last.
inline std::vector<host::RealPoint> DragPoints(const DragLine& drag) {
    std::vector<host::RealPoint> points;
    for (std::int32_t i = 1; i <= drag.steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(drag.steps);
        points.push_back({drag.from.x + (drag.to.x - drag.from.x) * f, drag.from.y + (drag.to.y - drag.from.y) * f});
    }
    return points;
}

// `nudge DX DY`: the selection's move, in points.
struct Nudge {
    float dx = 0, dy = 0;
};

struct MenuText {
    std::string text;
};

// The `panel` and `dialog` commands: the action, and the item number as written (0 for
// `panel menu`) for messages.
struct DialogLine {
    std::int32_t item = 0;
    DialogAction action;
};

struct SmartGuides {
    bool on = false;
};

struct ScreenSize {
    std::int32_t width = 0, height = 0;
};

enum class SnapshotKind { Panel, Dialog, View };

struct Snapshot {
    SnapshotKind what = SnapshotKind::View;
    std::string file;
};

// The arguments of any command.
using CommandArgs = std::variant<NoArguments, DocumentNew, FileName, ColourModel, Title, DrawLine, DrawPolyline,
                                 DrawRect, DrawEllipse, DrawCurve, DrawText, MouseAt, DragLine, Nudge, MenuText,
                                 DialogLine, SmartGuides, ScreenSize, Snapshot>;

}  // namespace emu::cmd
