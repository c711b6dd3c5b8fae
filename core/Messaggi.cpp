/*
 * Carries message requests from the program to whichever handler is installed, and holds the table
 * of buttons with their labels and results. MostraMessaggio goes through MostraMessaggioPos, which
 * packs the arguments into one request and hands it to Gestore, or to the stderr handler when that
 * is null. The answer is the handler's result code.
 */
#include "core/Messaggi.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// Rows are reached by position with the pm indices, so their order must match those constants.
const TDatiPulsante Pulsanti[NumeroPulsantiMessaggio] = {
    {"Yes", "&Si", mrSi},
    {"No", "&No", mrNo},
    {"OK", "OK", mrOK},
    {"Cancel", "Annulla", mrAnnulla},
    {"Abort", "&Annulla", mrInterrompi},
    {"Retry", "&Riprova", mrRiprova},
    {"Ignore", "&Ignora", mrIgnora},
    {"All", "&Tutti", mrTutti},
    {"NoToAll", "N&o a tutti", mrNoATutti},
    {"YesToAll", "Si a tutti", mrSiATutti},
    {"Help", "&Aiuto", mrNessuno},
    {"Close", "", mrChiudi},
};

// Without a window: the message is written out and answered as Escape would.
class TMessaggiSenzaFinestra : public TGestoreMessaggi {
public:
    int Mostra(const TRichiestaMessaggio& r) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(TitoloMessaggio(r.Tipo)), qPrintable(r.Testo));
        return RisultatoSenzaScelta(r.Pulsanti);
    }
};

TMessaggiSenzaFinestra SenzaFinestra;
TGestoreMessaggi* Gestore = nullptr;

}  // namespace

// n is not checked: it must lie between 0 and NumeroPulsantiMessaggio - 1, so a -1 from the two
// choosers below must be caught first.
const TDatiPulsante& DatiPulsante(int n) { return Pulsanti[n]; }

QString TitoloMessaggio(TTipoMessaggio Tipo) {
    switch (Tipo) {
        case mtAttenzione: return QStringLiteral("Attenzione");
        case mtErrore: return QStringLiteral("Errore");
        case mtInformazione: return QStringLiteral("Informazione");
        case mtConferma: return QStringLiteral("Conferma");
        case mtPersonalizzato: break;
    }
    // Custom messages have no title of their own and show the application's name.
    return QGuiApplication::applicationDisplayName();
}

int PulsantePredefinito(TPulsantiMessaggio p) {
    // The order of the tests is the priority: with both OK and Riprova present, OK is the default.
    if (p & mbOK) return pmOK;
    if (p & mbSi) return pmSi;
    if (p & mbRiprova) return pmRiprova;
    return -1;
}

int PulsanteAnnulla(TPulsantiMessaggio p) {
    // With Si and No the answer is No; a lone OK also serves as the way out.
    if (p & mbAnnulla) return pmAnnulla;
    if (p & mbNo) return pmNo;
    if (p & mbOK) return pmOK;
    return -1;
}

int RisultatoSenzaScelta(TPulsantiMessaggio p) {
    const int n = PulsanteAnnulla(p);
    // Buttons with no way out, such as Riprova with Ignora, still give mrAnnulla, so the caller
    // gets a definite answer.
    return n < 0 ? int(mrAnnulla) : Pulsanti[n].Risultato;
}

QString ErroreCodiceSorgente(const QString& Dettaglio) {
    return QStringLiteral("Errore nel codice sorgente\n") + Dettaglio;
}

TGestoreMessaggi* ImpostaGestoreMessaggi(TGestoreMessaggi* nuovo) {
    // The previous handler is returned, not deleted, so a caller can put it back later; passing
    // null brings back the stderr output.
    TGestoreMessaggi* prima = Gestore;
    Gestore = nuovo;
    return prima;
}

int MostraMessaggioPos(const QString& Testo, TTipoMessaggio Tipo, TPulsantiMessaggio Pulsanti,
                       int ContestoAiuto, int X, int Y, const QString& FileAiuto) {
    TRichiestaMessaggio r;
    r.Testo = Testo;
    r.Tipo = Tipo;
    // The parameter hides the button table of the same name inside this function.
    r.Pulsanti = Pulsanti;
    r.ContestoAiuto = ContestoAiuto;
    r.X = X;
    r.Y = Y;
    r.FileAiuto = FileAiuto;
    return (Gestore ? Gestore : &SenzaFinestra)->Mostra(r);
}

int MostraMessaggio(const QString& Testo, TTipoMessaggio Tipo, TPulsantiMessaggio Pulsanti, int ContestoAiuto) {
    return MostraMessaggioPos(Testo, Tipo, Pulsanti, ContestoAiuto, -1, -1, QString());
}
