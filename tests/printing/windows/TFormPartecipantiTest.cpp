/*
 * Exercises the client windows: the archive editor, the choice of one client, the participants
 * list, the shop data and the printed client list. Most tests work on a client file in a test
 * folder, call the window's own methods or click its buttons, then read the file back through
 * TDbClienti or as raw bytes. Windows that open another one modally are tested through
 * TModaleProva, which hands the inner dialog to a function of the test. A TRegistroMessaggi
 * created before the window collects the messages that would be shown to the user.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <utility>

#include "core/LavoroPdf.h"
#include "core/Stampanti.h"
#include "core/TCliente.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "printing/TDbClienti.h"
#include "printing/windows/TFormDbClienti.h"
#include "printing/windows/TFormPartecipanti.h"
#include "support/CodeDiProva.h"
#include "support/StampaInUso.h"
#include "support/TestSupport.h"

namespace {
// Shows every modal window through a function of the test.
struct TModaleProva {
    // The function gets each dialog in place of the normal modal run, and its return value is the
    // dialog's result. Lambdas passed here capture locals by reference, so this object has to be
    // declared after them.
    explicit TModaleProva(std::function<int(QDialog&)> f) { prima = ImpostaEsecutoreModale(std::move(f)); }
    // Puts back the function that was in force before, so that an inner scope or the next test
    // does not call a lambda whose locals are gone.
    ~TModaleProva() { ImpostaEsecutoreModale(prima); }
    TEsecutoreModale prima;
};

// Makes only the path. The file does not exist until something saves to it, which is the "no
// client file" case of the choice window.
QString FileClienti() { return testsupport::NuovaCartella() + "/DbClienti.bin"; }
}  // namespace

TEST(FinestreClienti, ArchiveAddsEditsDeletesAndSavesOnClose) {
    TRegistroMessaggi messaggi;
    const QString nome = FileClienti();
    {
        TFormDbClienti f(nullptr, nome);
        f.show();
        EXPECT_EQ(f.Modello()->rowCount(), 0);
        f.Cancella();  // empty: nothing happens
        f.Aggiungi();
        f.Modello()->setData(f.Modello()->index(0, 0), "Verdi");
        f.Aggiungi();
        f.Modello()->setData(f.Modello()->index(1, 0), "Anna");
        f.Aggiungi();
        // Cancella works on the current row, so the third, still unnamed row is made current
        // first; Verdi and Anna remain.
        f.Griglia->setCurrentIndex(f.Modello()->index(2, 0));
        f.Cancella();
        f.Chiudi();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // Read back from disk by a separate object, so the result does not depend on what the window
    // holds in memory.
    TDbClienti db(nome);
    ASSERT_TRUE(db.Carica());
    ASSERT_EQ(db.Righe.size(), 2u);
    // Verdi was entered first; Anna in front shows that the list is put in order of name on its
    // way from the grid to the loaded file.
    EXPECT_EQ(db.Righe[0].Nome, "Anna");
    {
        TFormDbClienti f(nullptr, nome);
        f.show();
        EXPECT_EQ(f.Modello()->rowCount(), 2);
        f.Cancella();
        f.reject();  // "Annulla" saves nothing
    }
    ASSERT_TRUE(db.Carica());
    // db already held two rows from the first load, so 2 and not 4 also shows that Carica starts
    // its list afresh.
    EXPECT_EQ(db.Righe.size(), 2u);
    EXPECT_TRUE(messaggi.Messaggi.isEmpty());
}

TEST(FinestreClienti, ArchiveOfAnUnreadableFileWarnsAndKeepsItAsBak) {
    TRegistroMessaggi messaggi;
    const QString nome = FileClienti();
    ASSERT_TRUE(testsupport::ScriviFile(nome, "rotto"));
    TFormDbClienti f(nullptr, nome);
    f.show();
    // The warning comes as soon as the window is shown, before anything is saved.
    EXPECT_EQ(messaggi.Testi(), QStringList{"Impossibile accedere al database clienti"});
    f.Chiudi();
    // The copy holds the old bytes unchanged, so closing the window does not lose a file the
    // program could not read.
    EXPECT_EQ(testsupport::LeggiFile(nome + ".bak"), QByteArray("rotto"));
}

// The unreadable file's copy cannot be made (a folder holds its name): closing
// says the database was not saved and the file stays as it was.
TEST(FinestreClienti, NoCopyOfAnUnreadableFileNoSave) {
    TRegistroMessaggi messaggi;
    const QString nome = FileClienti();
    ASSERT_TRUE(testsupport::ScriviFile(nome, "rotto"));
    // The folder has something in it, so it cannot simply be deleted as an empty one to make room
    // for the copy.
    ASSERT_TRUE(QDir().mkpath(nome + ".bak/occupata"));
    {
        TFormDbClienti f(nullptr, nome);
        f.show();
        f.Chiudi();
    }
    // The order matters: first the warning on opening, then the refusal on closing.
    EXPECT_EQ(messaggi.Testi(), (QStringList{"Impossibile accedere al database clienti",
                                             "Impossibile salvare il database clienti"}));
    EXPECT_EQ(testsupport::LeggiFile(nome), QByteArray("rotto"));
    QDir(nome + ".bak").removeRecursively();
}

// One choice yields two lengths of the same name: 60 characters for the client handed to the
// caller and 50 for the archive record.
TEST(FinestreClienti, ChoiceOfANewClientKeepsItWholeAndAddsItCut) {
    TRegistroMessaggi messaggi;
    const QString nome = FileClienti();
    TFormSelezionaCliente f(nullptr, nome);
    f.show();
    EXPECT_FALSE(f.RadioArchivio->isEnabled());  // no client file
    EXPECT_TRUE(f.RadioNuovo->isChecked());
    EXPECT_TRUE(f.CheckAggiungi->isChecked());
    const QString lungo = QString(60, 'm');
    f.EditNome->setText(lungo);
    f.EditTelefono->setText("333");
    f.Seleziona();
    ASSERT_TRUE(f.Selezionato);
    const auto c = f.PrendiCliente();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Nome, lungo);
    // The window is still open here, so the new client reaches the file at Seleziona and not when
    // the window closes.
    TDbClienti db(nome);
    ASSERT_TRUE(db.Carica());
    ASSERT_EQ(db.Righe.size(), 1u);
    EXPECT_EQ(db.Righe[0].Nome, QString(50, 'm'));

    // Shown again: the archive now has a client; picking its row takes it.
    f.hide();
    f.show();
    // Showing the window again resets the earlier choice; otherwise a caller could take the old
    // client for a new one.
    EXPECT_FALSE(f.Selezionato);
    EXPECT_TRUE(f.RadioArchivio->isEnabled());
    f.RadioArchivio->click();
    EXPECT_TRUE(f.RadioArchivio->isChecked());
    EXPECT_FALSE(f.EditNome->isEnabled());
    f.Seleziona();
    const auto d = f.PrendiCliente();
    ASSERT_TRUE(d);
    // This time the client comes from the archive, so its name has the 50 characters that were
    // stored and not the 60 typed before.
    EXPECT_EQ(d->Nome, QString(50, 'm'));
    EXPECT_EQ(d->Telefono, "333");
}

// Follows one soci object through three windows: cancelled, accepted with names, then changed back
// to a plain number. Each block starts from what the one before left.
TEST(FinestreClienti, ParticipantsNamedNeedTwoAndCancelKeepsTheList) {
    TRegistroMessaggi messaggi;
    const QString nome = FileClienti();
    TListaSoci_Common soci;
    soci.NumeroSoci = 7;
    int nuovi = 0;
    // Plays the user in the choice window. The counter is not reset between blocks: the cancelled
    // window uses up "Socio 1", so the second block adds "Socio 2" and "Socio 3".
    TModaleProva modale([&](QDialog& d) {
        auto* s = dynamic_cast<TFormSelezionaCliente*>(&d);
        if (!s) return int(QDialog::Rejected);
        // The dialog is not shown here, so Prepara is called directly, before the fields are
        // filled.
        s->Prepara();
        // Keeps the invented names out of the client archive.
        s->CheckAggiungi->setChecked(false);
        s->EditNome->setText(QString("Socio %1").arg(++nuovi));
        s->Seleziona();
        return s->result();
    });
    {
        // Cancel after adding rows: nothing changes.
        TFormPartecipanti f(soci, 94, 14, 115, nullptr, nome);
        EXPECT_TRUE(f.RadioNumero->isChecked());
        EXPECT_EQ(f.SpinNumero->value(), 7);
        EXPECT_FALSE(f.BtnAggiungi->isEnabled());
        f.RadioNomi->click();
        EXPECT_TRUE(f.BtnAggiungi->isEnabled());
        f.AggiungiCliente();
        f.reject();
        // The rows live in the window until Acquisisce copies them, so a cancelled window leaves
        // soci as it was.
        EXPECT_TRUE(soci.Soci.empty());
        EXPECT_FALSE(f.Cambiati());
    }
    {
        TFormPartecipanti f(soci, 94, 14, 115, nullptr, nome);
        f.RadioNomi->click();
        f.AggiungiCliente();
        EXPECT_FALSE(f.Acquisisce());  // one name is refused
        EXPECT_EQ(messaggi.Testi(), QStringList{"E' necessario specificare almeno due partecipanti ! "});
        EXPECT_EQ(soci.Soci.size(), 1u);  // the refused OK already took the rows
        EXPECT_TRUE(f.Cambiati());
        f.AggiungiCliente();
        EXPECT_TRUE(f.Acquisisce());
        EXPECT_TRUE(f.Cambiati());
    }
    ASSERT_EQ(soci.Soci.size(), 2u);
    EXPECT_EQ(soci.Soci[1]->Nome, "Socio 3");
    EXPECT_TRUE(soci.SociNominati);
    // The number typed earlier is kept beside the names; NumeroPartecipanti counts the names while
    // SociNominati is true, hence 2 and not 7.
    EXPECT_EQ(soci.NumeroSoci, 7);
    EXPECT_EQ(soci.NumeroPartecipanti(), 2);
    {
        TFormPartecipanti f(soci, 94, 14, 115, nullptr, nome);
        EXPECT_TRUE(f.RadioNomi->isChecked());
        EXPECT_EQ(f.Modello()->rowCount(), 2);
        EXPECT_TRUE(f.Acquisisce());
        EXPECT_FALSE(f.Cambiati());  // OK with nothing changed
        f.Griglia->setCurrentIndex(f.Modello()->index(0, 0));
        f.EliminaCorrente();
        f.RadioNumero->click();
        EXPECT_TRUE(f.Acquisisce());  // a number needs no names
    }
    EXPECT_FALSE(soci.SociNominati);
    // One of the two names was deleted. The other stays stored although the list is now used by
    // number only.
    EXPECT_EQ(soci.Soci.size(), 1u);
}

// The client highlighted in the archive grid of "Seleziona il Cliente", by the
// mouse or the keys, is the one "Seleziona" adds to the participants (whose
// names the slips print); no new client is made of the empty boxes.
TEST(FinestreClienti, TheClientHighlightedWithTheKeysIsTheOneTaken) {
    TRegistroMessaggi messaggi;
    const QString nome = FileClienti();
    {
        TDbClienti db(nome);
        for (const char* n : {"Anna", "Bruno", "Carla", "Dario"}) db.Aggiungi({n, "010", "Via Roma", ""});
        ASSERT_TRUE(db.Salva());
    }
    // The exact bytes of the four-client archive, used to start each case from the same file and
    // to prove at its end that nothing was added.
    const QByteArray archivio = testsupport::LeggiFile(nome);
    // One user action: a key with its modifiers, or a click on a row when no key is given.
    struct Passo {
        Qt::Key tasto;  // Qt::Key_unknown: a click on riga
        int riga = 0;
        Qt::KeyboardModifiers modificatori = {};
    };
    // The keys start from the framed first row, Anna: two steps down reach Carla, and a page down
    // reaches Dario because all four rows fit on one page. The last case clicks the row that is
    // already current, so the click itself has to switch back to the archive even though the row
    // does not change.
    const struct {
        const char* nome;
        std::vector<Passo> passi;
        bool nuovoDopo;  // "Nuovo Cliente" clicked after the first step
        const char* atteso;
    } casi[] = {
        {"frecce, senza clic", {{Qt::Key_Down}, {Qt::Key_Down}}, false, "Carla"},
        {"Ctrl+Fine, senza clic", {{Qt::Key_End, 0, Qt::ControlModifier}}, false, "Dario"},
        {"Pagina giù, senza clic", {{Qt::Key_PageDown}}, false, "Dario"},
        {"clic su Anna, frecce", {{Qt::Key_unknown, 0}, {Qt::Key_Down}, {Qt::Key_Down}}, false, "Carla"},
        {"clic su Carla, Nuovo Cliente, freccia su", {{Qt::Key_unknown, 2}, {Qt::Key_Up}}, true, "Bruno"},
        {"clic su Carla, Nuovo Cliente, clic su Carla", {{Qt::Key_unknown, 2}, {Qt::Key_unknown, 2}}, true, "Carla"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(testsupport::ScriviFile(nome, archivio));
        TListaSoci_Common soci;
        TModaleProva modale([&](QDialog& d) {
            auto* s = dynamic_cast<TFormSelezionaCliente*>(&d);
            if (!s) return int(QDialog::Rejected);
            s->show();
            // Keys and clicks need a window that is really on screen. ASSERT_TRUE cannot stand
            // here, as it returns no value and this lambda returns an int.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(s));
            EXPECT_TRUE(s->RadioNuovo->isChecked());
            // Reached with Tab: the first row framed, none highlighted yet.
            s->activateWindow();
            s->Griglia->setFocus(Qt::TabFocusReason);
            // Focus alone must not switch to the archive; that takes a key or a click on a row.
            EXPECT_TRUE(s->RadioNuovo->isChecked());
            bool primo = true;
            for (const Passo& p : c.passi) {
                if (p.tasto == Qt::Key_unknown) {
                    const QModelIndex i = s->Griglia->model()->index(p.riga, 0);
                    // visualRect is in viewport coordinates, so the click goes to the viewport and
                    // not to the grid around it.
                    QTest::mouseClick(s->Griglia->viewport(), Qt::LeftButton, {}, s->Griglia->visualRect(i).center());
                } else {
                    QTest::keyClick(s->Griglia, p.tasto, p.modificatori);
                }
                // exchange yields true for the first step and false from then on, so "Nuovo
                // Cliente" is clicked once at most, between the first step and the second.
                if (std::exchange(primo, false) && c.nuovoDopo) s->RadioNuovo->click();
            }
            // Whatever the path, the last step has to leave the archive chosen, or Seleziona would
            // use the empty boxes.
            EXPECT_TRUE(s->RadioArchivio->isChecked());
            s->BtnSeleziona->click();
            return s->result();
        });
        TFormPartecipanti f(soci, 94, 14, 115, nullptr, nome);
        f.RadioNomi->click();
        f.AggiungiCliente();
        ASSERT_EQ(f.Modello()->rowCount(), 1);
        EXPECT_EQ(f.Modello()->index(0, 0).data().toString().toStdString(), c.atteso);
        EXPECT_TRUE(testsupport::LeggiFile(nome) == archivio);  // no client added
    }
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
}

TEST(FinestreClienti, ShopDataShownStoredCutAndSaved) {
    TRegistroMessaggi messaggi;
    TConfigurazione conf;
    conf.DatiRicevitoria.Intestazione = "Bar Sport";
    TFormDatiRicevitoria f(conf);
    EXPECT_EQ(f.EditInt->text(), "Bar Sport");
    // The boxes themselves limit the length, so longer text is cut before it can reach the
    // configuration.
    EXPECT_EQ(f.EditInd->maxLength(), 45);
    EXPECT_EQ(f.EditTel->maxLength(), 20);
    f.EditCitta->setText("Genova");
    f.EditTel->setText("010");
    f.Conferma();
    EXPECT_EQ(conf.DatiRicevitoria.Citta, "Genova");
    EXPECT_EQ(conf.DatiRicevitoria.Telefono, "010");
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST(FinestreClienti, ClientListPrintsOnAPdfPage) {
    const QString pdf = testsupport::NuovaCartella() + "/clienti.pdf";
    QPrinter p(QPrinter::HighResolution);
    // Writing to a PDF file keeps the test independent of the printers installed.
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    std::vector<TRecordCliente> clienti;
    for (int i = 0; i < 120; ++i) clienti.push_back({QString("Cliente %1").arg(i), "010", "Via Roma", ""});
    ASSERT_TRUE(StampaElencoClienti(p, clienti));
    EXPECT_EQ(p.docName(), "Stampa Clienti");
    // Checks only that something of a plausible size was written; the names are not read back from
    // the page.
    EXPECT_GT(testsupport::LeggiFile(pdf).size(), 1000);
}

namespace {
// The archive window whose printer set-up the user confirms, on a queue when
// one is named (as Qt's dialog leaves it).
class TClientiConfermati : public TFormDbClienti {
public:
    using TFormDbClienti::TFormDbClienti;
    // Empty leaves the printer as the window prepared it.
    QString coda;

protected:
    // Stands in for the print dialog: returning true is the user's OK, so the printing code after
    // it runs without a window to answer.
    bool ImpostaStampante(QPrinter& stampante) override {
        if (!coda.isEmpty()) testsupport::ScegliCodaNelDialogo(stampante, coda);
        return true;
    }
};

// "Stampa su Schedine" with two clients in the grid; the messages shown.
QStringList StampaElenco(const QString& coda = QString()) {
    // Declared before the window, so it outlives it, and new at each call, so the texts returned
    // belong to this print alone.
    TRegistroMessaggi messaggi;
    TClientiConfermati f(nullptr, FileClienti());
    f.coda = coda;
    f.show();
    for (const char* nome : {"Anna", "Bruno"}) {
        f.Aggiungi();
        // The new row is the last one, at rowCount() - 1: 0 for Anna, 1 for Bruno.
        f.Modello()->setData(f.Modello()->index(f.Modello()->rowCount() - 1, 0), nome);
    }
    f.BtnStampa->click();
    return messaggi.Testi();
}
}  // namespace

// On the PDF writer the list goes to a new file, which the user is told of.
TEST(FinestreClienti, ThePrintedListSaysWhichFileItWentTo) {
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    // Drops a file name set earlier, so that the program picks a new one.
    ImpostaFileStampaPdf(QString());
    // Asked for before printing, because the message has to name this same file.
    const QString file = FileStampaPdf();
    EXPECT_EQ(StampaElenco(), QStringList{QString::fromUtf8("La stampa è stata salvata nel file \"%1\".")
                                              .arg(QDir::toNativeSeparators(file))});
    EXPECT_TRUE(PdfCompleto(testsupport::LeggiFile(file)));
    QFile::remove(file);
}

// A print queue that refuses the job: the failure is said.
TEST(FinestreClienti, APrintedListTheQueueRefusesIsTold) {
    RICHIEDE_CODE_DI_PROVA();
    ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
    EXPECT_EQ(StampaElenco(QStringLiteral("BrivastoRifiuta")), QStringList{"Impossibile avviare la stampa"});
    // A queue picked in the dialog counts for that print only; the program's own selected printer
    // stays the PDF writer.
    EXPECT_EQ(NomeStampanteSelezionata(), NomeStampantePdf);
}

// "Stampa su Schedine" through the print dialog, on the paper of the page
// set-up, whatever paper the queue the dialog shows starts with.
TEST(FinestreClienti, TheListPrintsOnThePaperOfThePageSetUp) {
    RICHIEDE_CODA_LETTERA();
    // The two sizes are one sheet with width and height swapped. The function builds its register,
    // file and window itself, so a run owes nothing to an earlier one, and it returns the messages
    // to the helper.
    testsupport::VerificaCartaDopoIlDialogo("612 x 792", "792 x 612", [] {
        TRegistroMessaggi messaggi;
        TFormDbClienti f(nullptr, FileClienti());
        f.show();
        f.Aggiungi();
        f.Modello()->setData(f.Modello()->index(0, 0), "Anna");
        f.BtnStampa->click();
        return messaggi.Testi();
    });
}
