#include "conditions/T_ColonnaFiltro.h"

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"

T_ColonnaFiltro::T_ColonnaFiltro(T_GestoreCondizionamenti_Common* gestore)
    : T_ColonnaFiltro(gestore, Codice, QStringLiteral("Combinazione Filtro")) {}

T_ColonnaFiltro::T_ColonnaFiltro(T_GestoreCondizionamenti_Common* gestore, uint8_t tipo, const QString& nome)
    : T_Cond_Common(gestore),
      TabPresenze(std::make_unique<T_Punteggio>(0, 8, int16_t(NumeriPerColonna), QStringLiteral("Presenze"), true,
                                                gestore ? gestore->Link : nullptr, gestore)),
      StatPresenze(std::make_unique<T_FrequenzeRitardi>()),
      StatPresenzeAccettati(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = tipo;
    Nome = nome;
}

void T_ColonnaFiltro::AccumulaColonna() {
    int32_t c = 0, p = 0;
    CalcolaValori(ColonnaCorrente, true, c, p);
    StatPresenze->AggiungiEvento(p, c, false);
    if (TabPresenze->ValoreAccettato(p, c)) StatPresenzeAccettati->AggiungiEvento(p, c, false);
}

bool T_ColonnaFiltro::VerificaCombinazione() {
    int32_t c = 0, p = 0;
    CalcolaValori(ColonnaCorrente, false, c, p);
    ContaTraTabella(Gestore(), *TabPresenze, p, c);
    return TabPresenze->ValoreAccettato(p, c);
}

bool T_ColonnaFiltro::VerificaColonna() { return VerificaCombinazione(); }

void T_ColonnaFiltro::ElencaErrori() {
    int32_t c = 0, p = 0;
    CalcolaValori(ColonnaCorrente, false, c, p);
    TabPresenze->RegistraErrore(p, c, this, NomeEsteso, QStringLiteral(" "));
}

bool T_ColonnaFiltro::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && TabPresenze->SalvaPunteggio(f) && ScriviBooleano(f, Abilitata) &&
           ScriviBooleano(f, SoloPronostico) && Combinazione.ScriviFissa(f) &&
           ScriviStringaCortaFissa(f, Etichetta, CapacitaEtichetta);
}

bool T_ColonnaFiltro::Carica(TFileBinario& f) {
    T_Punteggio t(*TabPresenze);
    bool abilitata = false, soloPronostico = false;
    TCombinazione comb;
    QString etichetta;
    if (!LeggiTabella(f, *TabPresenze, t, VersioneFileLetto <= 406 ? 6 : 0) || !LeggiBooleano(f, abilitata) ||
        (VersioneFileLetto >= 400 && !LeggiBooleano(f, soloPronostico)) || !comb.LeggiFissa(f) ||
        (VersioneFileLetto >= 500 && !LeggiStringaCortaFissa(f, etichetta, CapacitaEtichetta)))
        return false;
    *TabPresenze = t;
    Abilitata = abilitata;
    SoloPronostico = soloPronostico;
    Combinazione = comb;
    Etichetta = etichetta;
    return true;
}

void T_ColonnaFiltro::AzzeraStatistiche() {
    StatPresenze->Inizializza(NumeriPerColonna);
    StatPresenzeAccettati->Inizializza(NumeriPerColonna);
}

bool T_ColonnaFiltro::Prepara() {
    TabPresenze->AzzeraValoriOltreColonna();
    TabPresenze->AggiornaAttiva(Abilitata);
    Attiva = TabPresenze->Attivo && Combinazione.NumElementi > 0;
    return Attiva;
}

void T_ColonnaFiltro::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_ColonnaFiltro*>(&sorgente)) {
        TabPresenze->Assegna(*s->TabPresenze);
        Combinazione = s->Combinazione;
        SoloPronostico = s->SoloPronostico;
        Etichetta = s->Etichetta;
    }
}

void T_ColonnaFiltro::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                     T_Cond_Common* oggetto) {
    TabPresenze->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_ColonnaFiltro::Stampa(double& y, TmmPrinter& stampante) {
    StampaPunteggi({TabPresenze.get()}, y, Variante != 0, stampante);
}

void T_ColonnaFiltro::AnalizzaArchivio() {
    StatPresenze->Inizializza(6);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        int32_t c = 0, p = 0;
        CalcolaValori(e.Comb, true, c, p);
        StatPresenze->AggiungiEvento(p, c, true);
    });
}

void T_ColonnaFiltro::AnalizzaColonne() {
    StatPresenzeAccettati->Inizializza(NumeriPerColonna);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& col) {
        int32_t c = 0, p = 0;
        CalcolaValori(col, true, c, p);
        StatPresenzeAccettati->AggiungiEvento(p, c, false);
    });
}
