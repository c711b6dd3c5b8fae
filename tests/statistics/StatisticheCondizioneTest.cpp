// The editors' entries to the statistics: the trend shown unless cancelled,
// the column analysis only when completed, nothing without the windows.
#include <gtest/gtest.h>

#include <QFile>

#include "conditions/AnalisiArchivio.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/ProgressoAnalisi.h"
#include "statistics/StatisticheCondizione.h"
#include "support/TestSupport.h"
#include "system/SupportoSistema.h"
#include "system/SupportoSviluppo.h"

namespace {
constexpr uint8_t TipoEntrate = 201;

// Counts the columns handed to it through AccumulaColonna. Tipo holds the same value under which
// the test registers Routine, and that ties the two together.
class TCondizioneEntrate : public T_Cond_Common {
public:
    TCondizioneEntrate() : T_Cond_Common(GestoreCondizionamenti) { Tipo = TipoEntrate; }
    int64_t colonne = 0;
    void AccumulaColonna() override { ++colonne; }
};

// Records which window was asked for and what arrived in the data. colonne starts at -1 so that a
// window never shown can be told from one shown with 0 columns.
struct TFinestreProva : TFinestreStatistiche {
    int storico = 0, colonnare = 0;
    int64_t colonne = -1;
    TStatoEditore stato;
    void MostraAndamentoStorico(TGestoreGrDati& d, T_Cond_Common&) override {
        ++storico;
        stato = d.Editore;
    }
    void MostraAnalisiColonnare(TGestoreGrDati& d, T_Cond_Common&) override {
        ++colonnare;
        colonne = d.ColonneAnalizzate;
    }
};

// Cancels the run at the first pump of events.
struct TProgressoAnnulla : TProgressoAnalisi {
    bool annulla = false;
    bool pompato = false;
    // Clears the mark left by the previous run, since one progress object serves all the cases.
    // Without it the cancelled case could report cancellation before its first pump.
    void Mostra() override { pompato = false; }
    void Chiudi() override {}
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    void ElaboraEventi() override { pompato = true; }
    bool Annullato() const override { return annulla && pompato; }
};

bool annullaArchivio = false;
// Stands in for the analysis of a condition type. With modo 1 it reports, through the global
// AnalisiAnnullata, whether the archive scan was cancelled; with other values it goes through the
// columns of the system.
void Routine(TGestoreGrDati& d, T_Cond_Common& c, uint8_t modo) {
    d.NumeroSerie = 1;
    if (modo == 1) {
        AnalisiAnnullata = annullaArchivio;
        return;
    }
    d.EsaminaColonneSistema(c, "A");
}
}  // namespace

TEST(StatisticheCondizione, EntriesShowOnlyWhatWasComputed) {
    TAmbienteAvvio amb;
    amb.messaggi.Messaggi.clear();
    T_Sistema& s = amb.Sistema();
    RegistraAnalisiCondizione(TipoEntrate, &Routine);
    TProgressoAnnulla progresso;
    ImpostaProgressoAnalisi(&progresso);
    TCondizioneEntrate c;

    // Without the windows nothing is computed or shown.
    EXPECT_FALSE(ApriAnalisiColonnare(c));
    EXPECT_EQ(c.colonne, 0);

    TFinestreProva f;
    InstallaFinestreStatistiche(&f);
    const QString file = testsupport::NuovaCartella() + "/Colonne.Cmb";
    {
        QFile q(file);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        // 8 * 3 + 5 gives 29 bytes: three whole columns of 8 and a tail of 5. The tail adds no
        // column, so the case below expects 3.
        q.write(QByteArray(8 * 3 + 5, char(1)));  // not a multiple of 8
    }
    struct Caso {
        const char* nome;
        uint8_t provenienza;
        int numeri;
        QString sorgente;
        bool annulla;
        bool mostrata;
        int64_t colonne;
        int messaggi;
    };
    // Eight forecast numbers give 28 columns, the ways to take six out of eight. Five numbers
    // cannot fill a column, yet the window still opens with 0. A missing file leaves one message
    // and no window, while a cancelled run leaves neither.
    const Caso casi[] = {
        {"fewer numbers than the length", T_Sorgente::spPronostico, 5, {}, false, true, 0, 0},
        {"the forecast", T_Sorgente::spPronostico, 8, {}, false, true, 28, 0},
        {"a file not a multiple of 8", T_Sorgente::spFileColonne, 0, file, false, true, 3, 0},
        {"an unreadable file", T_Sorgente::spFileColonne, 0, file + ".manca", false, false, 0, 1},
        {"cancelled", T_Sorgente::spFileColonne, 0, file, true, false, 0, 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        amb.messaggi.Messaggi.clear();
        f.colonnare = 0;
        f.colonne = -1;
        s.Sorgente.Provenienza = k.provenienza;
        s.Sorgente.FileSorgente = k.sorgente;
        s.Pronostico = Da1A(k.numeri);
        progresso.annulla = k.annulla;
        // Set before each call so that the check after it proves the flag is cleared on the
        // failing and cancelled paths too.
        GestoreCondizionamenti->InReport = true;
        EXPECT_EQ(ApriAnalisiColonnare(c), k.mostrata);
        EXPECT_FALSE(GestoreCondizionamenti->InReport);
        EXPECT_EQ(f.colonnare, k.mostrata ? 1 : 0);
        if (k.mostrata) {
            EXPECT_EQ(f.colonne, k.colonne);
        }
        EXPECT_EQ(amb.messaggi.Messaggi.size(), k.messaggi);
    }

    // The trend: shown unless the archive scan was cancelled, with what the
    // editor passed beyond the condition.
    TStatoEditore stato;
    // A value to recognise later: it must reach the window inside d.Editore.
    stato.CurrPosizione = 4;
    annullaArchivio = true;
    EXPECT_FALSE(ApriAndamentoStorico(c, stato));
    EXPECT_EQ(f.storico, 0);
    annullaArchivio = false;
    EXPECT_TRUE(ApriAndamentoStorico(c, stato));
    EXPECT_EQ(f.storico, 1);
    EXPECT_EQ(f.stato.CurrPosizione, 4);

    // The registrations point to objects local to this test. They are taken back before those
    // objects are destroyed, or later tests would use dangling pointers.
    InstallaFinestreStatistiche(nullptr);
    ImpostaProgressoAnalisi(nullptr);
    RegistraAnalisiCondizione(TipoEntrate, nullptr);
}
