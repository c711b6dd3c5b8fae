/*
 * Drives the shared window helpers through real widgets: fitting a window to its controls, reading
 * a pressed button's tag, selecting and exporting grid rows, and asking for files, folders and
 * ranges. The helpers that open a dialog block until it closes, so those tests first queue an
 * action and then make the call, and the dialog's own event loop runs the action. Messages raised
 * on the way are collected by a TRegistroMessaggi, which also holds the answers given in advance.
 * Exported files are read back from disk to compare their contents.
 */
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "core/CartelleDati.h"
#include "core/TApriEsterno.h"
#include "core/TExcel.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TFormSelezionaPercorso.h"
#include "core/windows/TFormchiedeIntervallo.h"
#include "support/DialogoFile.h"
#include "support/LetturaXlsx.h"
#include "support/TestSupport.h"

namespace {

// Acts on the next modal dialog once its event loop runs.
template <typename T>
void AlProssimoDialogo(std::function<void(T*)> azione) {
    // The zero timer fires when an event loop next runs, which is the one the modal dialog starts.
    // So the action must be queued just before the call that opens the dialog. azione is captured
    // by value because this function has returned by then.
    QTimer::singleShot(0, [azione] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        // A window of another type, or none, gives null. The assertion then leaves the lambda
        // before azione can use the pointer.
        ASSERT_NE(d, nullptr);
        azione(d);
    });
}

void AnnullaFile() {
    AlProssimoDialogo<QFileDialog>([](QFileDialog* d) { d->reject(); });
}

class Dialoghi : public ::testing::Test {
protected:
    // Qt then draws the file dialog itself, as a widget that activeModalWidget can return and the
    // queued action can drive. The attribute belongs to the application and stays set after the
    // test.
    void SetUp() override { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
};

}  // namespace

TEST(ServiziFinestre, AdattaFinestraAiControlliVisibili) {
    QWidget f;
    auto* a = new QLabel("a", &f);
    a->setGeometry(150, 100, 50, 20);  // ends at 200, 120
    auto* nascosto = new QLabel("b", &f);
    nascosto->setGeometry(300, 300, 50, 20);
    nascosto->hide();
    // The expected size is the end of the first label plus 3 across and 4 down. The hidden label
    // would reach 350, 320 if it counted. Since f is never shown, isVisible() is false for both
    // labels, and what tells them apart is the explicit hide().
    AdattaFinestra(&f);
    EXPECT_EQ(f.size(), QSize(203, 124));
    QWidget vuota;
    // With no controls to measure, the window comes out 10 by 10.
    AdattaFinestra(&vuota);
    EXPECT_EQ(vuota.size(), QSize(10, 10));
}

TEST(ServiziFinestre, PulsantePremuto) {
    QWidget f;
    QList<QToolButton*> b;
    for (int tag : {0, 1, 2, 3, -1}) {
        auto* t = new QToolButton(&f);
        t->setObjectName(QString("Btn%1").arg(b.size()));
        t->setCheckable(true);
        t->setProperty("Tag", tag);
        b << t;
    }
    // With no button down the answer is 3, which is both the highest tag and the last positive one
    // in order of creation.
    EXPECT_EQ(TagPulsantePremuto(&f), 3);
    b[2]->setChecked(true);
    EXPECT_EQ(TagPulsantePremuto(&f), 2);
    b[0]->setChecked(true);  // tag 0 does not count
    b[4]->setChecked(true);
    // Three buttons are down here, as tool buttons are not exclusive by default. The tags 0 and -1
    // are passed over, so 2 still stands.
    EXPECT_EQ(TagPulsantePremuto(&f), 2);
    QWidget senza;
    EXPECT_EQ(TagPulsantePremuto(&senza), 0);
}

TEST(ServiziFinestre, RecordEColonne) {
    QStandardItemModel m(6, 3);
    QTableView v;
    v.setModel(&m);
    v.resize(400, 200);
    // The view is shown so that it is laid out and its viewport has the width used in the last
    // check.
    v.show();
    EXPECT_EQ(IndiceRecordSelezionato(&v), -1);
    SelezionaRecord(&v, 4);
    // The second selection must replace the first: the row reported is 2, not 4.
    SelezionaRecord(&v, 2);
    EXPECT_EQ(IndiceRecordSelezionato(&v), 2);
    DeselezionaGriglia(&v);
    EXPECT_EQ(IndiceRecordSelezionato(&v), -1);
    v.setColumnWidth(0, 50);
    v.setColumnWidth(1, 60);
    AllargaColonna(&v, 2);
    // The widened column takes what the other two leave of the viewport: 50 + 60 = 110.
    EXPECT_EQ(v.columnWidth(2), v.viewport()->width() - 110);
}

TEST(ServiziFinestre, GrigliaNelCollegamentoExcel) {
    QStandardItemModel m(2, 2);
    m.setItem(0, 0, new QStandardItem("Ritardo"));
    m.setItem(1, 1, new QStandardItem("=1"));
    TExcel x;
    x.CartellaFile = testsupport::NuovaCartella();
    x.Connect();
    x.Exec("[New(1)]");
    x.StartBatch(1, 1);
    // The last two arguments are the starting column and row: the item at 0, 0 lands in A2 and the
    // one at 1, 1 in B3. No header row is written, and A1 stays absent.
    EsportaGrigliaInExcel(m, x, 1, 2);
    x.EndBatch();
    const auto f = testsupport::LeggiFoglio(x.UltimoFile());
    EXPECT_EQ(f.celle["A2"].valore, " Ritardo ");
    // Values are wrapped in a space on both sides, so "=1" is read back as text. A place without
    // an item gives just the two spaces.
    EXPECT_EQ(f.celle["B3"].valore, " =1 ");
    EXPECT_EQ(f.celle["B2"].valore, "  ");
    EXPECT_FALSE(f.celle.contains("A1"));
}

TEST_F(Dialoghi, EsportaSuFileTieneIlNomeScelto) {
    QStandardItemModel m(2, 2);
    m.setHorizontalHeaderLabels({"A", "B"});
    m.setItem(0, 0, new QStandardItem("x"));
    QTableView v;
    v.setModel(&m);
    const QString cartella = testsupport::NuovaCartella();
    TRegistroMessaggi messaggi;

    ScegliNelProssimoDialogo(cartella + "/tabella.html");
    // The flag picks the format: false writes HTML, true writes a workbook.
    EsportaGrigliaSuFile(&v, false, cartella);
    EXPECT_TRUE(QString::fromUtf8(testsupport::LeggiFile(cartella + "/tabella.html")).contains("<th>A</th>"));
    ScegliNelProssimoDialogo(cartella + "/tabella");  // no extension: the default one is added
    EsportaGrigliaSuFile(&v, true, cartella);
    EXPECT_EQ(testsupport::LeggiFoglio(cartella + "/tabella.xlsx").celle["A1"].valore, "A");
    AnnullaFile();
    EsportaGrigliaSuFile(&v, true, cartella);
    // Neither the two successful exports nor the cancelled one may raise a message.
    EXPECT_TRUE(messaggi.Messaggi.isEmpty());

    // This call takes the path directly and opens no dialog. The folder "manca" does not exist, so
    // the write fails, which gives both a false result and a message.
    EXPECT_FALSE(EsportaGrigliaInFile(m, true, cartella + "/manca/t.xlsx"));
    EXPECT_EQ(messaggi.Testi(), QStringList{"Errore durante la scrittura del file ! "});
}

TEST_F(Dialoghi, SalvaEApriFile) {
    const QString cartella = testsupport::NuovaCartella();
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/esiste.Qst", "x"));
    QString nome = "prima";
    {
        TRegistroMessaggi messaggi;
        ScegliNelProssimoDialogo(cartella + "/nuovo.Qst");
        EXPECT_TRUE(DialogoSalvaFile("Qst", cartella, "Salva il sistema", nome));
        EXPECT_EQ(nome, cartella + "/nuovo.Qst");
        EXPECT_TRUE(messaggi.Messaggi.isEmpty());

        // The overwrite question comes up inside DialogoSalvaFile, so its answer has to be queued
        // before the call.
        messaggi.Rispondi(mrNo);
        ScegliNelProssimoDialogo(cartella + "/esiste.Qst");
        EXPECT_FALSE(DialogoSalvaFile("Qst", cartella, "Salva il sistema", nome));
        // A refused overwrite empties nome, which still held the path of nuovo.Qst. Cancelling the
        // dialog does the same further down.
        EXPECT_TRUE(nome.isEmpty());
        // One message in total shows that saving to the new name asked nothing. The assertion also
        // guards the indexing below.
        ASSERT_EQ(messaggi.Messaggi.size(), 1);
        EXPECT_EQ(messaggi.Messaggi[0].Testo, QString::fromUtf8("Il file è già presente su disco. Vuoi sovrascriverlo ?"));
        EXPECT_EQ(messaggi.Messaggi[0].Tipo, mtConferma);
        EXPECT_EQ(messaggi.Messaggi[0].Pulsanti, mbSiNo);

        messaggi.Rispondi(mrSi);
        ScegliNelProssimoDialogo(cartella + "/esiste.Qst");
        EXPECT_TRUE(DialogoSalvaFile("Qst", cartella, "Salva il sistema", nome));
        EXPECT_EQ(nome, cartella + "/esiste.Qst");

        AnnullaFile();
        EXPECT_FALSE(DialogoSalvaFile("Qst", cartella, "Salva il sistema", nome));
        EXPECT_TRUE(nome.isEmpty());
    }
    ScegliNelProssimoDialogo(cartella + "/esiste.Qst");
    // Opening picks a file that exists and returns its path; cancelling empties nome, as when
    // saving.
    EXPECT_TRUE(DialogoApriFile("Qst", cartella, "Apri", nome));
    EXPECT_EQ(nome, cartella + "/esiste.Qst");
    AnnullaFile();
    EXPECT_FALSE(DialogoApriFile("Qst", cartella, "Apri", nome));
    EXPECT_TRUE(nome.isEmpty());
}

TEST_F(Dialoghi, CartellaSenzaSeparatoreFinale) {
    const QString base = testsupport::NuovaCartella();
    QDir().mkpath(base + "/Sistemi");
    // The path goes in with a trailing separator and must come back without it.
    QString cartella = base + "/Sistemi/";
    AlProssimoDialogo<TFormSelezionaPercorso>([](TFormSelezionaPercorso* f) {
        EXPECT_EQ(f->windowTitle(), "Scegli");
        EXPECT_TRUE(f->FileList->isVisible());
        f->BtnOk->click();
    });
    EXPECT_TRUE(SelezionaCartella(cartella, "Scegli", true));
    EXPECT_EQ(cartella, base + "/Sistemi");
    AlProssimoDialogo<TFormSelezionaPercorso>([](TFormSelezionaPercorso* f) { f->BtnAnnulla->click(); });
    QString intatta = "/non/toccata";
    EXPECT_FALSE(SelezionaCartella(intatta, "Scegli", false));
    // Cancelling leaves the caller's string as it was, unlike the file dialogs, which empty it.
    EXPECT_EQ(intatta, "/non/toccata");
}

TEST_F(Dialoghi, IntervalloChiesto) {
    int inizio = -1, fine = -1;
    AlProssimoDialogo<TFormchiedeIntervallo>([](TFormchiedeIntervallo* f) {
        // The limits passed in, 3 and 40, are also the starting values. The action changes the
        // first alone, so the result is 10 and 40.
        EXPECT_EQ(f->SpinPos1->value(), 3);
        EXPECT_EQ(f->SpinPos2->value(), 40);
        EXPECT_EQ(f->SpinPos1->minimum(), 3);
        EXPECT_EQ(f->SpinPos2->maximum(), 40);
        EXPECT_EQ(f->Labeliniz->text(), "Dal concorso");
        f->SpinPos1->setValue(10);
        f->OKBtn->click();
    });
    EXPECT_TRUE(ChiediIntervallo("Intervallo", "Dal concorso", "Al concorso", 3, 40, inizio, fine));
    EXPECT_EQ(inizio, 10);
    EXPECT_EQ(fine, 40);
    AlProssimoDialogo<TFormchiedeIntervallo>([](TFormchiedeIntervallo* f) { f->CancelBtn->click(); });
    EXPECT_FALSE(ChiediIntervallo("Intervallo", "Dal", "Al", 3, 40, inizio, fine));
    // Cancelling does not keep the earlier 10 and 40 but sets both ends to 0.
    EXPECT_EQ(inizio, 0);
    EXPECT_EQ(fine, 0);
}

TEST_F(Dialoghi, CartellaInizialeDeiDialoghi) {
    const QString base = testsupport::NuovaCartella();
    QDir().mkpath(base + "/Sistemi");
    ASSERT_TRUE(testsupport::ScriviFile(base + "/Sistemi/a.Qst", "x"));
    // A remembered folder that has gone counts for nothing.
    QDir().mkpath(base + "/Sparita");
    RicordaCartellaDialogo(base + "/Sparita");
    QDir(base + "/Sparita").removeRecursively();
    // The folder given, or that of the file given; else the documents folder.
    struct Caso { QString cartella, attesa; };
    // A trailing separator is dropped and a file path gives its folder. An empty path, a relative
    // one and a file in a missing folder all fall back to the documents folder, since the
    // remembered folder is gone.
    const Caso casi[] = {{base + "/Sistemi", base + "/Sistemi"},   {base + "/Sistemi/", base + "/Sistemi"},
                         {base + "/Sistemi/a.Qst", base + "/Sistemi"}, {"", CartellaDocumenti()},
                         {"Sistemi", CartellaDocumenti()},         {base + "/manca/a.Qst", CartellaDocumenti()}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cartella.toStdString());
        EXPECT_EQ(CartellaDialogo(c.cartella), c.attesa);
    }
    // Once the user chose somewhere, that folder stands in for a missing one.
    RicordaCartellaDialogo(base + "/Sistemi/a.Qst");
    EXPECT_EQ(CartellaDialogo(""), base + "/Sistemi");
    // A folder that exists wins over the remembered one.
    EXPECT_EQ(CartellaDialogo(base), base);
    QDir().mkpath(base + "/Altra");
    QString iniziale;
    // Capturing by reference works because DialogoSalvaFile does not return until the dialog has
    // closed, while iniziale and base are still in scope.
    AlProssimoDialogo<QFileDialog>([&](QFileDialog* d) {
        iniziale = d->directory().absolutePath();
        d->selectFile(base + "/Altra/b.Qst");
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    QString nome;
    EXPECT_TRUE(DialogoSalvaFile("Qst", "", "Salva", nome));
    EXPECT_EQ(iniziale, base + "/Sistemi");
    // Accepting the dialog is enough to update the remembered folder, which moves from Sistemi to
    // Altra.
    EXPECT_EQ(CartellaDialogo(""), base + "/Altra");
}
