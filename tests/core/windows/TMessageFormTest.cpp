/*
 * Checks the message dialog built by CreaMessageForm from a text, a kind and a set of button
 * flags. The kind decides title and icon, while the flags decide the buttons, the default one and
 * what Escape answers. Most tests never show the dialog: they click its buttons or send it keys
 * and read result(). The last one goes through MostraMessaggio, which needs the dialog handler
 * installed first and removed afterwards.
 */
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include "core/Messaggi.h"
#include "core/windows/Aiuto.h"
#include "core/windows/TMessageForm.h"
#include "support/TestSupport.h"

namespace {
// Lists the buttons as "name:caption", sorted by x so that the result is their order on screen and
// not the order in which they were created.
QStringList Pulsanti(const TMessageForm& f) {
    QList<QPushButton*> b = f.findChildren<QPushButton*>();
    std::sort(b.begin(), b.end(), [](auto* a, auto* c) { return a->x() < c->x(); });
    QStringList r;
    for (auto* p : b) r << p->objectName() + ":" + p->text();
    return r;
}
}  // namespace

TEST(TMessageForm, ConfermaSiNo) {
    const auto f = CreaMessageForm("Il file esiste. Sovrascriverlo ?", mtConferma, mbSiNo);
    EXPECT_EQ(f->windowTitle(), "Conferma");
    auto* img = f->findChild<QLabel*>("Image");
    ASSERT_NE(img, nullptr);
    EXPECT_FALSE(img->pixmap().isNull());
    EXPECT_EQ(img->size(), QSize(32, 32));
    EXPECT_EQ(f->findChild<QLabel*>("Message")->text(), "Il file esiste. Sovrascriverlo ?");
    EXPECT_EQ(Pulsanti(*f), (QStringList{"Yes:&Si", "No:&No"}));
    EXPECT_TRUE(f->Pulsante(pmSi)->isDefault());
    EXPECT_FALSE(f->Pulsante(pmNo)->isDefault());
    // A button that was not asked for is a null pointer, so callers must check before using one.
    EXPECT_EQ(f->Pulsante(pmOK), nullptr);
    // The text stands right of the icon.
    EXPECT_GT(f->findChild<QLabel*>("Message")->x(), img->x() + 32);

    // Without a cancel button, Escape answers No when that button is there.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_EQ(f->result(), mrNo);
}

TEST(TMessageForm, PulsantiInOrdineERisultati) {
    // The flags are joined in an order unlike the expected one, since a set of bits keeps no
    // order: the dialog alone decides how the buttons stand.
    const TPulsantiMessaggio tutti = mbChiudi | mbAiuto | mbSiATutti | mbNoATutti | mbTutti | mbIgnora | mbRiprova |
                                     mbInterrompi | mbAnnulla | mbOK | mbNo | mbSi;
    const auto f = CreaMessageForm("Scegli", mtAttenzione, tutti);
    EXPECT_EQ(Pulsanti(*f), (QStringList{"Yes:&Si", "No:&No", "OK:OK", "Cancel:Annulla", "Abort:&Annulla",
                                         "Retry:&Riprova", "Ignore:&Ignora", "All:&Tutti", "NoToAll:N&o a tutti",
                                         "YesToAll:Si a tutti", "Help:&Aiuto", "Close:"}));
    EXPECT_TRUE(f->Pulsante(pmOK)->isDefault());  // OK before Yes
    // All buttons as wide as the widest caption needs, on one row.
    for (int n = 0; n < NumeroPulsantiMessaggio; ++n) {
        // Pulsante(n) is used without a null check, which holds only because the set above asks
        // for each kind of button.
        EXPECT_EQ(f->Pulsante(n)->size(), f->Pulsante(pmSi)->size());
        EXPECT_EQ(f->Pulsante(n)->y(), f->Pulsante(pmSi)->y());
    }
    struct Caso { int n; int risultato; };
    const Caso casi[] = {{pmSi, 6}, {pmNo, 7}, {pmOK, 1}, {pmAnnulla, 2}, {pmInterrompi, 3}, {pmRiprova, 4},
                         {pmIgnora, 5}, {pmTutti, 12}, {pmNoATutti, 13}, {pmSiATutti, 14}, {pmChiudi, 8}};
    // Each case gets a new dialog, so no result is left over from the click before. Help is not in
    // the table because it does not end the dialog.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.n);
        const auto g = CreaMessageForm("Scegli", mtAttenzione, tutti);
        // None of the expected results is -1, so a click that sets nothing cannot pass by chance.
        g->setResult(-1);
        g->Pulsante(c.n)->click();
        EXPECT_EQ(g->result(), c.risultato);
    }
    // "Aiuto" leaves the dialog open and shows the topic of its help context.
    const auto g = CreaMessageForm("Scegli", mtAttenzione, mbAiuto | mbOK);
    g->ContestoAiuto = 150;
    g->setResult(-1);
    g->Pulsante(pmAiuto)->click();
    EXPECT_EQ(g->result(), -1);
    ASSERT_NE(FinestraAiuto(), nullptr);
    EXPECT_EQ(QFileInfo(FinestraAiuto()->Pagina()).fileName(), "spoglio.html");
    // Being a child of the dialog keeps the help window usable while the dialog is modal, since Qt
    // blocks windows outside the modal one's own family.
    EXPECT_EQ(FinestraAiuto()->parentWidget(), g.get());
    // Closed from its border: mrAnnulla; Escape without a cancel button does nothing.
    const auto h = CreaMessageForm("Riprovare ?", mtErrore, mbInterrompi | mbRiprova | mbIgnora);
    // With neither OK nor Yes in the set, Retry becomes the default.
    EXPECT_TRUE(h->Pulsante(pmRiprova)->isDefault());
    h->setResult(-1);
    QTest::keyClick(h.get(), Qt::Key_Escape);
    EXPECT_EQ(h->result(), -1);
    // Closing a QDialog from its border ends in reject(), so calling it stands for that gesture.
    h->reject();
    EXPECT_EQ(h->result(), mrAnnulla);
}

TEST(TMessageForm, TitoliEIcone) {
    struct Caso { TTipoMessaggio tipo; QString titolo; bool icona; };
    const Caso casi[] = {{mtAttenzione, "Attenzione", true}, {mtErrore, "Errore", true},
                         {mtInformazione, "Informazione", true}, {mtConferma, "Conferma", true},
                         {mtPersonalizzato, QGuiApplication::applicationDisplayName(), false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        const auto f = CreaMessageForm("Testo", c.tipo, mbOK);
        EXPECT_EQ(f->windowTitle(), c.titolo);
        EXPECT_EQ(f->findChild<QLabel*>("Image") != nullptr, c.icona);
    }
}

TEST(TMessageForm, Misure) {
    // Kind 4, one OK button, a text narrower than the button: button plus margins.
    const auto f = CreaMessageForm("x", mtPersonalizzato, mbOK);
    QPushButton* ok = f->Pulsante(pmOK);
    // The button's x is the left margin, so this also requires an equal margin on the right.
    EXPECT_EQ(f->width(), ok->width() + 2 * ok->x());
    EXPECT_LT(f->findChild<QLabel*>("Message")->width(), ok->width());
    EXPECT_EQ(f->findChild<QLabel*>("Message")->x(), ok->x());

    // A long text wraps at half the screen's width.
    const int metaSchermo = QGuiApplication::primaryScreen()->geometry().width() / 2;
    QString lungo;
    // Makes a text of 530 characters, far wider than half a screen on one line.
    for (int i = 0; i < 60; ++i) lungo += "parola" + QString::number(i) + " ";
    const auto g = CreaMessageForm(lungo, mtInformazione, mbOK);
    const QLabel* m = g->findChild<QLabel*>("Message");
    EXPECT_LE(m->width(), metaSchermo);
    // Wrapping breaks between words, so the lines may fall short of the limit, but the label must
    // still use most of the width allowed.
    EXPECT_GT(m->width(), metaSchermo * 3 / 4);
    EXPECT_GT(m->height(), 3 * QFontMetrics(g->font()).height());
    EXPECT_GT(g->Pulsante(pmOK)->y(), m->y() + m->height());
    EXPECT_LE(g->Pulsante(pmOK)->y() + g->Pulsante(pmOK)->height(), g->height());
}

TEST(TMessageForm, Posizione) {
    const QRect schermo = QGuiApplication::primaryScreen()->geometry();
    const auto f = CreaMessageForm("Testo", mtInformazione, mbOK);
    const int centroX = f->x();
    // Each half is rounded down by itself, and the order matters: for a screen of 800 and a form
    // of 301 this gives 400 - 150 = 250, where (800 - 301) / 2 would give 249.
    EXPECT_EQ(centroX, schermo.width() / 2 - f->width() / 2);
    EXPECT_EQ(f->y(), schermo.height() / 2 - f->height() / 2);
    // A coordinate of -1 leaves that side where it is. The second call therefore keeps y at 100
    // and does not centre it again.
    PosizionaMessageForm(*f, -1, 100);
    EXPECT_EQ(f->x(), centroX);
    EXPECT_EQ(f->y(), 100);
    PosizionaMessageForm(*f, 30, -1);
    EXPECT_EQ(f->x(), 30);
    EXPECT_EQ(f->y(), 100);
}

TEST(TMessageForm, MostraMessaggioApreLaFinestra) {
    InstallaFinestraMessaggi();
    QString titolo;
    // MostraMessaggio waits in an event loop of its own until the dialog is answered, so the
    // answer is queued before the call and runs once the dialog is open.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        titolo = f->windowTitle();
        f->Pulsante(pmNo)->click();
    });
    // The two escapes are the UTF-8 bytes of an accented e. The space after them also ends the
    // second escape, which would otherwise take in any hex digit that followed.
    EXPECT_EQ(MostraMessaggio("Il Sistema non \xc3\xa8 stato salvato. Vuoi salvarlo ? ", mtConferma, mbSiNoAnnulla), mrNo);
    EXPECT_EQ(titolo, "Conferma");
    // The handler is shared by the whole program, so tests that run later must not inherit it.
    ImpostaGestoreMessaggi(nullptr);
}
