// The pending label: the one label being built or taken up again, as the tool, the label's
// construction and the panel share it. One process-wide record, `etiquette`.
#pragma once

struct Etiquette {
    // The next press starts a new label; clear while presses add arrows to the pending label.
    bool PointesMultiplesTerminees = false;
};

extern Etiquette etiquette;
