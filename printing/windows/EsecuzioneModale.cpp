/*
 * Asks the check windows' questions: which column file to use, whether the printer is confirmed,
 * which numbers were drawn. A file request goes first to a replaceable chooser held in one static
 * object, and to the Qt dialogs only while that is empty. Reading a draw fills the caller's
 * numbers only after both selectors and the Jolly test have passed.
 */
#include "printing/windows/EsecuzioneModale.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>

#include "core/windows/AnteprimaStampa.h"
#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/windows/TCasSelector.h"
#include "core/TmmPrinter.h"
#include "core/windows/Stampanti.h"
#include "core/windows/Dialoghi.h"

namespace {
TSceltaFile& Scelta() {
    // Built at first use, so it is ready even for a caller running during static initialisation.
    static TSceltaFile s;
    return s;
}
}  // namespace

QString ChiediFileColonneCheck(bool salva) {
    if (Scelta()) return Scelta()(salva);
    if (salva) {
        QFileDialog d(QApplication::activeWindow(), "Salva le Combinazioni", CartellaCombinazioni(), "Cmb file (*.Cmb)");
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix("Cmb");
        d.setOption(QFileDialog::DontConfirmOverwrite);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
        const QString nome = d.selectedFiles().constFirst();
        // A typed path can name a folder that does not exist; it comes back empty, just like a
        // cancel.
        return QFileInfo(nome).absoluteDir().exists() ? nome : QString();
    }
    QString nome;
    if (!DialogoApriFile("Cmb", CartellaCombinazioni(), "Seleziona il File di Combinazioni", nome)) return {};
    return nome;
}

TSceltaFile ImpostaSceltaFile(TSceltaFile scelta) {
    // The old chooser goes back to the caller, who can reinstall it later; installing an empty one
    // brings the dialogs back.
    TSceltaFile prima = std::move(Scelta());
    Scelta() = std::move(scelta);
    return prima;
}

bool ConfermaStampanteSelezionata(QWidget* padre) {
    return ConfermaStampa(StampanteSelezionata(), padre);
}

bool JollyNellaSestina(const TCombinazione& sei, const TCombinazione& jolly) {
    const int j = jolly.NumElementi > 0 ? jolly.Numeri[1] : 0;
    // 99 is a box with no number, as "*" and 0.
    if (j == 0 || j == 99 || !sei.Contiene(j)) return false;
    MostraMessaggio(QString::fromUtf8("Il numero jolly è contenuto nella sestina vincente."), mtAttenzione, mbOK);
    return true;
}

bool LeggiSestinaEJolly(TCasSelector& sestina, TCasSelector& jolly, uint8_t numeri[6], int& numeroJolly) {
    TCombinazione sei, j;
    // The || stops at the first selector that fails, so the second is not read then.
    if (!sestina.AcquisisceCombinazione(sei, false) || !jolly.AcquisisceCombinazione(j, false)) return false;
    if (JollyNellaSestina(sei, j)) return false;
    // Places in a TCombinazione start at 1, so numeri[0] takes Numeri[1] and numeri[5] takes
    // Numeri[6].
    for (int i = 0; i < 6; ++i) numeri[i] = uint8_t(sei.Numeri[i + 1]);
    numeroJolly = j.Numeri[1];
    return true;
}
