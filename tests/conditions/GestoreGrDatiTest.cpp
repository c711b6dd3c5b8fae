// The statistics holder's own answers over its series, and the holder the
// twins-between and points-between editors receive.
#include <gtest/gtest.h>

#include "SupportoCondizioni.h"
#include "conditions/RegistroEditor.h"
#include "conditions/RegistroGrDati.h"
#include "conditions/TGestoreGrDati_Common.h"
#include "conditions/T_GemelliTra.h"
#include "conditions/T_GestoreListaGT.h"
#include "conditions/T_PuntiTra.h"

namespace {
// Series s with a score table min..max (consecutive part offered or not) and
// an interval table of n intervals.
void ImpostaSerie(TGestoreGrDati_Common& d, int s, int16_t min, int16_t max, bool cons, int n) {
    // SerieNumero hands back a pointer that is dereferenced unchecked, so s must be a valid
    // series. The calls below pass 1 to 3.
    TSerieGrDati& serie = *d.SerieNumero(s);
    serie.TabellaPunti = std::make_unique<T_Punteggio_Common>(min, max, 6, QString(), cons, nullptr, nullptr);
    serie.TabellaIntervalli = std::make_unique<T_PunteggioInt_Common>(QString(), nullptr, nullptr);
    serie.TabellaIntervalli->NumeroIntervalli = int16_t(n);
}
}  // namespace

TEST(GestoreGrDati, VuotoAllaCreazione) {
    TGestoreGrDati_Common d;
    EXPECT_EQ(d.NumeroSerie, 0);
    EXPECT_EQ(d.ColonneAnalizzate, 0);
    EXPECT_TRUE(d.SeiNumeri);
    EXPECT_FALSE(d.Completato);
    EXPECT_FALSE(d.Intervalli);
    EXPECT_EQ(d.Modo, 0);
    // Both start at -1 so the checks prove that EstremiValori writes them. With no series in use
    // the minimum stays at 10000 and the maximum at 0, an inverted range that tells the caller
    // there is nothing to show.
    int32_t mn = -1, mx = -1;
    d.EstremiValori(mn, mx);
    EXPECT_EQ(mn, 10000);
    EXPECT_EQ(mx, 0);
    // Starts non-empty to show that a missing label clears the text instead of leaving the old
    // one.
    QString t = "x";
    d.Etichetta(0, t);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(d.EtichetteNumeriche());
    // No tables yet, and series outside 1..5: plain answers, no crash.
    for (int s : {0, 1, 5, 6}) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(d.HaConsecutivi(s));
        EXPECT_EQ(d.ValoreMassimo(s), 0);
        EXPECT_EQ(d.ValoreMinimo(s), 0);
        EXPECT_FALSE(d.PunteggioAttivo(s));
        // Must return without touching the interval table, which does not exist yet.
        d.AttivaIntervalli(s);
        TPartePunteggio p;
        // Set beforehand so the copy has to reset it: with no table to copy from, the caller gets
        // an unused part, not its own old data.
        p.Usata = true;
        d.CopiaTabellaPresenze(s, p);
        EXPECT_FALSE(p.Usata);
    }
    EXPECT_FALSE(d.HaColonne());
    T_Cond_Common c(nullptr);
    d.CalcolaDati(c, 0);  // the plain holder computes nothing
    EXPECT_EQ(d.NumeroSerie, 0);
}

TEST(GestoreGrDati, ValoriEdEstremiDelleSerie) {
    TGestoreGrDati_Common d;
    ImpostaSerie(d, 1, 2, 30, true, 4);
    ImpostaSerie(d, 2, 0, 88, false, 7);
    ImpostaSerie(d, 3, 0, 500, false, 1);  // not in use
    // ImpostaSerie does not set the count of series in use, so it is set here. It keeps series 3
    // and its 500 out of the extremes.
    d.NumeroSerie = 2;
    EXPECT_EQ(d.ValoreMinimo(1), 2);
    EXPECT_EQ(d.ValoreMassimo(2), 88);
    EXPECT_TRUE(d.HaConsecutivi(1));
    EXPECT_FALSE(d.HaConsecutivi(2));
    int32_t mn, mx;
    // The extremes span the series in use: the lower of 2 and 0, the higher of 30 and 88.
    d.EstremiValori(mn, mx);
    EXPECT_EQ(mn, 0);
    EXPECT_EQ(mx, 88);

    // Interval mode: indexes 0..count, never a consecutive table.
    d.Intervalli = true;
    // The same tables answer differently once Intervalli is set: series 1 goes from 2..30 to 0..4,
    // taken from its NumeroIntervalli.
    EXPECT_EQ(d.ValoreMinimo(1), 0);
    EXPECT_EQ(d.ValoreMassimo(1), 4);
    EXPECT_EQ(d.ValoreMassimo(2), 7);
    EXPECT_FALSE(d.HaConsecutivi(1));
    d.EstremiValori(mn, mx);
    EXPECT_EQ(mn, 0);
    EXPECT_EQ(mx, 7);
}

TEST(GestoreGrDati, CopieEAttivazioneDelleTabelle) {
    TGestoreGrDati_Common d;
    ImpostaSerie(d, 1, 0, 10, true, 0);
    // Serie is indexed by series number, so Serie[1] is the one that SerieNumero(1) filled.
    T_Punteggio_Common& t = *d.Serie[1].TabellaPunti;
    t.Presenza.Usata = true;
    t.Presenza.Lettera = u'C';
    t.Presenza.GruppoTra = 3;
    t.Presenza.Valori[4] = {2, 5};
    t.Consecutivi.Lettera = u'D';
    t.Consecutivi.Valori[1].Stato = 1;

    TPartePunteggio p, c;
    d.CopiaTabellaPresenze(1, p);
    d.CopiaTabellaConsecutivi(1, c);
    EXPECT_TRUE(p.Usata);
    EXPECT_EQ(p.Lettera, u'C');
    EXPECT_EQ(p.GruppoTra, 3);
    EXPECT_EQ(p.Valori[4].Stato, 2);
    EXPECT_EQ(p.Valori[4].Livello, 5);
    EXPECT_EQ(c.Lettera, u'D');
    EXPECT_EQ(c.Valori[1].Stato, 1);

    // The call does more than answer: it also brings the table's own flags up to date, as the
    // checks on Attivo and Usata show.
    EXPECT_TRUE(d.PunteggioAttivo(1));
    EXPECT_TRUE(t.Attivo);
    // A table with no value set is not in use.
    t.Presenza.Valori[4].Stato = 0;
    // The consecutive part is emptied as well, so no value is left set in either part. Usata, set
    // by hand above, must then drop to false during the call.
    t.Consecutivi.Valori[1].Stato = 0;
    EXPECT_FALSE(d.PunteggioAttivo(1));
    EXPECT_FALSE(t.Presenza.Usata);

    T_PunteggioInt_Common& ti = *d.Serie[1].TabellaIntervalli;
    // With 0 intervals the table is switched off, and with 2 it is switched on. The flag is
    // refreshed by this call, not by setting NumeroIntervalli.
    d.AttivaIntervalli(1);
    EXPECT_FALSE(ti.Attivo);
    ti.NumeroIntervalli = 2;
    d.AttivaIntervalli(1);
    EXPECT_TRUE(ti.Attivo);

    // Destroys the tables, so the references t and ti dangle from here on and only the owning
    // pointers may be checked.
    d.LiberaPunteggi();
    EXPECT_FALSE(d.Serie[1].TabellaPunti);
    EXPECT_FALSE(d.Serie[1].TabellaIntervalli);
}

TEST(GestoreGrDati, EtichetteENomi) {
    TGestoreGrDati_Common d;
    d.Serie[1].Etichette = QStringList{"0", "1", "2"};
    d.Serie[2].Etichette = QStringList{"a", "b", "c", "d", "e"};
    d.Serie[3].Etichette = QStringList{"0", "1", "2", "3", "4", "5", "6", "7"};
    d.NumeroSerie = 2;
    QString t;
    d.Etichetta(1, t);
    EXPECT_EQ(t, "1");  // the first series that has it
    // Series 1 has three labels, so index 4 falls through to series 2 and gives "e".
    d.Etichetta(4, t);
    EXPECT_EQ(t, "e");
    d.Etichetta(7, t);  // only series 3, not in use
    EXPECT_TRUE(t.isEmpty());
    d.Etichetta(-1, t);
    EXPECT_TRUE(t.isEmpty());

    struct Caso {
        const char* etichetta;
        bool numerica;
    };
    // Blanks do not spoil a number, even between digits, and an empty label counts as numeric. A
    // comma or a hyphen makes the label text.
    const Caso casi[] = {{"12", true}, {" 1 0 ", true}, {"", true}, {"Altri", false},
                         {"1,5", false}, {"3-4", false}};
    // Limits the check to series 1, since the letters of series 2 would make each case fail.
    d.NumeroSerie = 1;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.etichetta);
        // The label under test comes last, so the two numeric ones before it cannot settle the
        // answer.
        d.Serie[1].Etichette = QStringList{"0", "1", QString::fromUtf8(c.etichetta)};
        EXPECT_EQ(d.EtichetteNumeriche(), c.numerica);
    }

    // Longer names are cut to 30 characters.
    d.Serie[1].ImpostaNome(QString(40, u'x'));
    EXPECT_EQ(d.Serie[1].NomeSerie.size(), 30);
    d.Serie[1].ImpostaNome("Tutti");
    EXPECT_EQ(d.Serie[1].NomeSerie, "Tutti");
}

namespace {
// The editors below are free functions without state of their own, so what they saw is kept in
// statics. The test zeroes the two counters for each condition.
struct TRegistroProva {
    static inline int aperture = 0;
    static inline int semplici = 0;
    static inline bool propria = false;
    static inline uint8_t tipo = 0;
};

// Answers true where the plain holder answers false, which lets the editor tell which kind it was
// given.
class TGrDatiProprio : public TGestoreGrDati_Common {
public:
    bool HaColonne() const override { return true; }
};

// The holder arrives by value and is gone after the call, so its traits are noted here.
// NumeroSerie at 0 shows that it is new and not yet filled.
void ApriConDati(T_Cond_Common& c, std::unique_ptr<TGestoreGrDati_Common> dati) {
    ++TRegistroProva::aperture;
    TRegistroProva::tipo = c.Tipo;
    TRegistroProva::propria = dati && dati->HaColonne() && dati->NumeroSerie == 0;
}
void ApriSemplice(T_Cond_Common&) { ++TRegistroProva::semplici; }
}  // namespace

TEST(GestoreGrDati, GliEditorTraRicevonoUnGestoreNuovo) {
    TAmbienteCondizioni amb;
    EXPECT_FALSE(CreaGestoreGrDati()->HaColonne());  // the plain holder before any registration
    // From here CreaGestoreGrDati builds holders through this function.
    RegistraGestoreGrDati([]() -> std::unique_ptr<TGestoreGrDati_Common> { return std::make_unique<TGrDatiProprio>(); });

    T_GestoreListaGT lista(&amb.gestore);
    T_GemelliTra gemelli(&amb.gestore);
    T_PuntiTra punti(&amb.gestore);
    T_Cond_Common* condizioni[] = {&lista, &gemelli, &punti};
    for (T_Cond_Common* c : condizioni) {
        SCOPED_TRACE(int(c->Tipo));
        TRegistroProva::aperture = 0;
        TRegistroProva::semplici = 0;
        // Without an editor taking the holder, the plain editor opens.
        RegistraEditorCondizione(c->Tipo, &ApriSemplice);
        c->Modifica();
        EXPECT_EQ(TRegistroProva::semplici, 1);
        // Both editors are now registered for the type, and the one taking the holder wins: the
        // plain count stays at 1.
        RegistraEditorConDati(c->Tipo, &ApriConDati);
        c->Modifica();
        EXPECT_EQ(TRegistroProva::aperture, 1);
        EXPECT_EQ(TRegistroProva::semplici, 1);
        EXPECT_EQ(TRegistroProva::tipo, c->Tipo);
        EXPECT_TRUE(TRegistroProva::propria);
        // Registrations outlive the test, so both are removed. With none left, ApriEditorConDati
        // reports false.
        RegistraEditorConDati(c->Tipo, nullptr);
        RegistraEditorCondizione(c->Tipo, nullptr);
        EXPECT_FALSE(ApriEditorConDati(*c));
    }
    // Passing null brings back the plain holder for the tests that run later in the same process.
    RegistraGestoreGrDati(nullptr);
    EXPECT_FALSE(CreaGestoreGrDati()->HaColonne());
}
