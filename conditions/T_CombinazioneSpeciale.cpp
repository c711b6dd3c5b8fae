/*
 * Tests a column against filters looked up by name in the numeric formations, reusing the table
 * and the calculation of the plain filter. RicavaCombinazioni turns the two names into the list
 * Combinazioni, and the test and the error list go through that list. Because the inherited
 * calculation reads only Combinazione, each filter is placed there in turn and the previous one
 * put back afterwards. Prepara repeats the lookup, so changes to the formations take effect the
 * next time it runs.
 */
#include "conditions/T_CombinazioneSpeciale.h"

#include "conditions/ColonnaCorrente.h"
#include "conditions/StampaCondizioni.h"
#include "conditions/SupportoTipi.h"
#include "core/Globali.h"
#include "core/TGestoreFormazioni.h"
#include "core/TmmPrinter.h"

T_CombinazioneSpeciale::T_CombinazioneSpeciale(T_GestoreCondizionamenti_Common* gestore)
    : T_ColonnaFiltro(gestore, Codice, QStringLiteral("Combinazione Speciale")) {}

// The list is emptied first, so a missing manager, formation or element leaves it empty, which
// Prepara turns into an inactive condition.
void T_CombinazioneSpeciale::RicavaCombinazioni(const TGestoreFormazioni* formazioni) {
    Combinazioni.clear();
    if (!formazioni) formazioni = GestoreFormazioni;
    if (!formazioni) return;
    const int i = formazioni->TrovaFormazione(NomeFormazione);
    if (i < 0) return;
    const TFormazione& f = *formazioni->Formazioni[size_t(i)];
    Descrizione = f.Nome;
    if (NomeElemento != QLatin1String("TUTTE")) {
        const int e = f.TrovaElemento(NomeElemento);
        if (e < 0) return;
        const TElementoFormazione& el = *f.Elementi[size_t(e)];
        Descrizione += QStringLiteral(": ") + el.Nome;
        Combinazioni.push_back(el.Combinazione);
        // The named element is also copied here because VerificaCombinazione and CalcolaValori
        // read this field, not the list.
        Combinazione = el.Combinazione;
        return;
    }
    Descrizione += QStringLiteral(": Tutte");
    for (const auto& el : f.Elementi) Combinazioni.push_back(el->Combinazione);
}

bool T_CombinazioneSpeciale::VerificaColonna() {
    if (Combinazioni.size() == 1) return VerificaCombinazione();
    const TCombinazione salvata = Combinazione;
    bool esito = true;
    // All filters must pass, so the loop ends at the first refusal and the filters after it do not
    // reach the tally.
    for (size_t k = 0; k < Combinazioni.size() && esito; ++k) {
        Combinazione = Combinazioni[k];
        esito = VerificaCombinazione();
    }
    Combinazione = salvata;
    return esito;
}

void T_CombinazioneSpeciale::ElencaErrori() {
    if (Combinazioni.size() == 1) {
        int32_t c = 0, p = 0;
        CalcolaValori(ColonnaCorrente, false, c, p);
        TabPresenze->RegistraErrore(p, c, this, QString(), Descrizione);
        return;
    }
    // Description up to the blank after ':' and the element's ordinal.
    const qsizetype dp = Descrizione.indexOf(u':');
    // With "Quadri: Tutte" the colon is at 6, so the first 8 characters "Quadri: " are kept and
    // the second element is listed as "Quadri: 2" plus the ordinal sign. Unlike the test, this
    // loop visits every element.
    const QString radice = dp >= 0 ? Descrizione.left(dp + 2) : Descrizione;
    const TCombinazione salvata = Combinazione;
    for (size_t k = 0; k < Combinazioni.size(); ++k) {
        Combinazione = Combinazioni[k];
        int32_t c = 0, p = 0;
        CalcolaValori(ColonnaCorrente, false, c, p);
        TabPresenze->RegistraErrore(p, c, this, QString(), radice + QString::number(k + 1) + QChar(0xBA));
    }
    Combinazione = salvata;
}

bool T_CombinazioneSpeciale::Salva(TFileBinario& f) {
    // Only the two names are stored, not the numbers, which are looked up again after loading.
    return ScriviValore<uint8_t>(f, Codice) && TabPresenze->SalvaPunteggio(f) && ScriviBooleano(f, Abilitata) &&
           ScriviStringaCorta(f, NomeFormazione) && ScriviStringaCorta(f, NomeElemento);
}

bool T_CombinazioneSpeciale::Carica(TFileBinario& f) {
    T_Punteggio t(*TabPresenze);
    bool abilitata = false;
    QString formazione, elemento;
    TCombinazione comb = Combinazione;
    if (!LeggiTabella(f, *TabPresenze, t, VersioneFileLetto <= 406 ? 6 : 0) || !LeggiBooleano(f, abilitata))
        return false;
    if (VersioneFileLetto >= 500) {
        if (!LeggiStringaCorta(f, formazione) || !LeggiStringaCorta(f, elemento)) return false;
    } else {
        int16_t scarto = 0;
        // Files below version 500 hold two 16-bit values and the numbers themselves instead of
        // names. The two values are read only to bring the stream to the combination.
        if (!LeggiValore(f, scarto) || !LeggiValore(f, scarto) || !comb.LeggiFissa(f)) return false;
    }
    *TabPresenze = t;
    Abilitata = abilitata;
    NomeFormazione = formazione;
    NomeElemento = elemento;
    Combinazione = comb;
    // Must follow the assignment of the names, which are its input.
    RicavaCombinazioni();
    return true;
}

bool T_CombinazioneSpeciale::Prepara() {
    TabPresenze->AzzeraValoriOltreColonna();
    TabPresenze->AggiornaAttiva(Abilitata);
    RicavaCombinazioni();
    Attiva = TabPresenze->Attivo && !Combinazioni.empty();
    return Attiva;
}

// Calls the common base directly, not the filter's version. Combinazioni and Descrizione are not
// copied: they follow from the names and are rebuilt by Prepara.
void T_CombinazioneSpeciale::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_CombinazioneSpeciale*>(&sorgente)) {
        TabPresenze->Assegna(*s->TabPresenze);
        NomeFormazione = s->NomeFormazione;
        NomeElemento = s->NomeElemento;
    }
}

void T_CombinazioneSpeciale::Stampa(double& y, TmmPrinter& st) {
    // The description to the left of the table, at the table's mid height.
    StampaBloccoTabelle(st, NomeEsteso, y, 1, InizioPaginaTipi, [&](int, double& x, double& yt, double& ym, bool disegna) {
        const double meta = TabPresenze->AltezzaBlocco(st) / 2;
        if (disegna) st.ScriviTesto(Descrizione, 8, yt + meta);
        // Set in the measuring pass as well as when drawing, so the table gets the same place in
        // both.
        x = 8 + st.LarghezzaTesto(Descrizione) + 6;
        TabPresenze->Stampa(x, yt, st, Variante != 0, ym, disegna);
    });
}
