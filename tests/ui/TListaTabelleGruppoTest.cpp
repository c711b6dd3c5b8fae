// The list of a Tra group's score tables: rows, caption, and the owner's
// editor opened by a double click with the list rebuilt afterwards.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "SupportoEditori.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_PariDispari.h"
#include "conditions/TEsameTraLink.h"
#include "ui/TListaTabelleGruppo.h"

namespace {

class ListaTabelleGruppo : public TFinestraEditori {
protected:
    T_PariDispari* pd = nullptr;
    void SetUp() override {
        Avvia(10);
        for (int i = 1; i <= GestoreCondizionamenti->NumeroCondizioni && !pd; ++i)
            pd = dynamic_cast<T_PariDispari*>(GestoreCondizionamenti->Condizione(i));
        ASSERT_NE(pd, nullptr);
        for (int v : {2, 4}) pd->TabPari->Presenza.Valori[size_t(v)].Stato = 1;
        pd->TabPari->Presenza.GruppoTra = 3;
        pd->Abilitata = true;
    }
};

TEST_F(ListaTabelleGruppo, RowsCaptionAndOwnerEditorOpenedByDoubleClick) {
    TListaTabelleGruppo lista;
    int aggiornate = 0, chiusi = 0;
    QObject::connect(&lista, &TListaTabelleGruppo::Aggiornata, [&] { ++aggiornate; });
    QObject::connect(&lista, &TListaTabelleGruppo::EditorChiuso, [&] { ++chiusi; });
    lista.Imposta([](TEsameTraLink& e) { e.Esamina(*GestoreCondizionamenti, false, 3, u'A'); },
                  QStringLiteral("Condizioni contenute nel gruppo 3"));
    lista.Aggiorna();
    ASSERT_EQ(lista.rowCount(), 1);
    EXPECT_EQ(lista.item(0, 0)->text(), pd->NomeEsteso + QStringLiteral(" Pari"));
    EXPECT_EQ(lista.horizontalHeaderItem(0)->text(), QStringLiteral("Condizioni contenute nel gruppo 3"));
    EXPECT_EQ(lista.currentRow(), 0);
    EXPECT_EQ(lista.Esame().SommaMinimi, 2);
    EXPECT_EQ(lista.Esame().SommaMassimi, 4);
    EXPECT_EQ(aggiornate, 1);

    // The owner's editor opens; what it changes shows when it closes.
    bool aperto = false;
    ImpostaEsecuzioneEditori([&](QDialog& d) {
        aperto = true;
        pd->TabPari->Presenza.GruppoTra = 4;
        d.reject();
        return 0;
    });
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    const QPoint centro = lista.visualItemRect(lista.item(0, 0)).center();
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(lista.viewport(), Qt::LeftButton, {}, centro);
    EXPECT_TRUE(aperto);
    EXPECT_EQ(chiusi, 1);
    EXPECT_EQ(lista.rowCount(), 0);
    EXPECT_EQ(aggiornate, 2);
    // A row that holds no table opens nothing.
    aperto = false;
    EXPECT_FALSE(lista.ApriEditore(0));
    EXPECT_FALSE(aperto);
    EXPECT_EQ(chiusi, 1);
}

}  // namespace
