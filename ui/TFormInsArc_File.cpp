/*
 * Turns draws, columns of a file or a number of empty combinations into filter combinations of the
 * quadro on show. Both actions read the same source controls: Inserisci creates one condition per
 * item and appends it to the quadro's list, while Modifica first matches the number of items with
 * the filters already there and then overwrites them in list order. The scores in GrPunti go to
 * each filter when CheckPt is ticked. Inserisci also changes the global NumeriPerColonna, which
 * showEvent uses to size the score grid.
 */
#include "ui/TFormInsArc_File.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Quadro.h"
#include "conditions/windows/TGraphpt.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TArchivio.h"
#include "core/T_GestoreListaColonne.h"
#include "ui/TFrmQuadro.h"

namespace {

// The draws at the archive positions da..a (1-based), empty records left out:
// what "Inserisci" adds and "Modifica" expects.
std::vector<const TEstrazione*> EstrazioniPosizioni(int da, int a) {
    // Returns pointers to the archive's own records, so the archive must not change while they are
    // in use. The range is cut to the archive, and a missing archive or da beyond a gives an empty
    // list. The result can be shorter than the range: positions 10..12 with 11 empty give two
    // draws.
    std::vector<const TEstrazione*> r;
    if (!ArchivioEstrazioni) return r;
    for (int p = std::max(da, 1); p <= a && p <= ArchivioEstrazioni->Count(); ++p) {
        const TEstrazione& e = ArchivioEstrazioni->Estrazioni[size_t(p - 1)];
        if (!e.Vuota()) r.push_back(&e);
    }
    return r;
}

// Numeri is filled from index 1, in the order of the draw's positions.
TCombinazione NumeriEstrazione(const TEstrazione& e) {
    TCombinazione c;
    for (int p = 1; p <= 6; ++p) {
        c.Numeri[p] = e.NumeroEstratto(p);
    }
    c.NumElementi = 6;
    return c;
}

TCombinazione NumeriColonna(const T_Colonna& col) {
    TCombinazione c;
    // Zero bytes are filler and are skipped, closing the gaps. The pre-increment puts the first
    // number at index 1: a column 5, 0, 12 gives Numeri[1] = 5, Numeri[2] = 12 and NumElementi 2.
    for (uint8_t n : col)
        if (n) c.Numeri[++c.NumElementi] = n;
    return c;
}
}  // namespace

TFormInsArc_File::TFormInsArc_File(TFrmQuadro& quadro, QWidget* parent) : QDialog(parent), quadro_(quadro) {
    setObjectName("FormInsArc_File");
    setWindowTitle(QStringLiteral("Inserimento e modifica delle Combinazioni Filtro"));
    setProperty("ContestoAiuto", 68);
    setModal(true);
    auto* l = new QVBoxLayout(this);
    auto* sorgente = new QGroupBox(QStringLiteral("Sorgente delle combinazioni"), this);
    auto* sl = new QVBoxLayout(sorgente);
    RadioArc = new QRadioButton(QStringLiteral("Archivio"), sorgente);
    RadioArc->setObjectName("RadioArc");
    RadioArc->setChecked(true);
    sl->addWidget(RadioArc);
    GruppoArchivio = new QGroupBox(QStringLiteral("Estrazioni da Inserire"), sorgente);
    auto* al = new QHBoxLayout(GruppoArchivio);
    al->addWidget(new QLabel(QStringLiteral("Posizione Iniziale"), GruppoArchivio));
    SpinPos1 = new QSpinBox(GruppoArchivio);
    SpinPos1->setObjectName("SpinPos1");
    al->addWidget(SpinPos1);
    al->addWidget(new QLabel(QStringLiteral("Posizione Finale"), GruppoArchivio));
    SpinPos2 = new QSpinBox(GruppoArchivio);
    SpinPos2->setObjectName("SpinPos2");
    al->addWidget(SpinPos2);
    sl->addWidget(GruppoArchivio);
    RadioFile = new QRadioButton(QStringLiteral("File di Combinazioni"), sorgente);
    RadioFile->setObjectName("RadioFile");
    sl->addWidget(RadioFile);
    auto* fl = new QHBoxLayout();
    Editsorg = new QLineEdit(sorgente);
    Editsorg->setObjectName("Editsorg");
    fl->addWidget(Editsorg);
    CercaBtn = new QPushButton(QStringLiteral("Cerca.."), sorgente);
    CercaBtn->setObjectName("CercaBtn");
    CercaBtn->setAutoDefault(false);
    fl->addWidget(CercaBtn);
    sl->addLayout(fl);
    auto* vl = new QHBoxLayout();
    RadioVuote = new QRadioButton(QStringLiteral("Combinazioni vuote"), sorgente);
    RadioVuote->setObjectName("RadioVuote");
    vl->addWidget(RadioVuote);
    SpinVuote = new QSpinBox(sorgente);
    SpinVuote->setObjectName("SpinVuote");
    SpinVuote->setRange(1, 999);
    SpinVuote->setValue(1);
    vl->addWidget(SpinVuote);
    vl->addStretch(1);
    sl->addLayout(vl);
    l->addWidget(sorgente);
    CheckPt = new QCheckBox(QStringLiteral("Specifica i punteggi"), this);
    CheckPt->setObjectName("CheckPt");
    CheckPt->setChecked(true);
    l->addWidget(CheckPt);
    GrPunti = new TGraphpt(this);
    GrPunti->setObjectName("GrPunti");
    GrPunti->SetTitolo(QStringLiteral("Punti"));
    GrPunti->SetTipoCons(false);
    GrPunti->SetTipoCampo(false);
    GrPunti->SetRecVisibili(false);
    l->addWidget(GrPunti);
    auto* cl = new QHBoxLayout();
    cl->addWidget(new QLabel(QStringLiteral("Combinazioni filtro contenute nel quadro corrente :"), this));
    LabelCF = new QLabel(this);
    LabelCF->setObjectName("LabelCF");
    cl->addWidget(LabelCF);
    cl->addStretch(1);
    l->addLayout(cl);
    auto* bl = new QHBoxLayout();
    bl->addStretch(1);
    auto pulsante = [&](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromUtf8(nome));
        b->setAutoDefault(false);
        bl->addWidget(b);
        return b;
    };
    InserisciBtn = pulsante("InserisciBtn", QStringLiteral("Inserisci"));
    ModificaBtn = pulsante("ModificaBtn", QStringLiteral("Modifica"));
    CancelBtn = pulsante("CancelBtn", QStringLiteral("Annulla"));
    HelpBtn = pulsante("HelpBtn", QStringLiteral("&Aiuto"));
    l->addLayout(bl);

    // A change of source fires toggled twice, for the button going off and the one coming on;
    // AggiornaSorgente just reads the present state, so the repeat does no harm.
    for (QRadioButton* r : {RadioArc, RadioFile, RadioVuote})
        connect(r, &QRadioButton::toggled, this, [this] { AggiornaSorgente(); });
    // Keeps the start from passing the end: with the end at 5, a start of 8 is put back to 5. The
    // inner setValue fires this handler again, but 5 > 5 is false and it stops there.
    connect(SpinPos1, &QSpinBox::valueChanged, this, [this](int v) {
        if (v > SpinPos2->value()) SpinPos1->setValue(SpinPos2->value());
    });
    // The mirror rule: an end below the start is raised back to the start.
    connect(SpinPos2, &QSpinBox::valueChanged, this, [this](int v) {
        if (v < SpinPos1->value()) SpinPos2->setValue(SpinPos1->value());
    });
    connect(CercaBtn, &QPushButton::clicked, this, [this] {
        QFileDialog d(this, QStringLiteral("Seleziona il File di Combinazioni"), CartellaCombinazioni(),
                      QStringLiteral("File di Combinazioni (*.Cmb *.cmb *.CMB)"));
        d.setFileMode(QFileDialog::ExistingFile);
        d.setDefaultSuffix("Cmb");
        // The file's name alone is preselected, without its path, so the dialog stays in
        // CartellaCombinazioni().
        if (!Editsorg->text().isEmpty()) d.selectFile(QFileInfo(Editsorg->text()).fileName());
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) Editsorg->setText(d.selectedFiles().first());
    });
    connect(InserisciBtn, &QPushButton::clicked, this, [this] { Inserisci(); });
    // Closes the window on success alone; after a refusal the user can correct the source.
    // Inserisci leaves the window open, so several batches can be added in one session.
    connect(ModificaBtn, &QPushButton::clicked, this, [this] {
        if (Modifica()) accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // RadioArc was checked before the signals were connected, so the first enabling of the
    // controls has to be done by hand.
    AggiornaSorgente();
}

// Sets the score grid, the archive range and the count afresh at each show, since the column
// width, the archive and the quadro may have changed since the constructor ran.
void TFormInsArc_File::showEvent(QShowEvent* e) {
    // One cell more than the numbers in a column, because zero hits is a score too: a width of 6
    // gives the scores 0..6.
    GrPunti->SetPtTotali(NumeriPerColonna + 1);
    GrPunti->SetPtVisibili(NumeriPerColonna + 1);
    GrPunti->SetPtIniziale(0);
    TPartePunteggio vuota;
    // Both parts start unmarked. The word packs 0 in its low half and the column width in its high
    // half: a width of 6 gives 0x00060000.
    GrPunti->ImpostaPunteggio(vuota, vuota, uint32_t(NumeriPerColonna) << 16);
    const int n = ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0;
    for (QSpinBox* s : {SpinPos1, SpinPos2}) {
        // With no draws n is 0 and the range becomes 0..0; EstrazioniPosizioni then finds nothing
        // to return.
        s->setRange(std::min(1, n), n);
        s->setValue(n);
    }
    LabelCF->setText(QString::number(NumeroFiltri()));
    AggiornaSorgente();
    QDialog::showEvent(e);
}

void TFormInsArc_File::AggiornaSorgente() {
    GruppoArchivio->setEnabled(RadioArc->isChecked());
    Editsorg->setEnabled(RadioFile->isChecked());
    CercaBtn->setEnabled(RadioFile->isChecked());
    SpinVuote->setEnabled(RadioVuote->isChecked());
}

// Each comparison adds 0 or 1 to the count. Without a quadro the result is 0.
int TFormInsArc_File::NumeroFiltri() const {
    int n = 0;
    if (T_Quadro* q = quadro_.QuadroPtr)
        for (TNodoCondizione* c = q->Lista->Testa; c; c = c->Successivo) n += c->Condizione->Tipo == T_ColonnaFiltro::Codice;
    return n;
}

void TFormInsArc_File::Inserisci() {
    T_Quadro* q = quadro_.QuadroPtr;
    if (!q || !GestoreCondizionamenti) return;
    // Not used by name below: what counts is its lifetime, which spans the changes to
    // NumeriPerColonna, so it must stay a named local declared ahead of them.
    const TLunghezzaColonneSalvata lunghezza;
    // Adds one filter with the given numbers. The limit is checked for each item, so a batch that
    // reaches it is added in part and the remaining items are passed over.
    auto aggiungi = [&](const TCombinazione& numeri) {
        if (!quadro_.ControllaNumCond()) return;
        std::unique_ptr<T_Cond_Common> c = GestoreCondizionamenti->CreaCondizione(T_ColonnaFiltro::Codice);
        auto* f = dynamic_cast<T_ColonnaFiltro*>(c.get());
        if (!f) return;
        f->Combinazione.Copia(numeri);
        if (CheckPt->isChecked()) {
            uint32_t campo = 0;
            // AcquisiscePunteggio fills the two score parts and campo, which the next lines split
            // into its halves: 0x00060000 gives CampoMin 0 and CampoMax 6.
            GrPunti->AcquisiscePunteggio(f->TabPresenze->Presenza, f->TabPresenze->Consecutivi, campo);
            f->TabPresenze->CampoMin = int16_t(campo & 0xFFFFu);
            f->TabPresenze->CampoMax = int16_t(campo >> 16);
            f->TabPresenze->Attivo = false;
        }
        // Ownership passes to the quadro's list; on the earlier returns c still holds the
        // condition and destroys it.
        q->Lista->Aggiungi(std::move(c));
    };
    if (RadioArc->isChecked()) {
        NumeriPerColonna = 6;
        for (const TEstrazione* e : EstrazioniPosizioni(SpinPos1->value(), SpinPos2->value()))
            aggiungi(NumeriEstrazione(*e));
    } else if (RadioVuote->isChecked()) {
        NumeriPerColonna = 6;
        for (int k = 0; k < SpinVuote->value(); ++k) aggiungi(TCombinazione());
    } else {
        T_GestoreListaColonne colonne;
        // A failed load returns before anything is added, so the quadro and its view stay as they
        // were.
        if (!colonne.CaricaDaFileFN(Editsorg->text())) {
            MostraMessaggio(QStringLiteral("Errore durante la lettura del file colonnare"), mtErrore, mbOK);
            return;
        }
        // An empty file has no first column to dereference. Otherwise the first column sets the
        // width for the whole file.
        if (colonne.NumeroDiColonne() > 0) {
            NumeriPerColonna = LunghezzaColonna(*colonne.begin());
            for (const T_Colonna& col : colonne) aggiungi(NumeriColonna(col));
        }
    }
    quadro_.AggiornaDopoNuovo();
    LabelCF->setText(QString::number(NumeroFiltri()));
}

// Nothing is written until the source has been read and its count matched, so a refusal leaves the
// filters untouched.
bool TFormInsArc_File::Modifica() {
    T_Quadro* q = quadro_.QuadroPtr;
    if (!q) return false;
    const TLunghezzaColonneSalvata lunghezza;
    // Gathered in list order, which is what pairs the k-th item of the source with the k-th
    // filter.
    std::vector<T_ColonnaFiltro*> filtri;
    for (TNodoCondizione* c = q->Lista->Testa; c; c = c->Successivo)
        if (c->Condizione->Tipo == T_ColonnaFiltro::Codice)
            if (auto* f = dynamic_cast<T_ColonnaFiltro*>(c->Condizione.get())) filtri.push_back(f);
    T_GestoreListaColonne colonne;
    // Collected once and used for both the count and the rewriting. Empty draws are already left
    // out, so the count to match is that of the usable draws, not the width of the range.
    const std::vector<const TEstrazione*> estrazioni =
        RadioArc->isChecked() ? EstrazioniPosizioni(SpinPos1->value(), SpinPos2->value())
                              : std::vector<const TEstrazione*>{};
    int richiesti = 0;
    if (RadioArc->isChecked()) {
        richiesti = int(estrazioni.size());
    } else if (RadioVuote->isChecked()) {
        richiesti = SpinVuote->value();
    } else {
        if (!colonne.CaricaDaFileFN(Editsorg->text())) {
            MostraMessaggio(QStringLiteral("Errore durante la lettura del file colonnare"), mtErrore, mbOK);
            return false;
        }
        richiesti = int(colonne.NumeroDiColonne());
    }
    if (richiesti != int(filtri.size())) {
        MostraMessaggio(QString::fromUtf8("Il numero di combinazioni filtro contenute nel quadro è diverso dal quello "
                                          "indicato nella richiesta di modifiche."),
                        mtAttenzione, mbOK);
        return false;
    }
    size_t k = 0;
    // With CheckPt off the filter's scores stay as they are and the numbers alone are rewritten.
    auto punti = [&](T_ColonnaFiltro& f) {
        if (!CheckPt->isChecked()) return;
        uint32_t campo = 0;
        GrPunti->AcquisiscePunteggio(f.TabPresenze->Presenza, f.TabPresenze->Consecutivi, campo);
        f.TabPresenze->Attivo = false;
    };
    if (RadioArc->isChecked()) {
        for (const TEstrazione* e : estrazioni) {
            // The counts were matched above; the test still keeps filtri[k] within bounds.
            if (k >= filtri.size()) break;
            filtri[k]->Combinazione.Copia(NumeriEstrazione(*e));
            // k advances here, after the numbers were copied, so numbers and scores land on the
            // same filter.
            punti(*filtri[k++]);
        }
    } else if (RadioVuote->isChecked()) {
        // No item carries numbers here, so the filters keep theirs and receive just the scores.
        for (T_ColonnaFiltro* f : filtri) punti(*f);
    } else {
        for (const T_Colonna& col : colonne) {
            if (k >= filtri.size()) break;
            filtri[k]->Combinazione.Copia(NumeriColonna(col));
            punti(*filtri[k++]);
        }
    }
    quadro_.Modificato = true;
    quadro_.AggiornaVista(false);
    return true;
}
