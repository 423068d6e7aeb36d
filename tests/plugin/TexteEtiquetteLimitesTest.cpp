// The label's text at the host's limits, from the panel: its text fields keep no more characters
// than the stored texts hold, and a text the host refuses (a character with more than 30
// combining marks) leaves the label's text as it was, with one line in the host's log.
#include <string>
#include <vector>

#include "ControlesTestSupport.h"
#include "panel/ControlesTexte.h"
#include "settings/EcritLitPrefs.h"
#include "settings/MarquesCombinantes.h"

namespace zidede::testing {
namespace {

constexpr const char* kAigu = "\xCC\x81";  // U+0301, a combining mark
constexpr std::size_t kTailleContenu = 4096;
constexpr std::size_t kTapes = 300;

std::string Repete(std::string_view motif, std::size_t fois) {
    std::string texte;
    for (std::size_t i = 0; i < fois; ++i) texte += motif;
    return texte;
}

// The host's log, line by line.
class Log final : public host::LogSuite {
public:
    std::vector<std::string> lignes;
    host::ErrCode ReportWarning(host::PluginRef, const char* text) override {
        lignes.emplace_back(text);
        return kNoErr;
    }
};

class TexteEtiquetteLimitesTest : public ControlesTest {
protected:
    void SetUp() override {
        ControlesTest::SetUp();
        avant_ = hote.Log;
        hote.Log = &log_;
    }
    void TearDown() override {
        hote.Log = avant_;
        ControlesTest::TearDown();
    }
    static std::string ContenuEntier() {
        host::TextRange plage;
        EXPECT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), kNoErr);
        std::string texte(kTailleContenu, '\0');
        EXPECT_EQ(hote.TextRange->GetContents(plage, texte.data(), texte.size()), kNoErr);
        texte.resize(texte.find('\0'));
        return texte;
    }

    Log log_;
    host::LogSuite* avant_ = nullptr;
};

// Each text field of the panel whose text a label shows, in its text kind.
struct Champ {
    const char* nom;
    std::int32_t typeTexte;  // entry of the text kind list
    std::int32_t zone;       // the click zone that opens the field, 0 for none
    std::int32_t item;
    Texte Reglages::*reglage;
};

const Champ kChamps[] = {
    {"FreeText", kEntreeTexteLibre, 0, item::TexteLibre, &Reglages::PtrTexteLibre},
    {"FixedTextBefore", kEntreeAutomatique, item::ZoneTexteAvant, item::TexteAvant, &Reglages::PtrTexteAvant},
    {"FixedTextAfter", kEntreeAutomatique, item::ZoneTexteApres, item::TexteApres, &Reglages::PtrTexteApres},
};

void PrintTo(const Champ& champ, std::ostream* sortie) { *sortie << champ.nom; }

class ChampsTexte : public TexteEtiquetteLimitesTest, public ::testing::WithParamInterface<Champ> {
protected:
    void Ouvre(const Champ& champ) {
        Fait(DialogAction::ChooseEntry(item::TypeTexte, champ.typeTexte));
        if (champ.zone != 0) Fait(DialogAction::Click(champ.zone));
    }
};

// A long text typed keystroke by keystroke keeps its first kLongueurTexteLu characters, in the
// setting and in the field, as the preferred texts dialog keeps the stored ones; so does the label.
TEST_P(ChampsTexte, KeepNoMoreCharactersThanTheStoredTexts) {
    const Champ& champ = GetParam();
    Dessine({{100, 100}}, {200, 180});
    Ouvre(champ);
    Fait(DialogAction::TypeText(champ.item, Repete("é", kTapes)));
    const std::string garde = Repete("é", kLongueurTexteLu);
    EXPECT_TRUE(reglages.*champ.reglage == garde) << (reglages.*champ.reglage).Longueur();
    EXPECT_EQ(Item(champ.item).text, garde);
    Fait(DialogAction::SetValue(item::Corps, 14));  // the label's text laid again
    EXPECT_NE(ContenuEntier().find(garde), std::string::npos);
    EXPECT_TRUE(log_.lignes.empty());
}

// A text of one letter and 31 marks, pasted in one keystroke, leaves the label's text as it was and
// says why in one line; the text kept is laid again in the new size.
TEST_P(ChampsTexte, ATextTheHostRefusesLeavesTheLabelsText) {
    const Champ& champ = GetParam();
    Ouvre(champ);
    Dessine({{100, 100}}, {200, 180});
    const std::string avant = ContenuEntier();
    ASSERT_FALSE(avant.empty());
    Fait(DialogAction::EditText(champ.item, "a" + Repete(kAigu, kMarquesParCaractereMax + 1),
                                static_cast<std::int32_t>(1 + 2 * (kMarquesParCaractereMax + 1))));
    Fait(DialogAction::SetValue(item::Corps, 20));
    EXPECT_EQ(ContenuEntier(), avant);
    host::CharFeatures caracteres;
    host::TextRange plage;
    ASSERT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), kNoErr);
    ASSERT_EQ(hote.TextRange->GetCharFeatures(plage, &caracteres), kNoErr);
    EXPECT_EQ(caracteres.size, 20);
    ASSERT_FALSE(log_.lignes.empty());
    for (const std::string& ligne : log_.lignes)
        EXPECT_EQ(ligne, "the label keeps its text: the new one has a character with more than 30 combining marks");

    // At the limit the text is the label's.
    const std::string limite = "a" + Repete(kAigu, kMarquesParCaractereMax);
    Fait(DialogAction::EditText(champ.item, limite, static_cast<std::int32_t>(limite.size())));
    Fait(DialogAction::SetValue(item::Corps, 12));
    EXPECT_NE(ContenuEntier().find(limite), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Panneau, ChampsTexte, ::testing::ValuesIn(kChamps), NomDuCas);

// The plug-in counts marks as the host does: format characters between them pass over, any other
// character starts a new run; a text it finds is one the host refuses.
TEST(MarquesCombinantesTest, CountsTheMarksOfEachCharacterAsTheHostDoes) {
    const std::string trente = Repete(kAigu, kMarquesParCaractereMax);
    const struct {
        std::string texte;
        bool trop;
    } cas[] = {
        {"", false},
        {"a" + trente, false},
        {"a" + trente + kAigu, true},
        {"a" + trente + "b" + trente, false},
        {"a" + Repete(kAigu, 20) + "\xE2\x80\x8D" + Repete(kAigu, 11), true},  // a joiner between
        {"a" + Repete(kAigu, 20) + "\xD6\xB0" + Repete(kAigu, 11), true},      // Hebrew sheva: a mark too
        {"a" + Repete(kAigu, 20) + "\xFF" + Repete(kAigu, 11), false},         // not UTF-8: a new run
        {Repete(kAigu, kMarquesParCaractereMax + 1), true},                    // no letter at all
    };
    for (const auto& c : cas) EXPECT_EQ(TropDeMarques(c.texte), c.trop) << c.texte.size();
}

}  // namespace
}  // namespace zidede::testing
