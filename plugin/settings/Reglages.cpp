/*
 * Holds the single settings instance and the functions that reach into it or reset groups of its
 * values. Some give numbered or grouped access to members that are declared one by one, so that
 * callers can loop over them. Others prepare the panel: ValeursCourantesDepuisDefauts copies
 * defaults into current values, and PositionsDialogues places the dialogs. The pointers handed out
 * lead straight into reglages, so writing through them changes the settings themselves.
 */
#include "settings/Reglages.h"

#include "host/Utf8.h"
#include "suites/SuitesHote.h"

Reglages reglages;

std::string usine::TexteLibre(int numero) { return "Customized text " + std::to_string(numero); }

TablesPoints TablesFlecheEditDefaut() {
    Reglages& r = reglages;
    // The order must follow the members of TablesPoints, with InV before OutH; Reglages declares
    // these tables in another order, and a swap would compile unnoticed.
    return {r.PtsFlecheEditXDefaut,   r.PtsFlecheEditYDefaut,    r.PtsFlecheEditInHDefaut,
            r.PtsFlecheEditInVDefaut, r.PtsFlecheEditOutHDefaut, r.PtsFlecheEditOutVDefaut};
}

TablesPoints TablesArrondiEditDefaut() {
    Reglages& r = reglages;
    return {r.PtsArrondiEditXDefaut,   r.PtsArrondiEditYDefaut,    r.PtsArrondiEditInHDefaut,
            r.PtsArrondiEditInVDefaut, r.PtsArrondiEditOutHDefaut, r.PtsArrondiEditOutVDefaut};
}

bool FixeNbPtsFlecheDefaut(int nombre) {
    // The range is checked before narrowing to 8 bits, where a count such as 260 would turn into
    // 4.
    if (nombre < 0 || nombre > kPointsContour) return false;
    reglages.NbPtsFlecheEditDefaut = static_cast<Compte>(nombre);
    reglages.NbPtsFlecheDefaut = static_cast<Compte>(nombre);
    return true;
}

Texte* TexteLibre(int numero) {
    Texte* textes[kTextesLibres] = {&reglages.PtrTexteLibre1, &reglages.PtrTexteLibre2, &reglages.PtrTexteLibre3,
                                    &reglages.PtrTexteLibre4, &reglages.PtrTexteLibre5, &reglages.PtrTexteLibre6,
                                    &reglages.PtrTexteLibre7, &reglages.PtrTexteLibre8, &reglages.PtrTexteLibre9,
                                    &reglages.PtrTexteLibre10};
    // The range test comes before the indexing, so an outside number gives null and never reads
    // past the table.
    return numero >= 1 && numero <= kTextesLibres ? textes[numero - 1] : nullptr;
}

Texte* TexteLibreProv(int numero) {
    Texte* textes[kTextesLibres] = {&reglages.PtrTexteLibre1Prov, &reglages.PtrTexteLibre2Prov,
                                    &reglages.PtrTexteLibre3Prov, &reglages.PtrTexteLibre4Prov,
                                    &reglages.PtrTexteLibre5Prov, &reglages.PtrTexteLibre6Prov,
                                    &reglages.PtrTexteLibre7Prov, &reglages.PtrTexteLibre8Prov,
                                    &reglages.PtrTexteLibre9Prov, &reglages.PtrTexteLibre10Prov};
    return numero >= 1 && numero <= kTextesLibres ? textes[numero - 1] : nullptr;
}

bool CopieNom(char (&nom)[kTailleNom], std::string_view texte) {
    // The limit counts characters, not bytes: 255 characters of 4 bytes take 1020 bytes, and the
    // terminator fills the buffer's 1021. A shorter kept part than the given text is what reveals
    // a cut.
    const std::string_view garde = host::Utf8FirstChars(texte, kCaracteresNom);
    return host::CopyUtf8(nom, sizeof nom, garde) && garde.size() == texte.size();
}

void ValeursCourantesDepuisDefauts() {
    Reglages& r = reglages;
    r.Zoom = r.ZoomDefaut;
    r.Epaisseur = r.EpaisseurDefaut;
    r.LongueurAttache = r.LongueurAttacheDefaut;
    r.NumeroEtiq = r.NumeroEtiqDefaut;
    r.MargeHoriz = r.MargeHorizDefaut;
    r.DecalageHorizTexteEtiquette = r.DecalageHorizTexteEtiquetteDefaut;
    r.DecalageVertiTexteEtiquette = r.DecalageVertiTexteEtiquetteDefaut;
    r.Cadenas = r.CadenasDefaut;
    r.Radius = r.RadiusDefaut;
    r.Corps = r.CorpsDefaut;
    r.IncrementNbr = 1;
    r.TypeHampes = 0;
    r.PtrTexteAvant = r.PtrTexteAvantDefaut;
    r.PtrTexteAuto.Assigne("1");
    r.PtrTexteApres = r.PtrTexteApresDefaut;
    r.PtrAvantTexteApresAuto.Libere();
    // Reads Cadenas, so it must come after the padlock has taken its default above. With defaults
    // of 8 horizontal and 5 vertical, a set padlock gives 8 and an open one 5.
    r.MargeVerti = r.Cadenas ? r.MargeHorizDefaut : r.MargeVertiDefaut;
}

void PositionsDialogues(const host::PixelRect& ecran) {
    const std::int32_t hauteur = ecran.bottom - ecran.top;
    const std::int32_t largeur = ecran.right - ecran.left;
    const auto place = [&](Rect16& position, std::int32_t h, std::int32_t w) {
        // The top is truncated toward zero, the left rounded down.
        const std::int32_t reste = largeur - w;
        // Only the corner is set here; BornesDepuisPosition derives bottom and right when the
        // dialog opens.
        position.top = static_cast<std::int16_t>((hauteur - h) / 3);
        position.left = static_cast<std::int16_t>(reste >= 0 ? reste / 2 : -((1 - reste) / 2));
    };
    place(reglages.PosDialPrefs, 290, 376);
    place(reglages.PosDialEditeurFleches, 400, 500);
    // Height comes before width in these calls. On a 1920 x 1080 screen this one gives top (1080 -
    // 220) / 3 = 286 and left (1920 - 490) / 2 = 715.
    place(reglages.PosDialModifTexteLibre, 220, 490);
    place(reglages.PosDialEditeurArrondi, 600, 500);
    place(reglages.PosDialCouleurs, 215, 273);
}

void NoteReparation(std::string note) {
    // Reported before the line is stored, because the push below moves the string out of note.
    if (hote.Log != nullptr) hote.Log->ReportWarning(hote.Self, note.c_str());
    reglages.Reparations.push_back(std::move(note));
}
