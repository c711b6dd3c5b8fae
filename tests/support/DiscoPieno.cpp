/*
 * Makes saves fail on a real file system and checks what they leave behind. A TMontaggio puts a
 * tmpfs over the target folder, RiempiDisco or SolaLettura then blocks writing to it, and the
 * Verifica functions compare the outcome through gtest. The mount must come before any file is
 * placed in the folder, since it hides what was there; its destructor uncovers the folder again,
 * even when an ASSERT returns early.
 */
#include "support/DiscoPieno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "support/TestSupport.h"

namespace testsupport {
namespace {
constexpr const char* Opzioni = "size=256k,mode=0755";

QString Errore(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

}  // namespace

bool RiempiDisco(const QString& nome) {
    const int fd = ::open(QFile::encodeName(nome).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    static const char blocco[16384] = {};
    // Each size repeats until a write falls short, then halves: 16384, 8192, down to 1, so a gap
    // smaller than a block is filled too. The loop ends on a refused one-byte write, whose errno
    // is the one tested below, before close() can change it.
    for (size_t passo = sizeof blocco; passo > 0; passo /= 2)
        while (::write(fd, blocco, passo) == ssize_t(passo)) {
        }
    const bool pieno = errno == ENOSPC;
    ::close(fd);
    return pieno;
}

bool RiempiLasciando(const QString& cartella, qint64 libero) {
    const QString nome = cartella + QStringLiteral("/riempimento");
    if (!RiempiDisco(nome)) return false;
    QFile f(nome);
    // A filler of 262144 bytes with libero 4096 is cut to 258048; a libero larger than the filler
    // empties it.
    return f.resize(std::max<qint64>(0, f.size() - libero));
}

TMontaggio::TMontaggio(const QString& cartella) : cartella_(QFile::encodeName(cartella)) {
    montato_ = mount("tmpfs", cartella_.constData(), "tmpfs", 0, Opzioni) == 0;
    errore_ = montato_ ? 0 : errno;
}

TMontaggio::~TMontaggio() {
    // MNT_DETACH lets the unmount succeed even if a file in the folder is still open, where a
    // plain one would fail as busy.
    if (montato_) umount2(cartella_.constData(), MNT_DETACH);
}

QString TMontaggio::Motivo() const { return Errore(errore_); }

bool TMontaggio::SolaLettura(bool si) {
    // MS_REMOUNT changes the flags of the existing mount and keeps its files; a fresh mount would
    // cover them with an empty one.
    const unsigned long modo = MS_REMOUNT | (si ? MS_RDONLY : 0);
    return mount("tmpfs", cartella_.constData(), "tmpfs", modo, Opzioni) == 0;
}

namespace {
QStringList Contenuto(const QString& cartella, const QStringList& altri) {
    // Hidden entries are listed too, so a temporary whose name starts with a dot is noticed.
    QStringList r =
        QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& a : altri) r.removeAll(a);
    return r;
}
}  // namespace

std::vector<TOstacoloSalvataggio> OstacoliSalvataggio() {
    return {
        {"disco pieno", Errore(ENOSPC),
         [](TMontaggio&, const QString& c) { return RiempiDisco(c + QStringLiteral("/riempimento")); }},
        {"cartella in sola lettura", QString(), [](TMontaggio& m, const QString&) { return m.SolaLettura(true); }},
    };
}

void VerificaMotivo(const QString& testo, const QString& inizio, const TOstacoloSalvataggio& ostacolo) {
    ASSERT_TRUE(testo.startsWith(inizio)) << testo.toStdString();
    const QString motivo = testo.mid(inizio.size());
    EXPECT_FALSE(motivo.trimmed().isEmpty());
    if (!ostacolo.motivo.isEmpty()) EXPECT_EQ(motivo.toStdString(), ostacolo.motivo.toStdString());
}

QString MontaggioImpossibile() {
    // Tried once per process; the trial mount is gone when the lambda returns.
    static const QString motivo = [] {
        TMontaggio prova(NuovaCartella());
        return prova.Montato() ? QString() : prova.Motivo();
    }();
    return motivo;
}

void VerificaSalvataggioImpossibile(const QString& file, const std::function<bool()>& salva,
                                    const QStringList& altri) {
    const QFileInfo info(file);
    const QString cartella = info.absolutePath();
    ASSERT_TRUE(QDir().mkpath(cartella));
    TMontaggio montaggio(cartella);
    ASSERT_TRUE(montaggio.Montato()) << montaggio.Motivo().toStdString();
    const QByteArray vecchio = QByteArray("Il file di prima, che resta com'era.\r\n").repeated(40);
    const QString riempimento = cartella + QStringLiteral("/riempimento");
    const auto restaIlVecchio = [&](QStringList attesi) {
        EXPECT_FALSE(salva());
        EXPECT_EQ(LeggiFile(file), vecchio);
        // Contenuto returns names in order, so the expected ones must be sorted to compare equal.
        attesi.sort();
        EXPECT_EQ(Contenuto(cartella, altri), attesi);  // no temporary left
    };
    // Written after the mount, which would hide it, and before the filling, which would leave it
    // no room.
    ASSERT_TRUE(ScriviFile(file, vecchio));
    {
        SCOPED_TRACE("disco pieno");
        ASSERT_TRUE(RiempiDisco(riempimento));
        restaIlVecchio({info.fileName(), QStringLiteral("riempimento")});
        ASSERT_TRUE(QFile::remove(riempimento));
    }
    {
        SCOPED_TRACE("cartella in sola lettura");
        ASSERT_TRUE(montaggio.SolaLettura(true)) << Errore(errno).toStdString();
        restaIlVecchio({info.fileName()});
        // Writable again, or the next case could not replace the file with a folder.
        ASSERT_TRUE(montaggio.SolaLettura(false)) << Errore(errno).toStdString();
    }
    {
        SCOPED_TRACE("una cartella al posto del file");
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkdir(file));
        EXPECT_FALSE(salva());
        EXPECT_TRUE(QFileInfo(file).isDir());
        EXPECT_EQ(Contenuto(cartella, altri), QStringList{info.fileName()});
    }
}

}  // namespace testsupport
