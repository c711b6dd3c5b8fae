/*
 * Edits the draws of the archive one at a time, working directly on the archive in memory.
 * Aggiorna shows the draw at Current; Acquisisce checks the controls and writes them back, and
 * moving, adding and Ok go on only if it returns true. Changes made by the user set modificato_,
 * while ChangeEnabled keeps those made by Aggiorna from counting. The constructor takes a copy of
 * the draws, which reject puts back; Ok saves the archive and renews the copy.
 */
#include "ui/TFormAggArchivo.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TEditNum.h"

namespace {
// From this date on a draw must have a SuperStar; before it the box may be empty, which is stored
// as 0.
const QDate kPrimaSuperStar(2006, 3, 28);
const QDate kPrimaDataValida(1871, 1, 1);

void Avvisa(const char* testo) { MostraMessaggio(QString::fromUtf8(testo), mtAttenzione, mbOK); }

TCasSelector* NuovoSelettore(QWidget* parent, int caselle, const char* nome) {
    auto* s = new TCasSelector(parent);
    s->setObjectName(QString::fromLatin1(nome));
    s->SetTotaleNumeri(caselle);
    s->SetNumeriPerRiga(caselle);
    return s;
}

QToolButton* Pulsante(QWidget* parent, const char* nome, QStyle::StandardPixmap icona, const QString& suggerimento) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(parent->style()->standardIcon(icona));
    b->setToolTip(suggerimento);
    // Taking the focus ends an edit in a grid, so its text is read back.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QTableWidgetItem* Cella(const QString& testo, bool modificabile) {
    auto* c = new QTableWidgetItem(testo);
    if (!modificabile) c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

// Used both to fill the quota cells and, in Acquisisce, to tell whether one was changed, so both
// must format alike.
QString TestoQuota(double v) { return FormattaImporto(v); }

// A number as shown in the user's format, or typed in C format; 0 when neither.
template <typename T, typename F>
T LeggiNumero(const QString& testo, F leggi) {
    bool ok = false;
    const QString t = testo.trimmed();
    // The user's format goes first: with an Italian locale "1.500" is 1500, while C format would
    // read 1.5.
    T v = leggi(QLocale(), t, &ok);
    if (!ok) v = leggi(QLocale::c(), t, &ok);
    return ok ? v : T{};
}

double LeggiReale(const QString& testo) {
    return LeggiNumero<double>(testo, [](const QLocale& l, const QString& t, bool* ok) { return l.toDouble(t, ok); });
}

// A count as shown ("238.200" in Italian) or typed without separators; 0 when
// unreadable.
int LeggiIntero(const QString& testo) {
    return std::max(0, LeggiNumero<int>(testo, [](const QLocale& l, const QString& t, bool* ok) { return l.toInt(t, ok); }));
}

// The numbers of a selector; 0 for an empty box when allowed. False when a
// box is bad (the selector has said why) or holds 0, 99 or "*".
bool LeggiNumeri(TCasSelector* s, int attesi, bool vuotoAmmesso, std::vector<int>& numeri) {
    TCombinazione c;
    if (!s->AcquisisceCombinazione(c, false)) return false;
    // Numeri counts from 1, so the elements are Numeri[1] to Numeri[NumElementi].
    numeri.assign(c.Numeri + 1, c.Numeri + 1 + c.NumElementi);
    // A lone 0 counts as empty too, because Aggiorna shows a missing Jolly or SuperStar as a
    // combination holding 0.
    if (vuotoAmmesso && (numeri.empty() || (numeri.size() == 1 && numeri[0] == 0))) {
        numeri.assign(size_t(attesi), 0);
        return true;
    }
    const bool validi = int(numeri.size()) == attesi &&
                        std::all_of(numeri.begin(), numeri.end(), [](int n) { return n >= 1 && n <= 90; });
    if (!validi) {
        Avvisa(MessaggioNumeriNonValidi);
        if (!s->Caselle.isEmpty()) s->Caselle.first()->setFocus();
    }
    return validi;
}
}  // namespace

TFormAggArchivo::TFormAggArchivo(QWidget* parent, TArchivio* archivio)
    : QDialog(parent), archivio_(archivio ? archivio : ArchivioEstrazioni) {
    setWindowTitle(QStringLiteral("Aggiornamento Archivio"));
    setProperty("ContestoAiuto", 3);
    setObjectName(QStringLiteral("FormAggArchivo"));
    setProperty("HelpContext", 3);

    GridC = new QTableWidget(1, 3, this);
    GridC->setObjectName(QStringLiteral("GridC"));
    GridC->setHorizontalHeaderLabels({QStringLiteral("Pos."), QStringLiteral("Conc."), QStringLiteral("Data")});
    GridC->verticalHeader()->hide();
    GridC->setFixedHeight(GridC->horizontalHeader()->sizeHint().height() + GridC->verticalHeader()->defaultSectionSize() + 4);

    LCasSelector = NuovoSelettore(this, 6, "LCasSelector");
    LJolly = NuovoSelettore(this, 1, "LJolly");
    LSuperStar = NuovoSelettore(this, 1, "LSuperStar");
    LSuperStar->TuttiObbligatori = false;

    GridQ = new QTableWidget(6, 3, this);
    GridQ->setObjectName(QStringLiteral("GridQ"));
    GridQ->setHorizontalHeaderLabels(
        {QStringLiteral("Categoria"), QStringLiteral("Vincitori"), QStringLiteral("Quota")});
    GridQ->verticalHeader()->hide();
    GridQ->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < 6; ++r) {
        QString nome;
        // CategorieRighe turns a grid row into the index of its category in VinCat; Aggiorna and
        // Acquisisce use the same table, so rows and stored figures stay matched.
        NomeCategoria(CategorieRighe[r], nome);
        GridQ->setItem(r, 0, Cella(QLatin1Char(' ') + nome, false));
        GridQ->setItem(r, 1, Cella(QString(), true));
        GridQ->setItem(r, 2, Cella(QString(), true));
    }
    // Aggiorna writes through item(), which is null for a cell never given an item, so the cells
    // must get theirs here.
    GridC->setItem(0, 0, Cella(QString(), false));
    GridC->setItem(0, 1, Cella(QString(), true));
    GridC->setItem(0, 2, Cella(QString(), true));

    EditMontepremi = new QDoubleSpinBox(this);
    EditMontepremi->setObjectName(QStringLiteral("EditMontepremi"));
    EditMontepremi->setRange(0, 1e13);
    EditMontepremi->setDecimals(2);
    EditMontepremi->setGroupSeparatorShown(true);
    EditMontepremi->setButtonSymbols(QAbstractSpinBox::NoButtons);

    BtnPrimo = Pulsante(this, "BtnPrimo", QStyle::SP_MediaSkipBackward, QStringLiteral("Primo concorso"));
    BtnAnnoPrima = Pulsante(this, "BtnAnnoPrima", QStyle::SP_MediaSeekBackward, QStringLiteral("Un anno prima"));
    BtnPrecedente = Pulsante(this, "BtnPrecedente", QStyle::SP_ArrowLeft, QStringLiteral("Concorso precedente"));
    BtnSuccessivo = Pulsante(this, "BtnSuccessivo", QStyle::SP_ArrowRight, QStringLiteral("Concorso successivo"));
    BtnAnnoDopo = Pulsante(this, "BtnAnnoDopo", QStyle::SP_MediaSeekForward, QStringLiteral("Un anno dopo"));
    BtnUltimo = Pulsante(this, "BtnUltimo", QStyle::SP_MediaSkipForward, QStringLiteral("Ultimo concorso"));
    BtnAggiungi = Pulsante(this, "BtnAggiungi", QStyle::SP_FileDialogNewFolder, QStringLiteral("Aggiungi un concorso"));
    BtnElimina = Pulsante(this, "BtnElimina", QStyle::SP_TrashIcon, QStringLiteral("Elimina il concorso"));
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    BtnAiuto = new QPushButton(QStringLiteral("&Aiuto"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnAnnulla->setObjectName(QStringLiteral("BtnAnnulla"));

    auto* numeri = new QGroupBox(QStringLiteral("Combinazione Vincente"), this);
    (new QHBoxLayout(numeri))->addWidget(LCasSelector);
    auto* jolly = new QGroupBox(QStringLiteral("Jolly"), this);
    (new QHBoxLayout(jolly))->addWidget(LJolly);
    auto* superstar = new QGroupBox(QStringLiteral("SuperStar"), this);
    (new QHBoxLayout(superstar))->addWidget(LSuperStar);
    auto* rigaNumeri = new QHBoxLayout;
    rigaNumeri->addWidget(numeri);
    rigaNumeri->addWidget(jolly);
    rigaNumeri->addWidget(superstar);
    rigaNumeri->addStretch();

    auto* montepremi = new QHBoxLayout;
    montepremi->addWidget(new QLabel(QStringLiteral("Montepremi"), this));
    montepremi->addWidget(EditMontepremi, 1);

    auto* navigazione = new QHBoxLayout;
    for (QToolButton* b : {BtnPrimo, BtnAnnoPrima, BtnPrecedente, BtnSuccessivo, BtnAnnoDopo, BtnUltimo, BtnAggiungi,
                           BtnElimina})
        navigazione->addWidget(b);
    navigazione->addStretch();
    navigazione->addWidget(BtnOk);
    navigazione->addWidget(BtnAnnulla);
    navigazione->addWidget(BtnAiuto);

    auto* l = new QVBoxLayout(this);
    l->addWidget(GridC);
    l->addLayout(rigaNumeri);
    l->addWidget(GridQ);
    l->addLayout(montepremi);
    l->addLayout(navigazione);
    setFixedSize(520, 470);

    connect(BtnPrimo, &QToolButton::clicked, this, &TFormAggArchivo::Primo);
    connect(BtnPrecedente, &QToolButton::clicked, this, &TFormAggArchivo::Precedente);
    connect(BtnSuccessivo, &QToolButton::clicked, this, &TFormAggArchivo::Successivo);
    connect(BtnUltimo, &QToolButton::clicked, this, &TFormAggArchivo::Ultimo);
    connect(BtnAnnoPrima, &QToolButton::clicked, this, &TFormAggArchivo::AnnoPrima);
    connect(BtnAnnoDopo, &QToolButton::clicked, this, &TFormAggArchivo::AnnoDopo);
    connect(BtnAggiungi, &QToolButton::clicked, this, &TFormAggArchivo::AggiungiClick);
    connect(BtnElimina, &QToolButton::clicked, this, &TFormAggArchivo::EliminaClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFormAggArchivo::OkClick);
    connect(BtnAnnulla, &QPushButton::clicked, this, &TFormAggArchivo::AnnullaClick);
    // Connected after the cells are filled, so that filling them does not call Cambiato.
    for (TCasSelector* s : {LCasSelector, LJolly, LSuperStar})
        connect(s, &TCasSelector::OnChange, this, &TFormAggArchivo::Cambiato);
    connect(GridC, &QTableWidget::itemChanged, this, &TFormAggArchivo::Cambiato);
    connect(GridQ, &QTableWidget::itemChanged, this, &TFormAggArchivo::Cambiato);
    connect(EditMontepremi, &QDoubleSpinBox::valueChanged, this, &TFormAggArchivo::Cambiato);

    // The state reject goes back to; it must be taken before the first edit, as edits go straight
    // into the archive.
    if (archivio_) copia_ = archivio_->Estrazioni;
}

void TFormAggArchivo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Show events can come again, for instance after minimising; only the first may choose the
    // draw, or the user would be moved to the last one and lose what was typed.
    if (!archivio_ || property("Mostrato").toBool()) return;
    setProperty("Mostrato", true);
    // Read before any draw is added or deleted: OkClick needs the answer as it was on opening.
    EstremoAlLimite = A().AlLimite();
    Current = std::max(0, A().Count() - 1);
    Aggiorna();
}

void TFormAggArchivo::Cambiato() {
    if (ChangeEnabled) modificato_ = true;
}

void TFormAggArchivo::ImpostaFormatoMontepremi(bool euro) {
    EditMontepremi->setPrefix(euro ? QStringLiteral("€ ") : QStringLiteral("L. "));
}

void TFormAggArchivo::Aggiorna() {
    // Filling the controls fires their change signals, which must not count as edits. On an empty
    // archive the flag stays false.
    ChangeEnabled = false;
    if (A().Count() == 0) return;
    Current = std::clamp(Current, 0, A().Count() - 1);
    const TEstrazione& e = A().Estrazioni[size_t(Current)];
    ImpostaFormatoMontepremi(e.EuroConcorso());
    GridC->item(0, 0)->setText(QString::number(Current + 1));
    GridC->item(0, 1)->setText(QString::number(e.Numero));
    GridC->item(0, 2)->setText(e.Data.toString(QStringLiteral("dd/MM/yyyy")));
    TCombinazione sei, jolly, superstar;
    sei.NumElementi = 6;
    for (int i = 1; i <= 6; ++i) sei.Numeri[i] = e.NumeroEstratto(i);
    jolly.NumElementi = 1;
    jolly.Numeri[1] = e.NumCompl;
    superstar.NumElementi = 1;
    superstar.Numeri[1] = e.SuperStar;
    LCasSelector->ImpostaCombinazione(sei);
    LJolly->ImpostaCombinazione(jolly);
    LSuperStar->ImpostaCombinazione(superstar);
    for (int r = 0; r < 6; ++r) {
        GridQ->item(r, 1)->setText(FormattaIntero(e.Quote.VinCat[CategorieRighe[r]].Vincitori));
        GridQ->item(r, 2)->setText(TestoQuota(QuotaMostrata(e, r)));
    }
    EditMontepremi->setValue(e.Quote.Montepremi);
    // Read back from the box, after its rounding to two decimals, so that Acquisisce finds an
    // untouched amount exactly equal.
    montepremiMostrato_ = EditMontepremi->value();
    modificato_ = false;
    ChangeEnabled = true;
}

double TFormAggArchivo::QuotaMostrata(const TEstrazione& e, int riga) const {
    const int c = CategorieRighe[riga];
    const TVincitoriCategoria& v = e.Quote.VinCat[c];
    // Categories 2, 3 and 4 show 0 when nobody won, and so does 7 from position
    // IndiceQuotaCinquePiu on: a stored 50 without winners appears as 0. The position tested is
    // Current, so e must be the draw there.
    const bool soloConVincitori = c == 2 || c == 3 || c == 4 || (c == 7 && Current >= IndiceQuotaCinquePiu);
    return soloConVincitori && v.Vincitori < 1 ? 0.0 : v.Quota;
}

// Checks everything before it writes anything to the draw, so a refusal leaves the draw as it was.
// It is also false when there is no archive or no draw, which lets callers use Current and the
// last draw without testing again.
bool TFormAggArchivo::Acquisisce() {
    if (!archivio_ || A().Count() == 0) return false;
    TEstrazione& e = A().Estrazioni[size_t(Current)];
    // An empty historical place left as it is holds nothing to check or keep.
    if (!modificato_ && e.Vuota()) return true;
    bool ok = false;
    const int numero = GridC->item(0, 1)->text().trimmed().toInt(&ok);
    // The number is stored in one byte, hence 255; text that is not a whole number is refused too.
    if (!ok || numero < 1 || numero > 255) {
        Avvisa(MessaggioNumeroConcorsoNonValido);
        return false;
    }
    QDate data = QDate::fromString(GridC->item(0, 2)->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) data = QDate::fromString(GridC->item(0, 2)->text().trimmed(), QStringLiteral("d/M/yyyy"));
    // A date that neither form can read becomes today's instead of being refused.
    if (!data.isValid()) data = QDate::currentDate();
    if (data < kPrimaDataValida) {
        Avvisa(MessaggioDataNonValida);
        return false;
    }
    std::vector<int> sei, jolly, superstar;
    if (!LeggiNumeri(LCasSelector, 6, false, sei)) return false;
    // A draw stored without a Jolly (some historical ones) may stay so until changed.
    const bool senzaJolly = !modificato_ && e.NumCompl == 0;
    LJolly->TuttiObbligatori = !senzaJolly;
    if (!LeggiNumeri(LJolly, 1, senzaJolly, jolly)) return false;
    // From the first SuperStar draw on the box must be filled in.
    LSuperStar->TuttiObbligatori = data >= kPrimaSuperStar;
    if (!LeggiNumeri(LSuperStar, 1, data < kPrimaSuperStar, superstar)) return false;
    // A missing Jolly is 0 and cannot match, as the six are 1 to 90.
    if (std::find(sei.begin(), sei.end(), jolly[0]) != sei.end()) {
        Avvisa(MessaggioJollyNellaSestina);
        return false;
    }
    for (int i = 0; i < A().Count(); ++i) {
        const TEstrazione& altra = A().Estrazioni[size_t(i)];
        // Number and date must both match, so a number may recur on another date. The draw being
        // edited is left out, or it would match itself.
        if (i != Current && altra.Data == data && altra.Numero == numero) {
            Avvisa(MessaggioConcorsoPresente);
            return false;
        }
    }
    e.Numero = uint8_t(numero);
    e.Data = data;
    // The six as shown keep their drawing order; typed ones are stored ascending.
    bool come = true;
    for (int i = 0; i < 6; ++i) come = come && sei[size_t(i)] == e.NumeroEstratto(i + 1);
    if (!come) {
        // With 45 3 78 12 60 9 stored and 9 changed to 10, the draw becomes 3 10 12 45 60 78.
        std::sort(sei.begin(), sei.end());
        uint8_t b[6];
        for (int i = 0; i < 6; ++i) b[i] = uint8_t(sei[size_t(i)]);
        e.ImpostaNumeri(b);
    }
    e.NumCompl = uint8_t(jolly[0]);
    e.SuperStar = uint8_t(superstar[0]);
    // What is shown is stored; an amount left as shown keeps all its figures.
    for (int r = 0; r < 6; ++r) {
        // Taken before the new count of winners is stored, because the quota shown depends on the
        // old one.
        const double mostrata = QuotaMostrata(e, r);
        const QString quota = GridQ->item(r, 2)->text();
        TVincitoriCategoria& v = e.Quote.VinCat[CategorieRighe[r]];
        v.Vincitori = LeggiIntero(GridQ->item(r, 1)->text());
        v.Quota = quota == TestoQuota(mostrata) ? mostrata : LeggiReale(quota);
    }
    // Sei keeps its count in one byte of the file.
    e.Quote.VinCat[6].Vincitori = std::min(e.Quote.VinCat[6].Vincitori, 255);
    // Exact comparison works because both values come from the same box; if untouched, the stored
    // amount keeps any decimals the box cannot show.
    if (EditMontepremi->value() != montepremiMostrato_) e.Quote.Montepremi = EditMontepremi->value();
    modificato_ = false;
    return true;
}

// The moves to the first, last, previous and next draw end here, so a draw that fails its checks
// cannot be left. Success of Acquisisce also means at least one draw, which the clamp needs for a
// valid range.
bool TFormAggArchivo::Vai(int indice) {
    if (!Acquisisce()) return false;
    Current = std::clamp(indice, 0, A().Count() - 1);
    Aggiorna();
    return true;
}

void TFormAggArchivo::Primo() { Vai(0); }
void TFormAggArchivo::Ultimo() { Vai(A().Count() - 1); }
// On the first draw the index stays put, yet the draw is still checked, stored and shown again.
void TFormAggArchivo::Precedente() { Vai(Current > 0 ? Current - 1 : 0); }
void TFormAggArchivo::Successivo() { Vai(Current < A().Count() - 1 ? Current + 1 : Current); }

// Walks back from the draw before this one to the nearest of the previous year whose number is not
// higher. From number 40 of 2005 it passes the earlier draws of 2005 and those of 2004 above 40,
// stopping at 40 or the next lower one. With no match it ends at index 0.
void TFormAggArchivo::AnnoPrima() {
    if (!Acquisisce()) return;
    const TEstrazione& e = A().Estrazioni[size_t(Current)];
    const int anno = e.Anno(), numero = e.Numero;
    int i = Current;
    if (i > 0) --i;
    while (i > 0) {
        const TEstrazione& d = A().Estrazioni[size_t(i)];
        if (d.Anno() == anno - 1 && d.Numero <= numero) break;
        --i;
    }
    Current = i;
    Aggiorna();
}

// Looks from the start of the archive for the first draw of the next year whose number is not
// lower. From number 40 of 2005 it finds 40 of 2006 or the next one above; with no match it ends
// at the last draw.
void TFormAggArchivo::AnnoDopo() {
    if (!Acquisisce()) return;
    const TEstrazione& e = A().Estrazioni[size_t(Current)];
    const int anno = e.Anno(), numero = e.Numero;
    const int ultimo = A().Count() - 1;
    int i = A().Count() > 1 ? 1 : 0;
    while (i < ultimo) {
        const TEstrazione& d = A().Estrazioni[size_t(i)];
        if (d.Anno() == anno + 1 && d.Numero >= numero) break;
        ++i;
    }
    Current = i;
    Aggiorna();
}

void TFormAggArchivo::AggiungiClick() {
    if (!Acquisisce()) return;
    // A reference into the vector, so it may be used only before push_back, which can move the
    // draws.
    const TEstrazione& ultima = A().Estrazioni.back();
    TEstrazione nuova(TEstrazione::SenzaData{});
    // One more than the last, held at 255 because the byte would wrap to 0.
    nuova.Numero = uint8_t(ultima.Numero < 255 ? ultima.Numero + 1 : 255);
    // Three days on, or four from a Saturday: Wednesday leads to Saturday, and Saturday to
    // Wednesday.
    nuova.Data = ultima.Data.addDays(ultima.Data.dayOfWeek() == Qt::Saturday ? 4 : 3);
    nuova.NumCompl = 0;
    A().Estrazioni.push_back(nuova);
    Current = A().Count() - 1;
    // Must come before the flag is set, since it clears it; without the flag, Acquisisce could
    // accept the new draw unchecked as an empty one.
    Aggiorna();
    // A new draw must be filled in (or deleted) before leaving it.
    modificato_ = true;
}

// Acquisisce is not called, so a draw left incomplete can still be removed.
void TFormAggArchivo::EliminaClick() {
    if (A().Count() == 0) return;
    if (A().Count() == 1) {
        Avvisa(MessaggioUltimoConcorso);
        return;
    }
    // The first NumeroEstrazioniStoriche places are protected as long as the archive holds more
    // draws than that.
    if (Current < TArchivio::NumeroEstrazioniStoriche && A().Count() > TArchivio::NumeroEstrazioniStoriche) {
        Avvisa(MessaggioConcorsoStorico);
        return;
    }
    if (MostraMessaggio(QString::fromUtf8(DomandaEliminaConcorso), mtConferma, mbSiNo) != mrSi) return;
    A().Estrazioni.erase(A().Estrazioni.begin() + Current);
    // Deleting the last draw leaves Current one past the end, so it steps back to the new last.
    if (Current >= A().Count()) Current = A().Count() - 1;
    Aggiorna();
}

void TFormAggArchivo::OkClick() {
    if (!Acquisisce()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool salvato = A().Salva();
    // The limit moves to the maximum only after a successful save, and only if AlLimite held on
    // opening; the configuration is then saved as well.
    if (salvato && EstremoAlLimite) {
        A().ImpostaLimiteMassimo();
        if (ConfigurazioneProgramma) ConfigurazioneProgramma->Salva();
    }
    // Placed before the return below, so that a failed save does not leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (!salvato) return;  // the archive has said why; the edits stay for another try
    copia_ = A().Estrazioni;
    accept();
}

void TFormAggArchivo::AnnullaClick() { reject(); }

// QDialog also calls this for Esc and on closing the window, so those undo the edits just as
// Annulla does.
void TFormAggArchivo::reject() {
    // Back to the draws the window found: the archive as it was on opening.
    if (archivio_ && !annullato_) {
        A().Estrazioni = copia_;
        annullato_ = true;
    }
    QDialog::reject();
}
