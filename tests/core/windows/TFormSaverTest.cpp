/*
 * Checks that a window's controls are stored on Salva and put back on Ripristina in another window
 * of the same object name. A snapshot is a list of text lines, one per stored control, made of
 * name, type and value separated by asterisks. The tests fill one Finestra, save it, and restore
 * into a newly built one, whose default values make the restored ones stand out. The last test
 * adds a control through the two virtual hooks.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/windows/TCasSelector.h"
#include "core/windows/TEditNum.h"
#include "core/windows/TFormSaver.h"
#include "core/windows/TGraphNumSelector.h"
#include "support/TestSupport.h"

namespace {

// A small feature window: each opening builds it anew, as the program does.
struct Finestra : QDialog {
    QCheckBox* spunta = new QCheckBox("Spunta", this);
    QLineEdit* testo = new QLineEdit(this);
    QComboBox* scelta = new QComboBox(this);
    QSpinBox* giri = new QSpinBox(this);
    QDoubleSpinBox* reale = new QDoubleSpinBox(this);
    QSlider* cursore = new QSlider(this);
    QGroupBox* gruppo = new QGroupBox(this);
    // Members are initialised in the order they are declared, so gruppo must stay above its two
    // radio buttons. Sharing that parent also makes the two exclusive.
    QRadioButton* radioA = new QRadioButton("A", gruppo);
    QRadioButton* radioB = new QRadioButton("B", gruppo);
    QToolButton* veloce = new QToolButton(this);
    QLabel* pannello = new QLabel(this);
    QLabel* etichetta = new QLabel("fissa", this);
    QTabWidget* pagine = new QTabWidget(this);
    TGraphNumSelector* tabellone = new TGraphNumSelector(this);
    TCasSelector* caselle = new TCasSelector(this);
    QCheckBox* senzaNome = new QCheckBox(this);

    Finestra() {
        setObjectName("FormProva");
        const std::pair<QWidget*, const char*> nomi[] = {
            {spunta, "CheckSpunta"}, {testo, "EditTesto"}, {scelta, "ComboScelta"}, {giri, "SpinGiri"},
            {reale, "SpinReale"}, {cursore, "TrackCursore"}, {gruppo, "Gruppo"}, {radioA, "RadioA"},
            {radioB, "RadioB"}, {veloce, "Veloce"}, {pannello, "Pannello"}, {etichetta, "Etichetta"},
            {pagine, "Pagine"}, {tabellone, "Tabellone"}, {caselle, "Caselle"}};
        // The object names are what the stored lines start with, so they must be the same in every
        // Finestra. senzaNome is left out on purpose of the list and stays unnamed.
        for (auto [w, n] : nomi) w->setObjectName(n);
        scelta->addItems({"uno", "due", "tre"});
        giri->setRange(0, 100);
        reale->setRange(0, 100);
        cursore->setRange(0, 50);
        // A is the default, so finding B checked after a restore shows that the stored value was
        // applied.
        radioA->setChecked(true);
        veloce->setCheckable(true);
        // Both pannello and etichetta are QLabel; the frame is what sets this one apart. Its text
        // is stored, that of the plain label is not.
        pannello->setFrameShape(QFrame::Panel);
        pannello->setText("vuoto");
        for (const char* n : {"PaginaUno", "PaginaDue", "PaginaTre"}) {
            auto* p = new QWidget;
            p->setObjectName(n);
            pagine->addTab(p, n);
        }
        auto* dentro = new QCheckBox(pagine->widget(1));  // a control on a page counts too
        dentro->setObjectName("CheckNellaPagina");
        // Creates the four boxes that the tests reach as Caselle[0] to Caselle[3].
        caselle->SetTotaleNumeri(4);
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{spunta, testo, scelta, giri, reale, cursore, gruppo, veloce,
                                                          pannello, etichetta, pagine, tabellone, caselle, senzaNome})
            l->addWidget(w);
    }
    QCheckBox* NellaPagina() const { return findChild<QCheckBox*>("CheckNellaPagina"); }
};

TCombinazione Comb(std::initializer_list<uint8_t> v) {
    TCombinazione c;
    c.ImpostaDaByte(v.begin(), int(v.size()));
    return c;
}

}  // namespace

TEST(FormSaver, PrimaAperturaNonRipristinaNulla) {
    TFormSaver saver;
    Finestra f;
    saver.Ripristina(&f);
    EXPECT_FALSE(f.spunta->isChecked());
    // Restoring a window that was never saved changes nothing and does not create a snapshot
    // either.
    EXPECT_EQ(saver.TrovaForm("FormProva"), -1);
}

TEST(FormSaver, ChiusaERiapertaComeLaSiLascio) {
    TFormSaver saver;
    {
        Finestra f;
        f.spunta->setChecked(true);
        // The text contains the separator itself. It must come back whole, so a reader of the line
        // may split off the first two fields but not the rest.
        f.testo->setText("a*b c");
        f.scelta->setCurrentIndex(2);
        f.giri->setValue(42);
        // Real values lose their fraction: 7.9 is stored as 7, cut and not rounded, and comes back
        // as 7.0.
        f.reale->setValue(7.9);
        f.cursore->setValue(33);
        f.radioB->setChecked(true);
        f.veloce->setChecked(true);
        f.pannello->setText("pieno");
        f.etichetta->setText("cambiata");
        f.pagine->setCurrentIndex(1);
        f.NellaPagina()->setChecked(true);
        f.tabellone->ImpostaSelezionati(Comb({3, 17, 90}));
        // The boxes get a normal number, 99, an empty text and 80. After the restore 99 reads "*",
        // while the empty box stays empty.
        for (int i = 0; i < 4; ++i) f.caselle->Caselle[i]->setText(QStringList{"5", "99", "", "80"}[i]);
        f.caselle->TuttiObbligatori = false;
        f.senzaNome->setChecked(true);
        // The window is destroyed right after this, so the snapshot must not depend on its
        // widgets.
        saver.Salva(&f);
    }
    ASSERT_EQ(saver.TrovaForm("FormProva"), 0);
    const QStringList& righe = saver.Istantanee[0]->Righe;
    EXPECT_TRUE(righe.contains("Tabellone*TGraphNumSelector*3 17 90"));
    // The type field is a fixed name of the saver's own, not the Qt class name: QCheckBox is
    // written as TCheckbox and QDoubleSpinBox as TcxSpinEdit.
    EXPECT_TRUE(righe.contains("CheckSpunta*TCheckbox*1"));
    EXPECT_TRUE(righe.contains("SpinReale*TcxSpinEdit*7"));
    // The current tab is stored by the page's object name, not by its index.
    EXPECT_TRUE(righe.contains("Pagine*TPageControl*PaginaDue"));
    for (const QString& r : righe) EXPECT_FALSE(r.startsWith("Etichetta")) << r.toStdString();

    Finestra g;
    saver.Ripristina(&g);
    EXPECT_TRUE(g.spunta->isChecked());
    EXPECT_EQ(g.testo->text(), "a*b c");
    EXPECT_EQ(g.scelta->currentIndex(), 2);
    EXPECT_EQ(g.giri->value(), 42);
    EXPECT_EQ(g.reale->value(), 7.0);
    EXPECT_EQ(g.cursore->value(), 33);
    EXPECT_TRUE(g.radioB->isChecked());
    EXPECT_FALSE(g.radioA->isChecked());
    EXPECT_TRUE(g.veloce->isChecked());
    EXPECT_EQ(g.pannello->text(), "pieno");
    EXPECT_EQ(g.etichetta->text(), "fissa");
    EXPECT_EQ(g.pagine->currentIndex(), 1);
    EXPECT_TRUE(g.NellaPagina()->isChecked());
    EXPECT_EQ(std::vector<int>(g.tabellone->Selezionati.begin(), g.tabellone->Selezionati.end()),
              (std::vector<int>{3, 17, 90}));
    EXPECT_EQ(g.caselle->Caselle[0]->text(), "5");
    EXPECT_EQ(g.caselle->Caselle[1]->text(), "*");
    EXPECT_EQ(g.caselle->Caselle[2]->text(), "");
    EXPECT_EQ(g.caselle->Caselle[3]->text(), "80");
    EXPECT_FALSE(g.senzaNome->isChecked());  // a control without a name is not stored

    // A second close replaces the snapshot of that window.
    g.spunta->setChecked(false);
    saver.Salva(&g);
    // The window has the same object name as the one saved before, so its snapshot is replaced and
    // the list does not grow.
    EXPECT_EQ(saver.Istantanee.size(), 1u);
    Finestra h;
    saver.Ripristina(&h);
    EXPECT_FALSE(h.spunta->isChecked());
}

TEST(FormSaver, FinestraSenzaControlliNoti) {
    TFormSaver saver;
    QDialog d;
    d.setObjectName("FormVuota");
    auto* l = new QLabel("solo testo", &d);
    l->setObjectName("Etichetta");
    saver.Salva(&d);
    ASSERT_EQ(saver.TrovaForm("FormVuota"), 0);
    // A window with nothing to store still gets a snapshot, with no lines, so TrovaForm finds it.
    EXPECT_TRUE(saver.Istantanee[0]->Righe.isEmpty());
    EXPECT_EQ(saver.TrovaForm("formvuota"), -1);  // names are compared exactly
}

TEST(FormSaver, GanciPerAltriControlli) {
    struct Esteso : TFormSaver {
        QStringList ripristinati;
        void SalvaComponente(QObject* c, QString& riga) override {
            // The base class stores nothing for a plain label, so the line set here enters the
            // snapshot. It follows the same three-field layout.
            if (c->objectName() == "Etichetta") riga = "Etichetta*TLabel*" + qobject_cast<QLabel*>(c)->text();
            // This text must not reach the snapshot: for a control the base class knows, its own
            // line stands, as the check on CheckSpunta shows.
            if (c->objectName() == "CheckSpunta") riga = "sostituita";
        }
        void RipristinaComponente(QObject* c, const QString& riga) override {
            // Takes everything from the third field on: "Etichetta*TLabel*dal gancio" gives "dal
            // gancio", and asterisks in the text would survive. The type test comes first because
            // the cast is null for controls that are not labels.
            if (riga.contains("*TLabel*")) qobject_cast<QLabel*>(c)->setText(riga.section('*', 2));
            ripristinati << c->objectName();
        }
    } saver;
    {
        Finestra f;
        f.etichetta->setText("dal gancio");
        saver.Salva(&f);
    }
    EXPECT_TRUE(saver.Istantanee[0]->Righe.contains("CheckSpunta*TCheckbox*0"));
    Finestra g;
    saver.Ripristina(&g);
    EXPECT_EQ(g.etichetta->text(), "dal gancio");
    // On restore the hook is also called for controls that the base class handles itself.
    EXPECT_TRUE(saver.ripristinati.contains("Tabellone"));
}
