#include "cli/Demo.h"

#include <optional>

#include "cli/Outputs.h"
#include "cli/PrivateFolder.h"

namespace emu {

namespace {

// A page of artwork, then labels drawn on it with the labels tool as a person would: mouse
// moves, presses, drags and releases with their modifier keys, a few panel controls and the
// panel's menu for the pole modes. The numbers advance 1 to 8 from the bottom label group to the
// top one; no label overlaps another or the title. Labels 3 and 4 carry a customised arrowhead
// drawn in the arrows editor, label 4 a customised shape drawn in the shape editor, both editors
// pictured while open. The last label's lines are recoloured through
// the colours dialog; that dialog and the preferences dialog are pictured while open. The panel's
// picture and the two hover pictures come last.
constexpr const char* kDemoScript = R"(# The demo's sample drawing.
layer current "Layer 1"
draw text 60 790 "Zidede: labels for artwork"
draw rect 60 600 160 110
draw ellipse 400 655 80 55
draw curve 60 420 150 540 270 300 360 420
draw polyline 80 200 180 320 280 190 380 300 440 220 closed
draw line 60 110 400 110

tool select "Zidede Tool"
panel choose 37 0                # automatic numbers (a first launch starts with free text)

# 1: the rectangle's shape (rounded corners by default), an arrow on the rectangle's top edge.
mouse move 140 710
drag 140 710 180 750 steps 6
# Label 1 taken up again: a move over its pole shows "M", a press takes it up, a drag redraws
# it elsewhere. Its number is typed back first, since the release advances the sequence.
panel text 40 "1"
mouse move 160 730
mouse down 160 730
mouse drag 140 750
mouse drag 110 760
mouse up 110 760

# 2: a circle, on the ellipse. A SHIFT-click selects the next shape.
click 300 500 shift
mouse move 480 655
drag 480 655 515 700 steps 6

# 3: a triangle, on the curve, with the customised arrowhead: arrowhead no. 4 chosen on the panel,
# then an ALT-click on it opens the arrows editor: predefined arrow 3, its upper barb (point 1)
# dragged in, the lower one following by symmetry; the editor is pictured, then OK.
click 300 500 shift
panel click 15
panel click 15 alt
dialog click 20
dialog drag 12 450 10 410 50 steps 10
snapshot dialog demo-arrows-editor.png
dialog click 1
mouse move 272 390
drag 272 390 330 480 steps 6

# 4: the customised shape with three arrows: two presses, then a press and a drag. The shape is
# edited first in the shape editor, from the panel's menu: predefined shape 1 (a chamfer), its
# point 0 dragged along the top edge to half its size, the last point following across the
# diagonal; the editor is pictured, then OK.
click 300 500 shift
panel menu 11
dialog click 18
dialog drag 12 350 110 230 110 steps 30
snapshot dialog demo-shape-editor.png
dialog click 1
mouse move 180 320
click 180 320
mouse move 380 300
click 380 300
mouse move 440 220
mouse down 440 220
mouse drag 460 330
mouse drag 470 360
mouse up 470 360

# 5: no shape, begun on the straight line: with ALT held during the drag the tip goes to the
# middle of the segment, with arrowhead no. 1 again. Then the panel switches the pending label to
# points.
click 300 500 shift
panel click 12
mouse move 120 110
mouse down 120 110
mouse drag 200 80
mouse drag 250 70 alt
mouse drag 270 60 alt
mouse up 270 60 alt
panel click 20

# 6: the rectangle's shape again, with a point, on the polyline's left edge.
click 300 500 shift
mouse move 130 260
drag 130 260 100 340 steps 6

# 7: a circle with horizontal poles (panel menu entry 5), on the ellipse's left edge: the pole
# runs left from the tip, then down to the label.
click 300 500 shift
panel menu 5
mouse move 320 655
drag 320 655 265 545 steps 6

# 8: a triangle with vertical poles (entry 4), on the curve: the pole rises from the tip, then
# turns left to the label. Once drawn, the panel gives it a heavier line weight.
click 300 500 shift
panel menu 4
mouse move 132.2 453.8
drag 132.2 453.8 80 540 steps 6
panel set 16 1

# Then its lines turn red through the colours dialog, opened from the panel's colour swatch: the
# red slider, then the green and blue fields of the RGB rows; the dialog is pictured with the new
# colour, then OK. OK redraws the pending label, its text from the panel's number and its poles in
# the panel's mode: its number is typed back first (the release advanced it), and the poles go
# back to normal (entry 3) only after.
panel text 40 "8"
panel click 21
dialog set 120 220
dialog set 131 40
dialog set 132 40
snapshot dialog demo-colours.png
dialog click 1
panel menu 3

# The preferences dialog, pictured as it opens, then cancelled.
tool options
snapshot dialog demo-preferences.png
dialog click 2

# The panel, large as a first launch shows it.
snapshot panel demo-panel.png

# What the tool shows as it hovers: over a segment, then over a label's pole.
mouse move 60 650
snapshot view demo-hover-segment.png
mouse move 498 678
snapshot view demo-hover-pole.png
)";

// The pictures the script writes, in the output folder, in the order it writes them.
constexpr const char* kPictures[] = {"demo-arrows-editor.png", "demo-shape-editor.png", "demo-colours.png",
                                     "demo-preferences.png",   "demo-panel.png",        "demo-hover-segment.png",
                                     "demo-hover-pole.png"};

}  // namespace

bool RunDemo(const std::filesystem::path& out, const std::filesystem::path* preferences,
             const std::filesystem::path& plugins, std::ostream& report, std::string* error) {
    std::error_code failed;
    std::filesystem::create_directories(out, failed);
    if (failed) {
        *error = out.string() + ": " + failed.message();
        return false;
    }
    HostOptions options;
    options.pluginsDir = plugins;
    // Fresh preferences of the run's own, with their lock, outside the user's folders.
    std::optional<PrivateFolder> fresh;
    if (!preferences) fresh.emplace("demo");
    options.preferencesFile = preferences ? *preferences : fresh->Path() / "preferences.json";
    Outputs outputs;
    outputs.svg = out / "demo.svg";
    outputs.png = out / "demo.png";
    outputs.pdf = out / "demo.pdf";
    outputs.dump = out / "demo.json";
    // Named as if it lay in `out`, so that its pictures are written there.
    if (!RunScript(kDemoScript, (out / "demo").string(), {}, options, outputs, error)) return false;
    for (const char* picture : kPictures) report << "wrote " << (out / picture).string() << '\n';
    for (const auto& file : {outputs.svg, outputs.png, outputs.pdf, outputs.dump})
        report << "wrote " << file.string() << '\n';
    return true;
}

}  // namespace emu
