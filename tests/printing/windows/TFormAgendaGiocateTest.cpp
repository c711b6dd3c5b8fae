/*
 * Drives the agenda window, its edit dialog and the archive export window against files in a new
 * folder. Two subclasses override the questions that would open a dialog, so each test decides the
 * answer beforehand and nothing waits for a user. The messages are gathered by a TRegistroMessaggi
 * created before the windows, which also gives the replies queued with Rispondi. The agenda is
 * read when the window is built and is on disk again once the window is destroyed, so tests about
 * the file keep the window in an inner block and read the file after it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "core/Colonne.h"
#include "core/TArchivio.h"
#include "core/TRegistroMessaggi.h"
#include "printing/windows/TFormAgendaGiocate.h"
#include "printing/windows/TFormEsportaArchivio.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "support/Elemento.h"

namespace {
// The agenda window with its edit dialog answered by a function.
class TAgendaProva : public TFormAgendaGiocate {
public:
    using TFormAgendaGiocate::TFormAgendaGiocate;
    // Gets the record by reference, so it can fill the fields before answering true; false stands
    // for a cancelled dialog.
    std::function<bool(TGiocataInAgenda&)> Modifica;

protected:
    // The test for an empty function is needed: calling an empty std::function throws. Without a
    // function the edit counts as cancelled.
    bool ModificaGiocata(TGiocataInAgenda& g) override { return Modifica ? Modifica(g) : false; }
};

class TEsportaProva : public TFormEsportaArchivio {
public:
    using TFormEsportaArchivio::TFormEsportaArchivio;
    QString File;

protected:
    // Both arguments are ignored; the name set by the test comes back as it is.
    QString ChiediFile(const QString&, const QString&) override { return File; }
};
}  // namespace

TEST(FinestraAgenda, EmptyAgendaOpensAndClosesAsFourBytes) {
    TRegistroMessaggi messaggi;
    const QString nome = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    {
        // The inner block destroys the window before the file's size is read below.
        TAgendaProva f(1, nullptr, nome);
        EXPECT_EQ(f.ModelloGiocate()->rowCount(), 0);
        EXPECT_EQ(Esiste(f.ModelloRiepilogo()->item(0, 3))->text(), "0");
        f.EliminaCorrente();  // nothing to delete: no question
        EXPECT_TRUE(messaggi.Messaggi.isEmpty());
    }
    // An agenda without records takes 4 bytes; each record adds 731, as the sizes in the next
    // tests show.
    EXPECT_EQ(testsupport::LeggiFile(nome).size(), 4);
}

TEST(FinestraAgenda, NewModifyDeleteActOnTheRecordShownEvenWhenSorted) {
    TRegistroMessaggi messaggi;
    const QString nome = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    {
        TAgendaProva f(1, nullptr, nome);
        // Neither ascending nor descending, so that a row of the sorted grid and a position in the
        // list cannot agree by chance.
        for (double costo : {10.0, 30.0, 20.0}) {
            f.Modifica = [costo](TGiocataInAgenda& g) {
                g.Costo = costo;
                g.DescrizioneGiocata = QString::number(costo);
                return true;
            };
            f.Nuova();
        }
        ASSERT_EQ(f.Agenda.Giocate.size(), 3u);
        EXPECT_EQ(f.Agenda.Giocate[0].Programma, 1);
        f.Modifica = [](TGiocataInAgenda&) { return false; };
        f.Nuova();  // "Annulla" drops it
        EXPECT_EQ(f.Agenda.Giocate.size(), 3u);
        // Sorted by cost, descending: the first row shows record 2 (cost 30).
        f.GrigliaGiocate->sortByColumn(3, Qt::DescendingOrder);
        // By descending cost the rows are 30, 20, 10, so row 0 is position 1 in Agenda.Giocate. An
        // edit that took the row for the position would change the play of cost 10.
        f.GrigliaGiocate->setCurrentIndex(f.GrigliaGiocate->model()->index(0, 0));
        EXPECT_EQ(f.IndiceCorrente(), 1);
        f.Modifica = [](TGiocataInAgenda& g) {
            g.Vincita = 100.0;
            return true;
        };
        f.ModificaCorrente();
        EXPECT_DOUBLE_EQ(f.Agenda.Giocate[1].Vincita, 100.0);
        EXPECT_EQ(Esiste(f.ModelloRiepilogo()->item(0, 4))->text(), "1");
        EXPECT_EQ(Esiste(f.ModelloRiepilogo()->item(0, 2))->background().color(), QColor(Qt::white));  // 100 won, 60 spent
        // The edit changed the win and not the cost, so row 0 still shows the play of cost 30. It
        // is chosen again so that the deletion does not depend on the selection outliving the
        // edit.
        f.GrigliaGiocate->setCurrentIndex(f.GrigliaGiocate->model()->index(0, 0));
        messaggi.Rispondi(mrNo);
        f.EliminaCorrente();
        EXPECT_EQ(f.Agenda.Giocate.size(), 3u);
        messaggi.Rispondi(mrSi);
        f.EliminaCorrente();
        ASSERT_EQ(f.Agenda.Giocate.size(), 2u);
        // With position 1 gone, the play of cost 20 moves from position 2 to 1.
        EXPECT_EQ(f.Agenda.Giocate[1].DescrizioneGiocata, "20");
        // The only win went with the deleted play: 0 won against 10 + 20 = 30 spent turns the cell
        // from white to red.
        EXPECT_EQ(Esiste(f.ModelloRiepilogo()->item(0, 2))->background().color(), QColor(Qt::red));
    }
    EXPECT_EQ(testsupport::LeggiFile(nome).size(), 4 + 2 * 731);
}

// A file of 0xFF the size of six records: told, nothing of it shown, and kept
// aside when the window writes the agenda back.
TEST(FinestraAgenda, FileOfNoWriterIsToldAndKeptAsBak) {
    TRegistroMessaggi messaggi;
    const QString nome = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    // 4390 bytes, a length that fits whole records, so the size alone does not give the damage
    // away.
    const QByteArray guasto(4 + 6 * 731, char(0xFF));
    ASSERT_TRUE(testsupport::ScriviFile(nome, guasto));
    {
        TAgendaProva f(1, nullptr, nome);
        EXPECT_EQ(messaggi.Testi(), QStringList{"Errore durante il caricamento dell'agenda delle giocate"});
        EXPECT_EQ(f.ModelloGiocate()->rowCount(), 0);
    }
    // The damaged bytes survive whole under the .bak name, while the agenda's own name now holds
    // an empty agenda.
    EXPECT_EQ(testsupport::LeggiFile(nome + ".bak"), guasto);
    EXPECT_EQ(testsupport::LeggiFile(nome).size(), 4);
}

// The plays' list and its summary as they open, and the edit dialog: no
// header, text or label cut.
TEST(FinestraAgenda, NothingCut) {
    TRegistroMessaggi messaggi;
    const QString nome = testsupport::NuovaCartella() + "/DatiAgenda.Dat";
    TAgendaProva f(1, nullptr, nome);
    f.Modifica = [](TGiocataInAgenda& g) {
        g.Costo = 1234.5;
        g.Vincita = 98765.25;
        g.DescrizioneGiocata = QStringLiteral("Sistema ridotto del sabato");
        g.NomeDelFileDelSistema = QStringLiteral("Ridotto a garanzia del cinque.Cmb");
        return true;
    };
    f.Nuova();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(testsupport::TestiTagliati(f), "");
    EXPECT_EQ(testsupport::ColonneFuoriVista(*f.GrigliaGiocate), "");
    EXPECT_EQ(testsupport::ColonneFuoriVista(*f.GrigliaRiepilogo), "");
    TFormModificaGiocata d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(testsupport::TestiTagliati(d), "");
}

TEST(FinestraAgenda, EditDialogCutsTextsAndStoresProgram) {
    TFormModificaGiocata d;
    TGiocataInAgenda g;
    g.Programma = 3;
    d.Mostra(g);
    // The combo box counts from 0 and the record from 1: program 3 is entry 2, and entry 0 is
    // stored as 1.
    EXPECT_EQ(d.ComboProgramma->currentIndex(), 2);
    d.EditDescrizione->setText(QString(120, QChar('a')));
    d.ComboProgramma->setCurrentIndex(0);
    d.Memorizza(g);
    EXPECT_EQ(g.DescrizioneGiocata.size(), 100);
    EXPECT_EQ(g.Programma, 1);
}

TEST(FinestraEsportazione, RangeDateOptionAndColumnFile) {
    TRegistroMessaggi messaggi;
    TArchivio vuoto;
    TEsportaProva nessuna(vuoto);
    EXPECT_FALSE(nessuna.BtnEsporta->isEnabled());

    TArchivio a;
    for (int i = 0; i < 3; ++i) {
        TEstrazione e;
        // Only the first number differs between draws (1, 2, 3), which is enough to tell which
        // draw was exported.
        const uint8_t n[6] = {uint8_t(1 + i), 20, 30, 40, 50, 60};
        e.ImpostaNumeri(n);
        e.NumCompl = 88;
        a.Estrazioni.push_back(e);
    }
    TEsportaProva f(a);
    EXPECT_EQ(f.SpinFine->value(), 3);
    f.SpinInizio->setValue(2);
    f.SpinFine->setValue(1);  // below the first: back to it
    EXPECT_EQ(f.SpinFine->value(), 2);
    // While the date is on, the column format is disabled and text is chosen; the second click
    // makes it available again.
    f.CheckData->click();
    EXPECT_FALSE(f.RadioCmb->isEnabled());
    EXPECT_TRUE(f.RadioTesto->isChecked());
    f.CheckData->click();
    EXPECT_TRUE(f.RadioCmb->isEnabled());
    f.RadioCmb->setChecked(true);
    f.CheckJolly->setChecked(true);
    // NumeriPerColonna is shared by the whole program, so an export that changes it must put it
    // back.
    const int lunghezza = NumeriPerColonna;
    f.File = testsupport::NuovaCartella() + "/estratte";
    f.Esporta();
    EXPECT_EQ(NumeriPerColonna, lunghezza);
    // The range is 2 to 2, so one column is written: 2, 20, 30, 40, 50, 60, the Jolly 88 and a
    // closing zero. The explicit length keeps that zero in the expected bytes.
    EXPECT_EQ(testsupport::LeggiFile(f.File + ".Cmb"), QByteArray("\x02\x14\x1e\x28\x32\x3c\x58\x00", 8));
    EXPECT_EQ(messaggi.Testi(), QStringList{"Esportazione Completata."});
}
