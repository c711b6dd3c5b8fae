// Every question and warning of the program goes through MostraMessaggio: the
// Italian message dialog with a title by kind, an icon, the text and a row of
// buttons, each giving a fixed result. The engines ask through here without a
// window: the window layer registers its dialog at start-up (core/windows),
// tests register a stand-in (TRegistroMessaggi). Until one is registered the
// message goes to standard error and the answer is that of Escape.
#pragma once
#include <QString>
#include <QtGlobal>

enum TTipoMessaggio : int {
    mtAttenzione = 0,     // "Attenzione", exclamation
    mtErrore = 1,         // "Errore", stop
    mtInformazione = 2,   // "Informazione"
    mtConferma = 3,       // "Conferma", question
    mtPersonalizzato = 4  // the application's title, no icon
};

// Buttons: bit n for button n; laid out always in this order.
enum TPulsanteMessaggio : int {
    pmSi = 0, pmNo, pmOK, pmAnnulla, pmInterrompi, pmRiprova, pmIgnora,
    pmTutti, pmNoATutti, pmSiATutti, pmAiuto, pmChiudi,
    NumeroPulsantiMessaggio
};
using TPulsantiMessaggio = quint16;
constexpr TPulsantiMessaggio mbSi = 1u << pmSi;
constexpr TPulsantiMessaggio mbNo = 1u << pmNo;
constexpr TPulsantiMessaggio mbOK = 1u << pmOK;
constexpr TPulsantiMessaggio mbAnnulla = 1u << pmAnnulla;
constexpr TPulsantiMessaggio mbInterrompi = 1u << pmInterrompi;
constexpr TPulsantiMessaggio mbRiprova = 1u << pmRiprova;
constexpr TPulsantiMessaggio mbIgnora = 1u << pmIgnora;
constexpr TPulsantiMessaggio mbTutti = 1u << pmTutti;
constexpr TPulsantiMessaggio mbNoATutti = 1u << pmNoATutti;
constexpr TPulsantiMessaggio mbSiATutti = 1u << pmSiATutti;
constexpr TPulsantiMessaggio mbAiuto = 1u << pmAiuto;
constexpr TPulsantiMessaggio mbChiudi = 1u << pmChiudi;
constexpr TPulsantiMessaggio mbSiNo = mbSi | mbNo;
constexpr TPulsantiMessaggio mbSiNoAnnulla = mbSi | mbNo | mbAnnulla;
constexpr TPulsantiMessaggio mbOKAnnulla = mbOK | mbAnnulla;

// The results (the modal results the program has always used).
enum TRisultatoMessaggio : int {
    mrNessuno = 0, mrOK = 1, mrAnnulla = 2, mrInterrompi = 3, mrRiprova = 4, mrIgnora = 5,
    mrSi = 6, mrNo = 7, mrChiudi = 8, mrTutti = 12, mrNoATutti = 13, mrSiATutti = 14
};

struct TDatiPulsante {
    const char* Nome;        // "Yes", "No", ...: the button's object name
    const char* Etichetta;   // "&Si", "&No", ...
    int Risultato;
};
const TDatiPulsante& DatiPulsante(int n);  // n in 0..NumeroPulsantiMessaggio-1

QString TitoloMessaggio(TTipoMessaggio Tipo);
// The buttons Enter and Escape press: -1 when the set has none.
int PulsantePredefinito(TPulsantiMessaggio Pulsanti);  // OK, else Yes, else Retry
int PulsanteAnnulla(TPulsantiMessaggio Pulsanti);      // Cancel, else No, else OK
// The answer of a dialog closed without a button: Escape's button, or mrAnnulla.
int RisultatoSenzaScelta(TPulsantiMessaggio Pulsanti);

// The report of a script that does not compile: "Errore nel codice sorgente",
// then on the next line Dettaglio (where, and the script engine's own text).
QString ErroreCodiceSorgente(const QString& Dettaglio);

struct TRichiestaMessaggio {
    QString Testo;
    TTipoMessaggio Tipo = mtInformazione;
    TPulsantiMessaggio Pulsanti = mbOK;
    int ContestoAiuto = 0;
    int X = -1, Y = -1;  // the dialog's left and top edges; negative: centred
    QString FileAiuto;
};

// Shows one message and returns the result of the button pressed.
class TGestoreMessaggi {
public:
    virtual ~TGestoreMessaggi() = default;
    virtual int Mostra(const TRichiestaMessaggio& Richiesta) = 0;
};

// Borrowed: the caller keeps it alive while registered; nullptr goes back to
// the headless default. Returns the one registered before.
TGestoreMessaggi* ImpostaGestoreMessaggi(TGestoreMessaggi* Gestore);

int MostraMessaggioPos(const QString& Testo, TTipoMessaggio Tipo, TPulsantiMessaggio Pulsanti,
                       int ContestoAiuto, int X, int Y, const QString& FileAiuto);
int MostraMessaggio(const QString& Testo, TTipoMessaggio Tipo, TPulsantiMessaggio Pulsanti,
                    int ContestoAiuto = 0);
