// The statistics holder's filling: the fresh series of CalcolaDati and the
// dispatch to the routine of the condition's type, and the evaluation over the
// system's columns (integral development of the forecast, or the source file).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <vector>

#include "support/TestSupport.h"
#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/RegistroGrDati.h"
#include "conditions/T_Link_Common.h"
#include "core/ProgressoAnalisi.h"
#include "core/TServiziFinestraPrincipale.h"
#include "statistics/TGestoreGrDati.h"
#include "system/SupportoSistema.h"
#include "system/SupportoSviluppo.h"

namespace {
// The analysis routine is registered under this type and the test condition carries it, which is
// how CalcolaDati brings the two together.
constexpr uint8_t TipoProva = 200;

// Counts what the evaluation feeds it.
class TCondizioneContata : public T_Cond_Common {
public:
    TCondizioneContata() : T_Cond_Common(GestoreCondizionamenti) { Tipo = TipoProva; }
    std::vector<T_Colonna> Colonne;
    int Azzeramenti = 0;
    int Preparazioni = 0;
    // Noted while a column is being evaluated, because the evaluation puts the manager's letters
    // back when it ends and they could not be seen afterwards.
    QString LinkDuranteEsame;
    void AccumulaColonna() override {
        // The column arrives through a global that is overwritten by the next one, so a copy is
        // kept.
        Colonne.push_back(ColonnaCorrente);
        if (GestoreLink) LinkDuranteEsame = GestoreLink->LinkUsate;
    }
    void AzzeraStatistiche() override { ++Azzeramenti; }
    bool Prepara() override {
        ++Preparazioni;
        return true;
    }
};

// Stops minus starts tells the state of the animation: 1 while it is halted, 0 once it has been
// started again.
struct TFinestraConPalla : TServiziFinestraPrincipale {
    int fermate = 0, avvii = 0;
    void PallaStop() override { ++fermate; }
    void PallaStart() override { ++avvii; }
};

// A progress window that cancels at its n-th event pass.
struct TProgressoProva : TProgressoAnalisi {
    int annullaDopo = -1;
    int eventi = 0, mostrato = 0, chiuso = 0;
    void Mostra() override { ++mostrato; }
    void Chiudi() override { ++chiuso; }
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    void ElaboraEventi() override { ++eventi; }
    // The count grows only in ElaboraEventi, so a cancel can appear only after a pump. With
    // annullaDopo = 2 it shows from the second pump on; a negative value never cancels.
    bool Annullato() const override { return annullaDopo >= 0 && eventi >= annullaDopo; }
};

// A device that fails after its first read.
class TDispositivoGuasto : public QIODevice {
public:
    TDispositivoGuasto() { open(QIODevice::ReadOnly); }
protected:
    qint64 readData(char* dati, qint64 massimo) override {
        // The first read gives at most 8 bytes, exactly one column, whatever was asked for. The
        // reads after it return -1, which QIODevice treats as an error and not as the end of the
        // data.
        if (letture_++ > 0) return -1;
        const qint64 n = std::min<qint64>(massimo, 8);
        std::fill(dati, dati + n, char(7));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
    bool isSequential() const override { return true; }
private:
    int letture_ = 0;
};

QByteArray ColonneInByte(std::initializer_list<T_Colonna> colonne) {
    QByteArray b;
    // A column takes 8 bytes in the file, written as it lies in memory: six or more numbers, then
    // zeros.
    for (const T_Colonna& c : colonne) b.append(reinterpret_cast<const char*>(c.data()), 8);
    return b;
}

// What the routine saw when it was called. The members are static because the routine is
// registered as a plain function and has no object to write to.
struct TVisto {
    static inline int chiamate = 0;
    static inline int etichetteSerie5 = 0;
    static inline int palleFermate = 0;
    static inline uint8_t modo = 99;
};
// Lets the routine read the window's counters. It points to a local of the test, which must clear
// it before returning.
TFinestraConPalla* finestraInUso = nullptr;

void AnalisiDiProva(TGestoreGrDati& dati, T_Cond_Common&, uint8_t modo) {
    ++TVisto::chiamate;
    TVisto::modo = modo;
    // Read before anything is filled, so it shows whether the labels already existed on entry,
    // even for the last series.
    TVisto::etichetteSerie5 = int(dati.Serie[5].Etichette.size());
    TVisto::palleFermate = finestraInUso ? finestraInUso->fermate - finestraInUso->avvii : 0;
    dati.NumeroSerie = 2;
    dati.Serie[1].ImpostaNome("Tutti");
    dati.Serie[1].StatArchivio = std::make_unique<T_FrequenzeRitardi>();
    dati.TitoloStatistica = "prova";
}
}  // namespace

TEST(GestoreGrDatiStatistiche, CalcolaDatiPreparaLeSerieEChiamaLaRoutineDelTipo) {
    TAmbienteAvvio amb;
    TFinestraConPalla finestra;
    finestraInUso = &finestra;
    // Registered globally while the window is a local, hence the reset to null at the end of the
    // test.
    ImpostaFinestraPrincipale(&finestra);
    RegistraAnalisiCondizione(TipoProva, &AnalisiDiProva);
    TCondizioneContata c;
    TGestoreGrDati d;

    // The same holder serves both lengths, so labels or limits left from length 6 would show up at
    // length 8.
    for (int lunghezza : {6, 8}) {
        SCOPED_TRACE(lunghezza);
        amb.stato.Lunghezza(lunghezza);
        // Set beforehand so that the check further down proves that CalcolaDati clears it.
        AnalisiAnnullata = true;
        TVisto::chiamate = 0;
        d.CalcolaDati(c, 1);
        EXPECT_EQ(TVisto::chiamate, 1);
        EXPECT_EQ(TVisto::modo, 1);
        EXPECT_EQ(d.Modo, 1);
        EXPECT_FALSE(AnalisiAnnullata);
        EXPECT_EQ(TVisto::etichetteSerie5, lunghezza + 1);  // labels made before the routine runs
        EXPECT_EQ(TVisto::palleFermate, 1);                 // busy animation stopped meanwhile
        // As many starts as stops: the animation must be running again once the analysis is over.
        EXPECT_EQ(finestra.fermate, finestra.avvii);
        EXPECT_EQ(d.NumeroSerie, 2);
        for (int s = 1; s <= 5; ++s) {
            SCOPED_TRACE(s);
            const TSerieGrDati& serie = d.Serie[size_t(s)];
            ASSERT_TRUE(serie.TabellaPunti);
            ASSERT_TRUE(serie.TabellaIntervalli);
            EXPECT_EQ(serie.TabellaPunti->Min, 0);
            EXPECT_EQ(serie.TabellaPunti->Max, 0);
            // The field runs from 1 to the column length, while the labels run from 0, since a
            // score can also be zero.
            EXPECT_EQ(serie.TabellaPunti->CampoMin, 1);
            EXPECT_EQ(serie.TabellaPunti->CampoMax, lunghezza);
            EXPECT_FALSE(serie.TabellaPunti->ConConsecutivi);
            EXPECT_EQ(serie.TabellaPunti->Link, GestoreLink);
            EXPECT_EQ(serie.Etichette.first(), "0");
            EXPECT_EQ(serie.Etichette.last(), QString::number(lunghezza));
        }
        EXPECT_TRUE(d.EtichetteNumeriche());
    }

    // A type without a routine: fresh series, nothing of the previous run.
    RegistraAnalisiCondizione(TipoProva, nullptr);
    // The holder still has the title and two series of the last run, and with no routine to
    // overwrite them they must be gone all the same.
    d.CalcolaDati(c, 0);
    EXPECT_EQ(d.NumeroSerie, 0);
    EXPECT_EQ(d.Modo, 0);
    EXPECT_TRUE(d.Serie[1].NomeSerie.isEmpty());
    EXPECT_FALSE(d.Serie[1].StatArchivio);
    EXPECT_TRUE(d.TitoloStatistica.isEmpty());
    // The length is still 8 from the last turn of the loop, so the labels go from 0 to 8.
    EXPECT_EQ(d.Serie[1].Etichette.size(), 9);

    ImpostaFinestraPrincipale(nullptr);
    finestraInUso = nullptr;
}

TEST(GestoreGrDatiStatistiche, ColonneDelSistemaELettereDeiLink) {
    TAmbienteAvvio amb;
    TGestoreGrDati d;
    EXPECT_FALSE(d.HaColonne());
    SistemaCorrente->Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    EXPECT_TRUE(d.HaColonne());

    T_Punteggio_Common t1(0, 10, 6, QString(), true, nullptr, nullptr);  // A and A
    T_Punteggio_Common t2(0, 10, 6, QString(), true, nullptr, nullptr);
    // Only one of the two letters changes; the other stays A, already in the list, so this score
    // adds just the C.
    t2.Presenza.Lettera = u'C';
    T_PunteggioInt_Common ti(QString(), nullptr, nullptr);
    ti.Lettera = u'B';
    QString lettere;
    // Both letters are A and the result is a single "A": letters already present are not added
    // again.
    TGestoreGrDati::AggiungiLinkPunteggio(lettere, t1);
    EXPECT_EQ(lettere, "A");
    TGestoreGrDati::AggiungiLinkPunteggio(lettere, t2);
    TGestoreGrDati::AggiungiLinkPunteggioInt(lettere, ti);
    // Added twice on purpose. The B goes in once and after the C, so the order is that of arrival,
    // not the alphabet.
    TGestoreGrDati::AggiungiLinkPunteggioInt(lettere, ti);
    EXPECT_EQ(lettere, "ACB");

    InstallaGestoreGrDati();
    EXPECT_TRUE(dynamic_cast<TGestoreGrDati*>(CreaGestoreGrDati().get()));
    // Removes the global registration so that later tests do not find a holder installed by this
    // one.
    RegistraGestoreGrDati(nullptr);
}

TEST(GestoreGrDatiStatistiche, ScorriFileColonne) {
    TAmbienteAvvio amb;
    amb.messaggi.Messaggi.clear();  // those of the start-up
    const T_Colonna a{1, 2, 3, 4, 5, 6, 0, 0}, b{7, 8, 9, 10, 11, 12, 0, 0}, c{1, 3, 5, 7, 9, 90, 0, 0};
    {
        // A trailing partial column is ignored, the run completed.
        QByteArray byte = ColonneInByte({a, b, c}) + QByteArray(5, char(1));
        QBuffer file(&byte);
        file.open(QIODevice::ReadOnly);
        TCondizioneContata cond;
        TGestoreGrDati d;
        // Without a progress object the run cannot be cancelled and must still work. The 29 bytes
        // hold three whole columns and 5 left over.
        d.ScorriFileColonne(file, cond, nullptr);
        EXPECT_TRUE(d.Completato);
        EXPECT_EQ(d.ColonneAnalizzate, 3);
        ASSERT_EQ(cond.Colonne.size(), 3u);
        EXPECT_EQ(cond.Colonne[0], a);
        EXPECT_EQ(cond.Colonne[2], c);
    }
    {
        // Cancelled at the second pump (every 51st column, without a pause).
        QByteArray byte;
        for (int i = 0; i < 200; ++i) byte += ColonneInByte({a});
        QBuffer file(&byte);
        file.open(QIODevice::ReadOnly);
        TProgressoProva progresso;
        progresso.annullaDopo = 2;
        TCondizioneContata cond;
        TGestoreGrDati d;
        // With no interval to wait for, only the column count decides when events are pumped, so
        // the result does not depend on the machine's speed.
        d.IntervalloEventiMs = 0;
        d.ScorriFileColonne(file, cond, &progresso);
        EXPECT_FALSE(d.Completato);
        // Pumps come at columns 51 and 102, and the second one cancels: 102 columns of the 200 are
        // counted.
        EXPECT_EQ(d.ColonneAnalizzate, 102);
    }
    {
        // A cancel pressed during the last columns still counts.
        QByteArray byte = ColonneInByte({a, b, c});
        QBuffer file(&byte);
        file.open(QIODevice::ReadOnly);
        TProgressoProva progresso;
        // Three columns never reach the 51st, so the one pump that cancels comes after the last
        // column. All three are counted, yet the run is not complete.
        progresso.annullaDopo = 1;
        TCondizioneContata cond;
        TGestoreGrDati d;
        d.ScorriFileColonne(file, cond, &progresso);
        EXPECT_FALSE(d.Completato);
        EXPECT_EQ(d.ColonneAnalizzate, 3);
    }
    {
        // A read error: the message, not completed.
        TDispositivoGuasto file;
        TCondizioneContata cond;
        TGestoreGrDati d;
        d.ScorriFileColonne(file, cond, nullptr);
        EXPECT_FALSE(d.Completato);
        // The column delivered before the error remains counted.
        EXPECT_EQ(d.ColonneAnalizzate, 1);
        EXPECT_EQ(amb.messaggi.Testi(), QStringList{TestoSviluppoIncompleto});
    }
}

TEST(GestoreGrDatiStatistiche, EsaminaColonneSistemaDalPronosticoODalFile) {
    TAmbienteAvvio amb;
    amb.messaggi.Messaggi.clear();
    TProgressoProva progresso;
    ImpostaProgressoAnalisi(&progresso);
    T_Sistema& s = *SistemaCorrente;
    // A letter that no case passes in, so finding it again proves that the earlier value was
    // restored.
    GestoreLink->LinkUsate = "Z";

    struct Caso {
        uint8_t provenienza;
        int numeri;
        int lunghezza;
        int64_t colonne;
    };
    // Expected columns are the combinations of the numbers by the length: 8 by 6 gives 28, 9 by 7
    // gives 36, and 5 numbers cannot fill a column of 6.
    const Caso casi[] = {{T_Sorgente::spPronostico, 8, 6, 28},
                         {T_Sorgente::spArchivio, 8, 6, 28},  // the archive develops the forecast too
                         {T_Sorgente::spPronostico, 9, 7, 36},
                         {T_Sorgente::spPronostico, 5, 6, 0}};  // fewer numbers than the length
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.numeri);
        s.Sorgente.Provenienza = k.provenienza;
        s.Pronostico = Da1A(k.numeri);
        amb.stato.Lunghezza(k.lunghezza);
        TCondizioneContata cond;
        TGestoreGrDati d;
        d.EsaminaColonneSistema(cond, "AB");
        // Developing no columns is still a completed run, not an error.
        EXPECT_TRUE(d.Completato);
        EXPECT_EQ(d.ColonneAnalizzate, k.colonne);
        EXPECT_EQ(int64_t(cond.Colonne.size()), k.colonne);
        EXPECT_EQ(cond.Azzeramenti, 1);
        EXPECT_EQ(cond.Preparazioni, 1);
        // The letters are noted only when a column arrives, so with none there is nothing to
        // compare.
        if (k.colonne > 0) {
            EXPECT_EQ(cond.LinkDuranteEsame, "AB");
        }
        EXPECT_EQ(GestoreLink->LinkUsate, "Z");
        // The global pointer must be cleared, since the condition is destroyed at the end of this
        // turn.
        EXPECT_EQ(CondizioneInEsame, nullptr);
    }
    amb.stato.Lunghezza(6);
    // The window is shown and closed once per case, even when there are no columns to go through.
    EXPECT_EQ(progresso.mostrato, 4);
    EXPECT_EQ(progresso.chiuso, 4);

    // The source file: its columns; a missing file the message and nothing run.
    const QString nome = testsupport::NuovaCartella() + "/Sorgente.Cmb";
    {
        // The inner block closes the file, so its bytes are written out before the evaluation
        // opens it.
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ColonneInByte({T_Colonna{1, 2, 3, 4, 5, 6, 0, 0}, T_Colonna{2, 3, 4, 5, 6, 7, 0, 0}}));
    }
    s.Sorgente.Provenienza = T_Sorgente::spFileColonne;
    s.Sorgente.FileSorgente = nome;
    {
        TCondizioneContata cond;
        TGestoreGrDati d;
        d.EsaminaColonneSistema(cond, "A");
        EXPECT_TRUE(d.Completato);
        EXPECT_EQ(d.ColonneAnalizzate, 2);
        EXPECT_EQ(cond.Colonne.size(), 2u);
        EXPECT_TRUE(amb.messaggi.Testi().isEmpty());
    }
    s.Sorgente.FileSorgente = nome + ".manca";
    {
        TCondizioneContata cond;
        TGestoreGrDati d;
        d.EsaminaColonneSistema(cond, "A");
        EXPECT_FALSE(d.Completato);
        EXPECT_EQ(d.ColonneAnalizzate, 0);
        EXPECT_TRUE(cond.Colonne.empty());
        EXPECT_EQ(amb.messaggi.Testi(), QStringList{TestoSviluppoIncompleto});
        // The letters must be restored on the failing path too.
        EXPECT_EQ(GestoreLink->LinkUsate, "Z");
    }
    // The progress object is a local, so the global reference to it has to go before the test
    // returns.
    ImpostaProgressoAnalisi(nullptr);
}
