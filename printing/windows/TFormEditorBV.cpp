/*
 * Edits a list of betting slips, each with bases, variants and a number of bases from 1 to 5, and
 * loads, saves, prices, prints and checks them against a draw. One slip is on screen at a time:
 * AcquisisceVista stores the grids in the slip at Current and AggiornaVista shows that slip again,
 * so navigation, saving and printing store the view first. changeEnabled tells the user's edits
 * from the program's own refreshes, and DatiModificati makes Conferma ask before the list is
 * replaced or the window closes. Two further dialogs fill the list from a column file and count
 * the winnings.
 */
#include "printing/windows/TFormEditorBV.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/NomiFile.h"
#include "core/Numerici.h"
#include "core/TmmPrinter.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/Stampanti.h"
#include "core/Stampanti.h"
#include "core/windows/TGraphNumSelector.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TCasSelector.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "printing/TStampaSchedine.h"
#include "printing/TVincite.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TFormGeneraSchStampa.h"
#include "printing/windows/TFormStampaBollette.h"
#include "platform/FileBinario.h"

namespace {
const char* const MessaggioNonCaricate = "Impossibile Caricare le Combinazioni";
const char* const MessaggioNonSalvate = "Impossibile Salvare le Combinazioni";

TGraphNumSelector* Griglia(QWidget* padre, const char* nome) {
    auto* g = new TGraphNumSelector(padre);
    g->setObjectName(nome);
    return g;
}

// The button ids run from 1 to 5 and equal the number of bases, so checkedId can be stored in
// NumBasi without a conversion. The group is exclusive, which keeps at most one button pressed.
QButtonGroup* PulsantiBasi(QWidget* padre, QHBoxLayout* riga, int premuto) {
    auto* gruppo = new QButtonGroup(padre);
    gruppo->setExclusive(true);
    for (int b = 1; b <= 5; ++b) {
        auto* p = new QPushButton(QStringLiteral("B%1").arg(b), padre);
        p->setObjectName(QStringLiteral("B%1").arg(b));
        p->setCheckable(true);
        p->setChecked(b == premuto);
        gruppo->addButton(p, b);
        riga->addWidget(p);
    }
    return gruppo;
}

QString Valuta(double x) { return QStringLiteral("  € ") + FormattaImporto(x); }
}  // namespace

TFormEditorBV::TFormEditorBV(QWidget* parent) : QDialog(parent) {
    setObjectName("FormEditorBV");
    setProperty("ContestoAiuto", ContestoAiuto);
    NomeFile = CartellaCombinazioni() + QStringLiteral("/Personali.Cbv");

    auto* barra = new QToolBar(this);
    auto strumento = [&](const char* nome, const char* testo) {
        auto* b = new QToolButton(barra);
        b->setObjectName(nome);
        b->setText(QString::fromUtf8(testo));
        b->setToolTip(QString::fromUtf8(testo));
        barra->addWidget(b);
        return b;
    };
    BtnAzzera = strumento("BtnAzzera", "Azzera");
    BtnCarica = strumento("BtnCarica", "Carica Schedine");
    BtnSalva = strumento("BtnSalva", "Salva le Schedine");
    BtnSalvaConNome = strumento("BtnSalvaConNome", "Salva le Schedine con Nome");
    BtnStampaSchedine = strumento("BtnStampaSchedine", "Stampa su Schedine");
    BtnStampaTabulato = strumento("BtnStampaTabulato", "Stampa Tabulato");
    BtnSpoglio = strumento("BtnSpoglio", "Spoglio");
    strumento("BtnHelp", "Help");
    BtnUscita = strumento("BtnUscita", "Uscita");

    // Builds one side of the window and stores the new grid through the pointer reference, so
    // ProBasi or ProVarianti is set by the call. The flag basi decides which half of the slip the
    // five buttons work on.
    auto parte = [&](const char* titolo, TGraphNumSelector*& griglia, const char* nome, bool basi) {
        auto* g = new QGroupBox(QString::fromUtf8(titolo), this);
        griglia = Griglia(g, nome);
        auto* v = new QVBoxLayout(g);
        v->addWidget(griglia);
        auto* riga = new QHBoxLayout;
        const char* const testi[] = {"Tutti", "Azzera", "Copia", "Incolla", "Inserisce File di Combinazioni"};
        for (int i = 0; i < 5; ++i) {
            auto* b = new QPushButton(QString::fromUtf8(testi[i]), g);
            b->setObjectName(QStringLiteral("%1%2").arg(basi ? "Basi" : "Varianti").arg(i));
            riga->addWidget(b);
            // i and basi are captured by value because the handler runs long after parte has
            // returned. The slip is looked up at the click, so the buttons act on the one then on
            // screen.
            connect(b, &QPushButton::clicked, this, [this, i, basi] {
                if (i == 4) {
                    InserisciFile(basi);
                    return;
                }
                // Pasting needs no reading of the grids, since it replaces this side whole. The
                // other commands start from what is selected now; the result is ignored because an
                // incomplete slip is normal while editing.
                if (i != 3) AcquisisceVista(true);
                TCombinazione& c = basi ? Schedina().Basi : Schedina().Varianti;
                if (i == 0) {
                    c.Azzera();
                    // Numeri is filled from index 1: the count is raised before each store, so 1
                    // lands in Numeri[1] and 90 in Numeri[90], with NumElementi at 90.
                    for (int n = 1; n <= 90; ++n) c.Numeri[++c.NumElementi] = int16_t(n);
                } else if (i == 1) {
                    c.Azzera();
                } else if (i == 2) {
                    // Buffer belongs to the editor and not to a slip, so numbers copied here can
                    // be pasted into the other side or into another slip. Copying changes no data,
                    // hence the return before Modificato.
                    Buffer.Copia(c);
                    return;
                } else {
                    c.Copia(Buffer);
                }
                // The slip was changed behind the grids. With the flag false AggiornaVista writes
                // the slip into them, and it sets the flag back to true at its end; left true,
                // only the label and the costs would be refreshed.
                changeEnabled = false;
                AggiornaVista();
                Modificato();
            });
        }
        v->addLayout(riga);
        return g;
    };
    QGroupBox* gruppoBasi = parte("Basi", ProBasi, "ProBasi", true);
    QGroupBox* gruppoVarianti = parte("Varianti", ProVarianti, "ProVarianti", false);

    auto* rigaB = new QHBoxLayout;
    GruppoBasi = PulsantiBasi(this, rigaB, 1);
    LabelSchedina = new QLabel(this);
    LabelSchedina->setObjectName("LabelSchedina");
    auto navigazione = [&](const char* nome, const char* testo) {
        auto* b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(nome);
        return b;
    };
    BtnPrima = navigazione("BtnPrima", "|<");
    BtnPrecedente = navigazione("BtnPrecedente", "<");
    BtnSuccessiva = navigazione("BtnSuccessiva", ">");
    BtnUltima = navigazione("BtnUltima", ">|");
    BtnAggiungi = navigazione("BtnAggiungi", "+");
    BtnElimina = navigazione("BtnElimina", "-");
    CheckValidita = new QCheckBox(QStringLiteral("Controlla la Validità dei Numeri"), this);
    CheckValidita->setObjectName("CheckValidita");
    CheckValidita->setChecked(true);
    LabelCostoSchedina = new QLabel(this);
    LabelCostoSchedina->setObjectName("LabelCostoSchedina");
    LabelCostoTotale = new QLabel(this);
    LabelCostoTotale->setObjectName("LabelCostoTotale");

    auto* v = new QVBoxLayout(this);
    v->addWidget(barra);
    auto* griglie = new QHBoxLayout;
    griglie->addWidget(gruppoBasi);
    griglie->addWidget(gruppoVarianti);
    v->addLayout(griglie);
    rigaB->addStretch();
    rigaB->addWidget(new QLabel(QStringLiteral("Nº Schedina"), this));
    rigaB->addWidget(LabelSchedina);
    for (QPushButton* b : {BtnPrima, BtnPrecedente, BtnSuccessiva, BtnUltima, BtnAggiungi, BtnElimina})
        rigaB->addWidget(b);
    v->addLayout(rigaB);
    auto* costi = new QGridLayout;
    costi->addWidget(CheckValidita, 0, 0, 2, 1);
    costi->addWidget(new QLabel(QStringLiteral("Costo della Shedina"), this), 0, 1);
    costi->addWidget(LabelCostoSchedina, 0, 2);
    costi->addWidget(new QLabel(QStringLiteral("Costo totale del Sistema"), this), 1, 1);
    costi->addWidget(LabelCostoTotale, 1, 2);
    v->addLayout(costi);

    // Changes made while AggiornaVista fills the grids are skipped here, or a half refreshed view
    // would be stored back into the slip. The view is stored before the costs are computed because
    // these are read from the slips.
    auto cambiato = [this] {
        if (!changeEnabled) return;
        Modificato();
        AcquisisceVista(true);
        AggiornaCosti();
    };
    connect(ProBasi, &TGraphNumSelector::OnChange, this, cambiato);
    connect(ProVarianti, &TGraphNumSelector::OnChange, this, cambiato);
    connect(GruppoBasi, &QButtonGroup::idClicked, this, cambiato);
    connect(BtnPrima, &QPushButton::clicked, this, [this] { Prima(); });
    connect(BtnPrecedente, &QPushButton::clicked, this, [this] { Precedente(); });
    connect(BtnSuccessiva, &QPushButton::clicked, this, [this] { Successiva(); });
    connect(BtnUltima, &QPushButton::clicked, this, [this] { Ultima(); });
    connect(BtnAggiungi, &QPushButton::clicked, this, [this] { Aggiungi(); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { Elimina(); });
    connect(BtnAzzera, &QToolButton::clicked, this, [this] { Azzera(); });
    connect(BtnCarica, &QToolButton::clicked, this, [this] { Carica(); });
    connect(BtnSalva, &QToolButton::clicked, this, [this] { SalvaConNome(false); });
    connect(BtnSalvaConNome, &QToolButton::clicked, this, [this] { SalvaConNome(true); });
    connect(BtnUscita, &QToolButton::clicked, this, [this] { close(); });
    connect(BtnStampaTabulato, &QToolButton::clicked, this, [this] {
        if (!AcquisisceVista(false)) return;
        StampaConConferma(
                QStringLiteral("Tabulato Basi e Varianti"),
                [this](TmmPrinter& st) { StampaTabulatoBV(st, GestoreBV, NomeFile); },
                [this] { return ProprietaStampante(this); }, QString::fromUtf8(MessaggioTabulatoNonStampato));
    });
    connect(BtnSpoglio, &QToolButton::clicked, this, [this] {
        if (AcquisisceVista(false)) MostraSpoglio();
    });
    connect(BtnStampaSchedine, &QToolButton::clicked, this, [this] { StampaSuSchedine(); });

    // The list needs a slip before the first refresh, which reads the one at Current. Azzera,
    // Carica, Elimina and Inserisci keep at least one for the same reason.
    GestoreBV.Schedine.emplace_back();
    AggiornaTitolo();
    AggiornaVista();
}

void TFormEditorBV::Modificato() { DatiModificati = true; }

void TFormEditorBV::AggiornaTitolo() {
    setWindowTitle(QStringLiteral("Editor di Schedine Basi e Varianti - ") + QFileInfo(NomeFile).fileName());
}

// Stores the view first and judges it afterwards, so a false result does not undo the edit: the
// slip already holds the selected numbers. With the validity box cleared anything is accepted. In
// silent mode with the box ticked it returns false without checking, so the result means something
// only to callers that pass false.
bool TFormEditorBV::AcquisisceVista(bool silenzioso) {
    TSchedinaBV& s = Schedina();
    ProBasi->AcquisisceSelezionati(s.Basi);
    ProVarianti->AcquisisceSelezionati(s.Varianti);
    // checkedId is -1 when no button is pressed; the clamp turns that into 1.
    s.NumBasi = uint8_t(std::clamp(GruppoBasi->checkedId(), 1, 5));
    if (!CheckValidita->isChecked()) return true;
    if (silenzioso) return false;
    TCombinazione comuni;
    comuni.Copia(s.Basi);
    comuni.Interseca(s.Varianti);
    // Sorted so that the message names the shared numbers in ascending order. With bases 5, 12, 30
    // and variants 12, 30, 41 the common ones are 12 and 30, and the plural message is used.
    comuni.Ordina();
    if (comuni.NumElementi == 1) {
        MostraMessaggio(QStringLiteral("Il numero %1 è stato inserito sia nelle Basi che nelle Varianti").arg(comuni.Numeri[1]),
                        mtAttenzione, mbOK);
        return false;
    }
    if (comuni.NumElementi > 1) {
        MostraMessaggio(QStringLiteral("I numeri %1 sono stati inseriti sia nelle Basi che nelle Varianti")
                            .arg(comuni.ComeTesto(true).simplified()),
                        mtAttenzione, mbOK);
        return false;
    }
    // The first rule that fails gives the message. With B3 pressed, two bases are refused while
    // three or more pass; the count of variants is only tested for zero.
    const char* errore = nullptr;
    if (s.Basi.NumElementi == 0)
        errore = "Non sono state inserite le Basi";
    else if (s.Varianti.NumElementi == 0)
        errore = "Non sono state inserite le Varianti";
    else if (s.Basi.NumElementi < s.NumBasi)
        errore = "La quantità di numeri inseriti nelle Basi è insufficiente";
    if (errore) {
        MostraMessaggio(QString::fromUtf8(errore), mtAttenzione, mbOK);
        return false;
    }
    return true;
}

// Fills the grids only when changeEnabled is false, that is when the slip changed without the user
// touching them. Costs and slip number are refreshed in both cases, and the flag ends true so that
// later edits are heard again.
void TFormEditorBV::AggiornaVista() {
    LabelSchedina->setText(QString::number(Current + 1));
    if (!changeEnabled) {
        const TSchedinaBV& s = Schedina();
        ProBasi->ImpostaSelezionati(s.Basi);
        ProVarianti->ImpostaSelezionati(s.Varianti);
        // setChecked does not emit idClicked, so this does not count as an edit. A number of bases
        // with no button leaves the pressed one as it is.
        if (QAbstractButton* b = GruppoBasi->button(s.NumBasi)) b->setChecked(true);
    }
    AggiornaCosti();
    changeEnabled = true;
}

// Both amounts come from the stored slips and not from the grids, so an edit must go through
// AcquisisceVista first.
void TFormEditorBV::AggiornaCosti() {
    LabelCostoSchedina->setText(Valuta(Schedina().Costo()));
    LabelCostoTotale->setText(Valuta(GestoreBV.CostoTotale()));
}

// Does not store the slip being left: callers that want to keep its edits call AcquisisceVista
// before. The list must not be empty, because std::clamp needs an upper bound that is not below 0.
void TFormEditorBV::MostraSchedina(int indice) {
    Current = std::clamp(indice, 0, int(GestoreBV.Schedine.size()) - 1);
    changeEnabled = false;
    AggiornaVista();
}

void TFormEditorBV::Prima() {
    if (AcquisisceVista(false)) MostraSchedina(0);
}
void TFormEditorBV::Ultima() {
    if (AcquisisceVista(false)) MostraSchedina(int(GestoreBV.Schedine.size()) - 1);
}
void TFormEditorBV::Precedente() {
    // The position is tested first, so at the end of the list the button does nothing and raises
    // no validity message. A slip that fails the check stays on screen.
    if (Current > 0 && AcquisisceVista(false)) MostraSchedina(Current - 1);
}
void TFormEditorBV::Successiva() {
    if (Current < int(GestoreBV.Schedine.size()) - 1 && AcquisisceVista(false)) MostraSchedina(Current + 1);
}

// The new slip goes to the end of the list wherever Current is, and becomes the one shown. The
// slip on screen must pass the check first.
void TFormEditorBV::Aggiungi() {
    if (GestoreBV.Schedine.empty()) {
        GestoreBV.Schedine.emplace_back();
        MostraSchedina(0);
        return;
    }
    if (!AcquisisceVista(false)) return;
    GestoreBV.Schedine.emplace_back();
    MostraSchedina(int(GestoreBV.Schedine.size()) - 1);
    Modificato();
}

// The last remaining slip cannot be removed. The view is not stored, since its slip is the one
// that goes.
void TFormEditorBV::Elimina() {
    if (GestoreBV.Schedine.size() < 2) return;
    GestoreBV.Schedine.erase(GestoreBV.Schedine.begin() + Current);
    // The next slip takes the place of the removed one. Removing the last of three, at index 2,
    // leaves two slips and shows index 1.
    MostraSchedina(std::min(Current, int(GestoreBV.Schedine.size()) - 1));
    Modificato();
}

// True means the caller may go on: nothing was changed, the user gave up the changes, or they were
// saved. Cancel, a failed save and a save stopped by the validity check give false, so the caller
// leaves the list alone.
bool TFormEditorBV::Conferma(bool conAnnulla) {
    if (!DatiModificati) return true;
    const int r = MostraMessaggio(QStringLiteral("Le combinazioni non sono state salvate. Vuoi salvarle ? "), mtConferma,
                                  conAnnulla ? mbSiNoAnnulla : mbSiNo);
    if (r == mrSi) return SalvaConNome(false);  // true only when the list was saved
    return r == mrNo;
}

// Empties the list down to one new slip but keeps NomeFile, so a later save still aims at the same
// file.
void TFormEditorBV::Azzera() {
    if (!Conferma(false)) return;
    GestoreBV.Schedine.clear();
    GestoreBV.Schedine.emplace_back();
    DatiModificati = false;
    MostraSchedina(0);
}

QString TFormEditorBV::ChiediFileCarica() {
    QString nome;
    QFileDialog d(this, QStringLiteral("Carica le Combinazioni"), CartellaDialogo(CartellaCombinazioni()), QStringLiteral("Cbv file (*.Cbv *.cbv)"));
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDefaultSuffix(QStringLiteral("Cbv"));
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) nome = d.selectedFiles().first();
    RicordaCartellaDialogo(nome);
    return nome;
}

// Returns an empty string on cancel. A name typed without an extension gets the default one, so
// "Prova" becomes "Prova.Cbv" before SalvaConNome tests whether it exists.
QString TFormEditorBV::ChiediFileSalva() {
    QFileDialog d(this, QStringLiteral("Salva le Combinazioni"), CartellaDialogo(NomeFile), QStringLiteral("Cbv file (*.Cbv *.cbv)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("Cbv"));
    d.setOption(QFileDialog::DontConfirmOverwrite);  // asked in the program's words
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    RicordaCartellaDialogo(d.selectedFiles().first());
    return d.selectedFiles().first();
}

void TFormEditorBV::Carica() {
    if (!Conferma(true)) return;
    const QString nome = ChiediFileCarica();
    if (nome.isEmpty()) return;
    // The name and the title change only with a list that loaded.
    TGestoreBV letto;
    // Read into a separate manager, so a file that fails leaves the slips on screen untouched.
    if (!letto.Carica(nome)) {
        MostraMessaggio(QString::fromUtf8(MessaggioNonCaricate), mtErrore, mbOK);
        return;
    }
    GestoreBV.Schedine = std::move(letto.Schedine);
    if (GestoreBV.Schedine.empty()) GestoreBV.Schedine.emplace_back();
    NomeFile = nome;
    AggiornaTitolo();
    DatiModificati = false;
    MostraSchedina(0);
}

// Returns true only after the file was written, which Conferma relies on. A slip that fails the
// check, a cancelled dialog, a refused overwrite or a write error leave the name and the modified
// flag as they were.
bool TFormEditorBV::SalvaConNome(bool chiediNome) {
    if (!AcquisisceVista(false)) return false;
    QString nome = NomeFile;
    // The default name is not written without asking the first time. After one successful save
    // PrimaVoltaSN is false and the plain save command goes straight to the current file.
    if (chiediNome || (PrimaVoltaSN && QFileInfo(NomeFile).fileName() == QLatin1String("Personali.Cbv"))) {
        nome = ChiediFileSalva();
        if (nome.isEmpty()) return false;
        if (QFileInfo::exists(nome) &&
            MostraMessaggio(QStringLiteral("Il file esiste gia. Vuoi sovrascriverlo ? "), mtConferma, mbSiNo) != mrSi)
            return false;
    }
    if (!GestoreBV.Salva(nome)) {
        MostraMessaggio(QString::fromUtf8(MessaggioNonSalvate), mtErrore, mbOK);
        return false;
    }
    if (nome != NomeFile) {
        NomeFile = nome;
        AggiornaTitolo();
    }
    PrimaVoltaSN = false;
    DatiModificati = false;
    return true;
}

// QDialog sends both Escape and the closing of a visible window through reject, so the question
// about unsaved data is asked in this one place.
void TFormEditorBV::reject() {
    if (Conferma(true)) QDialog::reject();
}

void TFormEditorBV::MostraInserimento(bool basi) {
    TFormInsAutomaticoBV f(*this, basi, this);
    f.exec();
}

void TFormEditorBV::InserisciFile(bool basi) {
    AcquisisceVista(true);
    MostraInserimento(basi);
}

// Turns each column of the file into a slip: its numbers go to the side named by basi, altri to
// the other side. Writing starts at Current, overwrites the slips found there and appends once the
// end is reached. A file that cannot be read returns false before the list is touched.
bool TFormEditorBV::Inserisci(const QString& file, bool basi, const TCombinazione& altri, int numBasi) {
    T_GestoreListaColonne colonne;
    if (!QFileInfo(file).isFile() || !colonne.CaricaDaFileFN(file)) {
        MostraMessaggio(QString::fromUtf8(MessaggioNonCaricate), mtErrore, mbOK);
        return false;
    }
    auto& lista = GestoreBV.Schedine;
    // Empty slips at the head go first.
    size_t vuote = 0;
    while (vuote < lista.size() && lista[vuote].Vuota()) ++vuote;
    lista.erase(lista.begin(), lista.begin() + qsizetype(vuote));
    // Current follows its slip after the removal: with two empty slips at the head, index 3
    // becomes 1. If Current was itself one of the removed slips the result is held at 0.
    Current = std::max(0, Current - int(vuote));
    // On the last slip the insertion begins after it: with three slips and Current 2, it becomes 3
    // and the columns are appended. From index 0 of the same list, five columns overwrite the
    // three slips and append two.
    if (!lista.empty() && Current == int(lista.size()) - 1) ++Current;  // after the last slip
    const bool vuoto = altri.NumElementi == 0;
    int inseriti = 0;
    for (int64_t i = 0; i < colonne.NumeroDiColonne(); ++i) {
        const T_Colonna& c = colonne[i];
        TCombinazione numeri;
        // A column holds its numbers from byte 0 and a zero ends it early; the size test stops the
        // loop when the column is full. The combination counts from 1, so byte 0 goes to
        // Numeri[1].
        for (size_t p = 0; p < sizeof(T_Colonna) && c[p]; ++p) numeri.Numeri[++numeri.NumElementi] = int16_t(c[p]);
        TSchedinaBV nuova;
        nuova.NumBasi = uint8_t(numBasi);
        (basi ? nuova.Basi : nuova.Varianti).Copia(numeri);
        (basi ? nuova.Varianti : nuova.Basi).Copia(altri);
        if (Current >= int(lista.size())) {
            lista.push_back(nuova);
        } else if (vuoto) {
            // With no numbers chosen for the other side, an existing slip keeps what it has there;
            // only the side from the file and the number of bases are replaced. This lets bases
            // and variants be loaded from two files in two passes.
            TSchedinaBV& s = lista[size_t(Current)];
            s.NumBasi = uint8_t(numBasi);
            (basi ? s.Basi : s.Varianti).Copia(numeri);
        } else {
            lista[size_t(Current)] = nuova;
        }
        ++Current;
        ++inseriti;
    }
    // A file without columns can leave nothing once the empty slips are removed, and
    // MostraSchedina needs at least one.
    if (lista.empty()) lista.emplace_back();
    MostraMessaggio(QStringLiteral("Sono state inserite %1 Combinazioni").arg(inseriti), mtInformazione, mbOK);
    AggiornaTitolo();
    Modificato();
    MostraSchedina(0);
    return true;
}

// Basi names the side that the file fills, so the grid Pro collects the numbers for the opposite
// side; the two captions are swapped accordingly.
TFormInsAutomaticoBV::TFormInsAutomaticoBV(TFormEditorBV& editor, bool basi, QWidget* parent)
    : QDialog(parent), Basi(basi), editor_(editor) {
    setObjectName("FormInsAutomaticoBV");
    setWindowTitle(QStringLiteral("Inserimento automatico Basi e Varianti"));
    auto* punti = new QGroupBox(QStringLiteral("Punti base"), this);
    auto* rigaB = new QHBoxLayout(punti);
    GruppoBasi = PulsantiBasi(punti, rigaB, 3);
    LabelNumIns = new QLabel(basi ? QStringLiteral("Numeri da inserire nelle Varianti")
                                  : QStringLiteral("Numeri da inserire nelle Basi"),
                             this);
    LabelNumIns->setObjectName("LabelNumIns");
    Pro = Griglia(this, "Pro");
    auto* gruppo = new QGroupBox(basi ? QStringLiteral("File da inserire nelle Basi")
                                      : QStringLiteral("File da inserire nelle Varianti"),
                                 this);
    gruppo->setObjectName("GroupBox");
    Source = new QLineEdit(gruppo);
    Source->setObjectName("Source");
    BtnCerca = new QPushButton(QStringLiteral("Cerca"), gruppo);
    auto* hg = new QHBoxLayout(gruppo);
    hg->addWidget(Source);
    hg->addWidget(BtnCerca);
    BtnInserisci = new QPushButton(QStringLiteral("Inserisci"), this);
    BtnInserisci->setObjectName("BtnInserisci");
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(punti);
    v->addWidget(LabelNumIns);
    v->addWidget(Pro);
    v->addWidget(gruppo);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(BtnInserisci);
    p->addWidget(BtnAnnulla);
    p->addWidget(new QPushButton(QStringLiteral("Aiuto"), this));
    v->addLayout(p);
    connect(BtnCerca, &QPushButton::clicked, this, [this] {
        const QString nome = QFileDialog::getOpenFileName(this, QStringLiteral("Seleziona il File Colonnare"),
                                                          CartellaDialogo(CartellaCombinazioni()),
                                                          QStringLiteral("File Colonnare (*.Cmb *.cmb)"));
        RicordaCartellaDialogo(nome);
        if (!nome.isEmpty()) Source->setText(nome);
    });
    connect(BtnInserisci, &QPushButton::clicked, this, [this] { Inserisci(); });
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormInsAutomaticoBV::Inserisci() {
    TCombinazione altri;
    Pro->AcquisisceSelezionati(altri);
    // The dialog closes only after a successful insertion. On failure it stays open with the path
    // and numbers still in place.
    if (editor_.Inserisci(Source->text().trimmed(), Basi, altri, std::clamp(GruppoBasi->checkedId(), 1, 5))) accept();
}

TFormSpoglioBV::TFormSpoglioBV(const TGestoreBV& gestore, QWidget* parent) : QDialog(parent), gestore_(gestore) {
    setObjectName("FormSpoglioBV");
    setWindowTitle(QStringLiteral("Spoglio Schedine Basi e Varianti"));
    setProperty("ContestoAiuto", ContestoAiuto);
    auto selettore = [this](const char* nome, int caselle) {
        auto* s = new TCasSelector(this);
        s->setObjectName(nome);
        s->SetTotaleNumeri(caselle);
        s->SetNumeriPerRiga(caselle);
        return s;
    };
    ProVinc = selettore("ProVinc", 6);
    ProJolly = selettore("ProJolly", 1);
    BtnSpoglio = new QPushButton(QStringLiteral("Spoglio"), this);
    BtnSpoglio->setObjectName("BtnSpoglio");
    TabVinc = new QTableWidget(0, 6, this);
    TabVinc->setObjectName("TabVinc");
    TabVinc->setHorizontalHeaderLabels({QStringLiteral("Schedina Nº"), QStringLiteral("6"), QStringLiteral("5+1"),
                                        QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3")});
    TabVinc->verticalHeader()->hide();
    TabVinc->horizontalHeader()->setStretchLastSection(true);
    TabVinc->horizontalHeader()->setMinimumSectionSize(24);
    TabVinc->setColumnWidth(0, 70);
    for (int c = 1; c < 5; ++c) TabVinc->setColumnWidth(c, 28);
    TabVinc->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TabVinc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* trovate = new QGroupBox(QStringLiteral("Vincite trovate"), this);
    auto* gt = new QGridLayout(trovate);
    const char* const etichette[8] = {"6 Punti  : ", "5+1 Punti  : ", "5 Punti  : ", "4 Punti  : ",
                                      "3 Punti  : ", "2 Punti  : ",   "1 Punto  : ", "0 Punti  : "};
    for (int i = 0; i < 8; ++i) {
        gt->addWidget(new QLabel(QString::fromUtf8(etichette[i]), trovate), i, 0);
        Punti[i] = new QLabel(QStringLiteral("0"), trovate);
        Punti[i]->setObjectName(QStringLiteral("Punti%1").arg(i));
        gt->addWidget(Punti[i], i, 1);
    }
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Combinazione Vincente"), this));
    h->addWidget(ProVinc);
    h->addWidget(new QLabel(QStringLiteral("Jolly"), this));
    h->addWidget(ProJolly);
    h->addWidget(BtnSpoglio);
    v->addLayout(h);
    v->addWidget(new QLabel(QStringLiteral("Vincite per ogni schedina"), this));
    auto* h2 = new QHBoxLayout;
    h2->addWidget(TabVinc, 1);
    h2->addWidget(trovate);
    v->addLayout(h2);
    auto* p = new QHBoxLayout;
    p->addStretch();
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    p->addWidget(chiudi);
    p->addWidget(new QPushButton(QStringLiteral("Aiuto"), this));
    v->addLayout(p);
    connect(BtnSpoglio, &QPushButton::clicked, this, [this] { Spoglio(); });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    AdattaTabVinc();
}

// Fits the columns to their contents, with the widths in disegno as minimums, and fixes the
// table's width to their sum. It is run at construction and again after each count, because larger
// figures may need more room.
void TFormSpoglioBV::AdattaTabVinc() {
    const int disegno[6] = {70, 28, 28, 28, 28, 24};
    QHeaderView* h = TabVinc->horizontalHeader();
    // The stretched last section would report the leftover space as its width, so stretching is
    // off while the columns are measured and on again afterwards.
    h->setStretchLastSection(false);
    TabVinc->resizeColumnsToContents();
    int larghezza = 2 * TabVinc->frameWidth();
    for (int c = 0; c < TabVinc->columnCount(); ++c) {
        const int w = std::max(disegno[c], TabVinc->columnWidth(c));
        TabVinc->setColumnWidth(c, w);
        larghezza += w;
    }
    h->setStretchLastSection(true);
    const int n = TabVinc->rowCount();
    if (n >= 12) larghezza += TabVinc->verticalScrollBar()->sizeHint().width();
    // The minimum widths add up to 206 plus the frame, so a short table normally rests on the
    // floor of 210. From 12 rows on, room for the vertical scroll bar is added and the floor rises
    // to 226.
    TabVinc->setFixedWidth(std::max(n < 12 ? 210 : 226, larghezza));
}

// Counts the winnings of every slip for the typed draw. An incomplete draw, or a jolly found among
// the six, returns false before the table is touched.
bool TFormSpoglioBV::Spoglio() {
    VinciteBV.fill(0);
    TCombinazione sei, jolly;
    if (!ProVinc->AcquisisceCombinazione(sei, false) || !ProJolly->AcquisisceCombinazione(jolly, false)) return false;
    if (JollyNellaSestina(sei, jolly)) return false;
    const int n = int(gestore_.Schedine.size());
    TabVinc->setRowCount(n);
    // Table columns 6, 5+1, 5, 4, 3 from the counts' indexes.
    const int indici[5] = {6, 7, 5, 4, 3};
    for (int s = 0; s < n; ++s) {
        const TSchedinaBV& sc = gestore_.Schedine[size_t(s)];
        TVincite proprie{};
        // An empty jolly is passed as 0, so the count can run without one. proprie starts from
        // zero for each slip and is then added to the totals in VinciteBV.
        ContaVinciteBVS(sc.NumBasi, sc.Basi, sc.Varianti, sei, jolly.NumElementi ? jolly.Numeri[1] : 0, proprie);
        for (int k = 0; k < 8; ++k) VinciteBV[size_t(k)] += proprie[size_t(k)];
        auto cella = [](const QString& t) {
            auto* c = new QTableWidgetItem(t);
            c->setTextAlignment(Qt::AlignCenter);
            return c;
        };
        TabVinc->setItem(s, 0, cella(QString::number(s + 1)));
        for (int c = 0; c < 5; ++c) TabVinc->setItem(s, c + 1, cella(QString::number(proprie[size_t(indici[c])])));
    }
    AdattaTabVinc();
    // The same order as the labels built in the constructor, which continue down to 0 points where
    // the table stops at 3.
    const int ordine[8] = {6, 7, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < 8; ++i) Punti[i]->setText(QString::number(VinciteBV[size_t(ordine[i])]));
    return true;
}

void TFormEditorBV::MostraSpoglio() {
    TFormSpoglioBV f(GestoreBV, this);
    EseguiModale(f);
}

// Prints one job per slip. The print form reads its layout from the global configuration, so some
// settings are replaced for the run and put back at the end.
void TFormEditorBV::StampaSuSchedine() {
    if (!AcquisisceVista(false)) return;
    TFormStampaBollette stampa(this);
    TFormGeneraSchStampa alimentazione(this);
    const int tipo = ConfigurazioneProgramma ? ConfigurazioneProgramma->TipoSchedina : 5;
    // Set before the feed dialog opens, so that it runs with this slip type. The former type is
    // kept in tipo and restored whether or not the user prints.
    if (ConfigurazioneProgramma) ConfigurazioneProgramma->TipoSchedina = 3;
    EseguiModale(alimentazione);
    if (alimentazione.StampaPressed && ConfigurazioneProgramma) {
        T_TaraturaSchedine& taratura = ConfigurazioneProgramma->TaraturaSchedine;
        const int colonne = taratura.ColPerSched;
        taratura.ColPerSched = 2;
        // One job per slip: on the PDF printer each goes to a file of its own,
        // numbered after a file that was set.
        const QString pdf = FileStampaPdf();
        const bool suPdf = StampanteSelezionata().outputFormat() == QPrinter::PdfFormat && FileStampaPdfScelto();
        int n = 0;
        for (const TSchedinaBV& s : GestoreBV.Schedine) {
            // n still counts the slips already printed. The first one uses the chosen file as it
            // is; for the second n is 1, so "giocata.pdf" becomes "giocata-2.pdf". Each name is
            // built from the original pdf, so the numbers do not pile up.
            if (suPdf && n > 0) {
                QString nome = pdf;
                nome.insert(nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? nome.size() - 4 : nome.size(),
                            QStringLiteral("-%1").arg(n + 1));
                ImpostaFileStampaPdf(nome);
            }
            // Comb is filled from index 1: bases in 1, variants in 2. These fields must be set
            // before ImpostaTutto and the click, which act on them.
            stampa.NumeroBasi = s.NumBasi;
            stampa.Comb[1].Copia(s.Basi);
            stampa.Comb[2].Copia(s.Varianti);
            stampa.SchedineSingole = true;
            stampa.SchedineBV = true;
            stampa.NumeroScBV = ++n;
            stampa.SchedaRidotti = false;
            stampa.ImpostaTutto();
            stampa.OKBtnClick(this);
        }
        taratura.ColPerSched = colonne;
        // Gives back the file chosen by the user, or later prints would go to the last numbered
        // one.
        if (suPdf) ImpostaFileStampaPdf(pdf);
    }
    if (ConfigurazioneProgramma) {
        // Restored before Salva, so the temporary type is not what gets written to the
        // configuration.
        ConfigurazioneProgramma->TipoSchedina = tipo;
        ConfigurazioneProgramma->Salva();
    }
}
