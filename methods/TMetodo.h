// A forecast method: the expressions that compute up to 180 numbers at a draw,
// the conditions that say whether it applies there, the plays made in the
// following draws (colpi), the search range, and the records its back-test
// fills. Carica reads a method file into a scratch definition and swaps it in
// only when the whole file reads and every value is in range; Salva replaces
// the file in one step. Owned by whoever creates it (MetodoCorrente: the
// start-up; the play and multiple back-test windows: their own).
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "methods/TContestoMetodo.h"
#include "platform/script/TScript.h"

class TFileBinario;
class TFinestraMetodo;
class TEngineMetodi;
class TProgresso;
class TMetodo;

// Entries 1..180: the number found for Y1..Y180; 0 none. Entry 0 unused.
using TNumeriTrovati = std::array<uint8_t, 181>;

// Guarantee codes of a play, in the order the windows list them.
inline constexpr int NumeroGaranzie = 7;
QString NomeGaranzia(int codice);           // "Integrale", "N-1", ...; empty outside 0..6
int CodiceGaranzia(const QString& nome);     // any case; 0 for an empty or unknown name

// Text forms of a play: positions "Y1 Y5 Y93" and scores "0 3 6". A text that
// does not read selects nothing and gives false.
QString TestoPosizioni(const std::array<uint8_t, 180>& numeri);
bool LeggiPosizioni(const QString& testo, std::array<uint8_t, 180>& numeri);
// The positions text made valid: itself shown again, or empty.
QString NormalizzaPosizioni(const QString& testo);
QString NormalizzaPunteggio(const QString& testo);
// Columns of an integral play of n positions: C(max(6, n), 6); empty text for 0.
QString TestoCombinazioniIntegrale(int n);
int64_t CombinazioniIntegrale(int n);

// One play: the record layout is the file layout (2216 bytes).
struct TGiocataMetodo {
    static constexpr int Dimensione = 2216;
    static constexpr int DimensionePunteggio = 2022;  // 1011 pairs (state, link letter)

    uint8_t Garanzia = 0;
    uint8_t NumGiocata = 0;
    bool AnnullaPrima = true;
    bool Annullata = false;
    std::array<uint8_t, 180> Numeri{};  // [p - 1]: 1 when Y p belongs to the play
    int32_t Combinazioni = 0;
    std::array<uint8_t, DimensionePunteggio> Punteggio{};

    QString TestoPunteggio() const;        // the selected values among 0..6
    bool LeggiPunteggio(const QString& t);  // false: nothing selected
    bool PunteggioSelezionato(int valore) const { return Punteggio[size_t(2 * valore)] == 1; }
    int Posizioni() const;                  // how many positions are selected
};

// A row of the plays grids, as the windows hold them.
struct TRigaGiocata {
    int RecID = 0;
    int Colpo = 0;
    int NumGiocata = 0;
    QString Numeri;
    QString Garanzia;
    QString Combinazioni;
    QString Punteggio;
    bool AnnullaPrima = true;
};

// The 20 plays of one colpo (only the first GiocatePerColpo are used).
class TGiocateColpo {
public:
    static constexpr int NumeroGiocate = 20;
    static constexpr int DimensioneBlocco = NumeroGiocate * TGiocataMetodo::Dimensione;  // 44320

    std::array<TGiocataMetodo, NumeroGiocate> Giocate;  // plays 1..20 at 0..19

    TGiocataMetodo& Giocata(int ng) { return Giocate[size_t(ng - 1)]; }
    const TGiocataMetodo& Giocata(int ng) const { return Giocate[size_t(ng - 1)]; }
    void Copia(const TGiocateColpo& gc) { Giocate = gc.Giocate; }
    int QuantitaDiNumeriGiocata(int ng) const { return Giocata(ng).Posizioni(); }

    bool Salva(TFileBinario& f) const;
    // Refuses a short block and a guarantee code outside 0..6.
    bool Carica(TFileBinario& f);

    // Reads GiocatePerColpo rows from `da` on (advancing it).
    void Aquisisce(const std::vector<TRigaGiocata>& righe, size_t& da, int giocatePerColpo);
    // Appends one row per play.
    void Imposta(std::vector<TRigaGiocata>& righe, int giocatePerColpo, int colpo) const;

    bool NumeriUsciti(int estr, const TMetodo& m) const;
    bool NumeriUguali(const TMetodo& m) const;
    void VerificaVincite(int colpo, TMetodo& m);
};

struct TPronosticoGiocato {
    int Estrazione = 0;
    TNumeriTrovati Pronostico{};
};

struct TVincita {
    int Colpo = 0;
    uint8_t Giocata = 0;
    uint8_t CategoriaDiVincita = 0;  // 3..7, 7 = five plus the Jolly
    int NumeroVincite = 0;  // not a byte: an integral play can win more than 255 times
    std::array<uint8_t, 6> NumeriVincenti{};
    QDate DataPronostico;
    int EtrazioneVincente = 0;

    double CalcolaVincita(const TMetodo& m) const;
    int QuantitaNumeriVincenti() const;
};

struct TEstrazioneVincente {
    int Numero = 0;
    std::vector<TVincita> Vincite;
};

struct TRisColpo {
    int Uscite = 0;
    double Vincita = 0.0;
};

struct TCasi {
    int Esaminati = 0, InAttesa = 0, Positivi = 0;
};

struct TRitardiVincite {
    int Attuale = 0, Min = 100000, Max = 0, SommaRitardi = 0;
};

struct TRicercaMetodo {
    std::array<bool, 16> EstrazioniNelMese{};         // 1..15 (15: the last of the month)
    int32_t DataIniziale = 0;
    int32_t DataFinale = 0;
    std::array<bool, 8> UsaGiorniDellaSettimana{};    // 1 Sunday .. 7 Saturday

    // The n-th draw of its month by the boxes 1..14; a draw past the 14th
    // (months of four draws a week reach 19) when all fourteen are ticked.
    bool OrdinaleAmmesso(int n) const {
        if (n < 1) return false;
        if (n <= 14) return EstrazioniNelMese[size_t(n)];
        for (int k = 1; k <= 14; ++k)
            if (!EstrazioniNelMese[size_t(k)]) return false;
        return true;
    }
};

struct TEspressioneCondizionata {
    QString Condizione, EspressioneVera, EspressioneFalsa;
};

// What the method file holds.
struct TDefinizioneMetodo {
    TDefinizioneMetodo();
    TDefinizioneMetodo(TDefinizioneMetodo&&) = default;
    TDefinizioneMetodo& operator=(TDefinizioneMetodo&&) = default;

    std::array<QString, 91> EspressioniSemplici;                  // 1..90
    std::array<TEspressioneCondizionata, 91> EspressioniCondizionate;  // 1..90
    std::array<QString, 51> Condizioni;                           // 1..50
    QStringList ScriptPersonale;
    bool UtilizzaCondizioni = false;
    uint8_t TipoCondizioni = 0;
    bool AnnullaConPronosticiMultipli = true;
    bool AnnullaConDoppPro = true;
    bool AnnullaConDoppGiocata = true;
    bool AnnullaTutteLeGiocate = true;
    bool AnnullaPronostico = false;
    int32_t AnnullaEntro = 18;
    int32_t TipoPronostico = 0;
    struct {
        std::vector<std::unique_ptr<TGiocateColpo>> Giocate;  // NumeroDiColpi + 1 entries
        int32_t NumeroDiColpi = 10;
        int32_t GiocatePerColpo = 4;
        bool PuntataSingola = true;
    } Gioco;
    TRicercaMetodo Ricerca;

    // Gioco.Giocate made again with NumeroDiColpi + 1 new entries.
    void RicreaGiocate();
};

class TMetodo : public TDefinizioneMetodo {
public:
    static constexpr int MassimoColpi = 1000;
    static constexpr int MassimoGiocate = 20;

    // The defaults; the search range from the program's archive.
    TMetodo();
    ~TMetodo();
    TMetodo(const TMetodo&) = delete;
    TMetodo& operator=(const TMetodo&) = delete;

    // false on any failure (the file is left whole, the method untouched).
    bool Salva(const QString& nomeFile) const;
    bool Carica(const QString& nomeFile);
    bool SalvaSu(TFileBinario& f) const;
    bool CaricaDa(TFileBinario& f);

    void CopiaGiocateSuTutte();
    void ResetAnnullate();
    int TrovaEstrazioneVincente(int estr) const;

    // Scripts and back-test.
    bool PreparaScript();
    bool ImpostaScriptCalcolo();
    void VerificaPresenzaTabEngine();
    bool CalcolaNumeri();
    bool MetodoApplicabile();
    bool GiocaMetodo();
    // The back-test with the sweep; false when the scripts do not compile,
    // a script fails at run time (shown) or the run is cancelled (Annullato).
    bool ElaboraMetodo();
    void AnalisiColpo(int numColpo, std::array<TRisColpo, 21>& ris) const;
    void AnalisiGiocata(int numGiocata, double& capInv, int& rendimento, double& utileNetto, double& vincita) const;
    void DCErrorNum();
    void DCErrorCond();

    // The archive index the scripts are evaluated at, and the tables they read
    // (set by the evaluations; Isolato keeps them off the globals).
    void ImpostaIndice(int d);
    void ImpostaTabelle(const TEngineMetodi* t);
    // Sets the method's draw to d with tables holding the accepted draws up to
    // and including d (made afresh when they are ahead of d).
    void PortaTabelleA(int d);
    void LiberaTabelle();

    // Clears the back-test records (the start of a run).
    void AzzeraRisultati();
    // DataIniziale and DataFinale as usable archive indexes (first > last: none).
    void IntervalloRicerca(int& primo, int& ultimo) const;

    TNumeriTrovati Numeri{};
    TScript DCC, DCNum;
    int CurrentLine = 0;
    bool ScriptError = false;
    bool PronosticoMultiplo = false;
    int PronosticiMultipliAnnullati = 0;

    std::vector<TEstrazioneVincente> EstrazioniVincenti;
    std::vector<TPronosticoGiocato> PronosticiGiocati;
    std::array<double, 21> CapitaleInvestito{};
    double VincitaTotaleCorrente = 0.0;
    double MaxCapitaleScoperto = 0.0;
    TCasi Casi;
    TRitardiVincite RitardiVincite;
    int ColpiGiocati = 0;
    int PronosticiAnnullati = 0;
    int DoppioniGiocate = 0;
    int DoppioniPronostico = 0;
    bool ContieneTabEngine = false;
    bool VincitaTrovata = false;
    std::vector<bool> EstrazioniGiocate;  // one per archive index

    TFinestraMetodo* FormGM = nullptr;  // borrowed: the generator window
    // The last run stopped by its cancel button.
    bool Annullato = false;
    // Evaluations on a worker thread leave the globals alone and show nothing.
    bool Isolato = false;
    // The messages a run would have shown (shown at once unless Isolato).
    QStringList Messaggi;
    TContestoMetodo Contesto;

private:
    void Messaggio(const QString& testo);
    bool PreparaCondizioni();
    void ImpostaScript(TScript& s, const QStringList& corpo);
    bool EseguiPassata(TProgresso* progresso);
    bool ErroreEsecuzione(const TScript& s);

    int indiceCalcola_ = -1, indiceValuta_ = -1;
    std::unique_ptr<TEngineMetodi> tabelle_;
    int tabelleA_ = -1;  // the draw the tables hold up to, -1 none
    bool erroreInCorso_ = false;  // a script failed at run time
};

// The generator window's file: its name, whether it changed, whether the user
// chose a name, and the version of the last file loaded.
extern QString NomeFileMetodo;
extern bool MetodoModificato;
extern bool MetodoSenzaNome;
extern int32_t VersioneMetodoLetto;

// The message of a method file that does not load.
inline constexpr const char* MessaggioCaricamentoMetodo = "Errore durante il caricamento del file.";
inline constexpr const char* MessaggioScritturaMetodo = "Errore durante la scrittura del file.";

// Registers the methods layer with the start-up (MetodoCorrente).
void InstallaServiziMetodi();
