// The settings in the host's preference store: entries under the prefix "QEVEtiquette" (the
// panel's docking under "Rededozuru"), read once at startup and written by the routines that
// change them.
#pragma once

#include "host/HostTypes.h"

inline constexpr const char* kPrefixePrefs = "QEVEtiquette";
inline constexpr const char* kPrefixePanneau = "Rededozuru";

// The fixed and free texts hold at most this many characters (code points), whatever their
// bytes; the dialogs that edit them keep no more, and reading the store cuts a longer one.
inline constexpr int kLongueurTexteLu = 254;

// Reads every entry into the settings; on a first launch (no "PanneauVisible") installs and
// writes the factory defaults instead. A missing entry takes its fallback (the factory value
// unless stated) silently: the store's normal case, after an upgrade too. A damaged one (of
// another kind, out of range, not finite, not valid UTF-8, too long) is mended (a long text cut,
// mostly as if missing otherwise) and noted (NoteReparation) in one line; a value stored in
// several entries (a colour, a customised outline's tables) makes one line however many of
// them are damaged.
void LitPrefs();

// Installs the factory defaults and writes them. Stops writing at the first checked write the
// store refuses and answers its code; every setting still takes its factory value.
host::ErrCode EcritPrefs();

// Install and write the factory customised arrowhead and label corner (results not checked).
void EcritFlecheEditDefaut();
void EcritArrondiEditDefaut();

// Write the customised arrowhead's default copy as it stands (NbPtsFlEdit, FouOEdit, CouPEdit,
// SymetriEdit, DebEditSegX, DebEditSegY, then its tables), or the customised corner's
// (NbPtsArrondiEdit, SymetrieArrondiEdit, CoinHG, CoinBG, CoinBD, CoinHD, then its tables). The
// tables hold entries 0 to 9, and 10 to 19 when the count is more than 9, each value stored as the
// coordinate plus 6. Results not checked.
void EcritFlecheEditStockee();
void EcritArrondiEditStockee();

// Write only the six tables of the customised arrowhead or corner, by the same rule.
void EcritTablesFlecheEdit();
void EcritTablesArrondiEdit();
