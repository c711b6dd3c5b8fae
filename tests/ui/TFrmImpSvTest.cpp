// The development settings: the enabling rules, what "OK" stores and empties,
// its refusals, and a reduced and an orthogonal development run from the main
// window, checked by a coverage count of our own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "SupportoAvvio.h"
#include "SupportoEditori.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_PariDispari.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TCombinazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "support/TestSupport.h"
#include "system/GestoriGlobali.h"
#include "system/RiduzioneSistema.h"
#include "system/TInstradamentoSviluppo.h"
#include "system/TRidEngineNox.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormSviluppo.h"
#include "ui/TFormPrincipale.h"
#include "ui/TFormRidAvanzate.h"
#include "ui/TFrmImpSv.h"
#include "support/StatoGlobale.h"

namespace {
class ImpostazioniSviluppo : public ::testing::Test {
protected:
    TAvvioProgramma avvio;
    std::unique_ptr<TFormPrincipale> w = std::make_unique<TFormPrincipale>();
    T_Sistema& s() { return *SistemaCorrente; }

    void SetUp() override {
        ImpostaFinestraPrincipale(w.get());
        w->show();
    }
    void TearDown() override {
        ImpostaFinestraPrincipale(nullptr);
        w.reset();
    }
    void Pronostico(int n) {
        TCombinazione c;
        for (int i = 1; i <= n; ++i) c.Numeri[++c.NumElementi] = int16_t(i * 7);
        w->ImpostaSelezionatiPronostico(c);
    }
    void ConFinestra(const char* comando, std::function<void(TFrmImpSv&)> azione) {
        ConFinestraModale<TFrmImpSv>(*w, comando, azione);
    }
    void Colonne(int n) {
        for (int i = 0; i < n; ++i) s().Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, uint8_t(6 + i), 0, 0});
        s().ColonneFinali = n;
        s().Sviluppato = true;
    }
    std::vector<T_Colonna> Sviluppate() {
        std::vector<T_Colonna> r;
        for (int64_t i = 0; i < s().Colonne->NumeroDiColonne(); ++i) r.push_back((*s().Colonne)[i]);
        return r;
    }
};

// The k-subsets of the numbers, each as a bit mask over 1..90.
void Sottoinsiemi(const std::vector<int>& numeri, int k, std::vector<std::pair<uint64_t, uint64_t>>& r) {
    std::vector<int> scelta(static_cast<size_t>(k), 0);
    std::function<void(int, int)> passo = [&](int da, int livello) {
        if (livello == k) {
            std::pair<uint64_t, uint64_t> m{0, 0};
            for (int n : scelta) (n <= 64 ? m.first : m.second) |= 1ull << ((n - 1) % 64);
            r.push_back(m);
            return;
        }
        for (int i = da; i < int(numeri.size()); ++i) {
            scelta[size_t(livello)] = numeri[size_t(i)];
            passo(i + 1, livello + 1);
        }
    };
    passo(0, 0);
}

int Comuni(const std::pair<uint64_t, uint64_t>& a, const T_Colonna& c) {
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        const int v = c[size_t(i)];
        n += (((v <= 64 ? a.first : a.second) >> ((v - 1) % 64)) & 1) ? 1 : 0;
    }
    return n;
}

// Every k-subset of the forecast shares at least `almeno` numbers with some column.
bool Copre(const std::vector<T_Colonna>& colonne, const std::vector<int>& numeri, int k, int almeno) {
    std::vector<std::pair<uint64_t, uint64_t>> tutti;
    Sottoinsiemi(numeri, k, tutti);
    return std::all_of(tutti.begin(), tutti.end(), [&](const auto& m) {
        return std::any_of(colonne.begin(), colonne.end(), [&](const T_Colonna& c) { return Comuni(m, c) >= almeno; });
    });
}
}  // namespace

TEST_F(ImpostazioniSviluppo, EsclusioniEAbilitazioni) {
    s().Elaborazione.DistanzaMinima = 9;
    TFrmImpSv f(w.get());
    f.show();
    EXPECT_EQ(f.windowTitle(), "Impostazioni di Sviluppo");
    // The two buttons of the advanced settings, side by side, spelt alike.
    EXPECT_EQ(f.BtnAvanzateRid->text(), "Avanzate...");
    EXPECT_EQ(f.BtnAvanzateOrto->text(), "Avanzate...");
    EXPECT_EQ(f.SpinDistMin->value(), 6);  // no more than the column length
    EXPECT_FALSE(f.GruppoRid->isEnabled());
    f.CheckRid->click();
    EXPECT_TRUE(f.GruppoRid->isEnabled());
    EXPECT_TRUE(f.ComboModRid->isEnabled());
    f.CheckOrto->click();
    EXPECT_TRUE(f.CheckOrto->isChecked());
    EXPECT_FALSE(f.CheckRid->isChecked());
    EXPECT_TRUE(f.ComboGarOrto->isEnabled());
    f.CheckRid->click();
    EXPECT_FALSE(f.CheckOrto->isChecked());
    // "Distanza Min." turns the mode to "Veloce" and enables the distance only.
    f.ComboModRid->setCurrentIndex(2);
    f.ComboTipoRid->setCurrentIndex(3);
    emit f.ComboTipoRid->activated(3);
    EXPECT_EQ(f.ComboModRid->currentIndex(), 0);
    EXPECT_TRUE(f.SpinDistMin->isEnabled());
    EXPECT_FALSE(f.ComboModRid->isEnabled());
    EXPECT_FALSE(f.SpinMult->isEnabled());
    // A mode other than "Veloce" sets the wins to 1.
    f.ComboTipoRid->setCurrentIndex(1);
    emit f.ComboTipoRid->activated(1);
    f.SpinMult->setValue(5);
    f.ComboModRid->setCurrentIndex(1);
    emit f.ComboModRid->activated(1);
    EXPECT_EQ(f.SpinMult->value(), 1);
    EXPECT_TRUE(f.BtnAvanzateRid->isEnabled());
    // Another source than the forecast: no orthogonal development.
    f.RadioArchivio->click();
    EXPECT_FALSE(f.CheckOrto->isEnabled());
    // Length 7: no archive source.
    f.SpinLungCol->setValue(7);
    EXPECT_FALSE(f.RadioArchivio->isEnabled());
    EXPECT_TRUE(f.RadioPronostico->isChecked());
    EXPECT_TRUE(f.CheckOrto->isEnabled());
    // The recalculation radios follow their check box.
    f.CheckUsaRicalcolo->setChecked(false);
    f.CheckUsaRicalcoloClick();
    EXPECT_FALSE(f.RadioStimato->isEnabled());
    EXPECT_TRUE(f.RadioReale->isChecked());
    f.reject();
}

TEST_F(ImpostazioniSviluppo, OKMemorizzaICampi) {
    struct Caso { int tipo; int punti; bool distanza; };
    const Caso casi[] = {{3, 0, true}, {1, 2, false}, {0, 1, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        TFrmImpSv f(w.get());
        f.show();
        f.CheckRid->click();
        f.ComboTipoRid->setCurrentIndex(c.tipo);
        emit f.ComboTipoRid->activated(c.tipo);
        f.CheckCond->click();
        f.RadioFile->click();
        f.EditDest->setText(testsupport::NuovaCartella() + "/uscita.Cmb");
        f.OKBtn->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        const T_Elaborazione& e = s().Elaborazione;
        EXPECT_EQ(e.PuntiDaRidurre, c.punti);
        EXPECT_EQ(e.UsaDistanzaMinima, c.distanza);
        EXPECT_TRUE(e.UsaAutoRiduzione);
        EXPECT_FALSE(e.UsaCondizionamenti);
        EXPECT_FALSE(e.SviluppaInMemoria);
        EXPECT_EQ(e.FileDestinatario, f.EditDest->text());
        s().Elaborazione = T_Elaborazione();
    }
}

TEST_F(ImpostazioniSviluppo, RifiutiDiOK) {
    TFrmImpSv f(w.get());
    f.show();
    f.RadioSorgFile->click();
    f.Editsorg->setText(testsupport::NuovaCartella() + "/manca.Cmb");
    f.OKBtn->click();
    EXPECT_EQ(avvio.messaggi.Testi(), QStringList{MessaggioSorgenteMancante});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(s().Sorgente.Provenienza, T_Sorgente::spPronostico);
    f.RadioPronostico->click();
    f.RadioFile->click();
    f.EditDest->setText("/cartella/che/non/esiste/x.Cmb");
    f.OKBtn->click();
    EXPECT_EQ(avvio.messaggi.Testi().last(), QString::fromUtf8(MessaggioDestinazioneNonValida));
    EXPECT_TRUE(s().Elaborazione.SviluppaInMemoria);
    f.reject();
}

// A source file whose columns are not all of the system's length, out of
// order, holding a number above 90 or one twice, empty or missing: "OK"
// refuses it saying what is wrong (naming the first such column). A file
// changed so after the settings closed is refused by "Sviluppo" with the same
// message: the system keeps the columns it had, and once saved it opens again.
TEST_F(ImpostazioniSviluppo, SorgenteDiLunghezzeMisteRifiutata) {
    const QString cartella = testsupport::NuovaCartella();
    const QString sorgente = cartella + "/Sorgente.Cmb";
    const std::vector<T_Colonna> buone = {
        {1, 2, 3, 4, 5, 6, 0, 0}, {7, 8, 9, 10, 11, 12, 0, 0}, {13, 14, 15, 16, 17, 18, 0, 0}};
    const auto scrivi = [&](const std::vector<T_Colonna>& v) {
        return testsupport::ScriviFile(sorgente,
                                       QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size() * 8)));
    };
    const auto conLaTerza = [&](T_Colonna c) {
        return [&, c] {
            std::vector<T_Colonna> v = buone;
            v.insert(v.begin() + 2, c);
            return scrivi(v);
        };
    };
    const QString incompatibile = QString::fromUtf8(MessaggioSorgenteIncompatibile);
    const QString terza = incompatibile + "\nLa colonna 3 del file sorgente ";
    struct Caso {
        const char* nome;
        std::function<bool()> guasta;  // the file made so
        QString messaggio;
    };
    const Caso casi[] = {
        {"una di 7", conLaTerza({1, 2, 3, 4, 5, 6, 7, 0}), terza + "(1 2 3 4 5 6 7) non è una colonna di 6 numeri."},
        {"non in ordine", conLaTerza({7, 6, 5, 4, 3, 2, 0, 0}),
         terza + "(7 6 5 4 3 2) non ha i numeri in ordine crescente."},
        {"con il 95", conLaTerza({1, 2, 3, 4, 5, 95, 0, 0}), terza + "(1 2 3 4 5 95) contiene il numero 95, oltre 90."},
        {"un numero due volte", conLaTerza({1, 2, 5, 5, 6, 7, 0, 0}),
         terza + "(1 2 5 5 6 7) contiene due volte il numero 5."},
        {"svuotato", [&] { return scrivi({}); }, incompatibile},
        {"rimosso", [&] { return QFile::remove(sorgente); }, QString::fromUtf8(MessaggioSorgenteMancante)},
    };
    const auto scegli = [&](TFrmImpSv& f) {
        f.RadioSorgFile->click();
        f.Editsorg->setText(sorgente);
        f.OKBtn->click();
    };
    avvio.stato.Lunghezza(6);

    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        s().Sorgente.Provenienza = T_Sorgente::spPronostico;
        s().Colonne->Clear();
        avvio.messaggi.Messaggi.clear();
        ASSERT_TRUE(scrivi(buone));
        ASSERT_TRUE(c.guasta());
        {
            TFrmImpSv f(w.get());
            f.show();
            scegli(f);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(avvio.messaggi.Testi().join('|').toStdString(), c.messaggio.toStdString());
            EXPECT_EQ(s().Sorgente.Provenienza, T_Sorgente::spPronostico);
            f.reject();
        }

        ASSERT_TRUE(scrivi(buone));
        avvio.messaggi.Messaggi.clear();
        ConFinestra("Elaborazione/Impostazioni", scegli);
        ASSERT_EQ(s().Sorgente.Provenienza, T_Sorgente::spFileColonne);
        w->Azione("Elaborazione/Sviluppo")->trigger();
        ASSERT_TRUE(avvio.messaggi.Testi().isEmpty()) << avvio.messaggi.Testi().join("|").toStdString();
        ASSERT_EQ(Sviluppate(), buone);

        ASSERT_TRUE(c.guasta());
        w->Azione("Elaborazione/Sviluppo")->trigger();
        EXPECT_EQ(avvio.messaggi.Testi().join('|').toStdString(), c.messaggio.toStdString());
        EXPECT_EQ(Sviluppate(), buone);
        EXPECT_TRUE(s().Sviluppato);
        EXPECT_EQ(s().ColonneFinali, 3);

        // Loaded as "Carica" loads it: the window shows it without clearing it.
        s().NomeFile = cartella + "/Sistema.Qst";
        ASSERT_TRUE(s().Salva());
        s().Colonne->Clear();
        w->ClearCol = false;
        ASSERT_TRUE(s().Carica(s().NomeFile));
        w->ClearCol = true;
        EXPECT_EQ(Sviluppate(), buone);
    }
}

TEST_F(ImpostazioniSviluppo, ColonneSviluppateTenuteOSvuotate) {
    struct Caso {
        const char* nome;
        std::function<void(TFrmImpSv&)> modifica;
        bool tenute;
    };
    const Caso casi[] = {
        {"nessuna modifica", [](TFrmImpSv&) {}, true},
        {"solo il ricalcolo", [](TFrmImpSv& f) { f.CheckUsaRicalcolo->click(); f.CheckUsaRicalcolo->click(); }, true},
        {"i condizionamenti", [](TFrmImpSv& f) { f.CheckCond->click(); }, false},
        {"solo la lunghezza", [](TFrmImpSv& f) { f.SpinLungCol->setValue(7); }, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        avvio.stato.Lunghezza(6);
        s().Elaborazione = T_Elaborazione();
        s().Colonne->Clear();
        Colonne(3);
        s().Modificato = false;
        TFrmImpSv f(w.get());
        f.show();
        c.modifica(f);
        f.OKBtn->click();
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), c.tenute ? 3 : 0);
        EXPECT_EQ(s().Sviluppato, c.tenute);
        EXPECT_EQ(s().Modificato, !c.tenute);
    }
    EXPECT_EQ(NumeriPerColonna, 7);
}

TEST_F(ImpostazioniSviluppo, OKConRicalcoloRicontaSubito) {
    Pronostico(8);
    ConFinestra("Elaborazione/Impostazioni", [](TFrmImpSv& f) {
        if (!f.CheckUsaRicalcolo->isChecked()) f.CheckUsaRicalcolo->click();
        f.RadioReale->click();
        f.OKBtn->click();
    });
    EXPECT_TRUE(s().Elaborazione.UsaRicalcolo);
    EXPECT_EQ(s().ColonneFinali, 28);  // C(8,6)
}

TEST_F(ImpostazioniSviluppo, SviluppoRidottoEOrtogonaleDallaFinestraPrincipale) {
    Pronostico(12);
    std::vector<int> numeri;
    for (int i = 1; i <= 12; ++i) numeri.push_back(i * 7);
    ConFinestra("Elaborazione/Impostazioni", [](TFrmImpSv& f) {
        f.CheckRid->click();
        f.ComboTipoRid->setCurrentIndex(0);  // "Garanzia N-1"
        emit f.ComboTipoRid->activated(0);
        f.OKBtn->click();
    });
    ASSERT_TRUE(s().Elaborazione.UsaAutoRiduzione);
    w->Azione("Elaborazione/Sviluppo")->trigger();
    const std::vector<T_Colonna> ridotte = Sviluppate();
    ASSERT_FALSE(ridotte.empty());
    EXPECT_LT(ridotte.size(), 924u);  // fewer than C(12,6)
    EXPECT_TRUE(Copre(ridotte, numeri, 6, 5));  // any six drawn among the twelve: a five somewhere

    ConFinestra("Elaborazione/Impostazioni", [](TFrmImpSv& f) {
        f.CheckOrto->click();
        f.ComboGarOrto->setCurrentIndex(1);  // "Tre" con 3 estratti
        f.OKBtn->click();
    });
    ASSERT_TRUE(s().Elaborazione.UsaOrtogonale);
    ASSERT_FALSE(s().Elaborazione.UsaAutoRiduzione);
    EXPECT_EQ(s().Elaborazione.GaranziaOrtogonale, 3);
    w->Azione("Elaborazione/Sviluppo")->trigger();
    const std::vector<T_Colonna> ortogonali = Sviluppate();
    ASSERT_FALSE(ortogonali.empty());
    EXPECT_LT(ortogonali.size(), ridotte.size());
    EXPECT_TRUE(Copre(ortogonali, numeri, 3, 3));  // any three drawn: all in one column
}

TEST_F(ImpostazioniSviluppo, AvanzateDiRiduzioneEOrtogonale) {
    struct Caso { int tipo; size_t livello; bool esterne; };
    const Caso casi[] = {{0, 0, true}, {1, 2, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        TFormRidAvanzate f;
        f.Elaborazione = &s().Elaborazione;
        f.TipoGaranzia = c.tipo;
        f.show();
        EXPECT_EQ(f.CheckUsaEsterne->isVisible(), c.esterne);
        EXPECT_EQ(f.TrackOtt->value(), s().Elaborazione.Avanzate[c.livello]);
        f.SpinOtt->setValue(4321);
        EXPECT_EQ(f.TrackOtt->value(), 4321);
        f.SpinCopertura->setValue(75);
        f.CheckUsaEsterne->setChecked(true);
        f.OkClick();
        EXPECT_EQ(s().Elaborazione.Avanzate[c.livello], 4321);
        EXPECT_EQ(s().Elaborazione.Avanzate[c.livello + 1], 75);
        EXPECT_TRUE(s().Elaborazione.UsaColonneEsterne);
    }
}

namespace {
// The development window as the player sees it, recording what the
// improvement rounds showed; it presses "OK" (or "Annulla" with premiAnnulla)
// when the reduction's state line first reads premiAl, or with
// premiACopertura when the first build first shows no column uncovered.
class TSviluppoGuardato : public TFormSviluppo {
public:
    QString premiAl;
    bool premiACopertura = false;
    bool premiAnnulla = false;
    int giroBarra = -1;         // the round in which the bar first moved
    int giroTempo = -1;         // the round in which the time left first showed
    bool tempoNelGiro = false;  // a time left shown while a round's annealing ran
    int pompeNelGiro = 0;       // messages processed while a round's annealing ran
    static const TRidEngineNox* Giri() {
        const TRidEngineNox* r = SistemaCorrente ? SistemaCorrente->Riduttore : nullptr;
        return r && r->Fase == 4 ? r : nullptr;
    }
    static bool NelGiro(const TRidEngineNox* r) { return r && r->AvanzamentoGiro > 0 && r->AvanzamentoGiro < 1; }
    void ImpostaTestoProgresso(const QString& t) override {
        TFormSviluppo::ImpostaTestoProgresso(t);
        if (!premiAl.isEmpty() && t == premiAl) {
            premiAl.clear();
            (premiAnnulla ? BtnAnnulla : BtnOK)->click();
        }
    }
    void ImpostaScoperte(int n) override {
        TFormSviluppo::ImpostaScoperte(n);
        if (premiACopertura && n == 0 && LabelProgressRid->text() == "Autoriduzione in corso...") {
            premiACopertura = false;
            (premiAnnulla ? BtnAnnulla : BtnOK)->click();
        }
    }
    void ImpostaBarra(int v) override {
        TFormSviluppo::ImpostaBarra(v);
        if (const TRidEngineNox* r = Giri(); r && v > 0 && giroBarra < 0) giroBarra = r->Giro;
    }
    void ImpostaTempoRimanente(const QString& t) override {
        TFormSviluppo::ImpostaTempoRimanente(t);
        const TRidEngineNox* r = Giri();
        if (!r || t.isEmpty()) return;
        if (giroTempo < 0) giroTempo = r->Giro;
        tempoNelGiro = tempoNelGiro || NelGiro(r);
    }
    void ElaboraEventi() override {
        if (NelGiro(Giri())) ++pompeNelGiro;
        TFormSviluppo::ElaboraEventi();
    }
};

// That window as the main window's and the development's, for one test.
struct TSviluppoInstallato {
    TSviluppoGuardato f;
    TFormPrincipale& w;
    explicit TSviluppoInstallato(TFormPrincipale& principale) : w(principale) {
        w.FormSviluppo = &f;
        TInstradamentoSviluppo::ImpostaFinestre(&f, nullptr, nullptr);
    }
    ~TSviluppoInstallato() {
        TInstradamentoSviluppo::ImpostaFinestre(nullptr, nullptr, nullptr);
        w.FormSviluppo = nullptr;
    }
};

// Twenty numbers reduced "Ultra Ottimizzata" (annealing), ten rounds, 99 %
// coverage so that no ready-made matrix stands in.
void RiduzioneUltra(T_Sistema& s, TFormPrincipale& w) {
    TCombinazione c;
    for (int i = 1; i <= 20; ++i) c.Numeri[++c.NumElementi] = int16_t(i);
    w.ImpostaSelezionatiPronostico(c);
    s.Elaborazione.UsaAutoRiduzione = true;
    s.Elaborazione.UsaOrtogonale = false;
    s.Elaborazione.TipoOttimizzazione = {3, 3};
    s.Elaborazione.PuntiDaRidurre = 1;
    s.Elaborazione.Avanzate = {10, 99, 100, 100};
}
}  // namespace

// The rounds of an optimised reduction move the bar from the first and show
// the time left from the first, and the window answers while a round anneals.
TEST_F(ImpostazioniSviluppo, RiduzioneUltraMostraBarraETempoDalPrimoGiro) {
    TSviluppoInstallato installato(*w);
    TSviluppoGuardato& f = installato.f;
    RiduzioneUltra(s(), *w);
    w->Azione("Elaborazione/Sviluppo")->trigger();
    ASSERT_TRUE(f.isVisible());
    EXPECT_TRUE(f.LabelProgressRid->text().startsWith("Elaborazione Completata")) << f.LabelProgressRid->text().toStdString();
    EXPECT_FALSE(s().Colonne->Vuota());
    EXPECT_EQ(f.giroBarra, 0);
    EXPECT_EQ(f.giroTempo, 0);
    EXPECT_TRUE(f.tempoNelGiro);
    EXPECT_GT(f.pompeNelGiro, 0);
    f.BtnOK->click();
    EXPECT_TRUE(avvio.messaggi.Testi().isEmpty()) << avvio.messaggi.Testi().join("|").toStdString();
}

// "OK" or "Annulla" during the rounds stops the reduction: the best one
// found before the stop, which gives the guarantee, stays in the system, and
// the window and a message say so. A stop during the first build, before any
// reduction covers, leaves the system empty and says that.
TEST_F(ImpostazioniSviluppo, RiduzioneFermataLoDice) {
    struct Caso {
        const char* stato;
        bool annulla;
        bool tenuta;
    };
    const Caso casi[] = {{"Ottimizzazione in corso...", false, true},
                         {"Ottimizzazione in corso...", true, true},
                         {"Autoriduzione in corso...", false, false}};
    std::vector<int> numeri;
    for (int i = 1; i <= 20; ++i) numeri.push_back(i);
    std::vector<std::pair<uint64_t, uint64_t>> sestine;
    Sottoinsiemi(numeri, 6, sestine);
    ASSERT_EQ(sestine.size(), 38760u);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.stato) + (c.annulla ? " Annulla" : " OK"));
        avvio.messaggi.Messaggi.clear();
        TSviluppoInstallato installato(*w);
        TSviluppoGuardato& f = installato.f;
        RiduzioneUltra(s(), *w);
        f.premiAl = c.stato;
        f.premiAnnulla = c.annulla;
        w->Azione("Elaborazione/Sviluppo")->trigger();
        EXPECT_TRUE(f.premiAl.isEmpty());
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(w->isEnabled());
        if (!c.tenuta) {
            EXPECT_TRUE(s().Colonne->Vuota());
            EXPECT_EQ(avvio.messaggi.Testi(), QStringList{QString::fromUtf8(TestoRiduzioneInterrotta)});
            continue;
        }
        const std::vector<T_Colonna> ridotte = Sviluppate();
        ASSERT_FALSE(ridotte.empty());
        EXPECT_LT(ridotte.size(), 38760u);
        EXPECT_TRUE(s().Sviluppato);
        // Any six drawn among the twenty: a five somewhere, but for at most 1 %.
        const auto scoperte = std::count_if(sestine.begin(), sestine.end(), [&](const auto& m) {
            return std::none_of(ridotte.begin(), ridotte.end(), [&](const T_Colonna& col) { return Comuni(m, col) >= 5; });
        });
        EXPECT_LE(scoperte, 387);
        EXPECT_EQ(f.LabelColonneScop->text(), FormattaIntero(scoperte));
        EXPECT_TRUE(f.RColonneFinali->text().startsWith(FormattaIntero(int64_t(ridotte.size())) + " "))
            << f.RColonneFinali->text().toStdString();
        EXPECT_TRUE(f.LabelProgressRid->text().startsWith(QString::fromUtf8(TestoFineRiduzioneInterrotta)))
            << f.LabelProgressRid->text().toStdString();
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList{QString::fromUtf8(TestoRiduzioneMigliore)
                                                          .arg(FormattaIntero(int64_t(ridotte.size())))});
    }
}

// "OK" or "Annulla" pressed just as the first build of a reduction covers
// every column: that build gives the guarantee and stays in the system.
TEST_F(ImpostazioniSviluppo, RiduzioneFermataAlPrimoRidottoLoTiene) {
    struct Caso {
        int numeri;
        int64_t colonne;  // the first build's size today
    };
    const Caso casi[] = {{9, 9}, {10, 15}, {11, 28}, {12, 46}};
    // A condition in use that refuses nothing: the engine builds the
    // reduction instead of a ready-made matrix.
    auto& pd = dynamic_cast<T_PariDispari&>(*GestoreCondizionamenti->Condizione(T_PariDispari::Codice));
    for (int k = 0; k <= 6; ++k) pd.TabPari->Presenza.Valori[size_t(k)].Stato = 1;
    for (const Caso& c : casi) {
        for (bool annulla : {false, true}) {
            SCOPED_TRACE(std::to_string(c.numeri) + (annulla ? " Annulla" : " OK"));
            avvio.messaggi.Messaggi.clear();
            TSviluppoInstallato installato(*w);
            TSviluppoGuardato& f = installato.f;
            std::vector<int> numeri;
            TCombinazione pronostico;
            for (int i = 1; i <= c.numeri; ++i) {
                numeri.push_back(i);
                pronostico.Numeri[++pronostico.NumElementi] = int16_t(i);
            }
            w->ImpostaSelezionatiPronostico(pronostico);
            s().Elaborazione.UsaCondizionamenti = true;
            s().Elaborazione.UsaAutoRiduzione = true;
            s().Elaborazione.UsaOrtogonale = false;
            s().Elaborazione.TipoOttimizzazione = {2, 2};
            s().Elaborazione.PuntiDaRidurre = 1;
            s().Elaborazione.Avanzate = {20, 100, 20, 100};
            f.premiACopertura = true;
            f.premiAnnulla = annulla;
            w->Azione("Elaborazione/Sviluppo")->trigger();
            EXPECT_FALSE(f.premiACopertura);
            EXPECT_FALSE(f.isVisible());
            EXPECT_TRUE(w->isEnabled());
            const std::vector<T_Colonna> ridotte = Sviluppate();
            EXPECT_EQ(int64_t(ridotte.size()), c.colonne);
            EXPECT_TRUE(s().Sviluppato);
            EXPECT_TRUE(Copre(ridotte, numeri, 6, 5));
            EXPECT_EQ(f.LabelColonneScop->text(), "0");
            EXPECT_TRUE(f.LabelProgressRid->text().startsWith(QString::fromUtf8(TestoFineRiduzioneInterrotta)))
                << f.LabelProgressRid->text().toStdString();
            EXPECT_EQ(avvio.messaggi.Testi(), QStringList{QString::fromUtf8(TestoRiduzioneMigliore)
                                                              .arg(FormattaIntero(int64_t(ridotte.size())))});
        }
    }
}
