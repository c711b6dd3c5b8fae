/*
 * Checks the window for choosing the fixed numbers against a fake system made of plain fields.
 * Opening it cuts the system's fixed numbers down to those in the forecast. Confirming either
 * writes the selection back, marks the system as modified and closes, or shows a message and
 * leaves everything as it was. With recalculation on, a change on the board also triggers a
 * recount with the provisional selection.
 */
#include "system/windows/TFormCapogioco.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include "core/TRegistroMessaggi.h"
#include "core/windows/TGraphNumSelector.h"
#include "system/TSistemaFisse.h"

namespace {
class SistemaProva : public TSistemaFisse {
public:
    bool SorgenteDaPronostico() const override { return daPronostico; }
    const TCombinazione& PronosticoFisse() const override { return pronostico; }
    TCombinazione& Fisse() override { return fisse; }
    bool UsaRicalcolo() const override { return ricalcolo; }
    // Keeps a copy of the fixed numbers as they are during the recount, since the window puts the
    // old ones back afterwards.
    void Ricalcola() override { fisseRicalcolate.push_back(fisse); }
    void ImpostaModificato() override { modificato = true; }

    bool daPronostico = true, ricalcolo = false, modificato = false;
    TCombinazione pronostico, fisse;
    std::vector<TCombinazione> fisseRicalcolate;
};

TCombinazione C(std::initializer_list<uint8_t> n) {
    TCombinazione c;
    c.ImpostaDaByte(n);
    return c;
}
}  // namespace

TEST(TFormCapogioco, MostraLeFisseNelPronostico) {
    SistemaProva s;
    s.pronostico = C({1, 2, 3, 4, 5, 6, 7, 8});
    s.fisse = C({2, 9});  // 9 was removed from the forecast
    TFormCapogioco f(s);
    f.show();
    EXPECT_EQ(s.fisse, C({2}));
    EXPECT_EQ(f.ProSelector->Selezionati, C({2}));
    EXPECT_EQ(f.ProSelector->Selezionabili, s.pronostico);
    f.BtnAnnulla->click();
    EXPECT_EQ(s.fisse, C({2}));  // the reduction stays even on "Annulla"
    EXPECT_FALSE(s.modificato);
    EXPECT_EQ(f.property("ContestoAiuto").toInt(), 55);
}

TEST(TFormCapogioco, ConfermaDelleScelte) {
    struct Caso {
        const char* nome;
        bool daPronostico;
        TCombinazione scelte;
        // Empty when the choice must be accepted; otherwise the one message expected.
        QString messaggio;
    };
    const Caso casi[] = {
        {"cinque fisse", true, C({1, 2, 3, 4, 5}), {}},
        {"sei fisse", true, C({1, 2, 3, 4, 5, 6}), QString::fromUtf8(MessaggioTroppeFisse)},
        {"fuori dal pronostico", true, C({1, 50}), QString::fromUtf8(MessaggioFisseFuoriPronostico)},
        {"da file, qualunque numero", false, C({50, 60}), {}},
        {"nessuna", true, TCombinazione(), {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TRegistroMessaggi msg;
        SistemaProva s;
        s.daPronostico = c.daPronostico;
        s.pronostico = C({1, 2, 3, 4, 5, 6, 7, 8});
        // Differs from every choice in the table, so an overwritten value can be told from an
        // untouched one.
        s.fisse = C({7});
        TFormCapogioco f(s);
        f.show();
        // Five numbers are the limit, and six are refused. Being in the forecast matters only when
        // the numbers come from it: 50 and 60 pass in the file case although the forecast ends at
        // 8.
        f.ProSelector->Selezionati = c.scelte;
        f.Conferma();
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(msg.Messaggi.isEmpty());
            EXPECT_EQ(s.fisse, c.scelte);
            EXPECT_TRUE(s.modificato);
            EXPECT_FALSE(f.isVisible());
        } else {
            EXPECT_EQ(msg.Testi(), QStringList{c.messaggio});
            EXPECT_EQ(s.fisse, C({7}));
            EXPECT_FALSE(s.modificato);
            EXPECT_TRUE(f.isVisible());
        }
    }
}

TEST(TFormCapogioco, RicalcoloConLaSelezione) {
    SistemaProva s;
    s.ricalcolo = true;
    s.pronostico = C({1, 2, 3, 4, 5, 6, 7, 8});
    s.fisse = C({1});
    TFormCapogioco f(s);
    f.show();
    EXPECT_TRUE(s.fisseRicalcolate.empty());  // filling the board recounts nothing
    f.ProSelector->ImpostaSelezionati(C({1, 3}));
    // Must stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(s.fisseRicalcolate.empty());
    EXPECT_EQ(s.fisseRicalcolate.back(), C({1, 3}));
    // The selection {1, 3} is lent to the system for the recount only; without a confirmation the
    // system keeps {1}.
    EXPECT_EQ(s.fisse, C({1}));
}
