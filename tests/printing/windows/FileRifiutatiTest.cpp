// A file its load refused, written over on the player's road: the agenda and
// the clients through their windows, the calibration through its window, a
// draw's plays, the draws archive saved and replaced by a download. The first
// write keeps the refused file as its ".bak"; when that copy cannot be made
// (a folder holds its name, or 96 KB are left on the disk) the write does not
// happen, the user is told, and the file stays whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "core/AggiornamentoArchivio.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/Stampanti.h"
#include "platform/TPortachiavi.h"
#include "printing/TAgendaGiocate.h"
#include "printing/TArchivioGiocate.h"
#include "printing/windows/TFormAgendaGiocate.h"
#include "printing/windows/TFormDbClienti.h"
#include "printing/windows/TFrmTaratura.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"

namespace {
enum class TOstacolo { CartellaAlPosto, DiscoQuasiPieno };

struct TFileRifiutato {
    const char* nome;
    QString cartella;  // the file's folder, where the small disk is mounted
    QString file;
    // One round of the player: the file is loaded (and refused, while it is
    // the damaged one), then written over.
    std::function<void()> giro;
    QString avviso;  // what the round says when the write cannot be made
    bool motivo = false;  // and the system's reason after it, following ": "
};

// Whether the round said it: avviso, or avviso with its reason.
bool Avvisato(const QStringList& testi, const TFileRifiutato& c) {
    return std::any_of(testi.begin(), testi.end(), [&](const QString& t) {
        return c.motivo ? t.startsWith(c.avviso + ": ") && !t.mid(c.avviso.size() + 2).trimmed().isEmpty()
                        : t == c.avviso;
    });
}

QByteArray ArchivioSpedito() { return testsupport::LeggiFile(QStringLiteral(BRIVASTO_SOURCE_DIR "/data/EstrazioniSED.dat")); }

// The calibration window's OK over the settings of the test.
void OkDellaTaratura() {
    TPortachiaviMemoria chiavi;
    TConfigurazione conf(&chiavi, [] { return QStringList{NomeStampantePdf}; });
    TConfigurazione* prima = std::exchange(ConfigurazioneProgramma, &conf);
    conf.Carica();
    EXPECT_TRUE(SelezionaStampante(NomeStampantePdf));
    {
        TFrmTaratura t;
        t.show();
        t.OKBtn->click();
    }
    ConfigurazioneProgramma = prima;
}

std::vector<TFileRifiutato> Casi() {
    std::vector<TFileRifiutato> casi;
    {
        const QString c = testsupport::NuovaCartella(), f = c + "/DatiAgenda.Dat";
        casi.push_back({"agenda", c, f, [f] { TFormAgendaGiocate(1, nullptr, f); },
                        QString::fromUtf8(MessaggioAgendaNonSalvata)});
    }
    {
        const QString c = testsupport::NuovaCartella(), f = c + "/DbClienti.bin";
        casi.push_back({"clienti", c, f,
                        [f] {
                            TFormDbClienti w(nullptr, f);
                            w.show();
                            w.Chiudi();
                        },
                        QStringLiteral("Impossibile salvare il database clienti")});
    }
    {
        QDir(CartellaArchivioGiocate()).removeRecursively();
        QDir().mkpath(CartellaArchivioGiocate());
        const QString f = TArchivioGiocate(7).NomeFile();
        casi.push_back({"giocate", CartellaArchivioGiocate(), f,
                        [] {
                            TArchivioGiocate a(7);
                            a.Carica();
                            TCombinazione sei;
                            sei.ImpostaDaByte({1, 2, 3, 4, 5, 6});
                            a.AggiungiIntegrale(sei);
                            a.Salva();
                        },
                        "Impossibile salvare una copia del file delle giocate danneggiato in " +
                            QFileInfo(f).fileName() + ".bak: le giocate non sono state salvate."});
    }
    // The draws archive a load refused keeps the draws of an earlier one.
    const QByteArray cento = ArchivioSpedito().left(100 * TEstrazione::DimensioneCorta);
    {
        const QString c = testsupport::NuovaCartella();
        auto a = std::make_shared<TArchivio>();
        casi.push_back({"archivio", c, TArchivio::NomeFile(c),
                        [a, c, cento] {
                            EXPECT_TRUE(a->CaricaDaDati(cento));
                            a->Carica(c);
                            a->Salva(c);
                        },
                        "Impossibile salvare gli archivi nel file \"" + QDir::toNativeSeparators(TArchivio::NomeFile(c)) +
                            "\": non è stato possibile salvarne prima una copia in \"" +
                            QDir::toNativeSeparators(TArchivio::NomeFile(c) + ".bak") + "\"",
                        true});
    }
    {
        // A whole archive, small enough for the room left on the disk.
        const QByteArray scaricato = ArchivioSpedito().left(TArchivio::NumeroEstrazioniStoriche * TEstrazione::DimensioneCorta +
                                                        TEstrazione::DimensioneEstesa);
        const QString c = testsupport::NuovaCartella();
        auto a = std::make_shared<TArchivio>();
        casi.push_back({"aggiornamento dell'archivio", c, TArchivio::NomeFile(c),
                        [a, c, scaricato] {
                            a->Carica(c);
                            QString motivo;
                            if (!SostituisciArchivio(*a, scaricato, c, &motivo)) MostraMessaggio(motivo, mtErrore, mbOK);
                        },
                        QString::fromUtf8(MessaggioCopiaArchivioRifiutato) +
                            ": non è stato possibile salvarne prima una copia in \"" +
                            QDir::toNativeSeparators(TArchivio::NomeFile(c) + ".bak") + "\"",
                        true});
    }
    casi.push_back({"taratura", CartellaDatiApplicazione(), TConfigurazione::NomeFileTaratura(CartellaDatiApplicazione()),
                    OkDellaTaratura, QString::fromLatin1(MessaggioTaraturaNonSalvata)});
    return casi;
}

void Verifica(TOstacolo ostacolo) {
    // Bigger than the room left, and refused by every load.
    const QByteArray guasto(120 * 1024, 'x');
    for (const TFileRifiutato& c : Casi()) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(QDir().mkpath(c.cartella));
        std::unique_ptr<testsupport::TMontaggio> montaggio;
        if (ostacolo == TOstacolo::DiscoQuasiPieno) {
            montaggio = std::make_unique<testsupport::TMontaggio>(c.cartella);
            ASSERT_TRUE(montaggio->Montato()) << montaggio->Motivo().toStdString();
        }
        const QString bak = c.file + ".bak";
        QFile::remove(bak);
        ASSERT_TRUE(testsupport::ScriviFile(c.file, guasto));
        if (ostacolo == TOstacolo::CartellaAlPosto)
            ASSERT_TRUE(QDir().mkpath(bak + "/occupata"));
        else
            ASSERT_TRUE(testsupport::RiempiLasciando(c.cartella, 96 * 1024));
        TRegistroMessaggi messaggi;
        c.giro();
        EXPECT_TRUE(Avvisato(messaggi.Testi(), c)) << messaggi.Testi().join(" | ").toStdString();
        EXPECT_EQ(testsupport::LeggiFile(c.file), guasto);
        EXPECT_EQ(QFileInfo(bak).isDir(), ostacolo == TOstacolo::CartellaAlPosto);
        // The obstacle gone (the small disk too: it has no room for the copy
        // and the new file beside the old one).
        if (ostacolo == TOstacolo::CartellaAlPosto) {
            ASSERT_TRUE(QDir(bak).removeRecursively());
        } else {
            montaggio.reset();
            ASSERT_TRUE(testsupport::ScriviFile(c.file, guasto));
        }

        // With room, the copy is made first and the write goes on.
        messaggi.Messaggi.clear();
        c.giro();
        EXPECT_FALSE(Avvisato(messaggi.Testi(), c)) << messaggi.Testi().join(" | ").toStdString();
        EXPECT_EQ(testsupport::LeggiFile(bak), guasto);
        const QByteArray scritto = testsupport::LeggiFile(c.file);
        EXPECT_FALSE(scritto.isEmpty());
        EXPECT_NE(scritto, guasto);
        // Kept once: the next round reads the new file and leaves the copy.
        c.giro();
        EXPECT_EQ(testsupport::LeggiFile(bak), guasto);
        QFile::remove(bak);
        QFile::remove(c.file);
    }
}
}  // namespace

TEST(FileRifiutati, CartellaAlPostoDellaCopia) { Verifica(TOstacolo::CartellaAlPosto); }

TEST(FileRifiutati, DiscoCon96KBLiberi) {
    RICHIEDE_MONTAGGIO();
    Verifica(TOstacolo::DiscoQuasiPieno);
}
