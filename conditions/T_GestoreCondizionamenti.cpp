/*
 * Builds, loads and runs the set of conditions applied to a column. Conditions sit in numbered
 * slots from 1, and the enabled ones are gathered in an active list that must be refreshed
 * whenever slots are replaced. Column tests read their column from ColonnaCorrente, which is set
 * before each one. For simple sets, PreparaTestPerNumero condenses the conditions into lookup
 * tables; when it returns false, the ordinary tests remain the way to judge a column.
 */
#include "conditions/T_GestoreCondizionamenti.h"

#include <QScopeGuard>

#include "conditions/RegistroCondizioni.h"
#include "conditions/T_CondizioniPreset_Common.h"
#include "conditions/T_GestoreListaPD.h"
#include "conditions/T_GestoreListaSO.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Somme.h"
#include "core/Globali.h"
#include "platform/FileBinario.h"

// One column per thread, so threads can test different columns at once. constinit requires
// initialisation at compile time.
thread_local constinit T_Colonna ColonnaCorrente{};

void T_GestoreCondizionamenti::ImpostaNumeroCondizioni(int32_t n) {
    // The base call comes first because the presets are loaded into a slot that has to exist, and
    // the active list is rebuilt last, over the final slots.
    T_GestoreCondizionamenti_Common::ImpostaNumeroCondizioni(n);
    CaricaPresetCondizione23();
    AggiornaAttive();
}

void T_GestoreCondizionamenti::CaricaPresetCondizione23() {
    // The library is shared by every system: loaded once, then kept when a
    // system file rebuilds the condition.
    auto* p = dynamic_cast<T_CondizioniPreset_Common*>(Condizione(T_CondizioniPreset_Common::Codice));
    if (!p || !p->Elementi.empty()) return;
    p->Imposta(this, T_CondizioniPreset_Common::NomeFilePredefinito(), T_CondizioniPreset_Common::Codice);
    p->CaricaPreset();
}

namespace {
// The tables of a run per number as they are gathered: the verdict per
// parity code, per distance the verdict per pair mask.
struct TRaccolta {
    TTestPerNumero& t;
    int L;
    // Indexed by the parity code, one bit per number: up to 8 numbers give 256 codes.
    std::array<uint8_t, 256> parita;
    std::array<std::array<uint8_t, 128>, TTestPerNumero::MassimoDistanze> distanze{};
    bool nessuna = false;  // a verdict that refuses every column

    // Returns false when the condition cannot be expressed in the tables, which ends the whole
    // preparation.
    bool Somma(const T_Somme& c) {
        std::array<uint16_t, 256> addendi;
        std::array<uint8_t, TTestPerNumero::MassimaSomma + 1> accettata;
        if (!c.TabellaPerNumero(addendi, accettata)) return false;
        // Sums of the same addends share one table.
        int j = 0;
        while (j < t.Somme && t.Addendi[size_t(j)] != addendi) ++j;
        if (j == t.Somme) {
            if (t.Somme == TTestPerNumero::MassimoSomme) return false;
            ++t.Somme;
            t.Addendi[size_t(j)] = addendi;
            t.Somma[size_t(j)] = accettata;
            return true;
        }
        // Both conditions must accept, so the verdicts are combined. If one accepts sums 100..200
        // and the other 150..250, the shared table accepts 150..200.
        for (size_t s = 0; s < accettata.size(); ++s) t.Somma[size_t(j)][s] &= accettata[s];
        return true;
    }
    bool Distanza(const T_PresenzaDistanza& c) {
        const std::array<uint8_t, 128>* e = c.EsitiMaschera();
        if (!e) return false;
        // One bit per adjacent pair: six numbers have 5 pairs and so 32 masks, a single number
        // just mask 0.
        const unsigned maschere = 1u << (L > 1 ? L - 1 : 0);
        for (unsigned m = 0; m < maschere; ++m)
            if ((*e)[m] == 2) return false;
        // Ascending distinct numbers are never 0 or more than 255 apart.
        if (c.Distanza < 1 || c.Distanza > 255) {
            // No pair can have such a distance, so the mask is 0 for each column and that one
            // verdict decides for all. If it refuses, no column can pass.
            nessuna = nessuna || (*e)[0] == 0;
            return true;
        }
        int j = 0;
        while (j < t.Distanze && t.Distanza[size_t(j)] != c.Distanza) ++j;
        if (j == t.Distanze) {
            // A new distance needs both a free table and room for its mask in the code's bits.
            // Conditions on a distance already present need neither.
            if (t.Distanze == TTestPerNumero::MassimoDistanze || t.BitDistanza(j + 1) > TTestPerNumero::BitCodice)
                return false;
            ++t.Distanze;
            t.Distanza[size_t(j)] = c.Distanza;
            // Starts from all accepted, so that the combination below leaves exactly the first
            // condition's verdicts.
            distanze[size_t(j)].fill(1);
        }
        for (unsigned m = 0; m < maschere; ++m) distanze[size_t(j)][m] &= (*e)[m];
        return true;
    }
    bool Foglia(T_Cond_Common& c) {
        // The exact type is compared, not the base: a derived class could test differently and
        // must fall through to the final false.
        if (typeid(c) == typeid(T_Somme)) return Somma(static_cast<const T_Somme&>(c));
        if (typeid(c) == typeid(T_PresenzaDistanza)) return Distanza(static_cast<const T_PresenzaDistanza&>(c));
        if (typeid(c) == typeid(T_PariDispari)) {
            const std::array<uint8_t, 256>* e = static_cast<T_PariDispari&>(c).EsitiCodice();
            if (!e) return false;
            for (unsigned m = 0; m < (1u << L); ++m) {
                if ((*e)[m] == 2) return false;
                parita[m] &= (*e)[m];
            }
            return true;
        }
        return false;
    }
    // A list's column test is the AND of its active and enabled items.
    bool Condizione(T_Cond_Common& c) {
        if (typeid(c) != typeid(T_GestoreListaSO) && typeid(c) != typeid(T_GestoreListaPD)) return Foglia(c);
        // Inactive or disabled items are passed over; a single remaining item that cannot be
        // tabulated makes the whole list fail.
        for (TNodoCondizione* n = static_cast<T_CondizionatoreMultiplo&>(c).Lista->Testa; n; n = n->Successivo)
            if (n->Condizione->Attiva && n->Condizione->Abilitata && !Foglia(*n->Condizione)) return false;
        return true;
    }
};
}  // namespace

bool T_GestoreCondizionamenti::PreparaTestPerNumero(TTestPerNumero& t) {
    const int L = NumeriPerColonna;
    // The tables describe only parities, distances and sums, so fixed numbers and Tra tallies rule
    // them out, as do links that act on the column in the lines below.
    if (L < 1 || L > 8 || HaFisse || puntiTra_ || gemelliTraAttiva_) return false;
    if (Link && (Link->LinkAttivi() || !Link->AccettaOgniColonna())) return false;
    if (Superlink && (Superlink->SuperlinkAttivi() || !Superlink->AccettaOgniColonna())) return false;
    // A fast even/odd test exists only for sextets (its Prepara); the codes'
    // table below asks T_PariDispari itself.
    if (pariDispari_ && !pariDispariDiretto_) return false;
    t.Lunghezza = L;
    t.Somme = t.Distanze = 0;
    TRaccolta r{t, L, {}};
    // Each condition can only clear entries, so all parity codes have to start as accepted.
    r.parita.fill(1);
    for (int i = 1; i <= NumeroAttive; ++i)
        if (!r.Condizione(*Attive[size_t(i)])) return false;
    // A code holds the parity bits lowest, followed by the pair mask of each distance. For six
    // numbers the parity is c & 63 and a mask is cut out with 31.
    const unsigned codici = 1u << t.BitDistanza(t.Distanze);
    const unsigned maschera = (1u << (L > 1 ? L - 1 : 0)) - 1u;
    for (unsigned c = 0; c < codici; ++c) {
        const unsigned p = c & ((1u << L) - 1u);
        bool pre = !pariDispari_ || static_cast<T_PariDispari*>(pariDispari_)->VerificaVeloceCodice(p);
        bool a = pre && !r.nessuna && r.parita[p] != 0;
        for (int j = 0; j < t.Distanze; ++j) a = a && r.distanze[size_t(j)][(c >> t.BitDistanza(j)) & maschera] != 0;
        // The pre-test has its own bit, so its refusal can be told from that of the conditions.
        // The accepted bit does not cover the sums, whose verdicts stay in t.Somma.
        t.Codici[c] = uint8_t((pre ? TTestPerNumero::BitPreTest : 0u) | (a ? TTestPerNumero::BitAccettata : 0u));
    }
    return true;
}

std::unique_ptr<T_Cond_Common> T_GestoreCondizionamenti::CreaCondizione(uint8_t tipo) {
    const bool codice = (tipo >= 1 && tipo <= 26) || (tipo >= 34 && tipo <= 37) || (tipo >= 40 && tipo <= 47);
    if (!codice) return nullptr;
    auto c = CreaTipoCondizione(tipo, *this);
    // A factory registered under another code would put a foreign record in
    // the slot.
    if (c && c->Tipo != tipo && tipo > 26) return nullptr;
    return c;
}

// Maps either a list's code or its item's own code to the item: 11 and 35 both create type 35.
// Other codes give null.
std::unique_ptr<T_Cond_Common> T_GestoreCondizionamenti::CreaElemento(uint8_t tipo) {
    uint8_t elemento = 0;
    switch (tipo) {
        case 1: case 42: elemento = 42; break;
        case 9: case 47: elemento = 47; break;
        case 10: case 43: elemento = 43; break;
        case 11: case 35: elemento = 35; break;
        case 12: case 36: elemento = 36; break;
        case 13: case 34: elemento = 34; break;
        case 14: case 40: elemento = 40; break;
        case 15: case 37: elemento = 37; break;
        case 16: case 41: elemento = 41; break;
        case 19: case 46: elemento = 46; break;
        case 21: case 45: elemento = 45; break;
        case 25: case 44: elemento = 44; break;
        default: return nullptr;
    }
    return CreaTipoCondizione(elemento, *this);
}

void T_GestoreCondizionamenti::VerificaAttive(const T_Colonna& colonna) {
    if (Link) Link->AzzeraContatori();
    if (puntiTra_) puntiTra_->AzzeraContatori();
    // No early stop on a refusal: the conditions are run for the tallies they leave, which later
    // ones may read.
    for (int i = 1; i <= NumeroAttive; ++i) {
        ColonnaCorrente = colonna;
        Attive[size_t(i)]->VerificaColonna();
    }
}

void T_GestoreCondizionamenti::ElencaErrori(const T_Colonna& colonna, bool elencaTutto) {
    // No line of an earlier column may stay in the report.
    ListaErrori.clear();
    // Leaves before the report flags are set, with the error list already empty.
    if (Sistema && !Sistema->UsaCondizionamenti()) return;
    ElencaTutto = elencaTutto;
    InReport = true;
    // Listing every value also clears the level marks before each column: it
    // must not stay on for the column tests that follow the report.
    const auto fine = qScopeGuard([this] {
        InReport = false;
        ElencaTutto = false;
    });
    if (Sistema) Sistema->PreparaCondizionamenti();
    AggiornaNomiEstesi();
    AzzeraContatoriColonna();
    // This first pass fills the tallies that items such as Gemelli Tra read when they list their
    // errors. The link counters are then zeroed again, before the conditions report.
    VerificaAttive(colonna);
    if (Link) Link->AzzeraContatori();
    // A missing fixed number is an error of the column, so it is left out when all values are
    // being listed.
    if (!ElencaTutto) {
        for (uint8_t n : fisse_) {
            bool presente = false;
            for (int k = 0; k < NumeriPerColonna; ++k) presente = presente || colonna[size_t(k)] == n;
            if (!presente) ListaErrori.push_back(TErrore{nullptr, QStringLiteral("Fisse"), QString::number(n), {}});
        }
    }
    for (int i = 1; i <= NumeroAttive; ++i) {
        ColonnaCorrente = colonna;
        Attive[size_t(i)]->ElencaErrori();
    }
    if (Link) Link->ElencaErrori(*this);
    if (Superlink) Superlink->ElencaErroriSuperlink();
}

void T_GestoreCondizionamenti::RaccogliPunteggi() {
    CalcoloRendimento = true;
    ListaPunteggi.clear();
    T_Colonna colonna{};
    for (int k = 0; k < NumeriPerColonna && k < 8; ++k) colonna[size_t(k)] = uint8_t(k + 1);
    ElencaErrori(colonna, true);
    CalcoloRendimento = false;
}

bool T_GestoreCondizionamenti::LeggiCondizione(TFileBinario& f, int i) {
    uint8_t tipo = 0;
    // Consumes the type byte that the conditions' Carica does not read; the slot is chosen by its
    // position i.
    if (!LeggiValore(f, tipo)) return false;
    // A slot whose type is not built cannot read its record.
    T_Cond_Common* c = Condizione(i);
    return c && c->Carica(f);
}

void T_GestoreCondizionamenti::RicreaCondizione(int i) {
    if (i < 1 || i > NumeroCondizioni) return;
    auto nuova = CreaCondizione(uint8_t(i));
    // The presets library lives in its own file, not in the system file.
    auto* vecchiaPreset = dynamic_cast<T_CondizioniPreset_Common*>(Condizioni[size_t(i)].get());
    if (auto* nuovaPreset = dynamic_cast<T_CondizioniPreset_Common*>(nuova.get()); vecchiaPreset && nuovaPreset) {
        nuovaPreset->Imposta(this, vecchiaPreset->NomeFile, nuovaPreset->Tipo);
        // The library is taken over while the old condition still exists; the assignment below
        // destroys it.
        nuovaPreset->PrendiLibreria(*vecchiaPreset);
    }
    Condizioni[size_t(i)] = std::move(nuova);
}

bool T_GestoreCondizionamenti::Carica(TFileBinario& f) {
    const int32_t versione = VersioneFileLetto;
    bool ok = true;
    // Each range of versions holds a different set of records: from 600 on slots 1..26, from 500
    // to 599 slots 1..21, 25 and 26, below 500 slots 1..18 and 26. Slots without a record are
    // recreated, so they do not keep settings of the system loaded before. Reading stops at the
    // first failure, since the following records can no longer be located.
    if (versione >= 600) {
        for (int i = 1; ok && i <= 26; ++i) ok = LeggiCondizione(f, i);
    } else if (versione < 500) {
        for (int i = 19; i <= 25; ++i) RicreaCondizione(i);
        for (int i = 1; ok && i <= 18; ++i) ok = LeggiCondizione(f, i);
        ok = ok && LeggiCondizione(f, 26);
    } else {
        for (int i = 1; ok && i <= 21; ++i) ok = LeggiCondizione(f, i);
        ok = ok && LeggiCondizione(f, 25) && LeggiCondizione(f, 26);
        if (ok) {
            for (int i = 22; i <= 24; ++i) RicreaCondizione(i);
            CaricaPresetCondizione23();
        }
    }
    // Recreated slots must not be left in the active list.
    AggiornaAttive();
    return ok;
}
