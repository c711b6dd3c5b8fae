// The yield window: its rows from the manager's entries, the percentages, the
// double click to the condition's editor or to the links and superlinks
// windows with the clicked row current again; the run cancelled shows no
// window and leaves the system's columns as they were.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "conditions/RegistroEditor.h"
#include "conditions/TInfoCondizione.h"
#include "core/windows/EsecuzioneModale.h"
#include "statistics/windows/TFormRendimentoCondizioni.h"
#include "system/SupportoSistema.h"

namespace {
constexpr uint8_t TipoProva = 250;
int editorAperti = 0;
void EditorProva(T_Cond_Common&) { ++editorAperti; }

QString Testo(const TFormRendimentoCondizioni& f, int r, int c) { return f.MemDataCond->item(r, c)->text(); }
}  // namespace

TEST(RendimentoCondizioni, RigheEDoppioClic) {
    TAmbienteAvvio amb;
    T_Sistema& s = amb.Sistema();
    for (int i = 0; i < 24; ++i) s.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, uint8_t(10 + i), 0, 0});
    T_Cond_Common condizione(GestoreCondizionamenti);
    condizione.Tipo = TipoProva;
    RegistraEditorCondizione(TipoProva, &EditorProva);
    auto& lista = GestoreCondizionamenti->ListaPunteggi;
    lista.clear();
    lista.push_back({&condizione, "Pari e Dispari", "Pari", nullptr, nullptr, 12, false});
    lista.push_back({nullptr, "Super Link", "Super Link A", nullptr, nullptr, 3, false});
    lista.push_back({nullptr, "Link", "Link B", nullptr, nullptr, 0, false});
    int superlink = 0, link = 0;
    TFormRendimentoCondizioni::ApriSuperlink = [&] { ++superlink; };
    TFormRendimentoCondizioni::ApriLink = [&] { ++link; };

    TFormRendimentoCondizioni f;
    f.LocCondizionamenti = GestoreCondizionamenti;
    f.LocSistema = &s;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), "Analisi del Rendimento delle Condizioni del Sistema");
    ASSERT_EQ(f.MemDataCond->rowCount(), 3);
    EXPECT_EQ(Testo(f, 0, 0), "Pari e Dispari");
    EXPECT_EQ(Testo(f, 0, 1), "Pari");
    EXPECT_EQ(Testo(f, 0, 2), "12");
    EXPECT_EQ(Testo(f, 0, 3), "50.00 %");
    EXPECT_EQ(Testo(f, 1, 3), "12.50 %");
    EXPECT_EQ(Testo(f, 2, 3), "0.00 %");
    EXPECT_EQ(f.GridCond->currentIndex().row(), 0);

    struct Caso {
        int riga, editor, superlink, link;
    };
    for (const Caso& k : {Caso{0, 1, 0, 0}, Caso{1, 1, 1, 0}, Caso{2, 1, 1, 1}}) {
        SCOPED_TRACE(k.riga);
        f.DoppioClic(k.riga);
        EXPECT_EQ(editorAperti, k.editor);
        EXPECT_EQ(superlink, k.superlink);
        EXPECT_EQ(link, k.link);
        EXPECT_EQ(f.MemDataCond->rowCount(), 3);
        EXPECT_EQ(f.GridCond->currentIndex().row(), k.riga);  // the clicked row current again
    }

    // No columns: no percentages.
    s.Colonne->Clear();
    f.Esegui();
    EXPECT_TRUE(Testo(f, 0, 3).isEmpty());
    f.close();
    lista.clear();
    TFormRendimentoCondizioni::ApriSuperlink = {};
    TFormRendimentoCondizioni::ApriLink = {};
    RegistraEditorCondizione(TipoProva, nullptr);
}

namespace {
// A yield run that develops the system into other columns, as each table's
// removal does, and stops when its progress window is cancelled.
struct TGestoreRendimento : T_GestoreCondizionamenti {
    bool CalcolaRendimento(T_SistemaCondizionamenti&, T_AvanzamentoRendimento* a) override {
        a->Apri(1, "Elaborazione in corso...");
        SistemaCorrente->Colonne->Clear();
        SistemaCorrente->Colonne->AggiungiColonna(T_Colonna{7, 8, 9, 10, 11, 12, 0, 0});
        const bool annullato = a->Annullato();
        a->Chiudi();
        return !annullato;
    }
};
struct TAvanzamentoProva : T_AvanzamentoRendimento {
    bool annulla = false;
    int aperto = 0, chiuso = 0;
    void Apri(int, const QString&) override { ++aperto; }
    void Posiziona(int) override {}
    bool Annullato() override { return annulla; }
    void Chiudi() override { ++chiuso; }
};
}  // namespace

TEST(RendimentoCondizioni, CorsaAnnullataOCompletaColonneRimesse) {
    TAmbienteAvvio amb;
    T_Sistema& s = amb.Sistema();
    for (int i = 0; i < 5; ++i) s.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, uint8_t(10 + i), 0, 0});
    TGestoreRendimento rendimento;
    T_GestoreCondizionamenti* gestore = GestoreCondizionamenti;
    GestoreCondizionamenti = &rendimento;
    int mostrate = 0;
    TEsecutoreModale prima = ImpostaEsecutoreModale([&](QDialog& d) {
        ++mostrate;
        EXPECT_TRUE(dynamic_cast<TFormRendimentoCondizioni*>(&d));
        return 0;
    });
    for (bool annulla : {true, false}) {
        SCOPED_TRACE(annulla);
        TAvanzamentoProva avanzamento;
        avanzamento.annulla = annulla;
        mostrate = 0;
        EXPECT_EQ(ApriRendimentoCondizioni(nullptr, &avanzamento), !annulla);
        EXPECT_EQ(mostrate, annulla ? 0 : 1);
        EXPECT_EQ(avanzamento.chiuso, 1);
        ASSERT_EQ(s.Colonne->NumeroDiColonne(), 5);
        EXPECT_EQ((*s.Colonne)[4][5], 14);
    }
    ImpostaEsecutoreModale(prima);
    GestoreCondizionamenti = gestore;
}
