// The plug-ins' cursors as Qt cursors: each cursor resource's SVG picture drawn at a screen's pixel
// ratio with its hot spot, made once and kept.
#pragma once

#include <QCursor>
#include <map>
#include <optional>
#include <tuple>

#include "core/Host.h"

namespace desk {

class PluginCursors {
public:
    explicit PluginCursors(emu::Host& host) : host_(host) {}
    // `plugin`'s cursor `id` at `ratio` device pixels a view pixel; nullopt when it has no such
    // cursor or its picture cannot be read (said once as a warning of the host's).
    std::optional<QCursor> Cursor(const emu::LoadedPlugin& plugin, std::int32_t id, double ratio);

private:
    emu::Host& host_;
    std::map<std::tuple<const emu::LoadedPlugin*, std::int32_t, double>, std::optional<QCursor>> made_;
};

}  // namespace desk
