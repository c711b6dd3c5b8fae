// The conditioning manager's base: the 26 conditions of the current system
// (slot i holds the condition of type code i, or nothing while that type is
// not built), the list of the active ones, the flags of the column test and of
// the report, the lines of the last report, the tables collected for the yield
// run and the twins-between tallies. Owns its conditions and lists; borrows the
// link counters, the superlinks and the system.
#pragma once
#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "conditions/TErrore.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/TInfoCondizione.h"

class TFileBinario;
class T_ContatoriLink;
class T_VerificaSuperlink;
class T_SistemaCondizionamenti;
class T_AvanzamentoRendimento;

class T_GestoreCondizionamenti_Common {
public:
    static constexpr int NumeroGruppiTra = 30;
    static constexpr int NumeroValoriTra = 100;

    T_GestoreCondizionamenti_Common();
    virtual ~T_GestoreCondizionamenti_Common();
    T_GestoreCondizionamenti_Common(const T_GestoreCondizionamenti_Common&) = delete;
    T_GestoreCondizionamenti_Common& operator=(const T_GestoreCondizionamenti_Common&) = delete;

    // Slots 1..NumeroCondizioni; element 0 is not used. Null for a type that is
    // not built.
    std::vector<std::unique_ptr<T_Cond_Common>> Condizioni;
    std::vector<T_Cond_Common*> Attive;  // 1-based, NumeroAttive in use
    int32_t NumeroCondizioni = 0;
    int32_t NumeroAttive = 0;
    int32_t ScostamentoArchivio = 0;
    bool HaFisse = false;
    bool VerificaFisseSempre = false;
    bool InReport = false;
    bool CalcoloRendimento = false;
    bool ElencaTutto = false;
    std::vector<TInfoCondizione> ListaPunteggi;
    // The final columns of the last yield run's development with every table:
    // what each Resa is measured from.
    int64_t ColonneBaseRendimento = 0;
    // The numbers in each of those columns (0: the system's length).
    int32_t LunghezzaBaseRendimento = 0;
    // That development had an active condition: each table's removal then
    // develops in its unit, also when it leaves none active.
    bool AttiveBaseRendimento = false;
    std::vector<TErrore> ListaErrori;
    int32_t EstrazioneForzata = -1;
    bool ValutazioneCompleta = false;

    // Borrowed companions (null: none).
    T_ContatoriLink* Link = nullptr;
    T_VerificaSuperlink* Superlink = nullptr;
    T_SistemaCondizionamenti* Sistema = nullptr;

    T_Cond_Common* Condizione(int i) const {
        return (i >= 1 && i <= NumeroCondizioni) ? Condizioni[size_t(i)].get() : nullptr;
    }
    // Puts a condition into slot i (the previous one is destroyed).
    void ImpostaCondizione(int i, std::unique_ptr<T_Cond_Common> c);

    virtual void ImpostaNumeroCondizioni(int32_t n);
    // The yield of every active score table: how many more final columns the
    // system has with that table cleared. False when cancelled.
    virtual bool CalcolaRendimento(T_SistemaCondizionamenti& sistema, T_AvanzamentoRendimento* avanzamento = nullptr);
    virtual void RaccogliPunteggi() {}
    // The factory: a condition by type code; null for a code with no type.
    virtual std::unique_ptr<T_Cond_Common> CreaCondizione(uint8_t /*tipo*/) { return nullptr; }
    virtual std::unique_ptr<T_Cond_Common> CreaElemento(uint8_t /*tipo*/) { return nullptr; }

    // Rebuilds the active list, and what the column test reads of the system
    // and of conditions 2, 25 and 26, once per run instead of once per column.
    void AggiornaAttive();
    // The conditions decide the unit of a development (an orthogonal system's
    // combinations of G numbers): some active, or in the yield run some
    // active with every table. Valid after AggiornaAttive.
    bool CondizioniInUso() const { return NumeroAttive > 0 || (CalcoloRendimento && AttiveBaseRendimento); }
    void AzzeraStatistiche();
    void Prepara();
    void AggiornaNomiEstesi();
    bool Salva(TFileBinario& f);

    // Twins-between tallies: group 1..30, value 0..99. Counted wider than a
    // byte; only the groups a column touched are cleared.
    void ContaTra(int gruppo, int valore) {
        if (unsigned(gruppo - 1) >= unsigned(NumeroGruppiTra) || unsigned(valore) >= unsigned(NumeroValoriTra)) return;
        ++ContatoriTra[size_t(gruppo)][size_t(valore)];
        gruppiTraToccati_ |= uint32_t(1) << gruppo;
    }
    int32_t ContatoreTra(int gruppo, int valore) const { return ContatoriTra[size_t(gruppo)][size_t(valore)]; }
    void AzzeraContatoriTra() {
        for (uint32_t m = gruppiTraToccati_; m; m &= m - 1) ContatoriTra[size_t(std::countr_zero(m))].fill(0);
        gruppiTraToccati_ = 0;
    }
    void SalvaContatoriTra() {
        ContatoriTraSalvati = ContatoriTra;
        gruppiTraSalvati_ = gruppiTraToccati_;
    }
    void RipristinaContatoriTra() {
        ContatoriTra = ContatoriTraSalvati;
        gruppiTraToccati_ = gruppiTraSalvati_;
    }

    // Read by the conditions' column tests; valid after AggiornaAttive.
    bool PuntiTraAttiva() const { return puntiTra_ != nullptr; }
    T_Cond_Common* PuntiTra() const { return puntiTra_; }
    bool GemelliTraAttiva() const { return gemelliTraAttiva_; }
    // What the Tra tables feed while they are tested: the condition that sums
    // their points and whether the twins' tallies count. An analysis of a copy
    // sets its own for its time and puts the manager's back (AggiornaAttive
    // recomputes it too).
    struct TStatoTra {
        T_Cond_Common* PuntiTra = nullptr;
        bool GemelliTra = false;
    };
    TStatoTra StatoTra() const { return {puntiTra_, gemelliTraAttiva_}; }
    void ImpostaStatoTra(const TStatoTra& stato) {
        puntiTra_ = stato.PuntiTra;
        gemelliTraAttiva_ = stato.GemelliTra;
    }

    using TTabellaTra = std::array<std::array<int32_t, NumeroValoriTra>, NumeroGruppiTra + 1>;
    TTabellaTra ContatoriTra{};
    TTabellaTra ContatoriTraSalvati{};

protected:
    T_Cond_Common* puntiTra_ = nullptr;    // condition 26 when active
    T_Cond_Common* pariDispari_ = nullptr;  // condition 2 when its fast test applies
    bool pariDispariDiretto_ = false;       // ... and it is exactly T_PariDispari (called directly)
    bool gemelliTraAttiva_ = false;
    bool valutazioneCompletaImpostata_ = false;
    bool sorgenteDaPronostico_ = false;
    std::array<uint64_t, 2> mascheraFisse_{};
    int numeroFisse_ = 0;
    std::vector<uint8_t> fisse_;

private:
    uint32_t gruppiTraToccati_ = 0;
    uint32_t gruppiTraSalvati_ = 0;
};
