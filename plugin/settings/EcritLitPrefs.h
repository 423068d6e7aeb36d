// The settings in the host's preference store: entries under the prefix "QEVEtiquette" (the
// panel's docking under "Rededozuru"), read once at startup and written by the routines that
// change them.
#pragma once

#include "host/HostTypes.h"

inline constexpr const char* kPrefixePrefs = "QEVEtiquette";
inline constexpr const char* kPrefixePanneau = "Rededozuru";

// Texts read from the store hold at most this many bytes (a 255-byte reading buffer).
inline constexpr int kLongueurTexteLu = 254;

// Reads every entry into the settings; on a first launch (no "PanneauVisible") installs and
// writes the factory defaults instead. A bad or missing stored value is mended (see
// reglages.Reparations); nothing is reported to the host.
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
