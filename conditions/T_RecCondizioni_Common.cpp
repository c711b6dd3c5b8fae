/*
 * Gives one link letter its view of the shared link counters and judges its error count with its
 * own table. The counters stay in Link and are reached through the letter's index, A being 0, so
 * Link must be set before any count is read. VerificaErrori gives the verdict and records refused
 * counts, while ElencaErrori turns the same counters into error lines.
 */
#include "conditions/T_RecCondizioni_Common.h"

#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_Link_Common.h"

T_RecCondizioni_Common::T_RecCondizioni_Common(QChar lettera, T_Link_Common* link,
                                               T_GestoreCondizionamenti_Common* gestore)
    : StatLivelli(std::make_unique<T_FrequenzeRitardi>()),
      StatErrori(std::make_unique<T_FrequenzeRitardi>()),
      ErroriAmmessi(std::make_unique<T_Punteggio_Common>(0, 99, 99, QStringLiteral("Errori Ammessi"), false, link,
                                                         gestore)),
      Lettera(lettera),
      Link(link),
      Gestore(gestore) {}

int32_t T_RecCondizioni_Common::Errori() const { return Link->Errori[size_t(Indice())]; }
int32_t T_RecCondizioni_Common::Eventi() const { return Link->Eventi[size_t(Indice())]; }
int32_t T_RecCondizioni_Common::ContatoreLivello(int livello) const {
    // Levels outside the range read as 0 rather than index past the counters.
    return (livello >= 1 && livello <= T_ContatoriLink::MassimoLivello) ? Link->ContatoreLivello(Indice(), livello)
                                                                         : 0;
}

bool T_RecCondizioni_Common::ContaErroreLink(int livello) { return Link->ContaErroreLink(Indice(), livello); }

bool T_RecCondizioni_Common::VerificaErrori() {
    const int32_t e = Errori();
    if (ErroriAmmessi->ValoreAccettato(e, 0)) return true;
    StatErrori->AggiungiEvento(e, 0, false);
    return false;
}

void T_RecCondizioni_Common::ElencaErrori() {
    const QString lettera(Lettera);
    ErroriAmmessi->RegistraErrore(Errori(), 0, nullptr, QStringLiteral("Errori Amessi nelle Link"),
                                  QStringLiteral("Link ") + lettera);
    // The table's own error is registered even without a manager; the level lines need its list.
    if (!Gestore) return;
    const bool tutto = Gestore->ElencaTutto;
    const int i = Indice();
    for (int l = 1; l <= T_ContatoriLink::MassimoLivello; ++l) {
        const int32_t c = Link->ContatoreLivello(i, l);
        // Level l allows l uses, so level 2 is listed at three uses but not at two. With
        // ElencaTutto the levels marked as used are listed, whatever their count.
        if (tutto ? Link->LivelliUsati[size_t(i)][size_t(l)] : c > l)
            Gestore->ListaErrori.push_back(TErrore{nullptr, QStringLiteral("Livelli di Recupero Link ") + lettera,
                                                   QStringLiteral("Livello ") + QString::number(l),
                                                   QString::number(c)});
    }
}

// The record holds the table alone; the letter is not written here.
bool T_RecCondizioni_Common::Salva(TFileBinario& f) const { return ErroriAmmessi->SalvaPunteggio(f); }
bool T_RecCondizioni_Common::Carica(TFileBinario& f) { return ErroriAmmessi->CaricaPunteggio(f); }
