// The pending label: the one label being built or taken up again, as the tool, the label's
// construction and the panel share it. One process-wide record, `etiquette`. Handles may
// outlive their art: every use tests first that the art is live.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

// A label has at most this many arrows; no routine writes past it.
inline constexpr int kMaxFleches = 30;

struct Etiquette {
    host::ArtHandle AHGroupe = nullptr;         // the label group, named after its shape
    host::ArtHandle AHGroupePointes = nullptr;  // "Arrows": the arrowheads
    host::ArtHandle AHGroupeTraits = nullptr;   // "Poles": the poles
    host::ArtHandle AHBout[kMaxFleches] = {};   // arrowhead path of arrow k
    host::ArtHandle AHHampe[kMaxFleches] = {};  // pole path of arrow k, with the tie line on pole 0
    host::ArtHandle AHEtiquette = nullptr;      // the shape path "Label"; null without a shape
    host::ArtHandle AHTexte = nullptr;          // the label's point text

    std::int8_t NombrePointesMultiples = 0;  // arrows of the pending label, 0 to kMaxFleches
    // The next press starts a new label; clear while presses add arrows to the pending label.
    bool PointesMultiplesTerminees = false;

    host::RealPoint Clic[kMaxFleches] = {};  // tip of arrow k, document coordinates
    float AngleHampe[kMaxFleches] = {};      // direction of pole k from its tip, degrees in [0, 360)
    float LongueurHampe[kMaxFleches] = {};   // length of pole k from its tip, points
    host::RealPoint AncienClic;              // the first press, for a drag without ALT
    host::RealPoint MilieuSegment;           // middle of the straight segment under the first press
    bool FlagSurSegment = false;             // the first press was on a straight segment
    host::RealPoint PosCurseur;              // the label's reference point
    // In the horizontal and vertical pole modes the spine belongs to the last arrow, not the first.
    bool FlagOrientation = false;
    host::RealPoint DebutHampe;              // start of the last pole drawn
    host::RealPoint FinHampe;                // end of the first pole, where normal placement starts
    float LongueurEtiquette = 0;             // width of the label's text block with its margins
    float HauteurEtiquette = 0;              // its height
    std::uint8_t NbPtsRectangleArrondi = 0;  // points of the last customised shape drawn
};

extern Etiquette etiquette;

// True while `art` designates live art of the current document; false for null.
bool ArtVivant(host::ArtHandle art);

// The pending label's arrows: NombrePointesMultiples held to 0..kMaxFleches, so that a loop over
// them never passes the tables.
int NombreFleches();
