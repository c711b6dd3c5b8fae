/*
 * Runs the choosers for files, folders and intervals and passes their results back through
 * reference parameters, with the return value telling whether they count. The file and folder
 * choosers share one remembered folder, held in memory for the run: CartellaDialogo reads it to
 * pick where to open, and RicordaCartellaDialogo updates it after a choice. The file dialogs add
 * their own checks on the name before handing it over.
 */
#include "core/windows/Dialoghi.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>
#include <exception>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/windows/TFormSelezionaPercorso.h"
#include "core/windows/TFormchiedeIntervallo.h"

namespace {

QString& UltimaCartella() {
    static QString cartella;
    return cartella;
}

// The extension comes without its dot: "txt" gives "txt file (*.txt)".
QString Filtro(const QString& estensione) {
    return estensione + " file (*." + estensione + ")";
}

// One file from a dialog of the desktop; empty when cancelled.
QString ChiediFile(bool salva, const QString& estensione, const QString& cartella, const QString& titolo) {
    QFileDialog d(QApplication::activeWindow(), titolo, CartellaDialogo(cartella), Filtro(estensione));
    d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without an extension gets this one: "conti" with "txt" becomes "conti.txt".
    d.setDefaultSuffix(estensione);
    d.setOption(QFileDialog::DontConfirmOverwrite);  // the program asks in its own words
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    // Remembered as soon as the dialog is accepted, so the next chooser opens here even if the
    // caller then refuses the name or the user declines to overwrite.
    RicordaCartellaDialogo(d.selectedFiles().constFirst());
    return d.selectedFiles().constFirst();
}

}  // namespace

QString CartellaDialogo(const QString& Cartella) {
    if (!Cartella.isEmpty() && QDir::isAbsolutePath(Cartella)) {
        const QFileInfo i(Cartella);
        // A path that is no existing folder is taken as a file: "/dati/a.txt" gives "/dati", even
        // when a.txt does not exist yet. The next line then requires that folder to exist.
        const QString c = i.isDir() ? i.absoluteFilePath() : i.absolutePath();
        if (QFileInfo(c).isDir()) return QDir::cleanPath(c);
    }
    // Tested again at each use, since the folder may have been removed since it was remembered.
    if (!UltimaCartella().isEmpty() && QFileInfo(UltimaCartella()).isDir()) return UltimaCartella();
    return CartellaDocumenti();
}

void RicordaCartellaDialogo(const QString& Scelta) {
    if (Scelta.isEmpty()) return;
    const QFileInfo i(Scelta);
    UltimaCartella() = QDir::cleanPath(i.isDir() ? i.absoluteFilePath() : i.absolutePath());
}

bool DialogoSalvaFile(const QString& Estensione, const QString& Cartella, const QString& Titolo, QString& NomeFile,
                      const QString& Domanda) {
    NomeFile.clear();
    try {
        const QString nome = ChiediFile(true, Estensione, Cartella, Titolo);
        if (nome.isEmpty() || !QFileInfo(nome).absoluteDir().exists()) return false;
        // The question comes only for a name already on disk. NomeFile is set after every check,
        // so a false answer leaves it empty.
        if (QFileInfo::exists(nome) && MostraMessaggio(Domanda, mtConferma, mbSiNo) != mrSi) return false;
        NomeFile = nome;
        return true;
    } catch (const std::exception&) {
        // Any std::exception from the dialog or the question ends in this message and false; other
        // exception types pass to the caller.
        MostraMessaggio("Risorse Esaurite", mtErrore, mbOK);
        return false;
    }
}

bool DialogoApriFile(const QString& Estensione, const QString& Cartella, const QString& Titolo, QString& NomeFile) {
    NomeFile.clear();
    try {
        const QString nome = ChiediFile(false, Estensione, Cartella, Titolo);
        if (nome.isEmpty() || !QFileInfo(nome).isFile()) return false;
        NomeFile = nome;
        return true;
    } catch (const std::exception&) {
        MostraMessaggio("Risorse Esaurite", mtErrore, mbOK);
        return false;
    }
}

bool SelezionaCartella(QString& Cartella, const QString& Titolo, bool MostraFile) {
    TFormSelezionaPercorso f(QApplication::activeWindow());
    f.setWindowTitle(Titolo);
    f.MostraFile = MostraFile;
    f.ImpostaCartella(CartellaDialogo(Cartella));
    f.exec();
    // The form's Confermato flag decides, not the result of exec(). Until this point Cartella has
    // only been read, so cancelling leaves it as it was.
    if (!f.Confermato) return false;
    QString scelta = QDir::cleanPath(f.Cartella());
    while (scelta.size() > 1 && scelta.endsWith('/')) scelta.chop(1);
    Cartella = scelta;
    RicordaCartellaDialogo(scelta);
    return true;
}

bool ChiediIntervallo(const QString& Titolo, const QString& EtichettaInizio, const QString& EtichettaFine, int Minimo,
                      int Massimo, int& Inizio, int& Fine) {
    TFormchiedeIntervallo f(QApplication::activeWindow());
    f.setWindowTitle(Titolo);
    f.Labeliniz->setText(EtichettaInizio);
    f.Labelfin->setText(EtichettaFine);
    // The range must come before the values, because setValue clamps to the range in force: with a
    // maximum of 99, a preset of 500 would become 99.
    for (QSpinBox* s : {f.SpinPos1, f.SpinPos2}) s->setRange(Minimo, Massimo);
    f.SpinPos2->setValue(Massimo);
    f.SpinPos1->setValue(Minimo);
    f.exec();
    if (!f.Confermato) {
        // Cancelling overwrites both results with 0. Since 0 may also lie within the range,
        // callers must go by the return value.
        Inizio = Fine = 0;
        return false;
    }
    Inizio = f.SpinPos1->value();
    Fine = f.SpinPos2->value();
    return true;
}
