// LitPrefs, EcritPrefs and the factory outlines over the host's real preference store, seen
// through a service that records every call, refuses chosen writes and hides chosen entries.
#include "PrefsTestSupport.h"

namespace zidede::testing {
namespace {

// One entry as EcritPrefs writes it.
struct Entree {
    std::string cle;
    // The alternative held is the kind expected in the store, so an integer 0, a real 0.0 and
    // false are three different values here.
    Valeur valeur;
};

// Gives the word that the journal uses for a kind, as in "put real Zoom". The index of the variant
// selects it, so this list must follow the order of the alternatives in Valeur.
const char* Genre(const Valeur& valeur) {
    static const char* genres[] = {"boolean", "integer", "real", "string"};
    return genres[valeur.index()];
}

// The six tables of a customised outline as written: coordinate + 6, entries 0 to 9.
void AjouteTables(std::vector<Entree>& entrees, const std::string& points, const std::string& poignees,
                  const usine::PointContour* contour, int nombre) {
    // Pairs the beginning of an entry's name with the two members of PointContour that it stores.
    // The handles add "I" or "O": "PtINOUTEdit" + "I" + "X" + "3" is the incoming handle's
    // horizontal part at point 3.
    const struct {
        std::string racine;
        float usine::PointContour::*h;
        float usine::PointContour::*v;
    } familles[] = {{points, &usine::PointContour::X, &usine::PointContour::Y},
                    {poignees + "I", &usine::PointContour::InH, &usine::PointContour::InV},
                    {poignees + "O", &usine::PointContour::OutH, &usine::PointContour::OutV}};
    // The order is part of what the tests compare: X0, Y0, X1, Y1 up to Y9 for the points, then
    // the same for the incoming and for the outgoing handles, 60 entries in all.
    for (const auto& famille : familles)
        for (int i = 0; i < 10; ++i) {
            // Point 1 of the factory arrowhead has X = 11 and is stored as 17. Past `nombre` the
            // contour is not read, which matters for the corner and its two points, and the entry
            // is 6, the stored form of 0.
            entrees.push_back(
                {famille.racine + "X" + std::to_string(i), 6.0 + (i < nombre ? contour[i].*famille.h : 0)});
            entrees.push_back(
                {famille.racine + "Y" + std::to_string(i), 6.0 + (i < nombre ? contour[i].*famille.v : 0)});
        }
}

// Every factory entry, in the order EcritPrefs writes them.
std::vector<Entree> EntreesUsine() {
    // These are literals and not values read from reglages, so a factory value changed by mistake
    // in the code shows up. They are the values written at a first launch, which for some entries
    // are not the fallbacks of a missing one.
    std::vector<Entree> e = {
        {"PanneauVisible", true},
        {"PanneauGrand", true},
        {"Epaisseur", 0.24},
        {"Zoom", 100.0},
        {"Attache", 28.346457},
        {"RayonArrondi", 5.0},
        {"DecalageHoriz", 0.0},
        {"DecalageVerti", 0.0},
        {"FouP", true},
        {"RadioFleche", std::int32_t{0}},
        {"AnglePointe1", 17.0},
        {"AnglePointe2", 17.0},
        {"FlecheCreuse", true},
        {"Etiquette", std::int32_t{1}},
        {"Police", std::string("DejaVu Sans")},
        {"Corps", 12.0},
        {"VariablePolice", std::int32_t{0}},
        {"NbPtsFlEdit", std::int32_t{6}},
        {"FouOEdit", true},
        {"CouPEdit", false},
        {"SymetriEdit", false},
        {"DebEditSegX", 2.0},
        {"DebEditSegY", 0.0},
    };
    // The tables go between DebEditSegY and RVBC; adding them elsewhere would break the comparison
    // with the journal.
    AjouteTables(e, "PtFlEdit", "PtINOUTEdit", usine::FlecheEdit, 6);
    // The list goes on past the colours to the magnetism, the margins and the corner's settings.
    // The background's CMYK levels come right after the outline's colour here, although they are
    // read after BleuF, which is why the order of reading has a list of its own.
    const std::vector<Entree> couleurs = {
        {"RVBC", true},
        {"RougeGrisC", 140.0},
        {"VertC", 80.0},
        {"BleuC", 255.0},
        {"CyanC", 43.0},
        {"MagentaC", 95.0},
        {"JauneC", 0.0},
        {"NoirCMJNC", 0.0},
        {"CyanF", 0.0},
        {"MagentaF", 18.0},
        {"JauneF", 10.0},
        {"NoirCMJNF", 1.0},
        {"RVBTexte", true},
        {"RougeGrisTexte", 140.0},
        {"VertTexte", 80.0},
        {"BleuTexte", 255.0},
        {"CyanTexte", 23.0},
        {"MagentaTexte", 97.0},
        {"JauneTexte", 4.0},
        {"NoirTexteCMJN", 0.0},
        {"Fond", true},
        {"RVBF", false},
        {"RougeGrisF", 9.0},
        {"VertF", 0.0},
        {"BleuF", 0.0},
        {"Son", false},
        {"Magnetisme", std::int32_t{8}},
        {"MargeHorizTexte", 8.0},
        {"MargeVertiTexte", 8.0},
        {"NbPtsArrondiEdit", std::int32_t{2}},
        {"SymetrieArrondiEdit", false},
        {"CoinHG", true},
        {"CoinBG", true},
        {"CoinBD", true},
        {"CoinHD", true},
    };
    e.insert(e.end(), couleurs.begin(), couleurs.end());
    // Follows the four corner flags. The count of 2 is that of NbPtsArrondiEdit above, so indexes
    // 2 to 9 are expected as 6.
    AjouteTables(e, "PtArEdit", "ArINOUTEdit", usine::ArrondiEdit, 2);
    // Numbers go from 1 to 10, so "TexteLibre10" is the last free text written.
    for (int n = 1; n <= 10; ++n) e.push_back({"TexteLibre" + std::to_string(n), usine::TexteLibre(n)});
    e.push_back({"OutilsGroupe", false});
    e.push_back({"Calque", false});
    return e;
}

// Keeps the lines that begin with `debut`, in their order. The space at the end of "put " or "get
// " makes it match the whole word, and a line shorter than the prefix is left out.
std::vector<std::string> Journal(const std::vector<std::string>& journal, const std::string& debut) {
    std::vector<std::string> choisis;
    for (const auto& ligne : journal)
        if (ligne.compare(0, debut.size(), debut) == 0) choisis.push_back(ligne);
    return choisis;
}

// The order in which a later launch reads the store.
std::vector<std::string> LecturesAttendues() {
    // Takes the kind of each entry from the list of writes, so that a kind is stated once and
    // reading must agree with writing.
    std::map<std::string, std::string> genres;
    for (const Entree& entree : EntreesUsine()) genres[entree.cle] = Genre(entree.valeur);
    // A key that is not in the list of writes is taken for a boolean. "Auto" relies on it; a new
    // entry that is read but not written, and is of another kind, has to be spelled out like
    // TexteAvant.
    const auto lu = [&](const std::string& cle) {
        return "get " + (genres.count(cle) ? genres[cle] : "boolean") + " " + cle;
    };
    // Not the order of writing: Police, Corps and Magnetisme are read before the arrowhead's
    // entries, and RadioFleche only after its tables.
    std::vector<std::string> cles = {"PanneauVisible", "PanneauGrand",  "Epaisseur",     "Zoom",     "Attache",
                                     "RayonArrondi",   "DecalageHoriz", "DecalageVerti", "FouP",     "Police",
                                     "Corps",          "Magnetisme",    "NbPtsFlEdit",   "FouOEdit", "CouPEdit",
                                     "SymetriEdit",    "DebEditSegX",   "DebEditSegY"};
    // Only the keys are used here. AjouteTables is called so that the names of the sixty entries
    // are made in one place.
    std::vector<Entree> tables;
    AjouteTables(tables, "PtFlEdit", "PtINOUTEdit", usine::FlecheEdit, 6);
    for (const Entree& entree : tables) cles.push_back(entree.cle);
    for (const char* cle : {"RadioFleche",
                            "AnglePointe1",
                            "AnglePointe2",
                            "FlecheCreuse",
                            "Etiquette",
                            "RVBC",
                            "RougeGrisC",
                            "VertC",
                            "BleuC",
                            "CyanC",
                            "MagentaC",
                            "JauneC",
                            "NoirCMJNC",
                            "RVBTexte",
                            "RougeGrisTexte",
                            "VertTexte",
                            "BleuTexte",
                            "CyanTexte",
                            "MagentaTexte",
                            "JauneTexte",
                            "NoirTexteCMJN",
                            "Fond",
                            "RVBF",
                            "RougeGrisF",
                            "VertF",
                            "BleuF",
                            "CyanF",
                            "MagentaF",
                            "JauneF",
                            "NoirCMJNF",
                            "Son",
                            "VariablePolice",
                            "MargeHorizTexte",
                            "MargeVertiTexte",
                            "NbPtsArrondiEdit"})
        cles.push_back(cle);
    // Without this the arrowhead's keys would be added a second time with the corner's.
    tables.clear();
    AjouteTables(tables, "PtArEdit", "ArINOUTEdit", usine::ArrondiEdit, 2);
    for (const Entree& entree : tables) cles.push_back(entree.cle);
    for (const char* cle : {"SymetrieArrondiEdit", "CoinHG", "CoinBG", "CoinBD", "CoinHD"}) cles.push_back(cle);
    std::vector<std::string> lectures;
    for (const auto& cle : cles) lectures.push_back(lu(cle));
    // Written out because these two are not among the factory writes, so `lu` would call them
    // booleans.
    lectures.push_back("get string TexteAvant");
    lectures.push_back("get string TexteApres");
    for (int n = 1; n <= 10; ++n) lectures.push_back("get string TexteLibre" + std::to_string(n));
    for (const char* cle : {"OutilsGroupe", "Calque", "Auto"}) lectures.push_back(lu(cle));
    return lectures;
}

// Every setting the store fills holds its factory value (FlagAuto apart).
void VerifieUsine() {
    // Used after a first launch, after a later one and after EcritPrefs with a refused write, so
    // it checks only what these three have in common.
    const Reglages& r = reglages;
    EXPECT_EQ(r.PanneauVisible, 1);
    EXPECT_EQ(r.PanneauGrand, 1);
    EXPECT_NEAR(r.EpaisseurDefaut, 0.24f, 1e-6f);
    EXPECT_NEAR(r.ZoomDefaut, 100, 1e-4f);
    EXPECT_NEAR(r.LongueurAttacheDefaut, 28.346457f, 1e-5f);
    EXPECT_NEAR(r.RadiusDefaut, 5, 1e-6f);
    EXPECT_EQ(r.DecalageHorizTexteEtiquetteDefaut, 0);
    EXPECT_EQ(r.DecalageVertiTexteEtiquetteDefaut, 0);
    EXPECT_TRUE(r.PtrTexteAvantDefaut == "");
    EXPECT_TRUE(r.PtrTexteApresDefaut == "");
    EXPECT_EQ(r.FlechesOuPoints, 1);
    EXPECT_EQ(r.FlechesOuPointsDefaut, 1);
    EXPECT_EQ(r.NumeroFleche, 0);
    EXPECT_EQ(r.NumeroFlecheDefaut, 0);
    EXPECT_NEAR(r.AnglePointe1, 17, 1e-5f);
    EXPECT_NEAR(r.AnglePointe2, 17, 1e-5f);
    EXPECT_EQ(r.FlagFlecheCreuseDefaut, 1);
    EXPECT_EQ(r.NumeroEtiqDefaut, 1);
    // The factory font is the first of the host's list, not a name fixed in the settings.
    EXPECT_STREQ(r.NomPoliceDefaut, "DejaVu Sans");
    EXPECT_STREQ(r.NomPolice, "DejaVu Sans");
    EXPECT_NEAR(r.CorpsDefaut, 12, 1e-5f);
    EXPECT_EQ(r.KPOLICE, 0);
    EXPECT_EQ(r.NbPtsFlecheEditDefaut, 6);
    EXPECT_EQ(r.NbPtsFlecheDefaut, 6);
    EXPECT_EQ(r.FlagFlecheEditableFermee, 1);
    EXPECT_EQ(r.FlagFlecheEditableCreuse, 0);
    EXPECT_NEAR(r.DebutTraitEditableSegment.x, 2, 1e-6f);
    EXPECT_EQ(r.DebutTraitEditableSegment.y, 0);
    // Tables hold the plain coordinates; the 6 added in the store must be gone again after
    // reading.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(r.PtsFlecheEditXDefaut[i], usine::FlecheEdit[i].X, 1e-5f) << i;
        EXPECT_NEAR(r.PtsFlecheEditYDefaut[i], usine::FlecheEdit[i].Y, 1e-5f) << i;
        EXPECT_NEAR(r.PtsFlecheEditInHDefaut[i], usine::FlecheEdit[i].InH, 1e-5f) << i;
        EXPECT_NEAR(r.PtsFlecheEditInVDefaut[i], usine::FlecheEdit[i].InV, 1e-5f) << i;
        EXPECT_NEAR(r.PtsFlecheEditOutHDefaut[i], usine::FlecheEdit[i].OutH, 1e-5f) << i;
        EXPECT_NEAR(r.PtsFlecheEditOutVDefaut[i], usine::FlecheEdit[i].OutV, 1e-5f) << i;
    }
    EXPECT_EQ(r.RVBContour, 1);
    EXPECT_NEAR(r.RougeGrisContour, 140, 1e-4f);
    EXPECT_NEAR(r.VertContour, 80, 1e-4f);
    EXPECT_NEAR(r.BleuContour, 255, 1e-4f);
    EXPECT_NEAR(r.CyanContour, 43, 1e-4f);
    EXPECT_NEAR(r.MagentaContour, 95, 1e-4f);
    EXPECT_EQ(r.RVBTexte, 1);
    // The factory 140, not the 196 of a missing entry. A later launch that lost this entry would
    // show the difference.
    EXPECT_NEAR(r.RougeGrisTexte, 140, 1e-4f);
    EXPECT_NEAR(r.CyanTexte, 23, 1e-4f);
    EXPECT_NEAR(r.MagentaTexte, 97, 1e-4f);
    EXPECT_NEAR(r.JauneTexte, 4, 1e-4f);
    EXPECT_EQ(r.AvecFond, 1);
    EXPECT_EQ(r.RVBFond, 0);
    EXPECT_NEAR(r.RougeGrisFond, 9, 1e-4f);
    EXPECT_NEAR(r.MagentaFond, 18, 1e-4f);
    EXPECT_NEAR(r.JauneFond, 10, 1e-4f);
    EXPECT_NEAR(r.NoirCMJNFond, 1, 1e-4f);
    EXPECT_EQ(r.SonDefaut, 0);
    EXPECT_EQ(r.DistanceMagnetisme, 8);
    EXPECT_NEAR(r.MargeHorizDefaut, 8, 1e-5f);
    EXPECT_NEAR(r.MargeVertiDefaut, 8, 1e-5f);
    // Has no entry of its own: it is 1 because the two margins, 8 and 8, are equal.
    EXPECT_EQ(r.CadenasDefaut, 1);
    EXPECT_EQ(r.NbPtsArrondiDefaut, 2);
    EXPECT_EQ(r.SymetriEditeur, 0);
    // All four corners are on, so the flags add up to 4.
    EXPECT_EQ(r.CoinHG + r.CoinHD + r.CoinBG + r.CoinBD, 4);
    EXPECT_NEAR(r.PtsArrondiEditXDefaut[0], 12, 1e-5f);
    EXPECT_NEAR(r.PtsArrondiEditOutVDefaut[1], 12, 1e-5f);
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(*TexteLibre(n) == usine::TexteLibre(n)) << n;
    // The current free text starts as a copy of the first one.
    EXPECT_TRUE(r.PtrTexteLibre == "Customized text 1");
    // Same words but two buffers: if they shared one, editing the current text would also change
    // free text 1.
    EXPECT_NE(r.PtrTexteLibre.Chaine(), r.PtrTexteLibre1.Chaine());
    EXPECT_EQ(r.OutilsGroupe, 0);
    EXPECT_EQ(r.CalqueSepareDefaut, 0);
}

TEST_F(PrefsTest, AFirstLaunchInstallsAndWritesEveryFactoryEntryInOrder) {
    LitPrefs();
    VerifieUsine();
    // Tells a first launch from a later one, which gives 1 while the store has no "Auto".
    EXPECT_EQ(reglages.FlagAuto, 0);
    EXPECT_TRUE(reglages.Reparations.empty());

    const std::vector<Entree> attendues = EntreesUsine();
    std::vector<std::string> ecritures;
    for (const Entree& entree : attendues)
        ecritures.push_back(std::string("put ") + Genre(entree.valeur) + " " + entree.cle);
    // Kinds, names and order are compared together, so moving a write in EcritPrefs means moving
    // it in EntreesUsine too.
    EXPECT_EQ(Journal(journal_.journal, "put "), ecritures);

    // The store holds exactly these: neither "TexteAvant" nor "TexteApres", nor "Auto".
    const auto entrees = Entrees(store_);
    // Equal sizes here, and each expected entry found below, together mean that the store holds
    // nothing else.
    EXPECT_EQ(entrees.size(), attendues.size());
    for (const Entree& entree : attendues) {
        auto trouvee = entrees.find(entree.cle);
        ASSERT_NE(trouvee, entrees.end()) << entree.cle;
        // An assertion, because std::get<double> below throws if the stored value is of another
        // kind.
        ASSERT_EQ(trouvee->second.index(), entree.valeur.index()) << entree.cle;
        // Reals are compared with a tolerance, since the settings hold them in single precision:
        // 28.346457 does not come back to the last digit. The other kinds must be equal.
        if (const double* reel = std::get_if<double>(&entree.valeur))
            EXPECT_NEAR(std::get<double>(trouvee->second), *reel, 1e-5) << entree.cle;
        else
            EXPECT_EQ(trouvee->second, entree.valeur) << entree.cle;
    }
    EXPECT_EQ(entrees.count("TexteAvant") + entrees.count("TexteApres") + entrees.count("Auto"), 0u);
}

TEST_F(PrefsTest, ALaterLaunchReadsEveryEntryBackInOrderAndWritesNothing) {
    LitPrefs();
    // The second launch works on the store the first one filled, with a journal that starts
    // afresh; otherwise the writes of the first would be found below.
    Relance();
    LitPrefs();
    VerifieUsine();
    EXPECT_EQ(reglages.FlagAuto, 1);  // the store has no "Auto" yet
    EXPECT_TRUE(reglages.Reparations.empty()) << reglages.Reparations.front();
    // Reading a sound store must not touch it, even to write the same values again.
    EXPECT_TRUE(Journal(journal_.journal, "put ").empty());
    // The full list of reads fixes the order, which also decides which damaged entry a repair line
    // names and how the lines follow one another.
    EXPECT_EQ(Journal(journal_.journal, "get "), LecturesAttendues());
}

TEST_F(PrefsTest, OnlyTheCheckedWritesThatTheStoreRefusesStopEcritPrefs) {
    // All the keys in the order of writing; their number tells whether EcritPrefs went on to the
    // end.
    const std::vector<std::string> ecritures = [] {
        std::vector<std::string> cles;
        for (const Entree& entree : EntreesUsine()) cles.push_back(entree.cle);
        return cles;
    }();
    struct Cas {
        const char* cle;
        // True when EcritPrefs looks at the result of this write and stops on an error; false when
        // it goes on regardless.
        bool verifiee;
    };
    // Both groups are sampled along the whole order of writing, from PanneauVisible to Calque. A
    // write that becomes checked, or stops being so, changes its flag here.
    for (const Cas& cas :
         {Cas{"PanneauVisible", false}, Cas{"PanneauGrand", false}, Cas{"FouP", false}, Cas{"RadioFleche", false},
          Cas{"RVBC", false}, Cas{"Fond", false}, Cas{"RVBF", false}, Cas{"NbPtsFlEdit", false},
          Cas{"PtFlEditY3", false}, Cas{"CoinBD", false}, Cas{"Epaisseur", true}, Cas{"Police", true},
          Cas{"RVBTexte", true}, Cas{"TexteLibre10", true}, Cas{"Calque", true}}) {
        SCOPED_TRACE(cas.cle);
        // Each case has its own folder, store and journal, so neither the entries nor the refusal
        // of the previous case can reach this one.
        TempFolder dossier("plugin");
        emu::PreferenceStore store(dossier.path() / "p.json");
        emu::PreferenceSuiteImpl service(store);
        JournalPrefs journal(service);
        // The journal answers this error for the chosen key and still records the attempt, which
        // is why a refused write can be looked for below.
        journal.refus[cas.cle] = emu::kPrefsWriteErr;
        EtatDeChargement();
        hote.Preference = &journal;
        hote.FontList = &polices_;

        // Called directly on an empty store, without LitPrefs. The settings must end up complete
        // even if the writing stops early: a refusal of Epaisseur comes at the third write, yet
        // the colours and texts that follow must hold their factory values.
        const host::ErrCode resultat = EcritPrefs();
        const auto tentees = Journal(journal.journal, "put ");
        if (cas.verifiee) {
            // The store's own error comes back, not a general one.
            EXPECT_EQ(resultat, emu::kPrefsWriteErr);
            // Guards the call to back() on the next line.
            ASSERT_FALSE(tentees.empty());
            EXPECT_NE(tentees.back().find(cas.cle), std::string::npos) << tentees.back();  // nothing after it
        } else {
            EXPECT_EQ(resultat, host::kNoErr);
            // A refusal that is not checked costs one entry: the attempts are as many as for a
            // store that accepts them all.
            EXPECT_EQ(tentees.size(), ecritures.size());
        }
        // Every setting still takes its factory value.
        VerifieUsine();
    }
}

TEST_F(PrefsTest, AStoredArrowPointCountOfZeroInstallsAndStoresTheFactoryArrowhead) {
    LitApres([](emu::PreferenceStore& store) {
        store.PutInteger("QEVEtiquette", "NbPtsFlEdit", 0);
        // Would read back as 94 if the stored tables were used with the new count.
        store.PutReal("QEVEtiquette", "PtFlEditX1", 100);
        store.PutBoolean("QEVEtiquette", "FouOEdit", false);
    });
    EXPECT_EQ(reglages.NbPtsFlecheEditDefaut, 6);
    EXPECT_EQ(reglages.NbPtsFlecheDefaut, 6);
    // Back to the factory point, so the tables were replaced along with the count.
    EXPECT_NEAR(reglages.PtsFlecheEditXDefaut[1], 11, 1e-5f);
    // The closed flag was stored as false. Finding 1 shows that the arrowhead is installed as a
    // whole, flags included, and not just its points.
    EXPECT_EQ(reglages.FlagFlecheEditableFermee, 1);
    std::int32_t nombre = 0;
    ASSERT_EQ(store_.GetInteger("QEVEtiquette", "NbPtsFlEdit", &nombre), host::kNoErr);
    EXPECT_EQ(nombre, 6);
    // Read from the store: 11 + 6. The factory coordinates were written over the 100.
    EXPECT_NEAR(Reel("PtFlEditX1"), 17, 1e-5);
    // The store's normal case for an outline never drawn: not a mend.
    EXPECT_TRUE(reglages.Reparations.empty());
}

TEST_F(PrefsTest, EntriesTenToNineteenAreHandledOnlyForCountsAboveNine) {
    struct Cas {
        const char* cleNombre;
        int nombre;
        const char* cle;
        // Points into reglages, so the test can plant a value before the launch and see whether
        // reading replaced it.
        float* table;
        int index;
        // Whether a launch with this count reads the entry at all.
        bool lue;
    };
    Reglages& r = reglages;
    // The limit lies between 9 and 10 points, and entries 10 to 19 go together. With a count of
    // 12, entry 15 is read although the outline has no such point; with 9 it is not. The last row
    // shows that entries 0 to 9 do not depend on the count.
    const Cas cas[] = {
        {"NbPtsFlEdit", 12, "PtFlEditX15", r.PtsFlecheEditXDefaut, 15, true},
        {"NbPtsFlEdit", 10, "PtINOUTEditOY19", r.PtsFlecheEditOutVDefaut, 19, true},
        {"NbPtsFlEdit", 9, "PtFlEditX15", r.PtsFlecheEditXDefaut, 15, false},
        {"NbPtsArrondiEdit", 20, "ArINOUTEditIX10", r.PtsArrondiEditInHDefaut, 10, true},
        {"NbPtsArrondiEdit", 9, "ArINOUTEditIX10", r.PtsArrondiEditInHDefaut, 10, false},
        {"NbPtsArrondiEdit", 5, "PtArEditY9", r.PtsArrondiEditYDefaut, 9, true},  // 0 to 9: always
    };
    LitPrefs();
    // Every entry stored, 10 to 19 too.
    FixeNbPtsFlecheDefaut(20);
    // With both counts at 20, the two calls below store the full tables, so no case meets a
    // missing entry and a value left as it was can only mean that it was not read.
    r.NbPtsArrondiDefaut = 20;
    EcritTablesFlecheEdit();
    EcritTablesArrondiEdit();
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.cleNombre) + " " + std::to_string(c.nombre) + " " + c.cle);
        store_.PutInteger("QEVEtiquette", c.cleNombre, c.nombre);
        // Stored as 9.5, which reads back as 3.5.
        store_.PutReal("QEVEtiquette", c.cle, 6 + 3.5);
        Relance();
        // Planted after Relance and before LitPrefs: it survives only if the launch leaves this
        // place of the table alone.
        c.table[c.index] = 42;  // what the table held before
        LitPrefs();
        EXPECT_NEAR(c.table[c.index], c.lue ? 3.5f : 42.0f, 1e-5f);
        // The journal confirms what the table shows: an entry that is read is asked for once, the
        // others not at all.
        EXPECT_EQ(std::count(journal_.journal.begin(), journal_.journal.end(), std::string("get real ") + c.cle),
                  c.lue ? 1 : 0);
        EXPECT_TRUE(reglages.Reparations.empty());
    }
    // Writing follows the same rule.
    for (int nombre : {12, 9}) {
        // No new launch here, so the journal has to be emptied by hand between the two counts.
        journal_.journal.clear();
        FixeNbPtsFlecheDefaut(nombre);
        EcritTablesFlecheEdit();
        const auto ecritures = Journal(journal_.journal, "put ");
        // Six tables of 20 entries make 120 writes, six of 10 make 60.
        EXPECT_EQ(ecritures.size(), nombre > 9 ? 120u : 60u);
        EXPECT_EQ(ecritures.back(), nombre > 9 ? "put real PtINOUTEditOY19" : "put real PtINOUTEditOY9");
    }
}

TEST_F(PrefsTest, ACoordinateIsStoredPlusSix) {
    LitPrefs();
    // The smallest case worth checking: -6 is stored as 0, which must not be mistaken for a
    // missing value when it is read back.
    reglages.PtsFlecheEditXDefaut[3] = -6;
    reglages.PtsArrondiEditOutHDefaut[1] = 2.5f;
    EcritTablesFlecheEdit();
    EcritTablesArrondiEdit();
    // The names lead to the tables through the same scheme as in AjouteTables: "OX1" is the
    // horizontal part of the outgoing handle at point 1, and 2.5 + 6 gives 8.5.
    EXPECT_NEAR(Reel("PtFlEditX3"), 0, 1e-6);
    EXPECT_NEAR(Reel("ArINOUTEditOX1"), 8.5, 1e-6);
    // The way back, through a new launch: the 6 is taken off once, and both values return
    // unchanged.
    Relance();
    LitPrefs();
    EXPECT_NEAR(reglages.PtsFlecheEditXDefaut[3], -6, 1e-6f);
    EXPECT_NEAR(reglages.PtsArrondiEditOutHDefaut[1], 2.5f, 1e-6f);
}

// Not "no shape" (0): a label shape out of range takes the factory one, and keeps it.
TEST_F(PrefsTest, ALabelShapeOutsideZeroToFourTakesTheFactoryShape) {
    LitApres([](emu::PreferenceStore& store) { store.PutInteger("QEVEtiquette", "Etiquette", 7); });
    // Compared with the constant itself, so this keeps holding if the factory shape changes.
    EXPECT_EQ(reglages.NumeroEtiqDefaut, usine::NumeroEtiq);
    // An assertion, since the message is read from element 0 next.
    ASSERT_EQ(reglages.Reparations.size(), 1u);
    EXPECT_NE(reglages.Reparations[0].find("Etiquette holds 7"), std::string::npos) << reglages.Reparations[0];
}

TEST_F(PrefsTest, EmptyStoredTextsTakeTheirFallbacks) {
    // An empty free text and an empty fixed text are stored next to two filled ones, to show that
    // the fallback is chosen text by text.
    LitApres([](emu::PreferenceStore& store) {
        store.PutString("QEVEtiquette", "TexteLibre3", "");
        store.PutString("QEVEtiquette", "TexteLibre1", "Sortie");
        store.PutString("QEVEtiquette", "TexteAvant", "");
        store.PutString("QEVEtiquette", "TexteApres", "°C");
    });
    EXPECT_TRUE(reglages.PtrTexteLibre3 == "Customized text 3");
    EXPECT_TRUE(reglages.PtrTexteLibre1 == "Sortie");
    // The current text follows the stored first text and not its factory wording.
    EXPECT_TRUE(reglages.PtrTexteLibre == "Sortie");
    // For the text before, the fallback is itself empty, so an empty entry comes back as it was.
    EXPECT_TRUE(reglages.PtrTexteAvantDefaut == "");
    EXPECT_TRUE(reglages.PtrTexteApresDefaut == "°C");
    // An empty text is a valid thing to find in the store, so taking the fallback leaves no line.
    EXPECT_TRUE(reglages.Reparations.empty());
}

// Texts are limited by characters, whatever their bytes: a text or a font name of non-ASCII
// characters within the limit reads back as it was stored at the next launch; a longer one is
// cut to its first 254 (texts) or 255 (the font name) characters, and that is noted.
struct CasTexteLong {
    const char* nom;
    const char* cle;
    std::string stocke;
    // A function and not a value: the table is built before any launch, and the setting has to be
    // read after LitPrefs.
    std::function<std::string()> lu;
    std::string attendu;
    const char* note;  // the one note expected; null: none
};

void PrintTo(const CasTexteLong& cas, std::ostream* sortie) { *sortie << cas.nom; }

// PrefsReparationsTest.cpp has a function of the same name; each is in an unnamed namespace, so
// the two do not clash at link time.
std::string Repete(std::string_view motif, int fois) {
    std::string texte;
    for (int i = 0; i < fois; ++i) texte += motif;
    return texte;
}

// These readers copy the setting into a string, so that texts and the font name, which are held
// differently, can be compared in one way.
const auto kLibre3 = [] { return std::string(reglages.PtrTexteLibre3.Vue()); };
const auto kAvant = [] { return std::string(reglages.PtrTexteAvantDefaut.Vue()); };
const auto kApres = [] { return std::string(reglages.PtrTexteApresDefaut.Vue()); };
const auto kPolice = [] { return std::string(reglages.NomPolice); };
// Mixes characters of one, two and three bytes, so a cut or a count made in bytes would go wrong
// somewhere inside it.
const std::string kNomNonAscii = "Noto Serif CJK 日本語 • Ωmega Ñ";

// The lengths are chosen to tell characters from bytes: 100 bullets take 300 bytes and must stay
// whole, and 254 or 255 four-byte characters, 1016 or 1020 bytes, sit exactly at the limits. The
// readers and kNomNonAscii must stay above this table, which uses them when it is built.
const CasTexteLong kTextesLongs[] = {
    {"FreeTextOf100Bullets", "TexteLibre3", Repete("•", 100), kLibre3, Repete("•", 100), nullptr},
    {"FixedTextOf100Bullets", "TexteAvant", Repete("•", 100), kAvant, Repete("•", 100), nullptr},
    {"FixedTextOf254FourByteCharacters", "TexteApres", Repete("𝄞", 254), kApres, Repete("𝄞", 254), nullptr},
    {"NonAsciiFontName", "Police", kNomNonAscii, kPolice, kNomNonAscii, nullptr},
    {"FontNameOf255FourByteCharacters", "Police", Repete("𝄞", 255), kPolice, Repete("𝄞", 255), nullptr},
    {"FreeTextOf300Bullets", "TexteLibre3", Repete("•", 300), kLibre3, Repete("•", 254),
     "QEVEtiquette/TexteLibre3 is longer than 254 characters: cut to 254 characters"},
    {"FixedTextOf300Bullets", "TexteApres", Repete("•", 300), kApres, Repete("•", 254),
     "QEVEtiquette/TexteApres is longer than 254 characters: cut to 254 characters"},
};

class TexteLong : public PrefsTest, public ::testing::WithParamInterface<CasTexteLong> {};

// One launch per row over a store with a single long value. A value within the limit must come
// back untouched and without a line; a longer one gives exactly the line expected, compared in
// full.
TEST_P(TexteLong, ReadsBackWithinTheLimitOfCharacters) {
    const CasTexteLong& cas = GetParam();
    LitApres([&](emu::PreferenceStore& store) { store.PutString("QEVEtiquette", cas.cle, cas.stocke); });
    EXPECT_EQ(cas.lu(), cas.attendu);
    if (cas.note == nullptr)
        EXPECT_TRUE(reglages.Reparations.empty()) << reglages.Reparations.front();
    else
        EXPECT_EQ(reglages.Reparations, std::vector<std::string>{cas.note});
}

// The names in the table are already made of letters and digits, so they are used as they are.
INSTANTIATE_TEST_SUITE_P(Prefs, TexteLong, ::testing::ValuesIn(kTextesLongs),
                         [](const ::testing::TestParamInfo<CasTexteLong>& cas) { return std::string(cas.param.nom); });

TEST_F(PrefsTest, ThePadlockDefaultFollowsWhetherTheStoredMarginsAreEqual) {
    // Only equality counts, not the size or the sign: 8 and 8 give 1, 8 and 3.5 give 0, and two
    // margins of -2 give 1.
    for (auto [horizontale, verticale, cadenas] : {std::tuple{8.0, 8.0, 1}, {8.0, 3.5, 0}, {-2.0, -2.0, 1}}) {
        LitApres([&](emu::PreferenceStore& store) {
            store.PutReal("QEVEtiquette", "MargeHorizTexte", horizontale);
            store.PutReal("QEVEtiquette", "MargeVertiTexte", verticale);
        });
        EXPECT_EQ(reglages.CadenasDefaut, cadenas) << horizontale << " " << verticale;
        // The margins themselves are kept, negative ones too; the padlock is derived from them and
        // does not change them.
        EXPECT_NEAR(reglages.MargeVertiDefaut, verticale, 1e-6f);
    }
}

TEST_F(PrefsTest, TheShapeEditorsSymmetryReplacesTheArrowEditors) {
    // Each pair sets the two flags against each other. With the arrow's at true and the corner's
    // at false the result is 0, and the other way round it is 1: the corner's entry, read later,
    // replaces the first.
    for (auto [fleche, arrondi] : {std::pair{true, false}, {false, true}}) {
        LitApres([&](emu::PreferenceStore& store) {
            store.PutBoolean("QEVEtiquette", "SymetriEdit", fleche);
            store.PutBoolean("QEVEtiquette", "SymetrieArrondiEdit", arrondi);
        });
        EXPECT_EQ(reglages.SymetriEditeur, arrondi ? 1 : 0);
    }
}

}  // namespace
}  // namespace zidede::testing
