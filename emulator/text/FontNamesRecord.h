// The installed fonts' full names kept between runs, with what fontconfig made them from: a later
// run takes them from the record, without reading fontconfig's configuration, only while every
// file and folder that configuration read or names is as it was and the environment is the same.
#pragma once

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace emu {

// The record's file in the user's cache folder: $XDG_CACHE_HOME (when absolute), else
// ~/.cache, then zidede-host/font-names.json.
std::filesystem::path DefaultFontNamesFile();

// The text of a record of `names` (the catalogue's full names, in its order) listed from
// `config`. Its sources: the environment fontconfig reads to find its files; every configuration
// file `config` loaded and the folder it lies in; every place an <include> or a <dir> of those
// files may name, resolved every way fontconfig may resolve it, present or not; every font
// folder of `config`. Each source is kept with its kind, size, inode and change time.
std::string FontNamesRecordText(FcConfig* config, const std::vector<std::string>& names);

// The names of the record `text` when its sources are all as it says; nullopt when it is not a
// record of this version (damaged, cut, another program's), or any source changed.
std::optional<std::vector<std::string>> ValidFontNames(const std::string& text);

}  // namespace emu
