/*
 * Drives the conversion form as a user would, with real files in temporary folders and simulated
 * mouse clicks. A source folder and format decide which files are listed, the selection enables
 * the convert button, and the conversion writes its results to the destination folder. Messages
 * are collected by a TRegistroMessaggi that lives for the whole test and are compared as text.
 * Listing and folder trees are filled asynchronously by a file system model, so each test waits
 * for them before it clicks or measures.
 */
#include "core/windows/TFrmConverte.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/TRegistroMessaggi.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"

namespace {
// Builds the bytes of a file of n columns, 8 bytes each: six numbers and two zeros. The sixth
// number runs from 6 to 85 and then starts over, so it never repeats one of the fixed 1 to 5.
QByteArray Colonne(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i) {
        const T_Colonna c{1, 2, 3, 4, 5, uint8_t(6 + i % 80), 0, 0};
        b.append(reinterpret_cast<const char*>(c.data()), 8);
    }
    return b;
}

// The file list fills in the background.
bool AttendiFile(TFrmConverte& f, const QStringList& attesi) {
    // The wait keeps the event loop running, which the model needs to deliver its results. The
    // list must match in full and in order, and after 5 seconds the answer is false.
    return QTest::qWaitFor([&] { return f.FileElencati() == attesi; }, 5000);
}
}  // namespace

TEST(TFrmConverte, ElencoSelezioneEConversione) {
    TRegistroMessaggi r;
    const QString dir = testsupport::NuovaCartella(), dest = testsupport::NuovaCartella();
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/A.Cmb", Colonne(3)));
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/B.cmb", Colonne(5)));
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/c.Txt", " 1  2  3  4  5  6"));
    TFrmConverte f;
    EXPECT_EQ(f.ComboS->currentIndex(), 3);
    EXPECT_EQ(f.comboD->currentIndex(), 0);
    EXPECT_EQ(f.property("ContestoAiuto").toInt(), 40);
    f.show();
    f.ImpostaCartellaSorgente(dir);
    f.ImpostaCartellaDestinazione(dest);
    EXPECT_EQ(f.CartellaSorgente(), dir);
    EXPECT_EQ(f.CartellaDestinazione(), dest);
    ASSERT_TRUE(AttendiFile(f, {"A.Cmb", "B.cmb"}));  // the source format's files, any case
    // A filled list is not enough to convert: nothing is selected yet.
    EXPECT_FALSE(f.btnConverti->isEnabled());

    QTest::mouseClick(f.BtnTutti, Qt::LeftButton);
    EXPECT_EQ(f.FileSelezionati(), (QStringList{"A.Cmb", "B.cmb"}));
    EXPECT_TRUE(f.btnConverti->isEnabled());
    QTest::mouseClick(f.BtnClear, Qt::LeftButton);
    EXPECT_TRUE(f.FileSelezionati().isEmpty());
    EXPECT_FALSE(f.btnConverti->isEnabled());

    // A click picks one file, Ctrl+click adds another.
    const QModelIndex radice = f.FileList->rootIndex();
    // The model is a tree of folders, so rows 0 and 1 are taken under the folder the list shows
    // and not under the model's own root.
    const QModelIndex primo = f.FileList->model()->index(0, 0, radice), secondo = f.FileList->model()->index(1, 0, radice);
    // Item views take mouse events on their viewport, and visualRect gives coordinates in that
    // same viewport.
    QTest::mouseClick(f.FileList->viewport(), Qt::LeftButton, {}, f.FileList->visualRect(secondo).center());
    EXPECT_EQ(f.FileSelezionati(), QStringList{"B.cmb"});
    EXPECT_TRUE(f.btnConverti->isEnabled());
    QTest::mouseClick(f.FileList->viewport(), Qt::LeftButton, Qt::ControlModifier, f.FileList->visualRect(primo).center());
    EXPECT_EQ(f.FileSelezionati(), (QStringList{"A.Cmb", "B.cmb"}));

    // This destination format writes files ending in .Enl.
    f.comboD->setCurrentIndex(5);
    QTest::mouseClick(f.btnConverti, Qt::LeftButton);
    EXPECT_EQ(r.Testi(), QStringList{"Conversione terminata con successo."});
    EXPECT_EQ(f.LabelNumFile->text(), "2");
    // Each column takes 10 bytes and the file 6 more, so 3 columns give 36 bytes and 5 give 56.
    EXPECT_EQ(testsupport::LeggiFile(dest + "/A.Enl").size(), 3 * 10 + 6);
    EXPECT_EQ(testsupport::LeggiFile(dest + "/B.Enl").size(), 5 * 10 + 6);
    EXPECT_TRUE(f.btnConverti->isEnabled());

    // Another source format lists its own files.
    f.ComboS->setCurrentIndex(0);
    // The change of format also drops the selection, so the convert button goes off again.
    ASSERT_TRUE(AttendiFile(f, {"c.Txt"}));
    EXPECT_FALSE(f.btnConverti->isEnabled());

    // Showing the form again clears the count left by the previous conversion.
    f.hide();
    f.show();
    EXPECT_TRUE(f.LabelNumFile->text().isEmpty());
}

TEST(TFrmConverte, Interrompi) {
    TRegistroMessaggi r;
    const QString dir = testsupport::NuovaCartella();
    // Large enough that the conversion is still running when the cancel click arrives.
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/G.Cmb", Colonne(20000)));
    TFrmConverte f;
    f.show();
    // With no interval between pumps the conversion handles pending events as often as it can, so
    // the timer below gets its turn early.
    f.IntervalloPompaMs = 0;
    f.ImpostaCartellaSorgente(dir);
    f.ImpostaCartellaDestinazione(dir);
    ASSERT_TRUE(AttendiFile(f, {"G.Cmb"}));
    QTest::mouseClick(f.BtnTutti, Qt::LeftButton);
    bool attivo = false;
    // The click on the convert button returns only when the conversion is over, so the cancel
    // click must be queued beforehand. It runs from inside the conversion, the one moment when the
    // cancel button is enabled and the convert button is not.
    QTimer::singleShot(0, &f, [&] {
        attivo = f.BtnCancel->isEnabled() && !f.btnConverti->isEnabled();
        QTest::mouseClick(f.BtnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(f.btnConverti, Qt::LeftButton);
    EXPECT_TRUE(attivo);
    EXPECT_EQ(r.Testi(), QStringList{"Conversione Interrotta."});
    const QByteArray parziale = testsupport::LeggiFile(dir + "/G.Txt");
    EXPECT_FALSE(parziale.isEmpty());
    // A complete text file of 20000 lines has at least 19999 line breaks, even without one at the
    // end. Fewer of them prove that the work stopped halfway, and the part already written stays
    // on disk.
    EXPECT_LT(parziale.count('\n'), 19999);
    EXPECT_FALSE(f.BtnCancel->isEnabled());
}

// Both folder trees open on the folder in use, the combinations folder at
// first: its branch expanded and the folder's row in view once every folder on
// its path has been read, on a quiet disk as on a busy one; the folders' names
// whole, the trees scrolling sideways.
TEST(TFrmConverte, AlberiApertiSullaCartella) {
    TRegistroMessaggi r;
    ASSERT_TRUE(QDir().mkpath(CartellaCombinazioni()));
    const QString altra = testsupport::NuovaCartella() + "/uno/due con un nome lungo da leggere per intero";
    ASSERT_TRUE(QDir().mkpath(altra));
    // True when the tree has a current folder, each of its ancestors is expanded and its row lies
    // within the viewport's height. Sideways only the left edge must be in view, because a long
    // name may run past the right side.
    const auto aperto = [](QTreeView* t) {
        const QModelIndex i = t->currentIndex();
        if (!i.isValid()) return false;
        for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
            if (!t->isExpanded(p)) return false;
        const QRect riga = t->visualRect(i), vista = t->viewport()->rect();
        return riga.top() >= 0 && riga.bottom() <= vista.bottom() && riga.left() >= 0 && riga.left() < vista.right();
    };
    // The empty string stands for the form's own starting folder: in that pass no folder is set.
    for (const QString& cartella : {QString(), altra}) {
        SCOPED_TRACE(cartella.toStdString());
        TFrmConverte f;
        // The folders the trees read, as the model reads them.
        QStringList lette;
        auto* modello = qobject_cast<QFileSystemModel*>(f.DirListSource->model());
        ASSERT_NE(modello, nullptr);
        // Connected before the folders are set and the form is shown, so that folders read early
        // are recorded too.
        QObject::connect(modello, &QFileSystemModel::directoryLoaded, &f, [&](const QString& d) { lette << d; });
        if (!cartella.isEmpty()) {
            f.ImpostaCartellaSorgente(cartella);
            f.ImpostaCartellaDestinazione(cartella);
        }
        f.show();
        // Row positions and scrolling mean something only once the window has been laid out on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        const QString attesa = cartella.isEmpty() ? QDir(CartellaCombinazioni()).absolutePath() : cartella;
        EXPECT_EQ(f.CartellaSorgente(), attesa);
        EXPECT_EQ(f.CartellaDestinazione(), attesa);
        // Every folder above the one in use read, and what the model does next done.
        QStringList sopra{QDir::rootPath()};
        // Climbs until cdUp fails at the root. For /a/b/c it adds /a/b, /a and /, not the folder
        // itself. The root is then listed twice, which does no harm since the list is only
        // searched.
        for (QDir d(attesa); d.cdUp();) sopra << d.absolutePath();
        ASSERT_TRUE(QTest::qWaitFor(
                [&] { return std::all_of(sopra.begin(), sopra.end(), [&](const QString& s) { return lette.contains(s); }); },
                10000))
                << (lette.join(' ') + " / " + sopra.join(' ')).toStdString();
        // Handling one event can queue another, so a single pass might measure the trees before
        // their last scroll.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        for (QTreeView* t : {f.DirListSource, f.DirListDest}) {
            SCOPED_TRACE(t->objectName().toStdString());
            EXPECT_TRUE(aperto(t));
        }
        EXPECT_EQ(testsupport::TestiTagliati(f), "");
    }
}
