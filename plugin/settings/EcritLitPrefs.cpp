#include "settings/EcritLitPrefs.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "host/Utf8.h"
#include "settings/Reglages.h"
#include "shell/AutresParties.h"
#include "shell/SuitesHote.h"

namespace {

using host::ErrCode;
using usine::PointContour;

// ---------------------------------------------------------------------------------------------
// The store

ErrCode LitBooleen(const char* cle, bool* valeur) {
    return hote.Preference ? hote.Preference->GetBooleanPreference(kPrefixePrefs, cle, valeur)
                           : host::kSuiteNotFoundErr;
}
ErrCode LitEntier(const char* cle, std::int32_t* valeur) {
    return hote.Preference ? hote.Preference->GetIntegerPreference(kPrefixePrefs, cle, valeur)
                           : host::kSuiteNotFoundErr;
}
ErrCode LitDouble(const char* cle, double* valeur) {
    return hote.Preference ? hote.Preference->GetRealPreference(kPrefixePrefs, cle, valeur) : host::kSuiteNotFoundErr;
}
ErrCode LitChaine(const char* cle, char* valeur, std::size_t taille) {
    return hote.Preference ? hote.Preference->GetStringPreference(kPrefixePrefs, cle, valeur, taille)
                           : host::kSuiteNotFoundErr;
}

// Writes in order. A refused checked write stops every later write; unchecked ones never do.
class Ecrivain {
public:
    void Booleen(const char* cle, bool valeur, bool verifie = true) {
        if (!Arrete()) Resultat(hote.Preference->PutBooleanPreference(kPrefixePrefs, cle, valeur), verifie);
    }
    void Entier(const char* cle, std::int32_t valeur, bool verifie = true) {
        if (!Arrete()) Resultat(hote.Preference->PutIntegerPreference(kPrefixePrefs, cle, valeur), verifie);
    }
    void Reel(const char* cle, double valeur, bool verifie = true) {
        if (!Arrete()) Resultat(hote.Preference->PutRealPreference(kPrefixePrefs, cle, valeur), verifie);
    }
    void Chaine(const char* cle, const char* valeur, bool verifie = true) {
        if (!Arrete())
            Resultat(hote.Preference->PutStringPreference(kPrefixePrefs, cle, valeur ? valeur : ""), verifie);
    }
    ErrCode Erreur() const { return erreur_; }

private:
    bool Arrete() const { return erreur_ != host::kNoErr || hote.Preference == nullptr; }
    void Resultat(ErrCode erreur, bool verifie) {
        if (verifie && erreur != host::kNoErr) erreur_ = erreur;
    }
    ErrCode erreur_ = host::kNoErr;
};

// Sets colour levels to their factory values and writes each under its key.
template <std::size_t N>
void InstalleNiveaux(Ecrivain& e, float* const (&niveaux)[N], const char* const (&cles)[N], const float (&valeurs)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        *niveaux[i] = valeurs[i];
        e.Reel(cles[i], *niveaux[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Mends

enum class Lecture { Lue, Absente, AutreType };

Lecture Etat(ErrCode erreur) {
    if (erreur == host::kNoErr) return Lecture::Lue;
    return erreur == host::kWrongKindErr ? Lecture::AutreType : Lecture::Absente;
}

std::string Nombre(double valeur) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%g", valeur);
    return texte;
}

std::string Cite(std::string_view texte) { return "\"" + std::string(texte) + "\""; }

// "<prefix>/<key> <what was wrong>: <what the setting holds now>".
void Repare(const char* cle, const std::string& defaut, const std::string& remede) {
    NoteReparation(std::string(kPrefixePrefs) + "/" + cle + " " + defaut + ": " + remede);
}

std::string Manque(Lecture lecture, const char* genre) {
    return lecture == Lecture::Absente ? "is missing" : std::string("is not ") + genre;
}

// ---------------------------------------------------------------------------------------------
// Reading one entry. `remplacement` is what the setting takes when the stored value cannot be
// used: the reading's own fallback where it has one (taken silently for a missing entry, the
// store's normal case), else the factory value (noted).

void LitDrapeau(const char* cle, Drapeau& cible, Drapeau remplacement, bool secours = false) {
    bool valeur = false;
    const Lecture lecture = Etat(LitBooleen(cle, &valeur));
    if (lecture == Lecture::Lue) {
        cible = valeur ? 1 : 0;
        return;
    }
    cible = remplacement;
    if (!(secours && lecture == Lecture::Absente))
        Repare(cle, Manque(lecture, "a boolean"), Nombre(remplacement) + " is used");
}

void LitEntierBorne(const char* cle, std::int32_t& cible, std::int32_t remplacement, std::int32_t minimum,
                    std::int32_t maximum, bool secours = false) {
    std::int32_t valeur = 0;
    const Lecture lecture = Etat(LitEntier(cle, &valeur));
    if (lecture == Lecture::Lue) {
        if (valeur >= minimum && valeur <= maximum) {
            cible = valeur;
            return;
        }
        cible = remplacement;
        Repare(cle, "holds " + std::to_string(valeur) + ", out of range", Nombre(remplacement) + " is used");
        return;
    }
    cible = remplacement;
    if (!(secours && lecture == Lecture::Absente))
        Repare(cle, Manque(lecture, "an integer"), Nombre(remplacement) + " is used");
}

// A stored double that a single-precision setting can hold.
bool ReelUtilisable(double valeur) { return std::isfinite(valeur) && std::fabs(valeur) <= FLT_MAX; }

void LitReel(const char* cle, float& cible, float remplacement, float minimum = -FLT_MAX, float maximum = FLT_MAX,
             bool secours = false) {
    double valeur = 0;
    const Lecture lecture = Etat(LitDouble(cle, &valeur));
    if (lecture == Lecture::Lue) {
        if (!ReelUtilisable(valeur)) {
            Repare(cle, "holds " + Nombre(valeur) + ", not a finite number", Nombre(remplacement) + " is used");
        } else if (static_cast<float>(valeur) < minimum || static_cast<float>(valeur) > maximum) {
            Repare(cle, "holds " + Nombre(valeur) + ", out of range", Nombre(remplacement) + " is used");
        } else {
            cible = static_cast<float>(valeur);
            return;
        }
        cible = remplacement;
        return;
    }
    cible = remplacement;
    if (!(secours && lecture == Lecture::Absente))
        Repare(cle, Manque(lecture, "a real"), Nombre(remplacement) + " is used");
}

// The stored value is the coordinate plus 6.
void LitCoordonnee(const char* cle, float& cible, float remplacement) {
    double valeur = 0;
    const Lecture lecture = Etat(LitDouble(cle, &valeur));
    if (lecture == Lecture::Lue && ReelUtilisable(valeur - 6)) {
        cible = static_cast<float>(valeur - 6);
        return;
    }
    cible = remplacement;
    Repare(cle,
           lecture == Lecture::Lue ? "holds " + Nombre(valeur) + ", not a finite number" : Manque(lecture, "a real"),
           Nombre(remplacement) + " is used");
}

// A text setting, read through a buffer larger than the 255-byte reading buffer so that a text
// that does not fit it is seen; it is then cut to 254 bytes on a character boundary. A missing
// or empty entry takes `remplacement`, as does an unusable one (noted).
void LitTexte(const char* cle, Texte& cible, std::string_view remplacement) {
    char tampon[1024];
    tampon[0] = '\0';
    const Lecture lecture = Etat(LitChaine(cle, tampon, sizeof tampon));
    std::string_view texte(tampon);
    if (lecture != Lecture::Lue || !host::IsValidUtf8(texte)) {
        if (lecture != Lecture::Absente)
            Repare(cle, lecture == Lecture::Lue ? "is not valid UTF-8" : "is not a string",
                   Cite(remplacement) + " is used");
        texte = remplacement;
    } else if (texte.empty()) {
        texte = remplacement;
    } else if (texte.size() > static_cast<std::size_t>(kLongueurTexteLu)) {
        texte = texte.substr(0, host::Utf8PrefixLength(texte, kLongueurTexteLu));
        Repare(cle, "is longer than " + std::to_string(kLongueurTexteLu) + " bytes",
               "cut to " + std::to_string(texte.size()) + " bytes");
    }
    cible.Assigne(texte);
}

// The host's first font's name, or false when the host gives none.
bool PremierePolice(char (&nom)[kTailleNom]) {
    char tampon[1024];
    if (hote.FontList == nullptr || hote.FontList->GetFontName(0, tampon, sizeof tampon) != host::kNoErr) return false;
    CopieNom(nom, tampon);
    return true;
}

void LitPolice() {
    Reglages& r = reglages;
    char tampon[1024];
    tampon[0] = '\0';
    const Lecture lecture = Etat(LitChaine("Police", tampon, sizeof tampon));
    if (lecture == Lecture::Lue && host::IsValidUtf8(tampon)) {
        if (!CopieNom(r.NomPolice, tampon))
            Repare("Police", "is longer than 255 bytes",
                   "cut to " + std::to_string(std::strlen(r.NomPolice)) + " bytes");
    } else {
        const char* defaut = lecture == Lecture::Lue       ? "is not valid UTF-8"
                             : lecture == Lecture::Absente ? "is missing"
                                                           : "is not a string";
        Repare("Police", defaut,
               PremierePolice(r.NomPolice) ? "the host's first font " + Cite(r.NomPolice) + " is used"
                                           : "the font name keeps " + Cite(r.NomPolice));
    }
    CopieNom(r.NomPoliceDefaut, r.NomPolice);
}

// ---------------------------------------------------------------------------------------------
// The outline tables of the customised arrowhead and label corner

struct TablesContour {
    const char* racinePoints;
    const char* racinePoignees;
    float* X;
    float* Y;
    float* InH;
    float* InV;
    float* OutH;
    float* OutV;
    const PointContour* valeursUsine;
    int pointsUsine;
};

TablesContour TablesFleche() {
    Reglages& r = reglages;
    return {"PtFlEdit",
            "PtINOUTEdit",
            r.PtsFlecheEditXDefaut,
            r.PtsFlecheEditYDefaut,
            r.PtsFlecheEditInHDefaut,
            r.PtsFlecheEditInVDefaut,
            r.PtsFlecheEditOutHDefaut,
            r.PtsFlecheEditOutVDefaut,
            usine::FlecheEdit,
            usine::NbPtsFlecheEdit};
}

TablesContour TablesArrondi() {
    Reglages& r = reglages;
    return {"PtArEdit",
            "ArINOUTEdit",
            r.PtsArrondiEditXDefaut,
            r.PtsArrondiEditYDefaut,
            r.PtsArrondiEditInHDefaut,
            r.PtsArrondiEditInVDefaut,
            r.PtsArrondiEditOutHDefaut,
            r.PtsArrondiEditOutVDefaut,
            usine::ArrondiEdit,
            usine::NbPtsArrondiEdit};
}

// Calls visite(key, entry, factory value) for each entry handled, in the stored order: points,
// then in-handles, then out-handles; entries 0 to 9, then 10 to 19 when `nombre` is more than 9;
// for each entry the horizontal table before the vertical one.
template <typename Visite>
void ParcourtTables(const TablesContour& t, int nombre, Visite&& visite) {
    const int fin = nombre > 9 ? kPointsContour : 10;
    const std::string poignees = t.racinePoignees;
    const struct {
        std::string racine;
        float* h;
        float* v;
        float PointContour::*usineH;
        float PointContour::*usineV;
    } familles[] = {
        {t.racinePoints, t.X, t.Y, &PointContour::X, &PointContour::Y},
        {poignees + "I", t.InH, t.InV, &PointContour::InH, &PointContour::InV},
        {poignees + "O", t.OutH, t.OutV, &PointContour::OutH, &PointContour::OutV},
    };
    char cle[64];
    for (const auto& famille : familles) {
        for (int i = 0; i < fin; ++i) {
            const bool usine = i < t.pointsUsine;
            std::snprintf(cle, sizeof cle, "%sX%d", famille.racine.c_str(), i);
            visite(static_cast<const char*>(cle), famille.h[i], usine ? t.valeursUsine[i].*famille.usineH : 0.0f);
            std::snprintf(cle, sizeof cle, "%sY%d", famille.racine.c_str(), i);
            visite(static_cast<const char*>(cle), famille.v[i], usine ? t.valeursUsine[i].*famille.usineV : 0.0f);
        }
    }
}

void EcritTables(const TablesContour& tables, int nombre, Ecrivain& ecrivain) {
    ParcourtTables(tables, nombre, [&](const char* cle, float& valeur, float) {
        ecrivain.Reel(cle, static_cast<double>(valeur) + 6, false);
    });
}

// The factory outline into the tables; entries past its points are cleared.
void InstalleTables(const TablesContour& t) {
    for (int i = 0; i < kPointsContour; ++i) {
        const PointContour point = i < t.pointsUsine ? t.valeursUsine[i] : PointContour{0, 0, 0, 0, 0, 0};
        t.X[i] = point.X;
        t.Y[i] = point.Y;
        t.InH[i] = point.InH;
        t.InV[i] = point.InV;
        t.OutH[i] = point.OutH;
        t.OutV[i] = point.OutV;
    }
}

void InstalleFlecheEdit(Ecrivain& ecrivain) {
    Reglages& r = reglages;
    FixeNbPtsFlecheDefaut(usine::NbPtsFlecheEdit);
    ecrivain.Entier("NbPtsFlEdit", usine::NbPtsFlecheEdit, false);
    r.FlagFlecheEditableFermee = 1;
    ecrivain.Booleen("FouOEdit", true, false);
    r.FlagFlecheEditableCreuse = 0;
    ecrivain.Booleen("CouPEdit", false, false);
    r.SymetriEditeur = 0;
    ecrivain.Booleen("SymetriEdit", false, false);
    r.DebutTraitEditableSegment = usine::DebutTraitEditableSegment;
    ecrivain.Reel("DebEditSegX", r.DebutTraitEditableSegment.x, false);
    ecrivain.Reel("DebEditSegY", r.DebutTraitEditableSegment.y, false);
    InstalleTables(TablesFleche());
    EcritTables(TablesFleche(), r.NbPtsFlecheEditDefaut, ecrivain);
}

void InstalleArrondiEdit(Ecrivain& ecrivain) {
    Reglages& r = reglages;
    r.NbPtsArrondiDefaut = usine::NbPtsArrondiEdit;
    ecrivain.Entier("NbPtsArrondiEdit", usine::NbPtsArrondiEdit, false);
    r.SymetriEditeur = 0;
    ecrivain.Booleen("SymetrieArrondiEdit", false, false);
    r.CoinHG = r.CoinBG = r.CoinBD = r.CoinHD = 1;
    ecrivain.Booleen("CoinHG", true, false);
    ecrivain.Booleen("CoinBG", true, false);
    ecrivain.Booleen("CoinBD", true, false);
    ecrivain.Booleen("CoinHD", true, false);
    InstalleTables(TablesArrondi());
    EcritTables(TablesArrondi(), r.NbPtsArrondiDefaut, ecrivain);
}

// The point count of a customised outline. False when the factory outline had to be installed
// instead (missing or 0, the store's normal case; or a bad count, noted).
bool LitNombrePoints(const char* cle, int* nombre, const char* remede) {
    std::int32_t valeur = 0;
    const Lecture lecture = Etat(LitEntier(cle, &valeur));
    if (lecture == Lecture::Absente || (lecture == Lecture::Lue && valeur == 0)) return false;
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
    ParcourtTables(tables, nombre,
                   [](const char* cle, float& valeur, float usine) { LitCoordonnee(cle, valeur, usine); });
}

void LitFlecheEdit() {
    Reglages& r = reglages;
    int nombre = 0;
    if (!LitNombrePoints("NbPtsFlEdit", &nombre, "the factory arrowhead is installed and stored")) {
        EcritFlecheEditDefaut();
        return;
    }
    FixeNbPtsFlecheDefaut(nombre);
    LitDrapeau("FouOEdit", r.FlagFlecheEditableFermee, 1);
    LitDrapeau("CouPEdit", r.FlagFlecheEditableCreuse, 0);
    LitDrapeau("SymetriEdit", r.SymetriEditeur, 0);
    LitReel("DebEditSegX", r.DebutTraitEditableSegment.x, usine::DebutTraitEditableSegment.x);
    LitReel("DebEditSegY", r.DebutTraitEditableSegment.y, usine::DebutTraitEditableSegment.y);
    LitTables(TablesFleche(), nombre);
}

void LitArrondiEdit() {
    int nombre = 0;
    if (!LitNombrePoints("NbPtsArrondiEdit", &nombre, "the factory label corner is installed and stored")) {
        EcritArrondiEditDefaut();
        return;
    }
    reglages.NbPtsArrondiDefaut = static_cast<Compte>(nombre);
    LitTables(TablesArrondi(), nombre);
}

// The red-or-gray level runs to 100 for a gray, to 255 for an RGB colour.
float MaxRougeGris(Drapeau rvb) { return rvb ? 255.0f : 100.0f; }

}  // namespace

// ---------------------------------------------------------------------------------------------

void LitPrefs() {
    Reglages& r = reglages;
    r.Reparations.clear();

    bool visible = false;
    const Lecture premiere = Etat(LitBooleen("PanneauVisible", &visible));
    if (premiere == Lecture::Absente) {
        EcritPrefs();
        return;
    }
    if (premiere == Lecture::Lue) {
        r.PanneauVisible = visible ? 1 : 0;
    } else {
        r.PanneauVisible = 1;
        Repare("PanneauVisible", "is not a boolean", "1 is used");
    }
    LitDrapeau("PanneauGrand", r.PanneauGrand, 1);
    LitReel("Epaisseur", r.EpaisseurDefaut, usine::Epaisseur, 0);
    LitReel("Zoom", r.ZoomDefaut, usine::Zoom, 0);
    LitReel("Attache", r.LongueurAttacheDefaut, usine::LongueurAttache);
    LitReel("RayonArrondi", r.RadiusDefaut, usine::Radius);
    LitReel("DecalageHoriz", r.DecalageHorizTexteEtiquetteDefaut, 0);
    LitReel("DecalageVerti", r.DecalageVertiTexteEtiquetteDefaut, 0);
    LitDrapeau("FouP", r.FlechesOuPointsDefaut, 1);
    r.FlechesOuPoints = r.FlechesOuPointsDefaut;
    LitPolice();
    LitReel("Corps", r.CorpsDefaut, usine::Corps, 0.1f);
    LitEntierBorne("Magnetisme", r.DistanceMagnetisme, usine::DistanceMagnetisme, 0, INT32_MAX);

    LitFlecheEdit();

    LitEntierBorne("RadioFleche", r.NumeroFlecheDefaut, 0, 0, 3);
    r.NumeroFleche = r.NumeroFlecheDefaut;
    LitReel("AnglePointe1", r.AnglePointe1, usine::AnglePointe, 0, 90);
    LitReel("AnglePointe2", r.AnglePointe2, usine::AnglePointe, 0, 90);
    LitDrapeau("FlecheCreuse", r.FlagFlecheCreuseDefaut, 1);
    PointesParDefaut(r.NumeroFlecheDefaut);

    // A label shape outside 0..4 leaves the default as it was.
    std::int32_t etiquette = 0;
    const Lecture lecture = Etat(LitEntier("Etiquette", &etiquette));
    if (lecture == Lecture::Lue && etiquette >= 0 && etiquette <= 4) {
        r.NumeroEtiqDefaut = etiquette;
    } else if (lecture == Lecture::Lue) {
        Repare("Etiquette", "holds " + std::to_string(etiquette) + ", outside 0..4",
               "the default label shape keeps " + std::to_string(r.NumeroEtiqDefaut));
    } else {
        r.NumeroEtiqDefaut = usine::NumeroEtiq;
        Repare("Etiquette", Manque(lecture, "an integer"), Nombre(usine::NumeroEtiq) + " is used");
    }

    LitDrapeau("RVBC", r.RVBContour, 1);
    LitReel("RougeGrisC", r.RougeGrisContour, usine::RVBContour[0], 0, MaxRougeGris(r.RVBContour));
    LitReel("VertC", r.VertContour, usine::RVBContour[1], 0, 255);
    LitReel("BleuC", r.BleuContour, usine::RVBContour[2], 0, 255);
    LitReel("CyanC", r.CyanContour, usine::CMJNContour[0], 0, 100);
    LitReel("MagentaC", r.MagentaContour, usine::CMJNContour[1], 0, 100);
    LitReel("JauneC", r.JauneContour, usine::CMJNContour[2], 0, 100);
    LitReel("NoirCMJNC", r.NoirCMJNContour, usine::CMJNContour[3], 0, 100);

    // The text colour has fallbacks of its own for missing entries.
    LitDrapeau("RVBTexte", r.RVBTexte, 1, true);
    LitReel("RougeGrisTexte", r.RougeGrisTexte, 196, 0, MaxRougeGris(r.RVBTexte), true);
    LitReel("VertTexte", r.VertTexte, 25, 0, 255, true);
    LitReel("BleuTexte", r.BleuTexte, 127, 0, 255, true);
    LitReel("CyanTexte", r.CyanTexte, 23, 0, 100, true);
    LitReel("MagentaTexte", r.MagentaTexte, 97, 0, 100, true);
    LitReel("JauneTexte", r.JauneTexte, 4, 0, 100, true);
    LitReel("NoirTexteCMJN", r.NoirTexteCMJN, 0, 0, 100, true);

    LitDrapeau("Fond", r.AvecFond, 1);
    LitDrapeau("RVBF", r.RVBFond, 0);
    LitReel("RougeGrisF", r.RougeGrisFond, usine::RVBFond[0], 0, MaxRougeGris(r.RVBFond));
    LitReel("VertF", r.VertFond, usine::RVBFond[1], 0, 255);
    LitReel("BleuF", r.BleuFond, usine::RVBFond[2], 0, 255);
    LitReel("CyanF", r.CyanFond, usine::CMJNFond[0], 0, 100);
    LitReel("MagentaF", r.MagentaFond, usine::CMJNFond[1], 0, 100);
    LitReel("JauneF", r.JauneFond, usine::CMJNFond[2], 0, 100);
    LitReel("NoirCMJNF", r.NoirCMJNFond, usine::CMJNFond[3], 0, 100);

    LitDrapeau("Son", r.SonDefaut, 0);
    LitEntierBorne("VariablePolice", r.KPOLICE, 0, INT32_MIN, INT32_MAX, true);
    LitReel("MargeHorizTexte", r.MargeHorizDefaut, usine::Marge);
    LitReel("MargeVertiTexte", r.MargeVertiDefaut, usine::Marge);
    r.CadenasDefaut = r.MargeHorizDefaut == r.MargeVertiDefaut ? 1 : 0;

    LitArrondiEdit();
    LitDrapeau("SymetrieArrondiEdit", r.SymetriEditeur, 0);
    LitDrapeau("CoinHG", r.CoinHG, 1);
    LitDrapeau("CoinBG", r.CoinBG, 1);
    LitDrapeau("CoinBD", r.CoinBD, 1);
    LitDrapeau("CoinHD", r.CoinHD, 1);

    LitTexte("TexteAvant", r.PtrTexteAvantDefaut, "");
    LitTexte("TexteApres", r.PtrTexteApresDefaut, "");
    for (int numero = 1; numero <= kTextesLibres; ++numero) {
        const std::string cle = "TexteLibre" + std::to_string(numero);
        LitTexte(cle.c_str(), *TexteLibre(numero), usine::TexteLibre(numero));
    }
    r.PtrTexteLibre = r.PtrTexteLibre1;

    LitDrapeau("OutilsGroupe", r.OutilsGroupe, 0);
    LitDrapeau("Calque", r.CalqueSepareDefaut, 0);
    r.FlagAuto = 1;
    LitDrapeau("Auto", r.FlagAuto, 1, true);
}

ErrCode EcritPrefs() {
    Reglages& r = reglages;
    Ecrivain e;
    r.PanneauVisible = 1;
    e.Booleen("PanneauVisible", true, false);
    r.PanneauGrand = 1;
    e.Booleen("PanneauGrand", true, false);

    r.EpaisseurDefaut = usine::Epaisseur;
    e.Reel("Epaisseur", r.EpaisseurDefaut);
    r.ZoomDefaut = usine::Zoom;
    e.Reel("Zoom", r.ZoomDefaut);
    r.LongueurAttacheDefaut = usine::LongueurAttache;
    e.Reel("Attache", r.LongueurAttacheDefaut);
    r.RadiusDefaut = usine::Radius;
    e.Reel("RayonArrondi", r.RadiusDefaut);
    r.DecalageHorizTexteEtiquetteDefaut = 0;
    e.Reel("DecalageHoriz", 0);
    r.DecalageVertiTexteEtiquetteDefaut = 0;
    e.Reel("DecalageVerti", 0);

    r.PtrTexteAvantDefaut.Assigne("");
    r.PtrTexteApresDefaut.Assigne("");

    r.FlechesOuPointsDefaut = 1;
    r.FlechesOuPoints = 1;
    e.Booleen("FouP", true, false);
    r.NumeroFlecheDefaut = 0;
    e.Entier("RadioFleche", 0, false);
    r.AnglePointe1 = usine::AnglePointe;
    e.Reel("AnglePointe1", r.AnglePointe1);
    r.AnglePointe2 = usine::AnglePointe;
    e.Reel("AnglePointe2", r.AnglePointe2);
    r.FlagFlecheCreuseDefaut = 1;
    e.Booleen("FlecheCreuse", true);
    PointesParDefaut(0);

    r.NumeroEtiqDefaut = usine::NumeroEtiq;
    e.Entier("Etiquette", r.NumeroEtiqDefaut);

    // The font: the host's first; the current name too, as a later launch reads it.
    PremierePolice(r.NomPoliceDefaut);
    CopieNom(r.NomPolice, r.NomPoliceDefaut);
    e.Chaine("Police", r.NomPoliceDefaut);
    r.CorpsDefaut = usine::Corps;
    e.Reel("Corps", r.CorpsDefaut);
    r.KPOLICE = 0;
    e.Entier("VariablePolice", 0);

    InstalleFlecheEdit(e);

    r.RVBContour = 1;
    e.Booleen("RVBC", true, false);
    InstalleNiveaux(e, {&r.RougeGrisContour, &r.VertContour, &r.BleuContour}, {"RougeGrisC", "VertC", "BleuC"},
                    usine::RVBContour);
    InstalleNiveaux(e, {&r.CyanContour, &r.MagentaContour, &r.JauneContour, &r.NoirCMJNContour},
                    {"CyanC", "MagentaC", "JauneC", "NoirCMJNC"}, usine::CMJNContour);
    InstalleNiveaux(e, {&r.CyanFond, &r.MagentaFond, &r.JauneFond, &r.NoirCMJNFond},
                    {"CyanF", "MagentaF", "JauneF", "NoirCMJNF"}, usine::CMJNFond);
    r.RVBTexte = 1;
    e.Booleen("RVBTexte", true);
    InstalleNiveaux(e, {&r.RougeGrisTexte, &r.VertTexte, &r.BleuTexte}, {"RougeGrisTexte", "VertTexte", "BleuTexte"},
                    usine::RVBTexte);
    InstalleNiveaux(e, {&r.CyanTexte, &r.MagentaTexte, &r.JauneTexte, &r.NoirTexteCMJN},
                    {"CyanTexte", "MagentaTexte", "JauneTexte", "NoirTexteCMJN"}, usine::CMJNTexte);
    r.AvecFond = 1;
    e.Booleen("Fond", true, false);
    r.RVBFond = 0;
    e.Booleen("RVBF", false, false);
    InstalleNiveaux(e, {&r.RougeGrisFond, &r.VertFond, &r.BleuFond}, {"RougeGrisF", "VertF", "BleuF"}, usine::RVBFond);

    r.SonDefaut = 0;
    e.Booleen("Son", false);
    r.DistanceMagnetisme = usine::DistanceMagnetisme;
    e.Entier("Magnetisme", r.DistanceMagnetisme);
    r.MargeHorizDefaut = usine::Marge;
    e.Reel("MargeHorizTexte", r.MargeHorizDefaut);
    r.MargeVertiDefaut = usine::Marge;
    e.Reel("MargeVertiTexte", r.MargeVertiDefaut);
    r.CadenasDefaut = 1;

    InstalleArrondiEdit(e);

    for (int numero = 1; numero <= kTextesLibres; ++numero) {
        Texte& libre = *TexteLibre(numero);
        libre.Assigne(usine::TexteLibre(numero));
        e.Chaine(("TexteLibre" + std::to_string(numero)).c_str(), libre.Chaine());
    }
    r.PtrTexteLibre.Assigne(usine::TexteLibre(1));

    r.OutilsGroupe = 0;
    e.Booleen("OutilsGroupe", false);
    r.CalqueSepareDefaut = 0;
    e.Booleen("Calque", false);
    return e.Erreur();
}

void EcritFlecheEditDefaut() {
    Ecrivain ecrivain;
    InstalleFlecheEdit(ecrivain);
}

void EcritArrondiEditDefaut() {
    Ecrivain ecrivain;
    InstalleArrondiEdit(ecrivain);
}

void EcritTablesFlecheEdit() {
    Ecrivain ecrivain;
    EcritTables(TablesFleche(), reglages.NbPtsFlecheEditDefaut, ecrivain);
}

void EcritTablesArrondiEdit() {
    Ecrivain ecrivain;
    EcritTables(TablesArrondi(), reglages.NbPtsArrondiDefaut, ecrivain);
}
