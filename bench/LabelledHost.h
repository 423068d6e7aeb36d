// The host of the tool benchmarks: the labels plug-in on a page of random walks carrying the
// labels of ToolLabels.h, drawn by the tool as a user draws them, with a preference folder of its
// own that goes with it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "RandomWalks.h"
#include "ToolLabels.h"
#include "core/Host.h"

namespace bench {

inline constexpr const char* kLabelsTool = "Zidede Tool";

struct LabelledHost {
    std::ostringstream errors;
    std::filesystem::path folder;
    std::unique_ptr<emu::Host> host;

    // `name` tells the folder apart; `segments` path segments of walks under the labels. Throws
    // std::runtime_error when the plug-in's tool is missing.
    LabelledHost(const std::string& name, int segments)
        : folder(std::filesystem::temp_directory_path() / ("zidede-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        emu::HostOptions options;
        options.pluginsDir = ZIDEDE_PLUGINS_DIR;
        options.preferencesFile = folder / "preferences.json";
        options.errors = &errors;
        host = std::make_unique<emu::Host>(options);
        host->Launch();
        AddRandomWalks(*host->CurrentDocument(), segments);
        if (host->SelectTool(kLabelsTool) != host::kNoErr) throw std::runtime_error("no tool titled Zidede Tool");
        DrawLabels(*host, kLabels);
    }
    ~LabelledHost() {
        host.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    LabelledHost(const LabelledHost&) = delete;
    LabelledHost& operator=(const LabelledHost&) = delete;
};

}  // namespace bench
