// The values of the archive viewer: every draw of the archive as a row, with
// the value each condition type gives on its six numbers, computed once per
// Aggiorna into one compact array (no object per row or cell); the texts are
// made by whoever shows them. Also the rules that colour a value by the
// current conditions, the footer summaries and the check-list memory.
// Owns its sixteen private conditions; borrows the archive and the tables of
// the conditioning manager it was given.
#pragma once
#include <QString>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class TArchivio;
class TEstrazione;
class T_GestoreCondizionamenti_Common;
class T_Punteggio_Common;
class T_PunteggioInt_Common;
struct TPartePunteggio;
class T_Somme;
class T_Ritardi_IC;
class T_Interruzioni;
class T_PariDispari;
class T_Simmetrie;
class T_BlackHall;
class T_Ripetizioni;
class T_Resti;
class T_Baricentri;
class T_Sequela;
class T_DistanzeGlobali;
class T_NumeriConsecutivi;
class T_NumeroDiSequenze;
class T_Specchi;
class T_NumeroDiCifre;
class T_Personalizzata;
class TTabelleArchivioScript;

// The check states of the viewer's column groups between openings: 21
// entries, 19 used; 1 to 16 true at program start.
extern std::array<bool, 21> StatoListaArchivio;

inline constexpr int NumeroBandeArchivio = 21;
inline constexpr int NumeroVociArchivio = 19;
inline constexpr int NumeroCampiArchivio = 100;  // the condition fields, bands 2..20
// The texts of the check list, item 0 "Quote" .. 18 "Personalizzata".
extern const char* const VociListaArchivio[NumeroVociArchivio];
// Band captions (band 0 "Concorsi" .. 20 "Pers"), lines joined by '\n'.
extern const char* const TitoliBandeArchivio[NumeroBandeArchivio];

// One grid column: its band, field name, caption, and for a condition field
// its index in a row's values (-1 for the draw and prize columns).
struct TColonnaArchivio {
    int8_t Banda;
    const char* Campo;
    const char* Titolo;
    int16_t Valore;
};
extern const std::vector<TColonnaArchivio>& ColonneArchivio();
// The bands item k of the check list shows: 8 shows bands 9 and 10.
void BandeDellaVoce(int voce, int& prima, int& ultima);

class TValoriArchivio {
public:
    static constexpr int32_t Vuoto = INT32_MIN;  // a field with no value
    static constexpr int CampoSommaIC = 71;      // the one real field

    enum class TRiepilogo { Media, Minimo, Massimo };
    enum class TEsito : uint8_t { Nessuno, Accettato, Rifiutato };

    // The private conditions with the column length 6; the scripted one a copy
    // of the manager's condition 24 (when there is one), prepared and tried on
    // one column: UsaPersonalizzata says whether that ran.
    explicit TValoriArchivio(const T_GestoreCondizionamenti_Common* gestore);
    ~TValoriArchivio();
    TValoriArchivio(const TValoriArchivio&) = delete;
    TValoriArchivio& operator=(const TValoriArchivio&) = delete;

    bool UsaPersonalizzata = false;

    // Recomputes the rows over the program's archive: with concorsiReali the
    // draws from position 6451 on (none when the archive holds no more), else
    // the draws the archive's filter accepts. Empty records give no row.
    void Aggiorna(bool concorsiReali);

    int Righe() const { return int(estrazioni_.size()); }
    int IndiceEstrazione(int riga) const { return estrazioni_[size_t(riga)]; }
    bool Presente(int riga, int campo) const { return Valore(riga, campo) != Vuoto; }
    int32_t Valore(int riga, int campo) const { return valori_[size_t(riga) * NumeroCampiArchivio + size_t(campo)]; }
    double Reale(int riga, int campo) const {
        return campo == CampoSommaIC ? ic_[size_t(riga)] : double(Valore(riga, campo));
    }
    // Over the rows that hold a value; 0 with none.
    double Riepilogo(int campo, TRiepilogo tipo) const;

    // The scripted condition's first failure of the last Aggiorna, and how
    // many rows failed (each of them reads 0).
    QString ErrorePersonalizzata;
    int RigheFallite = 0;

    // The manager's list elements and conditions that colour each field
    // (active ones only; the last matching element wins).
    void CercaCondizioniNonStandard(const T_GestoreCondizionamenti_Common* gestore);
    // Whether the current conditions accept the field's value in that row;
    // Nessuno for an empty cell or a field no active table tests.
    TEsito Esito(int riga, int campo) const;

private:
    struct TRegola {
        const TPartePunteggio* Parte = nullptr;
        const T_PunteggioInt_Common* Intervalli = nullptr;
    };
    // The field of column k of band b.
    static int Campo(int banda, int k);
    void Regola(int campo, const T_Punteggio_Common* tabella);
    void RegolaInt(int campo, const T_PunteggioInt_Common* tabella);
    void CalcolaRiga(const TArchivio& a, int i, int32_t* v, double& ic);

    std::unique_ptr<T_Somme> SommeTutti, SommePari, SommeDispari;
    std::unique_ptr<T_Ritardi_IC> R_IC;
    std::unique_ptr<T_Interruzioni> Int;
    std::unique_ptr<T_PariDispari> PD;
    std::unique_ptr<T_Simmetrie> Simm;
    std::unique_ptr<T_BlackHall> BH;
    std::unique_ptr<T_Ripetizioni> Rip;
    std::unique_ptr<T_Resti> Resti;
    std::unique_ptr<T_Baricentri> Baric;
    std::unique_ptr<T_Sequela> SQ;
    std::unique_ptr<T_DistanzeGlobali> Dist;
    std::unique_ptr<T_NumeriConsecutivi> Cons;
    std::unique_ptr<T_NumeroDiSequenze> NumSeq;
    std::unique_ptr<T_Specchi> Specchi;
    std::unique_ptr<T_NumeroDiCifre> NumerodiCifre;
    std::unique_ptr<T_Personalizzata> Pers;
    std::unique_ptr<TTabelleArchivioScript> tabelleScript_;

    std::vector<int32_t> estrazioni_;  // archive index per row
    std::vector<int32_t> valori_;      // NumeroCampiArchivio per row
    std::vector<double> ic_;           // the real field per row
    // The draws of the archive (its empty places left out): their archive
    // indexes, and per draw the numbers as a 128-bit set and the parity
    // pattern, for the sums of repetitions over up to 200 draws. posto_ gives
    // an archive index's place among them, -1 for an empty place.
    std::vector<int32_t> reali_;
    std::vector<int32_t> posto_;
    std::vector<std::array<uint64_t, 2>> maschere_;
    std::vector<uint8_t> parita_;
    std::array<std::array<double, 3>, NumeroCampiArchivio> riepiloghi_{};
    std::array<TRegola, NumeroCampiArchivio> regole_{};
};
