// "Archivio" > "Visualizza Condizioni": the viewer opened from the main
// window over the real draws, its bands shown and hidden by the check list,
// the footer, green and red cells, the rows painted, and the check list kept
// between openings.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Personalizzata.h"
#include "core/ArchivioDiProva.h"
#include "core/Globali.h"
#include "core/Stampanti.h"
#include "core/TArchivio.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TFormStampaTabella.h"
#include "statistics/windows/TFormvisArchivio.h"
#include "support/LetturaXlsx.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "support/UtenteDiStampa.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "ui/TFormPrincipale.h"
#include "support/Elemento.h"

namespace {
struct TAvvio {
    TRegistroMessaggi messaggi;
    std::array<bool, 21> stato = StatoListaArchivio;
    TArchivio archivio;
    TArchivio* precedente = nullptr;
    TAvvio() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
        precedente = ArchivioEstrazioni;
        ArchivioEstrazioni = &archivio;
    }
    ~TAvvio() {
        ImpostaEsecutoreModale({});
        ArchivioEstrazioni = precedente;
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
        StatoListaArchivio = stato;
        NumeriPerColonna = 6;
    }
    // The historical places left empty, then the draws given.
    void Imbottisci(const std::vector<TEstrazione>& estrazioni) {
        archivio.Estrazioni.assign(TArchivio::NumeroEstrazioniStoriche, TEstrazione(TEstrazione::SenzaData{}));
        for (TEstrazione& e : archivio.Estrazioni) {
            e.Comb = {};
            e.Numero = 0;
            e.NumCompl = 0;
            e.Data = TEstrazione::SerialeInData(0);
        }
        archivio.Estrazioni.insert(archivio.Estrazioni.end(), estrazioni.begin(), estrazioni.end());
    }
};

int Colonna(const char* campo) {
    const auto& c = ColonneArchivio();
    for (size_t i = 0; i < c.size(); ++i)
        if (QLatin1String(c[i].Campo) == QLatin1String(campo)) return int(i);
    ADD_FAILURE() << campo;
    return 0;
}

// Opens the viewer from the main window's item and runs prova on it.
void Apri(TFormPrincipale& w, const std::function<void(TFormvisArchivio&)>& prova) {
    bool vista = false;
    ImpostaEsecutoreModale([&](QDialog& d) {
        auto* f = dynamic_cast<TFormvisArchivio*>(&d);
        EXPECT_NE(f, nullptr);
        d.show();
        if (f) {
            vista = true;
            prova(*f);
        }
        d.accept();
        return int(QDialog::Accepted);
    });
    QAction* a = w.Azione("Archivio/Visualizza Condizioni");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_TRUE(vista);
}

std::vector<TEstrazione> Sintetiche(int n) {
    std::vector<TEstrazione> r;
    for (int i = 0; i < n; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = QDate(2006, 3, 21).addDays(i);
        e.Numero = uint8_t(i + 1);
        const uint8_t b = uint8_t(i % 40);
        const uint8_t numeri[6] = {uint8_t(b + 1), uint8_t(b + 3), uint8_t(b + 10), uint8_t(b + 22), uint8_t(b + 37),
                                   uint8_t(b + 50 + i % 2)};
        e.ImpostaNumeri(numeri);
        e.NumCompl = 90;
        e.SuperStar = uint8_t(i + 1);
        r.push_back(e);
    }
    return r;
}
}  // namespace

TEST(VisualizzaArchivio, BandeColoriPiedeEListaRicordata) {
    TAvvio avvio;
    const std::vector<TEstrazione> sintetiche = Sintetiche(400);
    avvio.Imbottisci(sintetiche);
    auto condizione = std::make_unique<T_PariDispari>(GestoreCondizionamenti);
    T_PariDispari* pd = condizione.get();
    GestoreCondizionamenti->ImpostaCondizione(2, std::move(condizione));
    pd->Abilitata = true;
    pd->TabPari->Presenza.Usata = true;
    pd->TabPari->Presenza.Valori[3].Stato = 1;
    TFormPrincipale w;
    Apri(w, [&](TFormvisArchivio& f) {
        EXPECT_EQ(f.windowTitle(), "Visualizzazione Archivio");
        // First opening: items 0 to 16 checked; "Quartine" and "Personalizzata" not.
        for (int k = 0; k < f.CheckList->count(); ++k)
            EXPECT_EQ(Esiste(f.CheckList->item(k))->checkState() == Qt::Checked, k <= 16) << k;
        EXPECT_TRUE(f.ConcReali->isChecked());
        ASSERT_EQ(f.Modello->rowCount(), 400);  // the empty historical places give no row
        EXPECT_EQ(f.Grid->currentIndex().row(), 399);
        EXPECT_FALSE(f.Grid->isColumnHidden(Colonna("S3M3Pt")));
        EXPECT_TRUE(f.Grid->isColumnHidden(Colonna("S4M4Pt")));
        EXPECT_TRUE(f.Grid->isColumnHidden(Colonna("Personalizzata")));
        // Values and texts: the draw's own count, the SuperStar from 28/3/2006.
        const int tut = Colonna("SommeTutti");
        EXPECT_EQ(f.Modello->Testo(0, tut), QString::number(1 + 3 + 10 + 22 + 37 + 50));
        EXPECT_EQ(f.Modello->Testo(0, Colonna("SuperStar")), " ");
        EXPECT_EQ(f.Modello->Testo(7, Colonna("SuperStar")), "8");
        EXPECT_EQ(f.Modello->Testo(0, Colonna("Colonna")), " 1   3  10  22  37  50  ");
        EXPECT_EQ(f.Modello->Testo(0, Colonna("RecId")), "1");
        EXPECT_EQ(f.Modello->Testo(0, Colonna("valuta")), "Euro");

        // The footer: mean by default, then the minimum and the maximum.
        int minimo = 1000, massimo = 0;
        double somma = 0;
        for (const TEstrazione& e : sintetiche) {
            int s = 0;
            for (int k = 0; k < 6; ++k) s += e.Comb[size_t(k)];
            minimo = std::min(minimo, s);
            massimo = std::max(massimo, s);
            somma += s;
        }
        EXPECT_EQ(f.Piede->Tipo, TValoriArchivio::TRiepilogo::Media);
        EXPECT_EQ(f.Modello->TestoPiede(tut, f.Piede->Tipo), QString::number(std::llround(somma / 400)));
        QTest::mouseClick(f.RadioMin, Qt::LeftButton);
        EXPECT_EQ(f.Modello->TestoPiede(tut, f.Piede->Tipo), QString::number(minimo));
        QTest::mouseClick(f.RadioMax, Qt::LeftButton);
        EXPECT_EQ(f.Modello->TestoPiede(tut, f.Piede->Tipo), QString::number(massimo));
        EXPECT_EQ(f.Modello->TestoPiede(Colonna("Anno"), f.Piede->Tipo), "");

        // A band hides with its item, both repetition bands with theirs.
        Esiste(f.CheckList->item(1))->setCheckState(Qt::Unchecked);
        for (const char* c : {"SommeTutti", "SommePari", "SommeDispari", "SommaFigura"})
            EXPECT_TRUE(f.Grid->isColumnHidden(Colonna(c))) << c;
        EXPECT_FALSE(f.Grid->isColumnHidden(Colonna("PariDispariPpt")));
        Esiste(f.CheckList->item(8))->setCheckState(Qt::Unchecked);
        EXPECT_TRUE(f.Grid->isColumnHidden(Colonna("RipetizioniNumS200")));
        EXPECT_TRUE(f.Grid->isColumnHidden(Colonna("Ripetizioni1Pt")));
        Esiste(f.CheckList->item(16))->setCheckState(Qt::Unchecked);
        EXPECT_TRUE(f.Grid->isColumnHidden(Colonna("S3S3")));

        // "Excel" writes the bands shown, every row.
        const QString xlsx = testsupport::NuovaCartella() + "/archivio.xlsx";
        ASSERT_TRUE(EsportaGrigliaInFile(*f.ModelloEsportato, true, xlsx));
        const testsupport::FoglioXlsx foglio = testsupport::LeggiFoglio(xlsx);
        int nascoste = 0;
        for (int c = 0; c < f.Modello->columnCount(); ++c) nascoste += f.Grid->isColumnHidden(c);
        EXPECT_EQ(f.ModelloEsportato->columnCount(), 120 - nascoste);
        EXPECT_EQ(f.ModelloEsportato->rowCount(), 400);
        EXPECT_EQ(foglio.celle.value("A1").valore, "Pos.");
        QStringList testate;
        const QRegularExpression primaRiga(QStringLiteral("^[A-Z]+1$"));
        for (auto i = foglio.celle.cbegin(); i != foglio.celle.cend(); ++i)
            if (primaRiga.match(i.key()).hasMatch()) testate << i.value().valore;
        EXPECT_EQ(testate.size(), 120 - nascoste);
        EXPECT_FALSE(testate.contains("Tut"));
        EXPECT_TRUE(testate.contains("Cons"));

        // Green and red only with their boxes checked.
        const int pari = Colonna("PariDispariPpt");
        int accettata = -1, rifiutata = -1;
        for (int r = 0; r < f.Modello->rowCount(); ++r)
            (f.Modello->Testo(r, pari) == "3" ? accettata : rifiutata) = r;
        ASSERT_GE(accettata, 0);
        ASSERT_GE(rifiutata, 0);
        auto sfondo = [&](int r) { return f.Modello->index(r, pari).data(Qt::BackgroundRole); };
        EXPECT_FALSE(sfondo(accettata).isValid());
        EXPECT_FALSE(sfondo(rifiutata).isValid());
        QTest::mouseClick(f.CheckEvEsatti, Qt::LeftButton);
        EXPECT_EQ(sfondo(accettata).value<QColor>(), QColor(0, 255, 0));
        EXPECT_FALSE(sfondo(rifiutata).isValid());
        QTest::mouseClick(f.CheckEvErrati, Qt::LeftButton);
        EXPECT_EQ(sfondo(rifiutata).value<QColor>(), QColor(255, 0, 0));
        EXPECT_FALSE(f.Modello->index(accettata, Colonna("Anno")).data(Qt::BackgroundRole).isValid());

        // A paint formats the rows in view, not the 400 rows.
        f.resize(900, 500);
        f.Modello->TestiFatti = 0;
        f.Grid->viewport()->grab();
        const int64_t prima = f.Modello->TestiFatti;
        EXPECT_GT(prima, 0);
        EXPECT_LT(prima, 60 * 120);
        f.Grid->verticalScrollBar()->setValue(f.Grid->verticalScrollBar()->maximum() / 2);
        f.Modello->TestiFatti = 0;
        f.Grid->viewport()->grab();
        EXPECT_LT(f.Modello->TestiFatti, 60 * 120);

        // The whole window paints, the footer's cells yellow under the grid.
        f.Grid->horizontalScrollBar()->setValue(f.Grid->horizontalScrollBar()->maximum() / 2);
        ASSERT_FALSE(f.grab().isNull());
        const QImage piede = f.Piede->grab().toImage();
        int gialli = 0;
        for (int x = 0; x < piede.width(); ++x) gialli += piede.pixelColor(x, piede.height() / 2) == QColor(Qt::yellow);
        EXPECT_GT(gialli, piede.width() / 2);

        // "Imp. di Ricerca": the draws of the search settings, here all of them.
        QTest::mouseClick(f.ImpRic, Qt::LeftButton);
        EXPECT_EQ(f.Modello->rowCount(), 400);
    });
    // Reopened: "Terzine" stays unchecked, "Somme" is checked again.
    Apri(w, [](TFormvisArchivio& f) {
        EXPECT_EQ(Esiste(f.CheckList->item(16))->checkState(), Qt::Unchecked);
        EXPECT_EQ(Esiste(f.CheckList->item(1))->checkState(), Qt::Checked);
        EXPECT_EQ(Esiste(f.CheckList->item(8))->checkState(), Qt::Checked);
        EXPECT_FALSE(f.Grid->isColumnHidden(Colonna("SommeTutti")));
        EXPECT_TRUE(f.Grid->isColumnHidden(Colonna("S3S3")));
    });
    EXPECT_EQ(NumeriPerColonna, 6);
    EXPECT_FALSE(StatoListaArchivio[16]);
}

TEST(VisualizzaArchivio, EstrazioniReali) {
    RICHIEDE_DATI_CONDIVISI(csv, "draws-superenalotto.csv");
    TAvvio avvio;
    const std::vector<TEstrazione> reali = archivio_prova::LeggiCsv(csv);
    ASSERT_GT(reali.size(), 1000u);
    avvio.Imbottisci(reali);
    TFormPrincipale w;
    Apri(w, [&](TFormvisArchivio& f) {
        ASSERT_EQ(f.Modello->rowCount(), int(reali.size()));
        const int tut = Colonna("SommeTutti"), rip = Colonna("RipetizioniNum1Pt"), ss = Colonna("SuperStar");
        double somma = 0;
        int minimo = 1000, massimo = 0;
        for (size_t r = 0; r < reali.size(); ++r) {
            int s = 0;
            for (int k = 0; k < 6; ++k) s += reali[r].Comb[size_t(k)];
            somma += s;
            minimo = std::min(minimo, s);
            massimo = std::max(massimo, s);
        }
        for (int r : {0, 1, 500, int(reali.size()) - 1}) {
            SCOPED_TRACE(r);
            const TEstrazione& e = reali[size_t(r)];
            int s = 0;
            for (int k = 0; k < 6; ++k) s += e.Comb[size_t(k)];
            EXPECT_EQ(f.Modello->Testo(r, tut), QString::number(s));
            EXPECT_EQ(f.Modello->Testo(r, Colonna("Concorso")), QString::number(e.Numero));
            EXPECT_EQ(f.Modello->Testo(r, ss), e.Data >= QDate(2006, 3, 28) ? QString::number(e.SuperStar) : " ");
            if (r > 1) {
                int comuni = 0;
                for (int i = 0; i < 6; ++i)
                    for (int j = 0; j < 6; ++j) comuni += e.Comb[size_t(i)] == reali[size_t(r - 1)].Comb[size_t(j)];
                EXPECT_EQ(f.Modello->Testo(r, rip), QString::number(comuni));
            }
        }
        EXPECT_EQ(f.Modello->TestoPiede(tut, TValoriArchivio::TRiepilogo::Media),
                  QString::number(std::llround(somma / double(reali.size()))));
        EXPECT_EQ(f.Modello->TestoPiede(tut, TValoriArchivio::TRiepilogo::Minimo), QString::number(minimo));
        EXPECT_EQ(f.Modello->TestoPiede(tut, TValoriArchivio::TRiepilogo::Massimo), QString::number(massimo));
    });
}

// The prizes as wide as they come: winners of 2 in the millions, a jackpot won
// in euro and amounts in lire to the hundreds of billions, whole in their columns.
TEST(VisualizzaArchivio, PremiInteriNelleLoroColonne) {
    TAvvio avvio;
    std::vector<TEstrazione> estrazioni = Sintetiche(2);
    estrazioni[0].Data = QDate(2001, 12, 29);  // lire
    estrazioni[1].Data = QDate(2019, 8, 13);
    const int vincitori[8] = {0, 0, 1412345, 238200, 14764, 385, 7, 1};
    for (TEstrazione& e : estrazioni) {
        const double scala = e.EuroConcorso() ? 1 : 1936.27;
        e.Quote.Montepremi = 123456789.12 * scala;
        const double quote[8] = {0, 0, 5.12 * scala, 25.3 * scala, 310.45 * scala, 36987.1 * scala, 1250000.5 * scala,
                                 371053900.45 * scala};
        for (int k = 2; k < 8; ++k) e.Quote.VinCat[k] = {vincitori[k], quote[k]};
    }
    avvio.Imbottisci(estrazioni);
    TFormPrincipale w;
    Apri(w, [&](TFormvisArchivio& f) {
        ASSERT_EQ(f.Modello->rowCount(), 2);
        EXPECT_EQ(testsupport::TestiTagliati(f), "");
    });
}

TEST(VisualizzaArchivio, ScriptCheFallisceUnMessaggioSolo) {
    TAvvio avvio;
    avvio.Imbottisci(Sintetiche(80));  // the first number is 5 in 2 of the 80 draws
    auto p = std::make_unique<T_Personalizzata>(GestoreCondizionamenti);
    p->ScriptBasic = {"Function Calcola", "  return 10 \\ (5 - combinazione(1)) + 20", "End Function"};
    GestoreCondizionamenti->ImpostaCondizione(T_Personalizzata::Codice, std::move(p));
    TFormPrincipale w;
    avvio.messaggi.Messaggi.clear();
    Apri(w, [&](TFormvisArchivio& f) {
        ASSERT_TRUE(f.Valori->UsaPersonalizzata);
        const int pers = Colonna("Personalizzata");
        for (int r = 0; r < f.Modello->rowCount(); ++r) {
            const int primo = 1 + r % 40;
            EXPECT_EQ(f.Modello->Testo(r, pers), primo == 5 ? "0" : QString::number(10 / (5 - primo) + 20)) << r;
        }
    });
    EXPECT_EQ(avvio.messaggi.Messaggi.size(), 1);
}


// "Stampa" at 100 % (the viewer wider than 450 pixels): the columns that do not
// fit across the page go on the pages after it at the same size, and every
// column shown is on a page.
TEST(VisualizzaArchivio, StampaOgniColonnaSuUnaPagina) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    TAvvio avvio;
    avvio.Imbottisci(Sintetiche(5));
    const QString stampante = NomeStampanteSelezionata();
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    const QString pdf = testsupport::NuovaCartella() + "/archivio.pdf";
    ImpostaFileStampaPdf(pdf);
    QStringList testate;
    TFormPrincipale w;
    Apri(w, [&](TFormvisArchivio& f) {
        f.resize(900, 500);
        ASSERT_GT(f.Grid->width(), 450);
        for (int c = 0; c < f.Modello->columnCount(); ++c)
            if (!f.Grid->isColumnHidden(c)) testate << f.Grid->model()->headerData(c, Qt::Horizontal).toString();
        // The print window's "Stampa" pressed as it opens, its print dialog confirmed.
        testsupport::TUtenteDiStampa utente;
        QTimer stampa;
        stampa.setInterval(0);
        QObject::connect(&stampa, &QTimer::timeout, [&] {
            if (auto* t = qobject_cast<TFormStampaTabella*>(QApplication::activeModalWidget())) {
                stampa.stop();
                QMetaObject::invokeMethod(t->Stampa, &QPushButton::click, Qt::QueuedConnection);
            }
        });
        stampa.start();
        QTest::mouseClick(f.BtnStampa, Qt::LeftButton);
        EXPECT_EQ(utente.dialoghi, 1);
    });
    ImpostaFileStampaPdf(QString());
    EXPECT_TRUE(SelezionaStampante(stampante));

    const std::vector<testsupport::TParolaPdf> parole = testsupport::ParolePdf(pdf);
    ASSERT_FALSE(parole.empty());
    EXPECT_GT(parole.back().pagina, 1);
    QStringList stampate;
    double altezzaPos = 0, altezzaQuota = 0;
    for (const testsupport::TParolaPdf& p : parole) {
        EXPECT_GE(p.xMin, 0) << p.testo.toStdString() << " page " << p.pagina;
        EXPECT_LE(p.xMax, p.larghezzaPagina) << p.testo.toStdString() << " page " << p.pagina;
        stampate << p.testo;
        if (p.testo == "Pos.") altezzaPos = p.altezza;
        if (p.testo == "Quota") altezzaQuota = p.altezza;
    }
    // Every heading's words, "Quota 5" among them.
    ASSERT_TRUE(testate.contains("Quota 5"));
    for (const QString& t : testate)
        for (const QString& parola : t.split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(stampate.contains(parola)) << t.toStdString();
    // The columns on the later pages are as large as on the first.
    EXPECT_GT(altezzaPos, 0);
    EXPECT_NEAR(altezzaQuota, altezzaPos, 0.01);
}
