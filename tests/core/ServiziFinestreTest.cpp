/*
 * Calls to the main window go through FinestraPrincipale(), which answers harmlessly with no
 * window registered and otherwise passes them to the registered one.
 */
#include <gtest/gtest.h>

#include "core/TEditorOggetto.h"
#include "core/TServiziFinestraPrincipale.h"

namespace {
struct Finestra : TServiziFinestraPrincipale {
    int stato = 0;
    bool abilitata = true;
    void AggiornaStatusLine() override { ++stato; }
    bool Abilitata() const override { return abilitata; }
    void Abilita(bool a) override { abilitata = a; }
};
}  // namespace

TEST(ServiziFinestre, SenzaFinestraNonSuccedeNulla) {
    FinestraPrincipale().AggiornaStatusLine();
    FinestraPrincipale().PallaStart();
    EXPECT_TRUE(FinestraPrincipale().Abilitata());
    EXPECT_EQ(FinestraQuadro(), nullptr);
}

TEST(ServiziFinestre, LaFinestraRegistrataRisponde) {
    Finestra f;
    ImpostaFinestraPrincipale(&f);
    FinestraPrincipale().AggiornaStatusLine();
    FinestraPrincipale().Abilita(false);
    EXPECT_EQ(f.stato, 1);
    EXPECT_FALSE(FinestraPrincipale().Abilitata());
    // Taken off before f is destroyed, since the registration holds its address. The default then
    // answers enabled again, whatever f was told.
    ImpostaFinestraPrincipale(nullptr);
    EXPECT_TRUE(FinestraPrincipale().Abilitata());
}
