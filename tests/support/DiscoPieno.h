// Saves over an existing file where the save cannot succeed: on a real file
// system filled to the last byte (a small tmpfs mounted over the file's
// folder), on the same file system read-only, and with a folder in the file's
// place. Each save must report failure, leave the old file byte-identical and
// leave no temporary beside it. Mounting needs root (as in CI); without it the
// test is skipped with the reason.
//   TEST(Scrittori, DiscoPieno) {
//       RICHIEDE_MONTAGGIO();
//       testsupport::VerificaSalvataggioImpossibile(nome, [&] { return x.Salva(nome); });
//   }
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace testsupport {

// A small tmpfs (256 KiB) mounted over a folder while it lives, hiding what
// the folder held.
class TMontaggio {
public:
    explicit TMontaggio(const QString& cartella);
    ~TMontaggio();
    TMontaggio(const TMontaggio&) = delete;
    TMontaggio& operator=(const TMontaggio&) = delete;

    bool Montato() const { return montato_; }
    // Why the mount failed.
    QString Motivo() const;
    bool SolaLettura(bool si);

private:
    QByteArray cartella_;
    bool montato_ = false;
    int errore_ = 0;
};

// Writes the file `nome` until its file system refuses one more byte: true
// when it ended for lack of space.
bool RiempiDisco(const QString& nome);
// Fills the file system of cartella with its file "riempimento", then gives
// back `libero` bytes of it.
bool RiempiLasciando(const QString& cartella, qint64 libero);

// Empty when this process may mount a tmpfs, else why not.
QString MontaggioImpossibile();

// The three cases above, one after the other, for the save of `file` (an
// absolute path; its folder is created and the tmpfs mounted over it for the
// check, then taken away again). Files named in `altri` are other files the
// same save writes beside it, which the folder may also hold.
void VerificaSalvataggioImpossibile(const QString& file, const std::function<bool()>& salva,
                                    const QStringList& altri = {});

// What stops a save over a folder mounted by TMontaggio, and the reason the
// user must then be told: a full disk (the system's words for ENOSPC) or a
// read-only folder (motivo empty: any reason, Qt gives its own words there).
struct TOstacoloSalvataggio {
    const char* nome;
    QString motivo;
    std::function<bool(TMontaggio&, const QString& cartella)> poni;
};
std::vector<TOstacoloSalvataggio> OstacoliSalvataggio();
// The message testo is inizio followed by the obstacle's reason.
void VerificaMotivo(const QString& testo, const QString& inizio, const TOstacoloSalvataggio& ostacolo);

}  // namespace testsupport

#define RICHIEDE_MONTAGGIO()                                                              \
    do {                                                                                  \
        const QString motivo_ = testsupport::MontaggioImpossibile();                      \
        if (!motivo_.isEmpty())                                                           \
            GTEST_SKIP() << "a tmpfs cannot be mounted here (" << motivo_.toStdString()   \
                         << "): the full-disk test needs root, as in CI";                 \
    } while (0)
