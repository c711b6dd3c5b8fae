/*
 * Lets the user choose which draws of the archive the statistics use: all of them, or an interval
 * of positions narrowed by weekday, month and week of the month. MostraFiltro copies the archive's
 * filter into the controls at each show, and FiltroDaiControlli builds a new filter from them. The
 * archive changes only in Conferma, once the new filter is known to leave at least one draw. The
 * flag aggiornamentoSospeso_ keeps the spin boxes' signals from acting while code is setting them.
 */
#include "core/windows/TFormImpostazioniDiRicerca.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/windows/ServiziFinestre.h"

namespace {
const char* const kMesi[12] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                               "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
// Shown from Monday; the index is that of the filter (1 Sunday .. 7 Saturday).
struct Giorno { const char* nome; const char* testo; int indice; };
// The first name goes into the object name through Latin-1 and has no accents; the second is the
// visible text, read as UTF-8.
const Giorno kGiorni[7] = {{"Lunedi", "Lunedì", 2},    {"Martedi", "Martedì", 3}, {"Mercoledi", "Mercoledì", 4},
                           {"Giovedi", "Giovedì", 5},  {"Venerdi", "Venerdì", 6}, {"Sabato", "Sabato", 7},
                           {"Domenica", "Domenica", 1}};
const char* const kSettimane[5] = {"Prima", "Seconda", "Terza", "Quarta", "Quinta"};

// T must have a constructor taking a text and a parent. The parent owns the widget, so the
// pointers kept by the dialog need no delete.
template <typename T>
T* Crea(QWidget* genitore, const char* nome, const QString& testo, int x, int y, int l, int a) {
    auto* w = new T(testo, genitore);
    w->setObjectName(QString::fromLatin1(nome));
    w->setGeometry(x, y, l, a);
    return w;
}

QLabel* Etichetta(QWidget* genitore, const QString& testo, int x, int y, int l = 120) {
    auto* e = new QLabel(testo, genitore);
    e->setGeometry(x, y, l, 18);
    return e;
}

QSpinBox* Spin(QWidget* genitore, const char* nome, int x, int y) {
    auto* s = new QSpinBox(genitore);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y, 80, 22);
    // Without this, typing 150 would report 1, then 15, then 150, and SpinCambiato would act on
    // the unfinished values.
    s->setKeyboardTracking(false);
    // A placeholder range; MostraFiltro sets the real one from the number of draws.
    s->setRange(1, 1);
    return s;
}
}  // namespace

// With no archive given, the dialog works on ArchivioEstrazioni. That can be null as well, so the
// methods that use the archive test it first.
TFormImpostazioniDiRicerca::TFormImpostazioniDiRicerca(QWidget* parent, TArchivio* archivio)
    : QDialog(parent), archivio_(archivio ? archivio : ArchivioEstrazioni) {
    setObjectName("FormImpostazioniDiRicerca");
    setWindowTitle("Impostazioni di Ricerca");
    setProperty("ContestoAiuto", ContestoAiuto);

    auto* gruppoConcorsi = Crea<QGroupBox>(this, "GroupBox1", "Concorsi da Prendere in Esame nelle Statistiche", 8, 8,
                                           560, 52);
    RadioTutti = Crea<QRadioButton>(gruppoConcorsi, "RadioTutti", "Tutti i concorsi in archivio", 12, 22, 250, 22);
    RadioSel = Crea<QRadioButton>(gruppoConcorsi, "RadioSel", "Seleziona i Concorsi ", 290, 22, 250, 22);

    GroupInt = Crea<QGroupBox>(this, "GroupInt", "Intervallo Storico", 8, 66, 560, 146);
    Etichetta(GroupInt, "Dalla Posizione Nº", 12, 26);
    SpinMin = Spin(GroupInt, "SpinMin", 136, 24);
    Etichetta(GroupInt, "Alla Posizione Nº", 12, 56);
    SpinMax = Spin(GroupInt, "SpinMax", 136, 54);
    // The values take the room up to the border: "Anno 2025     Numero 185" fits.
    Etichetta(GroupInt, "Estrazione Iniziale", 230, 26);
    LabelIniz = Crea<QLabel>(GroupInt, "LabelIniz", "", 384, 26, 168, 18);
    Etichetta(GroupInt, "Estrazione Finale", 230, 56);
    Labelfinale = Crea<QLabel>(GroupInt, "Labelfinale", "", 384, 56, 168, 18);
    Etichetta(GroupInt, "Estrazioni nell'intervallo ", 230, 86, 150);
    LabelNumConc = Crea<QLabel>(GroupInt, "LabelNumConc", "", 384, 86, 168, 18);
    LabelAnnoIniziale = Etichetta(GroupInt, "Anno 1874", 12, 116, 66);
    LabelAnnoIniziale->setObjectName("LabelAnnoIniziale");
    Panel2 = new QFrame(GroupInt);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    // The 4 extra pixels leave 2 on each side of the bar, which is why its geometry starts at 2
    // here and in AggiornaEtichette.
    Panel2->setGeometry(80, 114, LarghezzaBarra + 4, 22);
    PanelBar = new QFrame(Panel2);
    PanelBar->setObjectName("PanelBar");
    PanelBar->setAutoFillBackground(true);
    QPalette tavolozza = PanelBar->palette();
    tavolozza.setColor(QPalette::Window, QColor(0, 0, 160));
    PanelBar->setPalette(tavolozza);
    PanelBar->setGeometry(2, 2, LarghezzaBarra, 18);
    LabelAnnoFinale = Crea<QLabel>(GroupInt, "LabelAnnoFinale", "", 322, 116, 80, 18);
    ConcReali = Crea<QPushButton>(GroupInt, "ConcReali", "Conc. Reali", 450, 110, 100, 28);

    GroupTipo = Crea<QGroupBox>(this, "GroupTipo", "Tipo di Estrazioni", 8, 218, 560, 238);
    auto* gruppoSettimane = Crea<QGroupBox>(GroupTipo, "GroupSettimane", "Usa Settimane dei Mesi", 8, 22, 150, 172);
    // The check boxes are stored from index 1, like the filter's own arrays. The temporary name
    // lives until the call ends, and Crea copies it before then.
    for (int s = 1; s <= 5; ++s)
        CheckSettimane[size_t(s)] =
            Crea<QCheckBox>(gruppoSettimane, QString("Check%1Settimana").arg(kSettimane[s - 1]).toLatin1().constData(),
                            QString("%1 Settimana").arg(kSettimane[s - 1]), 8, 22 + 29 * (s - 1), 140, 22);
    auto* gruppoMesi = Crea<QGroupBox>(GroupTipo, "GroupMesi", "Usa Estrazioni dei Mesi ", 166, 22, 236, 172);
    // Two columns of six months: August, m = 8, gets column 1 and row 1, so x = 122 and y = 46.
    for (int m = 1; m <= 12; ++m) {
        const QString nome = QStringLiteral("Check") + QString::fromLatin1(kMesi[m - 1]);
        CheckMesi[size_t(m)] = Crea<QCheckBox>(gruppoMesi, nome.toLatin1().constData(), QString::fromLatin1(kMesi[m - 1]),
                                               10 + 112 * ((m - 1) / 6), 22 + 24 * ((m - 1) % 6), 108, 22);
    }
    auto* gruppoGiorni = Crea<QGroupBox>(GroupTipo, "GroupGiorni", "Usa Giorni della Sett.", 410, 22, 142, 208);
    for (int g = 0; g < 7; ++g) {
        const QString nome = QStringLiteral("Check") + QString::fromLatin1(kGiorni[g].nome);
        // The row follows the order on screen but the slot is the filter's index: Monday is in row
        // 0 and slot 2, Sunday in row 6 and slot 1. Loops over CheckGiorni therefore go from
        // Sunday to Saturday.
        CheckGiorni[size_t(kGiorni[g].indice)] = Crea<QCheckBox>(
            gruppoGiorni, nome.toLatin1().constData(), QString::fromUtf8(kGiorni[g].testo), 10, 22 + 26 * g, 126, 22);
    }
    BtnTutto = Crea<QPushButton>(GroupTipo, "BtnTutto", "Seleziona Tutto", 8, 202, 150, 28);
    BtnNiente = Crea<QPushButton>(GroupTipo, "BtnNiente", "Deseleziona Tutto", 166, 202, 150, 28);

    OKBtn = Crea<QPushButton>(this, "OKBtn", "OK", 308, 464, 80, 28);
    OKBtn->setDefault(true);
    HelpBtn = Crea<QPushButton>(this, "HelpBtn", "Aiuto", 398, 464, 80, 28);
    BitBtn1 = Crea<QPushButton>(this, "BitBtn1", "Annulla", 488, 464, 80, 28);

    connect(SpinMin, &QSpinBox::valueChanged, this, &TFormImpostazioniDiRicerca::SpinCambiato);
    connect(SpinMax, &QSpinBox::valueChanged, this, &TFormImpostazioniDiRicerca::SpinCambiato);
    // The two radio buttons share a parent and exclude each other, so listening to one covers both
    // choices.
    connect(RadioTutti, &QRadioButton::toggled, this, &TFormImpostazioniDiRicerca::AbilitaGruppi);
    connect(ConcReali, &QPushButton::clicked, this,
            [this] { SpinMin->setValue(TArchivio::NumeroEstrazioniStoriche + 1); });
    connect(BtnTutto, &QPushButton::clicked, this, [this] { SelezionaTutto(true); });
    connect(BtnNiente, &QPushButton::clicked, this, [this] { SelezionaTutto(false); });
    connect(OKBtn, &QPushButton::clicked, this, &TFormImpostazioniDiRicerca::Conferma);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    AdattaFinestra(this);
}

int TFormImpostazioniDiRicerca::NumeroEstrazioni() const { return archivio_ ? archivio_->Count() : 0; }

// Reloading here drops choices left unconfirmed at an earlier opening and picks up a changed
// number of draws.
void TFormImpostazioniDiRicerca::showEvent(QShowEvent* e) {
    MostraFiltro();
    QDialog::showEvent(e);
}

// The filter counts positions from 0 and the spin boxes from 1, so 1 is added here and taken off
// in FiltroDaiControlli.
void TFormImpostazioniDiRicerca::MostraFiltro() {
    if (!archivio_) return;
    const TClasseDiEstrazioni& f = archivio_->ClasseDiEstrazioni;
    const int n = NumeroEstrazioni();
    // The range and value changes below emit valueChanged. Unsuspended, SpinCambiato would run on
    // a half-loaded interval and could pull SpinMin down to a maximum not yet set.
    aggiornamentoSospeso_ = true;
    // With an empty archive the range is 1 to 1 rather than 1 to 0.
    SpinMin->setRange(1, std::max(1, n));
    SpinMax->setRange(1, std::max(1, n));
    RadioTutti->setChecked(f.Tutte);
    RadioSel->setChecked(!f.Tutte);
    // A final position of -1 stands for the last draw, whatever the archive's size: with 200 draws
    // it shows 200, while a stored 149 shows 150.
    SpinMax->setValue(f.PosizioneFinale == -1 ? n : f.PosizioneFinale + 1);
    SpinMin->setValue(f.PosizioneIniziale + 1);
    if (n > 0) LabelAnnoFinale->setText(QStringLiteral("Anno ") + QString::number(archivio_->Estrazioni.back().Anno()));
    // The year of the archive's first draw (an empty historical record is none).
    for (const TEstrazione& e : archivio_->Estrazioni)
        if (!e.Vuota()) {
            LabelAnnoIniziale->setText(QStringLiteral("Anno ") + QString::number(e.Anno()));
            break;
        }
    // Cleared before the labels are refreshed, since AggiornaEtichette returns at once while it is
    // set.
    aggiornamentoSospeso_ = false;
    AggiornaEtichette();
    for (int g = 1; g <= 7; ++g) CheckGiorni[size_t(g)]->setChecked(f.UsaGiorniDellaSettimana[size_t(g)]);
    for (int s = 1; s <= 5; ++s) CheckSettimane[size_t(s)]->setChecked(f.UsaSettimaneDelMese[size_t(s)]);
    for (int m = 1; m <= 12; ++m) CheckMesi[size_t(m)]->setChecked(f.UsaMesi[size_t(m)]);
    // Called explicitly because toggled is emitted only when the choice changes; a dialog reopened
    // with the same choice would get no signal.
    AbilitaGruppi();
}

// Walks the whole interval at each change, because empty records make the number of draws smaller
// than the number of positions. An interval with no draws leaves both end labels blank and the
// count at 0.
void TFormImpostazioniDiRicerca::AggiornaEtichette() {
    if (aggiornamentoSospeso_ || !archivio_) return;
    const int n = NumeroEstrazioni();
    const int minimo = SpinMin->value(), massimo = SpinMax->value();
    // The empty places of the historical records are no draws: the labels
    // name the first and the last draw within the positions, and count draws.
    const TEstrazione* prima = nullptr;
    const TEstrazione* ultima = nullptr;
    int estrazioni = 0;
    // The bounds keep p - 1 inside the archive. With no draws the spin boxes still say 1, but the
    // upper bound becomes 0 and the loop does not run.
    for (int p = std::max(minimo, 1); p <= std::min(massimo, n); ++p) {
        const TEstrazione& e = archivio_->Estrazioni[size_t(p - 1)];
        if (e.Vuota()) continue;
        if (!prima) prima = &e;
        ultima = &e;
        ++estrazioni;
    }
    auto testo = [](const TEstrazione* e) {
        if (!e) return QString();
        return QStringLiteral("Anno ") + QString::number(e->Anno()) + QStringLiteral("     Numero ") +
               QString::number(e->Numero);
    };
    LabelIniz->setText(testo(prima));
    Labelfinale->setText(testo(ultima));
    LabelNumConc->setText(FormattaIntero(estrazioni));
    // The bar's scale divides by n.
    if (n <= 0) return;
    // The bar shows the interval to scale within the archive: positions 51 to 150 of 200 start at
    // a quarter of LarghezzaBarra and fill half of it.
    const double inizio = double(minimo - 1) * LarghezzaBarra / n;
    const double parteIntera = std::floor(inizio);
    // The fraction cut from the start is added to the width, so the right end does not fall short.
    // A start of 10.6 and a length of 20.7 give start 10 and width floor(21.3) = 21, ending at 31,
    // the whole part of 31.3.
    const int larghezza = int(std::floor(inizio - parteIntera + double(massimo - minimo + 1) * LarghezzaBarra / n));
    PanelBar->setGeometry(2 + int(parteIntera), 2, larghezza, PanelBar->height());
}

void TFormImpostazioniDiRicerca::SpinCambiato() {
    if (aggiornamentoSospeso_) return;
    // The lower end gives way whichever box was moved: with 50 to 80, setting the maximum to 30
    // gives 30 to 30, and raising the minimum to 90 brings it back to 80. The flag stops the inner
    // setValue from entering here again, so the labels are refreshed once.
    if (SpinMin->value() > SpinMax->value()) {
        aggiornamentoSospeso_ = true;
        SpinMin->setValue(SpinMax->value());
        aggiornamentoSospeso_ = false;
    }
    AggiornaEtichette();
}

// Disabled controls keep their values, and FiltroDaiControlli still reads them. The interval and
// the checks are thus stored even when all draws are chosen, and come back when the dialog is next
// shown.
void TFormImpostazioniDiRicerca::AbilitaGruppi() {
    GroupInt->setEnabled(!RadioTutti->isChecked());
    GroupTipo->setEnabled(!RadioTutti->isChecked());
}

void TFormImpostazioniDiRicerca::SelezionaTutto(bool scelto) {
    for (int g = 1; g <= 7; ++g) CheckGiorni[size_t(g)]->setChecked(scelto);
    for (int s = 1; s <= 5; ++s) CheckSettimane[size_t(s)]->setChecked(scelto);
    for (int m = 1; m <= 12; ++m) CheckMesi[size_t(m)]->setChecked(scelto);
}

// Only builds a value; neither the archive nor the controls change, so Conferma can test the
// result before using it.
TClasseDiEstrazioni TFormImpostazioniDiRicerca::FiltroDaiControlli() const {
    TClasseDiEstrazioni f(archivio_);
    f.Tutte = RadioTutti->isChecked();
    f.PosizioneIniziale = SpinMin->value() - 1;
    // An interval that reaches the last draw is stored as -1 and so follows the archive as it
    // grows. With 200 draws, 200 becomes -1 and 150 becomes 149.
    f.PosizioneFinale = SpinMax->value() - 1 == NumeroEstrazioni() - 1 ? -1 : SpinMax->value() - 1;
    bool giorniEMesi = true, settimane = true;
    for (int g = 1; g <= 7; ++g) {
        f.UsaGiorniDellaSettimana[size_t(g)] = CheckGiorni[size_t(g)]->isChecked();
        giorniEMesi = giorniEMesi && f.UsaGiorniDellaSettimana[size_t(g)];
    }
    for (int m = 1; m <= 12; ++m) {
        f.UsaMesi[size_t(m)] = CheckMesi[size_t(m)]->isChecked();
        giorniEMesi = giorniEMesi && f.UsaMesi[size_t(m)];
    }
    for (int s = 1; s <= 5; ++s) {
        f.UsaSettimaneDelMese[size_t(s)] = CheckSettimane[size_t(s)]->isChecked();
        settimane = settimane && f.UsaSettimaneDelMese[size_t(s)];
    }
    f.TutteLeSettimane = settimane;
    // True only when every weekday, month and week is checked, so that the interval alone
    // restricts the draws. One cleared box among the 24 makes it false.
    f.SoloIntervallo = giorniEMesi && settimane;
    return f;
}

// Without an archive there is nothing to set, and OK closes the dialog as a cancel.
void TFormImpostazioniDiRicerca::Conferma() {
    if (!archivio_) {
        reject();
        return;
    }
    const TClasseDiEstrazioni filtro = FiltroDaiControlli();
    // Counted on the candidate filter before it is assigned: a refusal leaves the archive's filter
    // as it was and the dialog open with the user's choices.
    if (archivio_->NumeroDiEstrazioni(filtro) == 0) {
        MostraMessaggio(
            QStringLiteral("Impossibile accettare le impostazioni, sono state escluse tutte le estrazioni. "),
            mtAttenzione, mbOK);
        return;
    }
    // Assigned before accept, so code reacting to the accepted dialog already finds the new filter
    // in the archive.
    archivio_->ClasseDiEstrazioni = filtro;
    accept();
    if (ConfigurazioneProgramma) ConfigurazioneProgramma->Salva();
}
