/*
 * Copies the chosen rows of the list window into the forecast of the current system or, for pairs
 * only, turns each one into a filter condition of the main quadro. The kind of rows is read from
 * the list at every show event and decides which controls are visible, so the list must have its
 * TipoAmbi set before this window opens. Esporta then does the whole transfer in one pass: it
 * clears the forecast if asked, adds the rows, marks the system as modified, refreshes the main
 * window and closes the dialog.
 */
#include "statistics/windows/TFormEsportaNumAmbi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Quadro.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TEditorOggetto.h"
#include "core/TServiziFinestraPrincipale.h"
#include "statistics/windows/TFormNumAmbi.h"
#include "system/T_Sistema.h"

// The list is both the Qt parent and the source of the rows. lista_ only borrows it, so it has to
// outlive this window.
TFormEsportaNumAmbi::TFormEsportaNumAmbi(TFormNumAmbi* lista) : QDialog(lista), lista_(lista) {
    setObjectName("TFormEsportaNumAmbi");
    setWindowTitle(QStringLiteral("Esporta"));
    auto* colonna = new QVBoxLayout(this);
    GruppoRighe = new TRigheDaEsportare(QStringLiteral("Righe da esportare"), QStringLiteral("Righe selezionate"),
                                        QStringLiteral("Riga iniziale"), QStringLiteral("Riga finale"), this);
    colonna->addWidget(GruppoRighe);
    AggiungiNumeri = new QCheckBox(QStringLiteral("Aggiungi ai numeri già presenti"), this);
    AggiungiNumeri->setObjectName("AggiungiNumeri");
    colonna->addWidget(AggiungiNumeri);
    Destinazione = new QGroupBox(QStringLiteral("Destinazione"), this);
    auto* d = new QVBoxLayout(Destinazione);
    RadioPronostico = new QRadioButton(QStringLiteral("Pronostico"), Destinazione);
    AggiungiAmbi = new QCheckBox(QStringLiteral("Aggiungi ai numeri già presenti"), Destinazione);
    AggiungiAmbi->setObjectName("AggiungiAmbi");
    RadioQuadro = new QRadioButton(QStringLiteral("Colonne filtro nel quadro principale"), Destinazione);
    // Checked before the toggled signals are connected below: Abilita uses GrPunti, which does not
    // exist yet at this point. The first call to Abilita comes from showEvent.
    RadioPronostico->setChecked(true);
    d->addWidget(RadioPronostico);
    d->addWidget(AggiungiAmbi);
    d->addWidget(RadioQuadro);
    GrPunti = new TGraphpt(Destinazione);
    GrPunti->setObjectName("GrPunti");
    GrPunti->SetTitolo(QStringLiteral("Punti"));
    GrPunti->SetTipoCons(false);
    GrPunti->SetTipoCampo(false);
    GrPunti->SetRecVisibili(false);
    d->addWidget(GrPunti);
    colonna->addWidget(Destinazione);
    auto* pulsanti = new QHBoxLayout;
    BtnEsporta = new QPushButton(QStringLiteral("Esporta"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    BtnEsporta->setObjectName("BtnEsporta");
    pulsanti->addStretch();
    pulsanti->addWidget(BtnEsporta);
    pulsanti->addWidget(BtnAnnulla);
    colonna->addLayout(pulsanti);
    // Changing the choice toggles both buttons, so Abilita runs twice; it only reads the final
    // states, and the second run settles the result.
    for (QRadioButton* r : {RadioPronostico, RadioQuadro})
        connect(r, &QRadioButton::toggled, this, [this] { Abilita(); });
    connect(BtnEsporta, &QPushButton::clicked, this, [this] { Esporta(); });
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Prepares the window for the kind of rows the list holds now. Numbers can go only to the
// forecast, so the destination box is hidden for them and their own "add" box takes its place.
void TFormEsportaNumAmbi::showEvent(QShowEvent* e) {
    ChangeEnabled = false;
    TipoAmbi = lista_->TipoAmbi;
    AggiungiNumeri->setVisible(!TipoAmbi);
    Destinazione->setVisible(TipoAmbi);
    if (TipoAmbi) {
        setWindowTitle(QStringLiteral("Esportazione degli ambi"));
        // Scores run from 0 to the column length inclusive, hence the + 1: a column of 6 numbers
        // needs 7 values.
        GrPunti->SetPtTotali(NumeriPerColonna + 1);
        GrPunti->SetPtVisibili(NumeriPerColonna + 1);
        GrPunti->SetPtIniziale(0);
        TPartePunteggio vuota;
        // Both score parts start empty at every showing. The last argument carries the column
        // length in its upper 16 bits and zero in the lower ones: 6 becomes 393216.
        GrPunti->ImpostaPunteggio(vuota, vuota, uint32_t(NumeriPerColonna) << 16);
    } else {
        setWindowTitle(QStringLiteral("Esportazione dei numeri nel pronostico"));
        GruppoRighe->setTitle(QStringLiteral("Righe da esportare nel pronostico"));
    }
    GruppoRighe->Prepara(*lista_);
    Abilita();
    ChangeEnabled = true;
    QDialog::showEvent(e);
}

// Each destination enables only its own options: the scores belong to the quadro, the "add" box to
// the forecast.
void TFormEsportaNumAmbi::Abilita() {
    GrPunti->setEnabled(RadioQuadro->isChecked());
    AggiungiAmbi->setEnabled(RadioPronostico->isChecked());
}

// Without a current system it returns at once and the window stays open.
void TFormEsportaNumAmbi::Esporta() {
    if (!SistemaCorrente) return;
    TCombinazione& pronostico = SistemaCorrente->Pronostico;
    const bool quadro = TipoAmbi && RadioQuadro->isChecked();
    // The forecast is emptied only when it is the destination and the "add" box of the current
    // mode is off; an export to the quadro leaves it alone. It has to happen before the loop,
    // which adds to what is there.
    if ((!TipoAmbi && !AggiungiNumeri->isChecked()) || (TipoAmbi && !quadro && !AggiungiAmbi->isChecked()))
        pronostico.Azzera();
    const std::vector<int> righe = GruppoRighe->Righe(*lista_);
    T_Quadro* q = nullptr;
    if (quadro && GestoreCondizionamenti) {
        // The cast gives null if the manager returns no condition or one of another type. q then
        // stays null, and every pair is counted as skipped in the loop.
        q = dynamic_cast<T_Quadro*>(GestoreCondizionamenti->Condizione(T_Quadro::Codice));
        // The quadro window edits the main quadro from now on.
        if (TFinestraQuadro* finestra = FinestraQuadro(); finestra && q) finestra->ImpostaOggetto(q);
    }
    int inseriti = 0, saltati = 0;
    for (int r : righe) {
        const TCombinazione c = lista_->GruppoRiga(r);
        if (!TipoAmbi) {
            for (int n : c) pronostico.AggiungiNumeri({uint8_t(n)});
        } else if (!quadro) {
            pronostico.Unisci(c);
        } else {
            // Tested again for each row, because the pairs added in this same loop use up the
            // places too. The loop goes on after a refusal so that the count of skipped pairs is
            // complete.
            if (!q || !q->Lista || q->Lista->Conteggio >= T_Quadro::MassimoSottocondizioni) {
                ++saltati;
                continue;
            }
            std::unique_ptr<T_Cond_Common> nuova = GestoreCondizionamenti->CreaCondizione(T_ColonnaFiltro::Codice);
            // filtro only looks into the object that nuova owns. If the type is not the expected
            // one, nuova deletes it at the end of this turn.
            auto* filtro = dynamic_cast<T_ColonnaFiltro*>(nuova.get());
            if (!filtro) {
                ++saltati;
                continue;
            }
            uint32_t campo = 0;
            // Read from the controls for each pair, so all the filters of one export get the same
            // scores. campo is required by the call and not used afterwards.
            GrPunti->AcquisiscePunteggio(filtro->TabPresenze->Presenza, filtro->TabPresenze->Consecutivi, campo);
            filtro->TabPresenze->AggiornaAttiva(true);
            filtro->Combinazione.Copia(c);
            // The filter is completed before this line because here its ownership passes to the
            // quadro's list.
            q->Lista->Aggiungi(std::move(nuova));
            ++inseriti;
        }
    }
    if (quadro) {
        SistemaCorrente->Modificato = true;
        // With four free places and ten pairs, the message reports 4 inserted and 6 not inserted.
        if (saltati == 0)
            MostraMessaggio(QStringLiteral("Gli ambi sono stati inseriti nel quadro principale."), mtInformazione, mbOK);
        else
            MostraMessaggio(QString("Il quadro principale è pieno: %1 ambi inseriti, %2 non inseriti.")
                                .arg(inseriti)
                                .arg(saltati),
                            mtAttenzione, mbOK);
        FinestraPrincipale().AggiornaAbilitazioni();
    } else {
        SistemaCorrente->Modificato = true;
        FinestraPrincipale().ImpostaSelezionatiPronostico(pronostico);
        FinestraPrincipale().AggiornaStatusLine();
        FinestraPrincipale().AggiornaAbilitazioni();
        MostraMessaggio(QStringLiteral("I numeri sono stati inseriti nel pronostico."), mtInformazione, mbOK);
    }
    accept();
}
