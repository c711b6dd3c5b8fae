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
struct Editor : TEditorOggetto {
    T_Cond_Common** dove;
    explicit Editor(T_Cond_Common** d) : dove(d) {}
    void ImpostaOggetto(T_Cond_Common* o) override { *dove = o; }
    int ShowModal() override { return 1; }
};
}  // namespace

TEST(ServiziFinestre, SenzaFinestraNonSuccedeNulla) {
    FinestraPrincipale().AggiornaStatusLine();
    FinestraPrincipale().PallaStart();
    EXPECT_TRUE(FinestraPrincipale().Abilitata());
    EXPECT_EQ(CreaEditor("TFrmPariDispari"), nullptr);
    EXPECT_EQ(FinestraQuadro(), nullptr);
}

TEST(ServiziFinestre, LaFinestraRegistrataRisponde) {
    Finestra f;
    ImpostaFinestraPrincipale(&f);
    FinestraPrincipale().AggiornaStatusLine();
    FinestraPrincipale().Abilita(false);
    EXPECT_EQ(f.stato, 1);
    EXPECT_FALSE(FinestraPrincipale().Abilitata());
    ImpostaFinestraPrincipale(nullptr);
    EXPECT_TRUE(FinestraPrincipale().Abilitata());

    T_Cond_Common* ricevuto = nullptr;
    auto* segnaposto = reinterpret_cast<T_Cond_Common*>(&f);
    RegistraEditor("TFrmPariDispari", [&] { return std::make_unique<Editor>(&ricevuto); });
    auto e = CreaEditor("tfrmparidispari");
    ASSERT_NE(e, nullptr);
    e->ImpostaOggetto(segnaposto);
    EXPECT_EQ(e->ShowModal(), 1);
    EXPECT_EQ(ricevuto, segnaposto);
    RegistraEditor("TFrmPariDispari", nullptr);
    EXPECT_EQ(CreaEditor("TFrmPariDispari"), nullptr);
}
