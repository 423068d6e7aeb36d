// Pictures of what the user sees, for `snapshot`: the document in the host's view, the marks of
// the annotators' last pass over it and the cursor on top, all in the view's pixels; the panel and
// modal dialogs as DrawDialogPicture draws them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/Host.h"
#include "io/Render.h"
#include "pictures/AnnotationPicture.h"
#include "pictures/HostViewPicture.h"

namespace emu {

// Writes `file`, a PNG of the host's first view: HostView with the last annotation pass over it
// (DrawAnnotationOps of Host::Annotations) and the current cursor's picture (its SVG resource, a
// view pixel for each of its CSS pixels) with its hot spot, in those pixels, on the pixel of the
// last mouse point. No cursor is drawn before a plug-in sets one or before the first mouse event.
// A cursor whose picture cannot be read is left out and named in *warnings (which may be null).
// On failure answers false with a one-line *error, the target left as it was.
bool SnapshotView(Host& host, const std::filesystem::path& file, std::string* error,
                  std::vector<std::string>* warnings);

// Writes `file`, a PNG of `dialog` as a person sees it (DrawDialogPicture), the size of its bounds,
// with the pictures and icons of the plug-in that made it. Pictures left out are named in
// *warnings (which may be null). On failure answers false with a one-line *error, the target left
// as it was: no such dialog, a size outside 1..kMaxImageSide, a file that cannot be written.
bool SnapshotDialog(Host& host, host::DialogHandle dialog, const std::filesystem::path& file, std::string* error,
                    std::vector<std::string>* warnings);

// SnapshotDialog of the panel, the last floating dialog made ("there is no panel" when none). A
// hidden panel is pictured as it would show, with a warning.
bool SnapshotPanel(Host& host, const std::filesystem::path& file, std::string* error,
                   std::vector<std::string>* warnings);

}  // namespace emu
