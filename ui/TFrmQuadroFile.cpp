// The quadro window's files: the whole root quadro (.QDR) and a set of
// conditions of the quadro shown (.CND), each a version Int32 and condition
// records; and its comment.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Quadro.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "platform/FileBinario.h"
#include "system/T_Sistema.h"
#include "ui/TFormCommento.h"
#include "ui/TFrmAlbero.h"
#include "ui/TFormInsArc_File.h"
#include "core/windows/EsecuzioneModale.h"
#include "ui/TFrmQuadro.h"

namespace {
// Heads both kinds of file. Loading does not compare it with the version found, which goes to
// VersioneFileLetto instead.
constexpr int32_t VersioneQuadri = 815;

// The version read is the file's while its records are read.
struct TVersioneLetta {
    // VersioneFileLetto is a global, so its former value is kept here and put back by the
    // destructor on every way out of the block, an exception or a break included.
    int32_t prima = VersioneFileLetto;
    ~TVersioneLetta() { VersioneFileLetto = prima; }
};

// A file of the quadri folder from the desktop's dialog; empty when cancelled.
QString ChiediFile(QWidget* padre, bool salva, const QString& titolo, const QString& descrizione,
                   const QString& estensione, const QString& nome) {
    const QString cartella = CartellaQuadri();
    // Both cases of the extension are listed, as in "Files Quadro (*.QDR *.qdr)", because some
    // file systems tell them apart.
    const QString filtro =
        QStringLiteral("%1 (*.%2 *.%3)").arg(descrizione, estensione.toUpper(), estensione.toLower());
    QFileDialog d(padre, titolo, cartella, filtro);
    d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setDefaultSuffix(estensione);
    // Only the name is passed on, so the dialog stays in the quadri folder even when the last file
    // came from elsewhere.
    if (!nome.isEmpty()) d.selectFile(QFileInfo(nome).fileName());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().constFirst();
}

// Must run before any record is read. On a short read it returns false and leaves
// VersioneFileLetto untouched.
bool LeggiVersione(TFileBinario& f) {
    int32_t v = 0;
    if (!LeggiValore(f, v)) return false;
    VersioneFileLetto = v;
    return true;
}
}  // namespace

// Writes the root and its whole tree, whichever quadro the window shows. The view is taken over
// first, so that pending edits reach the file. A missing root is reported like a failed write, and
// FileName changes only after a success.
bool TFrmQuadro::SalvaQuadro(const QString& nome) {
    AcquisisceVista();
    T_Quadro* r = Radice();
    const bool ok = r && SalvaFileBinario(nome, [r](TFileBinario& f) {
                        return ScriviValore<int32_t>(f, VersioneQuadri) && r->Salva(f);
                    });
    if (!ok) {
        MostraMessaggio(QStringLiteral("Impossibile Salvare Il Quadro"), mtErrore, mbOK);
        return false;
    }
    FileName = nome;
    return true;
}

// Reads into a separate quadro and touches the root only once the whole record has been read, so a
// failure leaves the tree as it was. The root object itself stays in place and just receives the
// new contents, which keeps pointers to it valid.
bool TFrmQuadro::CaricaQuadro(const QString& nome) {
    T_Quadro* r = Radice();
    if (!r) return false;
    bool ok = false;
    auto nuovo = std::make_unique<T_Quadro>(GestoreCondizionamenti);
    {
        // The block ends before the error message and the copying, so the file's version is in
        // force only while reading.
        TVersioneLetta versione;
        QFile file(nome);
        if (file.open(QIODevice::ReadOnly)) {
            try {
                TFileBinario f(file);
                uint8_t tipo = 0;
                // The type byte is not compared: the record is read as a quadro.
                ok = LeggiVersione(f) && LeggiValore(f, tipo) && nuovo->Carica(f);
            } catch (const std::exception&) {
                ok = false;
            }
        }
    }
    if (!ok) {
        MostraMessaggio(QStringLiteral("Impossibile Caricare Il Quadro"), mtErrore, mbOK);
        return false;
    }
    r->Nome = nuovo->Nome;
    r->Abilitata = nuovo->Abilitata;
    r->UsaRelazione = nuovo->UsaRelazione;
    r->Relazione = nuovo->Relazione;
    *r->TabAccettate = *nuovo->TabAccettate;
    r->Commento = nuovo->Commento;
    r->Lista->Scambia(*nuovo->Lista);
    // The old scroll offset could lie beyond the end of the new list.
    r->PrimaVisibile = 0;
    FileName = nome;
    Modificato = true;
    // QuadroPtr may point to a sub-quadro of the replaced contents, so it has to move to the root
    // before the view and the tree window are redrawn from it.
    QuadroPtr = r;
    AggiornaVista(true);
    ImpostaParticolari();
    AggiornaAlbero();
    return true;
}

// Writes the selected conditions of the quadro shown, in list order, one after another with no
// count: CaricaCondizioni reads on until the end of the file. With nothing selected the file holds
// the version alone and the save still succeeds.
bool TFrmQuadro::SalvaCondizioni(const QString& nome) {
    T_Quadro* q = QuadroPtr;
    const bool ok = q && SalvaFileBinario(nome, [q](TFileBinario& f) {
                        if (!ScriviValore<int32_t>(f, VersioneQuadri)) return false;
                        for (TNodoCondizione* n = q->Lista->Testa; n; n = n->Successivo)
                            if (n->Condizione->Selezionata && !n->Condizione->Salva(f)) return false;
                        return true;
                    });
    if (!ok) MostraMessaggio(QStringLiteral("Impossibile Salvare le Condizioni"), mtErrore, mbOK);
    return ok;
}

// Works in three steps: read every record into a local list, check that they fit, then insert them
// at the current panel. Nothing enters the quadro before the first two have succeeded, so a
// damaged file or a lack of room never leaves part of the conditions behind.
bool TFrmQuadro::CaricaCondizioni(const QString& nome) {
    T_Quadro* q = QuadroPtr;
    if (!q || !GestoreCondizionamenti) return false;
    // Positions count from 1. Panel 3 with PrimaVisibile 7 gives 10; if the quadro has only 8
    // conditions it becomes 9, just after the last one.
    int posizione = UltimoPannello + q->PrimaVisibile;
    if (posizione > q->Lista->Conteggio) posizione = q->Lista->Conteggio + 1;
    std::vector<std::unique_ptr<T_Cond_Common>> letti;
    bool errore = false;
    {
        TVersioneLetta versione;
        QFile file(nome);
        if (!file.open(QIODevice::ReadOnly)) {
            errore = true;
        } else {
            try {
                TFileBinario f(file);
                if (!LeggiVersione(f)) {
                    errore = true;
                } else {
                    // A file that ends right after the version gives an empty list, which is not
                    // an error.
                    while (!f.FineFile()) {
                        uint8_t tipo = 0;
                        std::unique_ptr<T_Cond_Common> c;
                        // The type byte picks the class to create, and Carica then reads what
                        // follows the byte. A type for which no condition is created makes the
                        // whole file fail.
                        if (!LeggiValore(f, tipo) || !(c = GestoreCondizionamenti->CreaCondizione(tipo)) ||
                            !c->Carica(f)) {
                            errore = true;
                            break;
                        }
                        letti.push_back(std::move(c));
                    }
                }
            } catch (const std::exception&) {
                errore = true;
            }
        }
    }
    // A file that cannot be read whole adds nothing to the quadro.
    if (errore) {
        MostraMessaggio(QStringLiteral("Impossibile Caricare Le Condizioni"), mtErrore, mbOK);
        return false;
    }
    // The quadro must still fit a quadro file: 999 conditions, 16 levels.
    int altezza = 0;
    // The deepest of the conditions read decides, because they all go in at the same level.
    for (const auto& c : letti) altezza = std::max(altezza, Altezza(*c));
    // Height 0 means that no quadri were read, so the level does not matter. With a limit of 16
    // and q at level 3, a height of 13 still fits (3 + 13 = 16) and 14 is refused.
    const bool spazio = q->Lista->Conteggio + int(letti.size()) <= T_Quadro::MassimoSottocondizioni &&
                        (altezza == 0 || Livello(q) + altezza <= T_Quadro::MassimoAnnidamento);
    if (!spazio) {
        MostraMessaggio(QStringLiteral("Spazio Insufficiente !"), mtInformazione, mbOK);
        // Emptying the list makes the loop below insert nothing, while the refreshes after it
        // still run.
        letti.clear();
    }
    for (auto& c : letti) {
        auto nodo = std::make_unique<TNodoCondizione>();
        nodo->Condizione = std::move(c);
        // The position advances with each insertion, which keeps the conditions in file order.
        q->Lista->Inserisci(std::move(nodo), posizione++);
    }
    if (spazio) Modificato = true;
    AggiornaVista(false);
    AggiornaAlbero();
    ImpostaParticolari();
    PtAccettateModificato();
    return spazio;
}

void TFrmQuadro::SalvaQuadroClick() {
    const QString nome =
        ChiediFile(this, true, QStringLiteral("Salva Il Quadro"), QStringLiteral("Files Quadro"), "QDR", FileName);
    if (!nome.isEmpty()) SalvaQuadro(nome);
}

// Confirmation is asked before the file name, and only when the root has conditions to lose.
void TFrmQuadro::CaricaQuadroClick() {
    T_Quadro* r = Radice();
    if (r && r->Lista->Conteggio > 0 &&
        MostraMessaggio(QStringLiteral("Questa operazione eliminerà il contenuto attuale del quadro. Confermi ? "),
                        mtConferma, mbSiNo) != mrSi)
        return;
    const QString nome =
        ChiediFile(this, false, QStringLiteral("Carica il Quadro"), QStringLiteral("Files Quadro"), "QDR", FileName);
    if (!nome.isEmpty()) CaricaQuadro(nome);
}

void TFrmQuadro::SalvaCondizioniClick() {
    const QString nome = ChiediFile(this, true, QStringLiteral("Salva le Condizioni"),
                                    QStringLiteral("Files Condizioni"), "CND", QString());
    if (!nome.isEmpty()) SalvaCondizioni(nome);
}

void TFrmQuadro::CaricaCondizioniClick() {
    const QString nome = ChiediFile(this, false, QStringLiteral("Carica le Condizioni"),
                                    QStringLiteral("Files Condizioni"), "CND", QString());
    if (!nome.isEmpty()) {
        CaricaCondizioni(nome);
        return;
    }
    // Reached when the dialog was cancelled. CaricaCondizioni makes these two calls itself once a
    // file has been read whole.
    ImpostaParticolari();
    PtAccettateModificato();
}

void TFrmQuadro::CommentoClick() {
    if (QuadroPtr && ModificaCommento(QuadroPtr->Commento, this)) Modificato = true;
}

// The window is made once and then reused, so the root and the current quadro are handed over
// again at each click, before drawing.
void TFrmQuadro::AlberoClick() {
    if (!Albero) Albero = new TFrmAlbero(this, this);
    Albero->ImpostaOggetto(Radice(), QuadroPtr);
    Albero->show();
    Albero->raise();
    Albero->Disegna(true);
}

// A hidden tree window can be skipped, since AlberoClick gives it both quadri afresh before
// showing it.
void TFrmQuadro::AggiornaAlbero() {
    if (!Albero || !Albero->isVisible()) return;
    Albero->ImpostaOggetto(Radice(), QuadroPtr);
    Albero->Disegna(true);
}

void TFrmQuadro::ChiudiAlbero() {
    if (Albero) Albero->hide();
}

void TFrmQuadro::CombFiltroClick() {
    TFormInsArc_File f(*this, this);
    EseguiModale(f);
}
