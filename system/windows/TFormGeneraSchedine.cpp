/*
 * Builds the dialog that draws random betting slips and prints them, stores them as the current
 * system's columns, saves them to a file or hands them to the terminal service. The constructor
 * creates and connects the controls, then Mostra loads the starting state; Chiusura saves and
 * restores it once, however the dialog ends. Three commands get their columns through
 * GeneraColonneSchedine, while GeneraEStampa has its own path because it also handles random costs
 * and base-and-variant slips. Generating changes the global column length, so the commands hold a
 * guard object around it.
 */
#include "system/windows/TFormGeneraSchedine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"
#include "core/TGestorePicchetti.h"
#include "core/TLogoProspetto.h"
#include "core/TPicchetto.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TfrmSelSuperStar.h"
#include "system/SchedineAutomatiche.h"
#include "system/GeneratoreCasuale.h"
#include "system/ServiziStampa.h"
#include "system/TGenColonneCasuali.h"
#include "system/T_Sistema.h"
#include "system/windows/ControlliGenerazione.h"

namespace {
QString TestoCosto(double x) { return QStringLiteral(" ") + FormattaImporto(x); }

TConfigurazione* Conf() { return ConfigurazioneProgramma; }

QToolButton* Tasto(const QString& testo, QWidget* padre, bool verifica) {
    auto* b = new QToolButton(padre);
    b->setText(testo);
    b->setCheckable(verifica);
    return b;
}
}  // namespace

TFormGeneraSchedine::TFormGeneraSchedine(const TPronosticoSuperStar* superStar, QWidget* parent)
    : QDialog(parent) {
    if (superStar) LocalSuperStar.Copia(*superStar);
    setWindowTitle(QStringLiteral("Generazione Schedine"));
    setProperty("ContestoAiuto", ContestoAiuto);
    auto* v = new QVBoxLayout(this);
    Pagine = new QTabWidget(this);
    v->addWidget(Pagine);

    // Page "Schedine Normali".
    auto* normali = new QWidget;
    auto* gn = new QGridLayout(normali);
    // Two exclusive choices in a box of their own, the first chosen.
    auto coppia = [&](QRadioButton*& a, const char* ta, QRadioButton*& b, const char* tb, int riga) {
        a = new QRadioButton(QString::fromUtf8(ta));
        b = new QRadioButton(QString::fromUtf8(tb));
        // Radio buttons exclude each other among siblings, so without a separate parent box the
        // panel choice and the cost choice would uncheck one another.
        auto* box = new QGroupBox;
        auto* l = new QHBoxLayout(box);
        l->addWidget(a);
        l->addWidget(b);
        a->setChecked(true);
        gn->addWidget(box, riga, 0, 1, 4);
    };
    coppia(Radio5c, " 5 Combinazioni", Radio2C, " 2 Combinazioni", 0);
    coppia(RadioFisso, "Costo Fisso", RadioCas, "Costo Casuale", 1);
    const char* etichette[] = {"Costo", "Minimo", "Massimo"};
    // Pointers to the member pointers let one loop create all three rows. Row i belongs to cost
    // kind i + 1: 1 fixed, 2 minimum, 3 maximum, the numbering that Sposta and AggiornaCosti
    // expect as Wich.
    std::array<QLineEdit**, 3> caselle = {&CostoFisso, &CostoMin, &CostoMax};
    for (int i = 0; i < 3; ++i) {
        *caselle[size_t(i)] = new QLineEdit;
        (*caselle[size_t(i)])->setReadOnly(true);
        Meno[size_t(i)] = Tasto(QStringLiteral("<"), normali, false);
        Piu[size_t(i)] = Tasto(QStringLiteral(">"), normali, false);
        Meno[size_t(i)]->setProperty("Tag", i + 1);
        Piu[size_t(i)]->setProperty("Tag", i + 1);
        gn->addWidget(new QLabel(QString::fromUtf8(etichette[i])), 2 + i, 0);
        gn->addWidget(Meno[size_t(i)], 2 + i, 1);
        gn->addWidget(*caselle[size_t(i)], 2 + i, 2);
        gn->addWidget(Piu[size_t(i)], 2 + i, 3);
        connect(Meno[size_t(i)], &QToolButton::clicked, this, [this, i] { Sposta(i + 1, -1); });
        connect(Piu[size_t(i)], &QToolButton::clicked, this, [this, i] { Sposta(i + 1, +1); });
    }
    Pagine->addTab(normali, QStringLiteral("Schedine Normali"));

    // Page "Schedine con Basi e Varianti".
    auto* bv = new QWidget;
    auto* gb = new QGridLayout(bv);
    RadioFissoBVS = new QRadioButton(QStringLiteral(" Costo Fisso"));
    RadioCasualeBVS = new QRadioButton(QStringLiteral(" Costo Casuale"));
    RadioFissoBVS->setChecked(true);
    gb->addWidget(RadioFissoBVS, 0, 0, 1, 3);
    gb->addWidget(RadioCasualeBVS, 0, 3, 1, 3);
    auto spin = [&] {
        auto* s = new QSpinBox;
        s->setRange(1, 90);
        return s;
    };
    SpinBase = spin();
    SpinVar = spin();
    // The starting values are set before any signal is connected, so no handler runs on a
    // half-built dialog.
    SpinBase->setValue(6);
    SpinVar->setValue(6);
    gb->addWidget(new QLabel(QStringLiteral("Basi")), 1, 0);
    gb->addWidget(SpinBase, 1, 1);
    gb->addWidget(new QLabel(QStringLiteral("Varianti")), 2, 0);
    gb->addWidget(SpinVar, 2, 1);
    auto* fissi = new QHBoxLayout;
    auto* casuali = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        // Index i stands for i + 1 bases, here and in GetBasiFisso, BasiVariabili and
        // AggiornaCostiBVS. The SpeedC buttons join no exclusive group, since several base counts
        // may be down together.
        Speed[size_t(i)] = Tasto(QStringLiteral("B%1").arg(i + 1), bv, true);
        SpeedC[size_t(i)] = Tasto(QStringLiteral("B%1").arg(i + 1), bv, true);
        fissi->addWidget(Speed[size_t(i)]);
        casuali->addWidget(SpeedC[size_t(i)]);
    }
    // The fixed B-buttons and the two cost modes each exclusive on their own:
    // auto-exclusive buttons of one page would otherwise uncheck each other.
    auto* basiFisse = new QButtonGroup(this);
    for (auto* b : Speed) basiFisse->addButton(b);
    auto* modiBV = new QButtonGroup(this);
    modiBV->addButton(RadioFissoBVS);
    modiBV->addButton(RadioCasualeBVS);
    Speed[2]->setChecked(true);
    SpeedC[2]->setChecked(true);
    gb->addLayout(fissi, 3, 0, 1, 3);
    CostoBVS = new QLineEdit;
    CostoBVS->setReadOnly(true);
    gb->addWidget(CostoBVS, 4, 0, 1, 3);
    SpinMinB = spin();
    SpinMaxB = spin();
    SpinMinV = spin();
    SpinMaxV = spin();
    SpinMinB->setValue(6), SpinMaxB->setValue(8), SpinMinV->setValue(6), SpinMaxV->setValue(8);
    gb->addWidget(new QLabel(QStringLiteral("Basi da / a")), 1, 3);
    gb->addWidget(SpinMinB, 1, 4);
    gb->addWidget(SpinMaxB, 1, 5);
    gb->addWidget(new QLabel(QStringLiteral("Varianti da / a")), 2, 3);
    gb->addWidget(SpinMinV, 2, 4);
    gb->addWidget(SpinMaxV, 2, 5);
    gb->addLayout(casuali, 3, 3, 1, 3);
    CostoMinBVS = new QLineEdit;
    CostoMaxBVS = new QLineEdit;
    CostoMinBVS->setReadOnly(true);
    CostoMaxBVS->setReadOnly(true);
    gb->addWidget(CostoMinBVS, 4, 3, 1, 2);
    gb->addWidget(CostoMaxBVS, 4, 5);
    Pagine->addTab(bv, QStringLiteral("Schedine con Basi e Varianti"));

    // Technique and the common options.
    const TControlliTecnica tecnica = CreaControlliTecnica(QStringLiteral("Casuale con Picchetto"));
    RadioCasuale = tecnica.Casuale, RadioStatistica = tecnica.Statistica;
    RadioPicch = tecnica.Picchetto, ComboPicch = tecnica.Picchetti;
    v->addWidget(tecnica.Gruppo);
    auto* opzioni = new QGridLayout;
    CheckUsaPro = new QCheckBox(QStringLiteral("Usa numeri nel pronostico"));
    CheckScrittaGrande = new QCheckBox(QStringLiteral("Scritta Grande"));
    CheckScrittaGrande->setChecked(true);
    EditLogo = new QLineEdit;
    EditLogo->setReadOnly(true);
    BtnSelLogo = new QPushButton(QStringLiteral("..."));
    CheckSuperStar = new QCheckBox(QStringLiteral("SuperStar"));
    btSelSuperStar = new QPushButton(QStringLiteral("..."));
    NumSc = new QSpinBox;
    NumSc->setRange(1, 10000);
    NumSc->setValue(5);
    opzioni->addWidget(CheckUsaPro, 0, 0);
    opzioni->addWidget(CheckScrittaGrande, 0, 1);
    opzioni->addWidget(new QLabel(QStringLiteral("Testo sulle schedine")), 1, 0);
    opzioni->addWidget(EditLogo, 1, 1);
    opzioni->addWidget(BtnSelLogo, 1, 2);
    opzioni->addWidget(CheckSuperStar, 2, 0);
    opzioni->addWidget(btSelSuperStar, 2, 2);
    opzioni->addWidget(new QLabel(QStringLiteral("Schedine da Generare")), 3, 0);
    opzioni->addWidget(NumSc, 3, 1);
    v->addLayout(opzioni);
    auto* pulsanti = new QHBoxLayout;
    GeneraStampa = new QPushButton(QStringLiteral("Genera e Stampa"));
    GeneraMem = new QPushButton(QStringLiteral("Genera in Memoria"));
    GeneraFile = new QPushButton(QStringLiteral("Genera su File"));
    BtnTrasmetti = new QPushButton(QStringLiteral("Tras. ad Ostrane"));
    BtnChiudi = new QPushButton(QStringLiteral("Chiudi"));
    auto* aiuto = new QPushButton(QStringLiteral("Aiuto"));
    for (QPushButton* b : {GeneraStampa, GeneraMem, GeneraFile, BtnTrasmetti, BtnChiudi, aiuto})
        pulsanti->addWidget(b);
    v->addLayout(pulsanti);

    // The clicked signal comes from the user's action and not from setChecked, so code that checks
    // one of these two buttons must call ImpostaPannelli itself if it wants the panels changed.
    connect(Radio5c, &QRadioButton::clicked, this, [this] { ImpostaPannelli(5); });
    connect(Radio2C, &QRadioButton::clicked, this, [this] { ImpostaPannelli(2); });
    // Testing RadioFisso alone is enough, as the pair is exclusive. Row 0 is the fixed cost, rows
    // 1 and 2 the random range, and the group not in use is disabled.
    auto modoCosto = [this] {
        const bool fisso = RadioFisso->isChecked();
        CostoFisso->setEnabled(fisso);
        Meno[0]->setEnabled(fisso);
        Piu[0]->setEnabled(fisso);
        for (int i = 1; i < 3; ++i) {
            Meno[size_t(i)]->setEnabled(!fisso);
            Piu[size_t(i)]->setEnabled(!fisso);
        }
        CostoMin->setEnabled(!fisso);
        CostoMax->setEnabled(!fisso);
        Checkenabled();
    };
    connect(RadioFisso, &QRadioButton::toggled, this, modoCosto);
    // The page matters to Checkenabled because three of the commands work only from the normal
    // slips page.
    connect(Pagine, &QTabWidget::currentChanged, this, &TFormGeneraSchedine::Checkenabled);
    auto modoBV = [this] {
        const bool fisso = RadioFissoBVS->isChecked();
        for (QWidget* w : std::initializer_list<QWidget*>{SpinBase, SpinVar, CostoBVS}) w->setEnabled(fisso);
        for (auto* b : Speed) b->setEnabled(fisso);
        for (QWidget* w : std::initializer_list<QWidget*>{SpinMinB, SpinMaxB, SpinMinV, SpinMaxV, CostoMinBVS,
                                                          CostoMaxBVS})
            w->setEnabled(!fisso);
        for (auto* b : SpeedC) b->setEnabled(!fisso);
        AggiornaCostiBVS(1), AggiornaCostiBVS(2), AggiornaCostiBVS(3);
    };
    connect(RadioFissoBVS, &QRadioButton::toggled, this, modoBV);
    for (QSpinBox* s : {NumSc, SpinBase, SpinVar, SpinMinB})
        connect(s, &QSpinBox::valueChanged, this, &TFormGeneraSchedine::ControlliBVFissi);
    for (auto* b : Speed) connect(b, &QToolButton::clicked, this, &TFormGeneraSchedine::ControlliBVFissi);
    for (QSpinBox* s : {SpinMaxB, SpinMinV, SpinMaxV})
        connect(s, &QSpinBox::valueChanged, this, &TFormGeneraSchedine::ControlliBVCasuali);
    for (auto* b : SpeedC)
        connect(b, &QToolButton::toggled, this, [this, b](bool giu) {
            // The last selected base count cannot be deselected.
            if (!giu && TStatoBasi::Da(BasiVariabili()).Max == 0) {
                // Blocking the signals keeps setChecked from calling this same handler again.
                // ControlliBVCasuali below then sees the restored selection, so it has at least
                // one base count to work with.
                const QSignalBlocker blocco(b);
                b->setChecked(true);
            }
            ControlliBVCasuali();
        });
    connect(CheckSuperStar, &QCheckBox::toggled, this, [this](bool si) {
        btSelSuperStar->setEnabled(si);
        // The flag goes into LocalSuperStar before the refresh because the costs on both pages are
        // computed from that object.
        LocalSuperStar.UsaSuperStar = si;
        AggiornaTuttiICosti();
    });
    connect(btSelSuperStar, &QPushButton::clicked, this, [this] {
        if (!ScegliSuperStar(this, LocalSuperStar, CheckSuperStar)) return;
        // A SuperStar forecast with numbers goes with two-panel slips, since switching to five
        // panels empties it. ImpostaPannelli is called by hand because setChecked does not emit
        // clicked.
        if (LocalSuperStar.Pronostico.NumElementi > 0) {
            Radio2C->setChecked(true);
            ImpostaPannelli(2);
        }
        AggiornaTuttiICosti();
    });
    connect(BtnSelLogo, &QPushButton::clicked, this, [this] {
        if (!SistemaCorrente) return;
        SistemaCorrente->Logo.Seleziona(116);
        SistemaCorrente->Logo.ScegliSegno();
        EditLogo->setText(SistemaCorrente->Logo.Descrizione());
    });
    connect(GeneraStampa, &QPushButton::clicked, this, &TFormGeneraSchedine::GeneraEStampa);
    connect(GeneraMem, &QPushButton::clicked, this, &TFormGeneraSchedine::GeneraInMemoria);
    connect(GeneraFile, &QPushButton::clicked, this, &TFormGeneraSchedine::GeneraSuFile);
    connect(BtnTrasmetti, &QPushButton::clicked, this, &TFormGeneraSchedine::TrasmettiOstrane);
    // Closing with accept leads to done, and from there to Chiusura, just as a rejected dialog
    // does.
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    // This must stay last: Mostra fills the widgets created above and emits signals that need the
    // connections to be in place.
    Mostra();
}

// Covers a dialog destroyed without passing through done; after done, the flag in Chiusura makes
// this call do nothing. The destructor is defined here because the header only forward-declares
// IArchivioGiocate, and deleting it needs the full type.
TFormGeneraSchedine::~TFormGeneraSchedine() { Chiusura(); }

// The first show's settings; the window is made just before it is shown.
void TFormGeneraSchedine::Mostra() {
    // While this is false, ControlliBVCasuali sets the minimums but does not adjust the ranges
    // against each other.
    ChangeEnabled = false;
    RiempiPicchetti(RadioPicch, ComboPicch);
    if (SistemaCorrente) {
        // Opens the logo's temporary use, which Ripristina in Chiusura ends. In between, the
        // system's Logo holds the one remembered for automatic slips, and BtnSelLogo edits it
        // there.
        SistemaCorrente->Logo.Sospendi();
        SistemaCorrente->Logo.Copia(LogoSchedineAutomatiche());
        SistemaCorrente->Logo.ScegliSegno();
        EditLogo->setText(SistemaCorrente->Logo.Descrizione());
    }
    // Without a configuration the dialog starts with five panels.
    const bool due = Conf() && Conf()->SchedinaDaDue();
    (due ? Radio2C : Radio5c)->setChecked(true);
    {
        // The kind handler without its SuperStar side effect at the first show.
        TFormatiSchedine& f = FormatiSchedineAutomatiche();
        // Calling ImpostaPannelli(5) here would empty the forecast just copied from the caller.
        // The formats object is shared, so it is switched only if its panel count differs from the
        // configured one.
        if (f.NumeroPannelli != (due ? 2 : 5)) {
            if (due) f.Due(); else f.Cinque();
        }
    }
    // The radio buttons were checked before their handlers were connected, so no signal has
    // reached them yet. Emitting toggled by hand applies the enabled states that match the
    // starting choice.
    emit RadioFisso->toggled(RadioFisso->isChecked());
    emit RadioFissoBVS->toggled(RadioFissoBVS->isChecked());
    ControlliBVFissi();
    ControlliBVCasuali();
    ChangeEnabled = true;
    // The archive is the one of the system's draw, or of draw 1 when there is no system. DB stays
    // null without print services, so each use of it tests the pointer first.
    DB = ServiziStampa() ? ServiziStampa()->ArchivioGiocate(SistemaCorrente ? SistemaCorrente->Concorso : 1)
                         : nullptr;
    // The forecast can be used from 35 numbers up: with 34 the box is disabled and also unticked,
    // so that InizioGenerazione cannot pass on an old tick.
    const bool pro = SistemaCorrente && SistemaCorrente->Pronostico.NumElementi >= 35;
    CheckUsaPro->setEnabled(pro);
    if (!pro) CheckUsaPro->setChecked(false);
    CheckSuperStar->setChecked(LocalSuperStar.UsaSuperStar);
    // Set explicitly because setChecked emits nothing when the box already has that value, and the
    // toggled handler would then not update this button.
    btSelSuperStar->setEnabled(LocalSuperStar.UsaSuperStar);
    QString c;
    LocalSuperStar.CheckCaption(c);
    CheckSuperStar->setText(c);
    if (DB) DB->Carica();
    AggiornaTuttiICosti();
    Checkenabled();
}

// Both accept and reject end up here, so the state is saved and put back before the dialog reports
// its result.
void TFormGeneraSchedine::done(int r) {
    Chiusura();
    QDialog::done(r);
}

void TFormGeneraSchedine::Chiusura() {
    if (chiuso_) return;
    // Set first, so that a second call, normally from the destructor, neither saves again nor
    // restores the logo twice.
    chiuso_ = true;
    if (DB) DB->Salva();
    DB.reset();
    if (Conf()) Conf()->Salva();
    if (SistemaCorrente) {
        // The order matters: the logo in use is remembered for the next dialog before Ripristina
        // ends its temporary use. Reversed, the user's choice would be lost.
        LogoSchedineAutomatiche().Copia(SistemaCorrente->Logo);
        SistemaCorrente->Logo.Ripristina();
    }
}

// Changes the shared slip formats, then refreshes what depends on them. Five panels also empty the
// SuperStar forecast, reset its numbers per slip to 1 and renew the check box caption; any value
// other than 5 means two panels and leaves the forecast alone.
void TFormGeneraSchedine::ImpostaPannelli(int pannelli) {
    TFormatiSchedine& f = FormatiSchedineAutomatiche();
    if (pannelli == 5) {
        f.Cinque();
        LocalSuperStar.Pronostico.Azzera();
        LocalSuperStar.Pronostico.NumElementi = 0;
        LocalSuperStar.NumeriPerSchedina = 1;
        QString c;
        LocalSuperStar.CheckCaption(c);
        CheckSuperStar->setText(c);
    } else {
        f.Due();
    }
    AggiornaTuttiICosti();
    Checkenabled();
}

int TFormGeneraSchedine::GetBasiFisso() const {
    for (int i = 0; i < 5; ++i)
        if (Speed[size_t(i)]->isChecked()) return i + 1;
    // Falls back to three bases, the button that the constructor checks.
    return 3;
}

std::array<bool, 5> TFormGeneraSchedine::BasiVariabili() const {
    std::array<bool, 5> s{};
    for (int i = 0; i < 5; ++i) s[size_t(i)] = SpeedC[size_t(i)]->isChecked();
    return s;
}

// Shows the cost of one slip in the chosen format. Wich 1 is the fixed cost and 2 the minimum; any
// other value is taken as the maximum.
void TFormGeneraSchedine::AggiornaCosti(int Wich) {
    const TFormatiSchedine& f = FormatiSchedineAutomatiche();
    const int formato = Wich == 1 ? f.FormatoFisso : Wich == 2 ? f.FormatoMinimo : f.FormatoMassimo;
    QLineEdit* casella = Wich == 1 ? CostoFisso : Wich == 2 ? CostoMin : CostoMax;
    casella->setText(TestoCosto(SchedineAutomatiche::CostoFormato(f.NumeroPannelli, formato, LocalSuperStar)));
}

// Prices base-and-variant plays as number of columns times the price of one six-number column
// times the SuperStar factor. Wich 1 updates the fixed cost, any other value both ends of the
// random range. When a cost is too high a message appears and the fields keep their previous text.
void TFormGeneraSchedine::AggiornaCostiBVS(int Wich) {
    const double unita = CostoDiUnaColonna(6) * LocalSuperStar.FattoreCosto();
    auto costo = [&](int b, int v, int k, double& c) {
        const int64_t n = ColonneBV(b, v, k);
        c = double(n) * unita;
        // A negative column count or a cost that is not finite is treated as too expensive.
        return n >= 0 && std::isfinite(c);
    };
    if (Wich == 1) {
        double c = 0;
        if (!costo(SpinBase->value(), SpinVar->value(), GetBasiFisso(), c)) {
            MostraMessaggio(QString::fromUtf8("Il costo del sistema è troppo elevato."), mtAttenzione, mbOK);
            return;
        }
        CostoBVS->setText(TestoCosto(c));
        return;
    }
    const std::array<bool, 5> sel = BasiVariabili();
    double minimo = 0, massimo = 0;
    bool primo = true;
    // Tries each combination the random draw could pick. With bases 6 to 8, variants 6 to 8 and
    // only B3 down, that is 3 x 3 x 1 = 9 costs.
    for (int b = SpinMinB->value(); b <= SpinMaxB->value(); ++b)
        for (int v = SpinMinV->value(); v <= SpinMaxV->value(); ++v)
            for (int k = 1; k <= 5; ++k) {
                if (!sel[size_t(k - 1)]) continue;
                double c = 0;
                if (!costo(b, v, k, c)) {
                    MostraMessaggio(QString::fromUtf8("Il costo del sistema è troppo elevato."), mtAttenzione, mbOK);
                    return;
                }
                // The first cost seeds both ends; otherwise the minimum would stay at its initial
                // 0.
                minimo = primo ? c : std::min(minimo, c);
                massimo = primo ? c : std::max(massimo, c);
                primo = false;
            }
    CostoMinBVS->setText(TestoCosto(minimo));
    CostoMaxBVS->setText(TestoCosto(massimo));
}

void TFormGeneraSchedine::AggiornaTuttiICosti() {
    for (int i = 1; i <= 3; ++i) AggiornaCosti(i);
    for (int i = 1; i <= 3; ++i) AggiornaCostiBVS(i);
}

void TFormGeneraSchedine::Checkenabled() {
    const TFormatiSchedine& f = FormatiSchedineAutomatiche();
    // GeneraColonneSchedine makes all columns as long as panel 0 of the fixed format. The three
    // commands built on it are therefore offered only for a fixed cost on the normal page, with a
    // format whose panels are uniform. Printing handles the other cases too and stays enabled.
    const bool si = RadioFisso->isChecked() && Pagine->currentIndex() == 0 &&
                    SchedineAutomatiche::FormatoUniforme(f.NumeroPannelli, f.FormatoFisso);
    GeneraMem->setEnabled(si);
    GeneraFile->setEnabled(si);
    BtnTrasmetti->setEnabled(si);
    GeneraStampa->setEnabled(true);
}

void TFormGeneraSchedine::Sposta(int Wich, int passo) {
    TFormatiSchedine& f = FormatiSchedineAutomatiche();
    // A reference into the shared formats, so the step is kept after the dialog closes. The index
    // stays between 1 and UltimoFormato: at 1, a "<" click changes nothing.
    int& i = Wich == 1 ? f.FormatoFisso : Wich == 2 ? f.FormatoMinimo : f.FormatoMassimo;
    if (passo > 0 && i < f.UltimoFormato()) ++i;
    if (passo < 0 && i > 1) --i;
    AggiornaCosti(Wich);
    Checkenabled();
}

void TFormGeneraSchedine::ControlliBVFissi() {
    const int k = GetBasiFisso();
    // A play takes k numbers from the bases and 6 - k from the variants, so each group needs at
    // least that many. With k = 5 the minimums are 5 bases and 1 variant.
    SpinBase->setMinimum(k);
    SpinVar->setMinimum(6 - k);
    // Bases and variants share the numbers up to 90, and the variants give way: 60 bases with 40
    // variants become 60 with 30. Changing a value calls this handler again through valueChanged,
    // which ends once nothing changes.
    if (SpinBase->value() + SpinVar->value() > 90) SpinVar->setValue(90 - SpinBase->value());
    AggiornaCostiBVS(1);
}

void TFormGeneraSchedine::ControlliBVCasuali() {
    if (ChangeEnabled) {
        // The lower bound follows the upper one: 8 to 7 becomes 7 to 7. Lowering SpinMaxV below
        // emits valueChanged, and that nested call brings SpinMinV down as well.
        if (SpinMinB->value() > SpinMaxB->value()) SpinMinB->setValue(SpinMaxB->value());
        if (SpinMinV->value() > SpinMaxV->value()) SpinMinV->setValue(SpinMaxV->value());
        if (SpinMaxB->value() + SpinMaxV->value() > 90) SpinMaxV->setValue(90 - SpinMaxB->value());
    }
    const TStatoBasi s = TStatoBasi::Da(BasiVariabili());
    // The limits must suit whichever base count is drawn. With B2 and B4 down, the bases need at
    // least 4 and the variants at least 6 - 2 = 4.
    SpinMinB->setMinimum(s.Max);
    SpinMaxB->setMinimum(s.Max);
    SpinMinV->setMinimum(6 - s.Min);
    SpinMaxV->setMinimum(6 - s.Min);
    SpinVar->setMinimum(6 - GetBasiFisso());
    AggiornaCostiBVS(2);
}

bool TFormGeneraSchedine::BVPagina() const { return Pagine->currentIndex() == 1; }

std::unique_ptr<TGenColonneCasuali> TFormGeneraSchedine::InizioGenerazione() {
    // The statistical technique has no flag of its own: it is what remains when neither of the
    // other two buttons is checked.
    return PreparaGeneratore(RadioCasuale->isChecked(), CheckUsaPro->isChecked(), ComboPicch->currentIndex(),
                             RadioPicch->isChecked());
}

bool TFormGeneraSchedine::GeneraColonneSchedine(T_GestoreListaColonne& lista) {
    std::unique_ptr<TGenColonneCasuali> g = InizioGenerazione();
    if (!g) return false;
    const TFormatiSchedine& f = FormatiSchedineAutomatiche();
    // Sets the global column length, which stays changed on return. Callers must hold a
    // TLunghezzaColonneSalvata around this call.
    NumeriPerColonna = SchedineAutomatiche::LunghezzaPannello(f.NumeroPannelli, f.FormatoFisso, 0);
    // One column per panel: 5 slips of 5 panels ask for 25 columns. The cast makes the product
    // 64-bit.
    return GeneraColonne(*g, NumeriPerColonna, int64_t(NumSc->value()) * f.NumeroPannelli, lista);
}

// Prints normal slips as one job and base-and-variant plays as one job per slip. It stops at the
// first failure, and slips already printed stay recorded in the archive.
bool TFormGeneraSchedine::GeneraEStampa() {
    IServiziStampa* servizi = ServiziStampa();
    if (!servizi) return false;
    std::unique_ptr<TGenColonneCasuali> g = InizioGenerazione();
    if (!g) return false;
    // Declared outside the loop so that ProssimaBase works with the same variable from one slip to
    // the next.
    int cursore = -1;
    // Both guards are created before the slip type and the column length change, so they hold the
    // earlier values.
    const TRipristinoSchedina ripristino;
    const TLunghezzaColonneSalvata lunghezza;
    const TFormatiSchedine& f = FormatiSchedineAutomatiche();
    if (Conf()) {
        int& tipo = Conf()->TipoSchedina;
        // Even types are horizontal, and the parity survives the change of kind. From type 2, a
        // base-and-variant or SuperStar forecast slip gives 4 and five panels give 6; for two
        // panels 6 goes back to 2 and 5 to 1, while other types stay as they are.
        const bool oriz = tipo % 2 == 0;
        if (BVPagina() || (LocalSuperStar.UsaSuperStar && LocalSuperStar.Pronostico.NumElementi > 0))
            tipo = oriz ? 4 : 3;
        else if (f.NumeroPannelli == 5)
            tipo = oriz ? 6 : 5;
        else if (tipo == 5 || tipo == 6)
            tipo = oriz ? 2 : 1;
    }
    // Asked before anything is drawn, so a refusal leaves nothing printed or recorded.
    if (!servizi->ChiediOrientamento(this)) return false;
    const bool bv = BVPagina();
    const int giri = bv ? NumSc->value() : 1;
    bool riuscita = true;
    for (int giro = 0; giro < giri && riuscita; ++giro) {
        if (SistemaCorrente) SistemaCorrente->Logo.ScegliSegno();
        T_GestoreListaColonne colonne;
        std::vector<T5Colonne> schedine;
        TRichiestaStampa r;
        if (bv) {
            int b = SpinBase->value(), v = SpinVar->value(), k = GetBasiFisso();
            if (RadioCasualeBVS->isChecked()) {
                // The + 1 keeps the upper bound within reach: for 6 to 8 the call is
                // CasualeSotto(3), added to 6.
                b = SpinMinB->value() + CasualeSotto(SpinMaxB->value() - SpinMinB->value() + 1);
                v = SpinMinV->value() + CasualeSotto(SpinMaxV->value() - SpinMinV->value() + 1);
                k = ProssimaBase(BasiVariabili(), cursore);
            }
            if (!DividiBaseVariante(*g, b, v, r.Comb[1], r.Comb[2])) return false;
            r.NumeroBasi = k;
        } else if (!GeneraSchedineNormali(*g, f.NumeroPannelli, RadioCas->isChecked(), f.FormatoFisso,
                                          f.FormatoMinimo, f.FormatoMassimo, NumSc->value(), colonne, schedine)) {
            return false;
        }
        // The request only points to this round's local list, so it must not be used after the
        // round ends. For base-and-variant slips the list is empty and the numbers travel in Comb.
        r.Colonne = &colonne;
        r.SuperStar.Copia(LocalSuperStar);
        r.SchedineSingole = true;
        r.SchedineBV = bv;
        r.RidottiImmediati = false;
        r.ColPerSched = bv ? 2 : f.NumeroPannelli;
        r.ScrittaGrande = CheckScrittaGrande->isChecked();
        if (Conf()) Conf()->TaraturaSchedine.ColPerSched = *r.ColPerSched;
        const TEsitoStampa esito = servizi->StampaSchedine(r, this);
        riuscita = esito.Riuscita();
        // A play is recorded only once it is on paper.
        if (riuscita && DB) {
            if (bv)
                DB->AggiungiBVS(r.Comb[1], r.Comb[2], r.NumeroBasi);
            else
                for (const T5Colonne& s : schedine) DB->AggiungiSchedina(s);
        }
    }
    if (Conf()) {
        // The earlier value goes back before Salva, otherwise the columns per slip of this job
        // would be written to the configuration.
        Conf()->TaraturaSchedine.ColPerSched = ripristino.cps;
        Conf()->Salva();
    }
    return riuscita;
}

bool TFormGeneraSchedine::GeneraInMemoria() {
    if (!SistemaCorrente) return false;
    T_GestoreListaColonne nuove;
    {
        // The inner block ends the guard early: the previous column length must be back before it
        // is compared with the new columns further down.
        const TLunghezzaColonneSalvata lunghezza;
        if (!GeneraColonneSchedine(nuove)) return false;
    }
    T_Sistema& s = *SistemaCorrente;
    // Reached only after a successful generation, so a failure leaves the system's columns
    // untouched.
    s.Colonne->Copia(nuove);
    s.ColonneFinali = s.Colonne->NumeroDiColonne();
    s.ColonneDelloSviluppo = true;
    s.Modificato = true;
    accept();
    // If the length in force was 6 and the generated columns have 7 numbers, the global length
    // becomes 7 and the user is told. An empty list changes nothing.
    if (!s.Colonne->Vuota() && LunghezzaColonna(s.Colonne->First()) != NumeriPerColonna) {
        NumeriPerColonna = LunghezzaColonna(s.Colonne->First());
        MostraMessaggio(
            QString::fromUtf8("La lunghezza predefinita della combinazione verrà adatta alle combinazioni generate."),
            mtInformazione, mbOK);
    }
    FinestraPrincipale().AggiornaStatusLine();
    FinestraPrincipale().AggiornaAbilitazioni();
    return true;
}

QString TFormGeneraSchedine::ChiediFile() {
    QString nome;
    if (!DialogoSalvaFile(QStringLiteral("Cmb"), CartellaCombinazioni(), QStringLiteral("Salva le Combinazioni"), nome,
                          QString::fromUtf8("Il File è già Presente su Disco. Vuoi Sovrascriverlo")))
        return {};
    return nome;
}

bool TFormGeneraSchedine::GeneraSuFile() {
    // The guard lasts to the end of the method, so the file is written while the panels' column
    // length is still in force.
    const TLunghezzaColonneSalvata lunghezza;
    T_GestoreListaColonne lista;
    if (!GeneraColonneSchedine(lista)) return false;
    // The name is asked only once there are columns to save; an empty name means the user
    // cancelled.
    const QString nome = ChiediFile();
    if (nome.isEmpty()) return false;
    if (!lista.SalvaSuFile(nome)) {
        MostraMessaggio(QStringLiteral("Errore durante la scrittura del file"), mtErrore, mbOK);
        return false;
    }
    return true;
}

bool TFormGeneraSchedine::TrasmettiOstrane() {
    IServiziStampa* servizi = ServiziStampa();
    if (!servizi) return false;
    const TLunghezzaColonneSalvata lunghezza;
    T_GestoreListaColonne lista;
    if (!GeneraColonneSchedine(lista)) return false;
    // The terminal works with the actual length of the columns sent. The guard above takes care of
    // the earlier length when the method returns.
    if (!lista.Vuota()) NumeriPerColonna = LunghezzaColonna(lista.First());
    return servizi->Terminale(QStringLiteral("Schedine Automatiche"), lista, LocalSuperStar, this);
}
