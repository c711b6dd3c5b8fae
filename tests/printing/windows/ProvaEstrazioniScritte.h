// Every kind of typed draw through a check window's boxes, against counts
// made one by one.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QStringList>
#include <initializer_list>

#include "core/TRegistroMessaggi.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TEditNum.h"
#include "printing/SupportoSpoglio.h"

namespace supporto_spoglio {

// The counts of `conta` for the categories in a table's order, as texts.
inline QStringList TestiCategorie(const std::array<int64_t, 8>& conta, std::initializer_list<int> categorie) {
    QStringList t;
    for (int c : categorie) t << QString::number(conta[size_t(c)]);
    return t;
}

// Each draw of EstrazioniScritte() typed into sei and jolly, then calcola
// clicked: a refused one tells the one message and leaves what mostrato()
// reads as it was; any other tells nothing and shows atteso(draw).
template <class M, class A>
void ProvaEstrazioniScritte(TCasSelector& sei, TCasSelector& jolly, QAbstractButton& calcola,
                            const TRegistroMessaggi& messaggi, M&& mostrato, A&& atteso) {
    for (const TEstrazioneScritta& e : EstrazioniScritte()) {
        SCOPED_TRACE(e.Nome);
        const QStringList prima = mostrato();
        const auto messaggiPrima = messaggi.Testi().size();
        for (int i = 0; i < 6; ++i) sei.Caselle[i]->setText(e.Sei[i]);
        jolly.Caselle[0]->setText(e.Jolly);
        calcola.click();
        if (e.Rifiutata) {
            EXPECT_EQ(messaggi.Testi().mid(int(messaggiPrima)),
                      QStringList{QString::fromUtf8("Il numero jolly è contenuto nella sestina vincente.")});
            EXPECT_EQ(mostrato(), prima);
        } else {
            EXPECT_EQ(messaggi.Testi().size(), messaggiPrima) << messaggi.Testi().join('|').toStdString();
            EXPECT_EQ(mostrato(), atteso(e));
        }
    }
}

}  // namespace supporto_spoglio
