#include "settings/EcritLitPrefs.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "host/Utf8.h"
#include "label/RezedudeviTraces.h"
#include "settings/ClesPrefs.h"
#include "settings/Ecrivain.h"
#include "settings/LitEntree.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace {

using host::ErrCode;
using usine::PointContour;

// Writes in order. A refused checked write stops every later write; unchecked ones never do.
// Sets colour levels to their factory values and writes each under its key.
template <std::size_t N>
void InstalleNiveaux(Ecrivain& e, float* const (&niveaux)[N], const char* const (&cles)[N], const float (&valeurs)[N]) {
    // N is deduced from all three arrays, so levels, keys and values of different lengths do not
    // compile.
    for (std::size_t i = 0; i < N; ++i) {
        *niveaux[i] = valeurs[i];
        // A checked write: if the store refuses it, the remaining levels are still set in memory
        // but no longer stored.
        e.Reel(cles[i], *niveaux[i]);
    }
}

// The host's first font's name, or false when the host gives none.
bool PremierePolice(char (&nom)[kTailleNom]) {
    char tampon[kTailleLecture];
    // The suite pointer is tested before it is used, and `nom` is touched only after a successful
    // call, so on false the caller's name is intact.
    if (hote.FontList == nullptr || hote.FontList->GetFontName(0, tampon, sizeof tampon) != host::kNoErr) return false;
    CopieNom(nom, tampon);
    return true;
}

// The font's name, cut to its first kCaracteresNom characters (noted). A missing entry takes the
// host's first font, as does one of another kind or not valid UTF-8 (noted); without a font the
// name stays as it was. A mended name is written back.
void LitPolice() {
    Reglages& r = reglages;
    char tampon[kTailleLecture];
    tampon[0] = '\0';
    // Three outcomes are told apart below: read, absent, or present with another type. Only the
    // last, and text that is not valid UTF-8, count as damage.
    const Lecture lecture = Etat(LitChaine(cle::Police, tampon, sizeof tampon));
    if (lecture == Lecture::Lue && host::IsValidUtf8(tampon)) {
        // CopieNom answers false when the name had to be cut; the shortened name is then stored,
        // so the next launch reads one that fits.
        if (!CopieNom(r.NomPolice, tampon)) {
            const std::string limite = std::to_string(kCaracteresNom) + " characters";
            Repare(cle::Police, "is longer than " + limite, "cut to " + limite);
            Ecrivain().Chaine(cle::Police, r.NomPolice, false);
        }
    } else {
        const bool premiere = PremierePolice(r.NomPolice);
        // An absent entry is neither noted nor written: the host's first font serves for this
        // session and is looked up again next time.
        if (lecture != Lecture::Absente) {
            Repare(cle::Police, lecture == Lecture::Lue ? "is not valid UTF-8" : "is not a string",
                   premiere ? "the host's first font " + Cite(r.NomPolice) + " is used"
                            : "the font name keeps " + Cite(r.NomPolice));
            Ecrivain().Chaine(cle::Police, r.NomPolice, false);
        }
    }
    // Done on every path, so the default and the current font name leave here equal, even when no
    // font was found.
    CopieNom(r.NomPoliceDefaut, r.NomPolice);
}

// ---------------------------------------------------------------------------------------------
// The outline tables of the customised arrowhead and label corner

struct TablesContour {
    const char* nom;  // in notes
    const char* racinePoints;
    const char* racinePoignees;
    // Gives access to the live tables, so entries can be changed through a const TablesContour.
    TablesPoints points;
    const PointContour* valeursUsine;
    // The number of entries in valeursUsine; indexing past it must be avoided, as the tables
    // themselves are longer.
    int pointsUsine;
};

TablesContour TablesFleche() {
    return {"the customised arrowhead's tables",
            cle::PointsFleche,
            cle::PoigneesFleche,
            TablesFlecheEditDefaut(),
            usine::FlecheEdit,
            usine::NbPtsFlecheEdit};
}

TablesContour TablesArrondi() {
    return {"the customised label corner's tables",
            cle::PointsArrondi,
            cle::PoigneesArrondi,
            TablesArrondiEditDefaut(),
            usine::ArrondiEdit,
            usine::NbPtsArrondiEdit};
}

// Calls visite(key, entry, factory value) for each entry handled, in the stored order: points,
// then in-handles, then out-handles; entries 0 to 9, then 10 to 19 when `nombre` is more than 9;
// for each entry the horizontal table before the vertical one.
template <typename Visite>
void ParcourtTables(const TablesContour& t, int nombre, Visite&& visite) {
    // The limit is coarse: a count of 9 visits entries 0 to 9, which makes 60 keys over the three
    // families, and a count of 10 visits all 20, which makes 120. Reading and writing must use the
    // same rule, or entries would be looked for that were never stored.
    const int fin = nombre > 9 ? kPointsContour : 10;
    const std::string poignees = t.racinePoignees;
    const struct {
        std::string racine;
        float* h;
        float* v;
        // Pointers to members let one loop serve points and both kinds of handle, picking the
        // matching factory field for each family.
        float PointContour::*usineH;
        float PointContour::*usineV;
    } familles[] = {
        {t.racinePoints, t.points.X, t.points.Y, &PointContour::X, &PointContour::Y},
        {poignees + "I", t.points.InH, t.points.InV, &PointContour::InH, &PointContour::InV},
        {poignees + "O", t.points.OutH, t.points.OutV, &PointContour::OutH, &PointContour::OutV},
    };
    // One buffer is reused for each key, so a visitor must use or copy the key before it returns
    // and must not keep the pointer.
    char cle[64];
    for (const auto& famille : familles) {
        for (int i = 0; i < fin; ++i) {
            // Past the factory outline's last point the factory value is 0, which also keeps
            // valeursUsine from being read beyond its end.
            const bool usine = i < t.pointsUsine;
            // For the arrowhead this gives PtFlEditX0, PtFlEditY0, PtFlEditX1 and so on, then
            // PtINOUTEditIX0 for the in-handles and PtINOUTEditOX0 for the out-handles.
            std::snprintf(cle, sizeof cle, "%sX%d", famille.racine.c_str(), i);
            visite(static_cast<const char*>(cle), famille.h[i], usine ? t.valeursUsine[i].*famille.usineH : 0.0f);
            std::snprintf(cle, sizeof cle, "%sY%d", famille.racine.c_str(), i);
            visite(static_cast<const char*>(cle), famille.v[i], usine ? t.valeursUsine[i].*famille.usineV : 0.0f);
        }
    }
}

void EcritTables(const TablesContour& tables, int nombre, Ecrivain& ecrivain) {
    ParcourtTables(tables, nombre, [&](const char* cle, float& valeur, float) {
        // Coordinates are stored 6 higher than they stand in the table: -1.5 is written as 4.5.
        // Whatever reads these keys has to take the 6 off again, so the offset cannot change on
        // one side alone.
        ecrivain.Reel(cle, static_cast<double>(valeur) + 6, false);
    });
}

// The factory outline into the tables; entries past its points are cleared.
void InstalleTables(const TablesContour& t) {
    // Runs over the full table length, not just the factory points, so nothing is left of a longer
    // outline edited before.
    for (int i = 0; i < kPointsContour; ++i) {
        const PointContour point = i < t.pointsUsine ? t.valeursUsine[i] : PointContour{0, 0, 0, 0, 0, 0};
        t.points.X[i] = point.X;
        t.points.Y[i] = point.Y;
        t.points.InH[i] = point.InH;
        t.points.InV[i] = point.InV;
        t.points.OutH[i] = point.OutH;
        t.points.OutV[i] = point.OutV;
    }
}

// The customised arrowhead's default copy as it stands: count, closed, hollow, symmetry, pole
// start, then its tables (unchecked writes).
void EcritFlecheEdit(Ecrivain& ecrivain) {
    const Reglages& r = reglages;
    ecrivain.Entier(cle::NbPtsFlEdit, r.NbPtsFlecheEditDefaut, false);
    ecrivain.Booleen(cle::FouOEdit, r.FlagFlecheEditableFermee != 0, false);
    ecrivain.Booleen(cle::CouPEdit, r.FlagFlecheEditableCreuse != 0, false);
    // SymetriEditeur is one field for both outlines: it is stored under this key here and under
    // SymetrieArrondiEdit by EcritArrondiEdit, so its value at the moment of the call is what
    // counts.
    ecrivain.Booleen(cle::SymetriEdit, r.SymetriEditeur != 0, false);
    ecrivain.Reel(cle::DebEditSegX, r.DebutTraitEditableSegment.x, false);
    ecrivain.Reel(cle::DebEditSegY, r.DebutTraitEditableSegment.y, false);
    // The count stored above and the one passed here come from the same field, so the next load
    // visits exactly the entries written now.
    EcritTables(TablesFleche(), r.NbPtsFlecheEditDefaut, ecrivain);
}

// The customised label corner as it stands: count, symmetry, the corners top-left, bottom-left,
// bottom-right, top-right, then its tables (unchecked writes).
void EcritArrondiEdit(Ecrivain& ecrivain) {
    const Reglages& r = reglages;
    ecrivain.Entier(cle::NbPtsArrondiEdit, r.NbPtsArrondiDefaut, false);
    ecrivain.Booleen(cle::SymetrieArrondiEdit, r.SymetriEditeur != 0, false);
    ecrivain.Booleen(cle::CoinHG, r.CoinHG != 0, false);
    ecrivain.Booleen(cle::CoinBG, r.CoinBG != 0, false);
    ecrivain.Booleen(cle::CoinBD, r.CoinBD != 0, false);
    ecrivain.Booleen(cle::CoinHD, r.CoinHD != 0, false);
    EcritTables(TablesArrondi(), r.NbPtsArrondiDefaut, ecrivain);
}

// Sets the whole arrowhead in memory first and stores it last, because EcritFlecheEdit takes its
// values from reglages and the tables.
void InstalleFlecheEdit(Ecrivain& ecrivain) {
    Reglages& r = reglages;
    FixeNbPtsFlecheDefaut(usine::NbPtsFlecheEdit);
    r.FlagFlecheEditableFermee = 1;
    r.FlagFlecheEditableCreuse = 0;
    r.SymetriEditeur = 0;
    r.DebutTraitEditableSegment = usine::DebutTraitEditableSegment;
    InstalleTables(TablesFleche());
    EcritFlecheEdit(ecrivain);
}

// Follows the same order as InstalleFlecheEdit: count, flags and tables in memory, then the write
// that reads them back from there.
void InstalleArrondiEdit(Ecrivain& ecrivain) {
    Reglages& r = reglages;
    r.NbPtsArrondiDefaut = usine::NbPtsArrondiEdit;
    r.SymetriEditeur = 0;
    r.CoinHG = r.CoinBG = r.CoinBD = r.CoinHD = 1;
    InstalleTables(TablesArrondi());
    EcritArrondiEdit(ecrivain);
}

// The point count of a customised outline. False when the factory outline had to be installed
// instead (missing or 0, the store's normal case; or a bad count, noted).
bool LitNombrePoints(const char* cle, int* nombre, const char* remede) {
    std::int32_t valeur = 0;
    const Lecture lecture = Etat(LitEntier(cle, &valeur));
    // A stored 0 is treated like a missing entry and gives no note; `nombre` is left alone on
    // every false return.
    if (lecture == Lecture::Absente || (lecture == Lecture::Lue && valeur == 0)) return false;
    // The type is tested before the value, since `valeur` means nothing when the entry is not an
    // integer. With 20 points at most, a stored 25 is noted as outside 1..20.
    if (lecture == Lecture::AutreType || valeur < 1 || valeur > kPointsContour) {
        Repare(cle,
               lecture == Lecture::AutreType
                   ? "is not an integer"
                   : "holds " + std::to_string(valeur) + ", outside 1.." + std::to_string(kPointsContour),
               remede);
        return false;
    }
    *nombre = valeur;
    return true;
}

void LitTables(const TablesContour& tables, int nombre) {
    // One group serves all the coordinates and is noted once after the walk, rather than once for
    // each entry.
    GroupeReparations groupe(tables.nom);
    ParcourtTables(tables, nombre,
                   [&](const char* cle, float& valeur, float usine) { LitCoordonnee(cle, valeur, usine, groupe); });
    groupe.Note();
}

void LitFlecheEdit() {
    Reglages& r = reglages;
    int nombre = 0;
    if (!LitNombrePoints(cle::NbPtsFlEdit, &nombre, "the factory arrowhead is installed and stored")) {
        // Installing also stores the count and tables, so the next load finds a valid count; the
        // return skips reads that would only repeat those values.
        EcritFlecheEditDefaut();
        return;
    }
    // The count comes from LitNombrePoints and is therefore within 1..kPointsContour.
    FixeNbPtsFlecheDefaut(nombre);
    LitDrapeau(cle::FouOEdit, r.FlagFlecheEditableFermee, 1);
    LitDrapeau(cle::CouPEdit, r.FlagFlecheEditableCreuse, 0);
    LitDrapeau(cle::SymetriEdit, r.SymetriEditeur, 0);
    LitReel(cle::DebEditSegX, r.DebutTraitEditableSegment.x, usine::DebutTraitEditableSegment.x);
    LitReel(cle::DebEditSegY, r.DebutTraitEditableSegment.y, usine::DebutTraitEditableSegment.y);
    LitTables(TablesFleche(), nombre);
}

// Reads only the count and the tables. The symmetry and the four corner flags are read by LitPrefs
// afterwards, with fallbacks equal to the values InstalleArrondiEdit sets, so both paths end the
// same way.
void LitArrondiEdit() {
    int nombre = 0;
    if (!LitNombrePoints(cle::NbPtsArrondiEdit, &nombre, "the factory label corner is installed and stored")) {
        EcritArrondiEditDefaut();
        return;
    }
    reglages.NbPtsArrondiDefaut = static_cast<Compte>(nombre);
    LitTables(TablesArrondi(), nombre);
}

// The highest red-or-gray, green, blue and CMYK levels. A gray above 100 % is a stored state (the
// colours dialog keeps the levels through a switch between RGB and gray), not damage.
constexpr float kMaxNiveauRVB = 255;
constexpr float kMaxNiveauCMJN = 100;

// One colour's settings under its keys: the RGB-or-gray flag and its levels.
struct CouleurReglee {
    const char* nom;  // in notes
    const cle::CouleurCles& cles;
    // A reference, and the levels below are pointers, so a CouleurReglee is a view of reglages:
    // assigning through it changes the settings, even when it is const.
    Drapeau& rvb;
    float* const niveauxRVB[3];
    float* const niveauxCMJN[4];
};

CouleurReglee LignesReglees() {
    Reglages& r = reglages;
    return {"the outline colour",
            cle::CouleurContour,
            r.RVBContour,
            {&r.RougeGrisContour, &r.VertContour, &r.BleuContour},
            {&r.CyanContour, &r.MagentaContour, &r.JauneContour, &r.NoirCMJNContour}};
}

CouleurReglee FondRegle() {
    Reglages& r = reglages;
    return {"the background colour",
            cle::CouleurFond,
            r.RVBFond,
            {&r.RougeGrisFond, &r.VertFond, &r.BleuFond},
            {&r.CyanFond, &r.MagentaFond, &r.JauneFond, &r.NoirCMJNFond}};
}

CouleurReglee TexteRegle() {
    Reglages& r = reglages;
    return {"the text colour",
            cle::CouleurTexte,
            r.RVBTexte,
            {&r.RougeGrisTexte, &r.VertTexte, &r.BleuTexte},
            {&r.CyanTexte, &r.MagentaTexte, &r.JauneTexte, &r.NoirTexteCMJN}};
}

// Reads a colour, one value: its flag, then its levels, each held to its range; `rvb`,
// `niveauxRVB` and `niveauxCMJN` are what a missing or damaged entry falls back on.
void LitCouleur(const CouleurReglee& c, Drapeau rvb, const float (&niveauxRVB)[3], const float (&niveauxCMJN)[4]) {
    // The flag and the seven levels share one group, so a damaged colour is reported as a whole
    // under its name.
    GroupeReparations groupe(c.nom);
    LitDrapeau(c.cles.rvb, c.rvb, rvb, &groupe);
    for (int i = 0; i < 3; ++i)
        LitReel(c.cles.niveauxRVB[i], *c.niveauxRVB[i], niveauxRVB[i], 0, kMaxNiveauRVB, &groupe);
    for (int i = 0; i < 4; ++i)
        LitReel(c.cles.niveauxCMJN[i], *c.niveauxCMJN[i], niveauxCMJN[i], 0, kMaxNiveauCMJN, &groupe);
    groupe.Note();
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void LitPrefs() {
    Reglages& r = reglages;
    r.Reparations.clear();

    bool visible = false;
    const Lecture premiere = Etat(LitBooleen(cle::PanneauVisible, &visible));
    if (premiere == Lecture::Absente) {
        EcritPrefs();
        return;
    }
    if (premiere == Lecture::Lue) {
        r.PanneauVisible = visible ? 1 : 0;
    } else {
        r.PanneauVisible = 1;
        Repare(cle::PanneauVisible, "is not a boolean", "1 is used");
        Ecrivain().Booleen(cle::PanneauVisible, true, false);
    }
    LitDrapeau(cle::PanneauGrand, r.PanneauGrand, 1);
    LitReel(cle::Epaisseur, r.EpaisseurDefaut, usine::Epaisseur, 0);
    LitReel(cle::Zoom, r.ZoomDefaut, usine::Zoom, 0);
    LitReel(cle::Attache, r.LongueurAttacheDefaut, usine::LongueurAttache);
    LitReel(cle::RayonArrondi, r.RadiusDefaut, usine::Radius);
    LitReel(cle::DecalageHoriz, r.DecalageHorizTexteEtiquetteDefaut, 0);
    LitReel(cle::DecalageVerti, r.DecalageVertiTexteEtiquetteDefaut, 0);
    LitDrapeau(cle::FouP, r.FlechesOuPointsDefaut, 1);
    r.FlechesOuPoints = r.FlechesOuPointsDefaut;
    LitPolice();
    LitReel(cle::Corps, r.CorpsDefaut, usine::Corps, 0.1f);
    LitEntierBorne(cle::Magnetisme, r.DistanceMagnetisme, usine::DistanceMagnetisme, 0, INT32_MAX);

    LitFlecheEdit();

    LitEntierBorne(cle::RadioFleche, r.NumeroFlecheDefaut, 0, 0, 3);
    r.NumeroFleche = r.NumeroFlecheDefaut;
    LitReel(cle::AnglePointe1, r.AnglePointe1, usine::AnglePointe, 0, 90);
    LitReel(cle::AnglePointe2, r.AnglePointe2, usine::AnglePointe, 0, 90);
    LitDrapeau(cle::FlecheCreuse, r.FlagFlecheCreuseDefaut, 1);
    PointesParDefaut(r.NumeroFlecheDefaut);

    // A label shape outside 0..4, as one of another kind, takes the factory shape.
    LitEntierBorne(cle::Etiquette, r.NumeroEtiqDefaut, usine::NumeroEtiq, 0, 4);

    LitCouleur(LignesReglees(), 1, usine::RVBContour, usine::CMJNContour);
    // The text colour has fallbacks of its own for missing entries.
    LitCouleur(TexteRegle(), 1, secours::RVBTexte, secours::CMJNTexte);
    LitDrapeau(cle::Fond, r.AvecFond, 1);
    LitCouleur(FondRegle(), 0, usine::RVBFond, usine::CMJNFond);

    LitDrapeau(cle::Son, r.SonDefaut, 0);
    LitEntierBorne(cle::VariablePolice, r.KPOLICE, 0, INT32_MIN, INT32_MAX);
    LitReel(cle::MargeHorizTexte, r.MargeHorizDefaut, usine::Marge);
    LitReel(cle::MargeVertiTexte, r.MargeVertiDefaut, usine::Marge);
    r.CadenasDefaut = r.MargeHorizDefaut == r.MargeVertiDefaut ? 1 : 0;

    LitArrondiEdit();
    LitDrapeau(cle::SymetrieArrondiEdit, r.SymetriEditeur, 0);
    LitDrapeau(cle::CoinHG, r.CoinHG, 1);
    LitDrapeau(cle::CoinBG, r.CoinBG, 1);
    LitDrapeau(cle::CoinBD, r.CoinBD, 1);
    LitDrapeau(cle::CoinHD, r.CoinHD, 1);

    LitTexte(cle::TexteAvant, r.PtrTexteAvantDefaut, "");
    LitTexte(cle::TexteApres, r.PtrTexteApresDefaut, "");
    for (int numero = 1; numero <= kTextesLibres; ++numero) {
        LitTexte(cle::TexteLibre(numero).c_str(), *TexteLibre(numero), usine::TexteLibre(numero));
    }
    r.PtrTexteLibre = r.PtrTexteLibre1;

    LitDrapeau(cle::OutilsGroupe, r.OutilsGroupe, 0);
    LitDrapeau(cle::Calque, r.CalqueSepareDefaut, 0);
    r.FlagAuto = 1;
    LitDrapeau(cle::Auto, r.FlagAuto, 1);
}

// Each setting is given its factory value in memory, then written from there. The assignments do
// not depend on the writes, so reglages ends up with these values even when the store refuses one,
// and the result tells the caller about the refusal.
ErrCode EcritPrefs() {
    Reglages& r = reglages;
    Ecrivain e;
    r.PanneauVisible = 1;
    // Stored first because LitPrefs tests this entry: from then on a load takes the reading path,
    // and entries that a stopped run left out get their own fallbacks.
    e.Booleen(cle::PanneauVisible, true, false);
    r.PanneauGrand = 1;
    e.Booleen(cle::PanneauGrand, true, false);

    r.EpaisseurDefaut = usine::Epaisseur;
    e.Reel(cle::Epaisseur, r.EpaisseurDefaut);
    r.ZoomDefaut = usine::Zoom;
    e.Reel(cle::Zoom, r.ZoomDefaut);
    r.LongueurAttacheDefaut = usine::LongueurAttache;
    e.Reel(cle::Attache, r.LongueurAttacheDefaut);
    r.RadiusDefaut = usine::Radius;
    e.Reel(cle::RayonArrondi, r.RadiusDefaut);
    r.DecalageHorizTexteEtiquetteDefaut = 0;
    e.Reel(cle::DecalageHoriz, 0);
    r.DecalageVertiTexteEtiquetteDefaut = 0;
    e.Reel(cle::DecalageVerti, 0);

    // Only memory is cleared for these two texts. Their keys are not written, and LitPrefs reads a
    // missing one as empty.
    r.PtrTexteAvantDefaut.Assigne("");
    r.PtrTexteApresDefaut.Assigne("");

    r.FlechesOuPointsDefaut = 1;
    r.FlechesOuPoints = 1;
    e.Booleen(cle::FouP, true, false);
    r.NumeroFlecheDefaut = 0;
    e.Entier(cle::RadioFleche, 0, false);
    r.AnglePointe1 = usine::AnglePointe;
    e.Reel(cle::AnglePointe1, r.AnglePointe1);
    r.AnglePointe2 = usine::AnglePointe;
    e.Reel(cle::AnglePointe2, r.AnglePointe2);
    r.FlagFlecheCreuseDefaut = 1;
    e.Booleen(cle::FlecheCreuse, true);
    PointesParDefaut(0);

    r.NumeroEtiqDefaut = usine::NumeroEtiq;
    e.Entier(cle::Etiquette, r.NumeroEtiqDefaut);

    // The font: the host's first; the current name too, as a later launch reads it.
    PremierePolice(r.NomPoliceDefaut);
    // If the host named no font, NomPoliceDefaut still holds its earlier content, and that is what
    // is copied and stored.
    CopieNom(r.NomPolice, r.NomPoliceDefaut);
    e.Chaine(cle::Police, r.NomPoliceDefaut);
    r.CorpsDefaut = usine::Corps;
    e.Reel(cle::Corps, r.CorpsDefaut);
    r.KPOLICE = 0;
    e.Entier(cle::VariablePolice, 0);

    // Uses the same writer, so a checked write refused earlier also stops the arrowhead's entries,
    // although those are unchecked themselves.
    InstalleFlecheEdit(e);

    const CouleurReglee contour = LignesReglees(), texte = TexteRegle(), fond = FondRegle();
    // `contour` is const but its rvb is a reference, so this sets RVBContour in reglages.
    contour.rvb = 1;
    e.Booleen(contour.cles.rvb, true, false);
    InstalleNiveaux(e, contour.niveauxRVB, contour.cles.niveauxRVB, usine::RVBContour);
    InstalleNiveaux(e, contour.niveauxCMJN, contour.cles.niveauxCMJN, usine::CMJNContour);
    // The background is written in two parts, its CMYK levels here and its flag and RGB levels
    // after the text colour. The order matters only for what has reached the store if a checked
    // write is refused.
    InstalleNiveaux(e, fond.niveauxCMJN, fond.cles.niveauxCMJN, usine::CMJNFond);
    texte.rvb = 1;
    e.Booleen(texte.cles.rvb, true);
    InstalleNiveaux(e, texte.niveauxRVB, texte.cles.niveauxRVB, usine::RVBTexte);
    InstalleNiveaux(e, texte.niveauxCMJN, texte.cles.niveauxCMJN, usine::CMJNTexte);
    r.AvecFond = 1;
    e.Booleen(cle::Fond, true, false);
    fond.rvb = 0;
    e.Booleen(fond.cles.rvb, false, false);
    InstalleNiveaux(e, fond.niveauxRVB, fond.cles.niveauxRVB, usine::RVBFond);

    r.SonDefaut = 0;
    e.Booleen(cle::Son, false);
    r.DistanceMagnetisme = usine::DistanceMagnetisme;
    e.Entier(cle::Magnetisme, r.DistanceMagnetisme);
    r.MargeHorizDefaut = usine::Marge;
    e.Reel(cle::MargeHorizTexte, r.MargeHorizDefaut);
    r.MargeVertiDefaut = usine::Marge;
    e.Reel(cle::MargeVertiTexte, r.MargeVertiDefaut);
    // Closed, as LitPrefs would derive it, since both margins have just received the same value.
    r.CadenasDefaut = 1;

    InstalleArrondiEdit(e);

    for (int numero = 1; numero <= kTextesLibres; ++numero) {
        Texte& libre = *TexteLibre(numero);
        libre.Assigne(usine::TexteLibre(numero));
        e.Chaine(cle::TexteLibre(numero).c_str(), libre.Chaine());
    }
    // Set from the same factory text as the first of the list, which matches what LitPrefs leaves
    // after a load.
    r.PtrTexteLibre.Assigne(usine::TexteLibre(1));

    r.OutilsGroupe = 0;
    e.Booleen(cle::OutilsGroupe, false);
    r.CalqueSepareDefaut = 0;
    e.Booleen(cle::Calque, false);
    return e.Erreur();
}

// Starts a writer of its own, so an earlier refusal elsewhere does not stop it; as its writes are
// unchecked, no error is returned.
void EcritFlecheEditDefaut() {
    Ecrivain ecrivain;
    InstalleFlecheEdit(ecrivain);
}

void EcritArrondiEditDefaut() {
    Ecrivain ecrivain;
    InstalleArrondiEdit(ecrivain);
}

// Stores the arrowhead as it is in memory, without going back to the factory values as
// EcritFlecheEditDefaut does.
void EcritFlecheEditStockee() {
    Ecrivain ecrivain;
    EcritFlecheEdit(ecrivain);
}

void EcritArrondiEditStockee() {
    Ecrivain ecrivain;
    EcritArrondiEdit(ecrivain);
}

// Writes coordinates only, not the count. If the count in memory has moved from 8 to 12 since it
// was stored, the entries from 10 up are written here, but a load would still go by the stored 8
// and leave them unread.
void EcritTablesFlecheEdit() {
    Ecrivain ecrivain;
    EcritTables(TablesFleche(), reglages.NbPtsFlecheEditDefaut, ecrivain);
}

// The corner's counterpart, with the same condition: the stored count has to be brought up to date
// separately, as EcritArrondiEditStockee does together with the tables.
void EcritTablesArrondiEdit() {
    Ecrivain ecrivain;
    EcritTables(TablesArrondi(), reglages.NbPtsArrondiDefaut, ecrivain);
}
