/*
 * Shows the slips of a checked system that hold a column with a chosen score, and prints their
 * numbers. It reads the columns, the draw and the win counts straight from the TFrmSpoglio it was
 * given, which must outlive it. AggiornaAbilitazioni picks a score button, Aggiorna turns that
 * choice into ListaSchedine, and the panels then call RiempiPannello for the slips they display.
 * Setting a button from code does not set off the list, so Aggiorna has to follow
 * AggiornaAbilitazioni.
 */
#include "printing/windows/TFrmVisVin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TmmPrinter.h"
#include "core/windows/Stampanti.h"
#include "core/windows/TLVisColonne.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TFormVisualizzaComb.h"
#include "printing/windows/TFrmSpoglio.h"
#include "printing/windows/TPannelliSchedine.h"

namespace {
// Buttons from the left: "6", "5+", "5", "4", "3", "2", "1", "0".
constexpr int OrdineBottoni[8] = {6, 7, 5, 4, 3, 2, 1, 0};
// Parallel to OrdineBottoni: code 7 stands for "5+", and the code is also the button's id in the
// group and its index in Bottoni.
const char* const TestiBottoni[8] = {"6", "5+", "5", "4", "3", "2", "1", "0"};
}  // namespace

TFrmVisVin::TFrmVisVin(TFrmSpoglio& spoglio, QWidget* parent) : QDialog(parent), s_(spoglio) {
    setObjectName("FrmVisVin");
    setWindowTitle("Visualizzazione");
    setProperty("ContestoAiuto", ContestoAiuto);
    k_ = ColonnePerSchedinaConfigurate();
    auto* punti = new QGroupBox("Schedine Con Punti", this);
    Gruppo = new QButtonGroup(this);
    Gruppo->setExclusive(true);
    auto* hp = new QHBoxLayout(punti);
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButton(TestiBottoni[i], punti);
        const int c = OrdineBottoni[i];
        b->setObjectName(QString("S%1").arg(c));
        b->setCheckable(true);
        b->setMaximumWidth(36);
        Gruppo->addButton(b, c);
        hp->addWidget(b);
        Bottoni[size_t(c)] = b;
    }
    cbSuperStar = new QCheckBox("Super Star", punti);
    cbSuperStar->setObjectName("cbSuperStar");
    hp->addWidget(cbSuperStar);
    Schedine = new TPannelliSchedine(this);
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnStampa = new QPushButton("&Stampa", this);
    BtnStampa->setObjectName("BtnStampa");
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnAiuto->setObjectName("BtnAiuto");
    auto* v = new QVBoxLayout(this);
    v->addWidget(punti);
    v->addWidget(Schedine, 1);
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(BtnStampa);
    fondo->addStretch();
    fondo->addWidget(BtnOK);
    fondo->addWidget(BtnAiuto);
    v->addLayout(fondo);
    resize(900, 400);

    connect(Gruppo, &QButtonGroup::idClicked, this, [this] { Aggiorna(); });
    connect(cbSuperStar, &QCheckBox::clicked, this, [this] {
        AggiornaAbilitazioni();
        Aggiorna();
    });
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnStampa, &QPushButton::clicked, this, [this] { StampaClick(); });
}

void TFrmVisVin::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Numeri is read from index 1; 0 means that no SuperStar number is set.
    const uint8_t vinSS = uint8_t(s_.CombSS.NumElementi > 0 ? s_.CombSS.Numeri[1] : 0);
    Schedine->Imposta(TPannelliSchedine::SchedineVisualizzate(k_, &s_.LocalSuperStar), k_, &s_.LocalSuperStar, true,
                      vinSS);
    // Must be in place before Aggiorna sets the number of slips to show.
    Schedine->Riempi = [this](int64_t i, TLVisColonne& p) { RiempiPannello(i, p); };
    AggiornaAbilitazioni();
    Aggiorna();
}

void TFrmVisVin::AggiornaAbilitazioni() {
    const bool ss = cbSuperStar->isChecked();
    // With SuperStar on, the counts come from RisSS and codes 6 and 7 are off, since scores there
    // stop at 5.
    for (int c = 0; c < 8; ++c)
        Bottoni[size_t(c)]->setEnabled(ss ? c <= 5 && s_.RisSS[size_t(c)] != 0 : s_.Ris[size_t(c)] != 0);
    // The highest category with wins; "6" before "5+".
    int scelto = 0;
    for (int c : OrdineBottoni)
        if (Bottoni[size_t(c)]->isEnabled()) {
            scelto = c;
            break;
        }
    // If no category has wins, "0" is checked even though it is disabled, so the group still has a
    // choice for Aggiorna to read.
    Bottoni[size_t(scelto)]->setChecked(true);
}

// Counts the column's hits up to its first zero. h counts the drawn numbers and hj adds the Jolly:
// five hits plus the Jolly give h 5 and hj 6, which is "5+", while five hits alone give 5 and 5,
// plain "5".
bool TFrmVisVin::ColonnaVincente(int64_t indice, bool superStarSchedina) const {
    const T_Colonna& col = s_.Colonne[indice];
    int h = 0, hj = 0;
    for (int i = 0; i < 8 && col[size_t(i)]; ++i) {
        const int n = col[size_t(i)];
        const bool estratto = s_.Comb.Contiene(n);
        h += estratto;
        hj += estratto || n == s_.CombEstesa.Numeri[7];
    }
    // With a SuperStar forecast the Jolly is ignored: the column needs the exact score, and its
    // slip must carry the SuperStar number.
    if (cbSuperStar->isChecked() && s_.LocalSuperStar.Pronostico.NumElementi > 0)
        return h == CurrPunti && superStarSchedina;
    if (CurrPunti == 7) return h == 5 && hj == 6;
    if (CurrPunti == 5) return h == 5 && hj == 5;
    return h == CurrPunti;
}

void TFrmVisVin::Aggiorna() {
    // checkedId is -1 when nothing is checked, which is read as score 0.
    CurrPunti = std::max(0, Gruppo->checkedId());
    ListaSchedine.clear();
    const int64_t n = s_.Colonne.NumeroDiColonne();
    const int superStar = s_.CombSS.NumElementi > 0 ? s_.CombSS.Numeri[1] : 0;
    TCombinazione numeriSS;
    // Slip sc holds columns sc * k_ onwards, and the last may be partly filled: 12 columns at 5
    // per slip make slips 0, 1 and 2, the last with columns 10 and 11. The list keeps these
    // numbers from 0, while GetNumeriSchedina and the user count from 1.
    for (int64_t sc = 0; sc * k_ < n; ++sc) {
        bool ss = false;
        if (cbSuperStar->isChecked() && superStar != 0) {
            s_.LocalSuperStar.GetNumeriSchedina(int(sc + 1), numeriSS);
            ss = numeriSS.Contiene(superStar);
        }
        for (int j = 0; j < k_ && sc * k_ + j < n; ++j)
            if (ColonnaVincente(sc * k_ + j, ss)) {
                ListaSchedine.push_back(sc);
                // One matching column is enough; going on could list the same slip twice.
                break;
            }
    }
    Schedine->ImpostaNumeroSchedine(int64_t(ListaSchedine.size()));
    if (ListaSchedine.empty() && !cbSuperStar->isChecked())
        MostraMessaggio("Le vincite di questa sezione sono contenute nelle categorie superiori.", mtInformazione,
                        mbOK);
}

// lista is a position in ListaSchedine, not a slip number. The SuperStar test repeats the one in
// Aggiorna, so the columns marked here agree with the reason the slip was listed.
void TFrmVisVin::RiempiPannello(int64_t lista, TLVisColonne& p) const {
    const int64_t sc = ListaSchedine[size_t(lista)];
    const int superStar = s_.CombSS.NumElementi > 0 ? s_.CombSS.Numeri[1] : 0;
    bool ss = false;
    if (cbSuperStar->isChecked() && superStar != 0) {
        TCombinazione numeriSS;
        s_.LocalSuperStar.GetNumeriSchedina(int(sc + 1), numeriSS);
        ss = numeriSS.Contiene(superStar);
    }
    T5Colonne c{};
    bool vince[5] = {};
    const int64_t n = s_.Colonne.NumeroDiColonne();
    // Stops at five, the size of the panel, and at the end of the columns; places left over stay
    // empty and not marked as winning.
    for (int j = 0; j < k_ && j < 5 && sc * k_ + j < n; ++j) {
        c[size_t(j)] = s_.Colonne[sc * k_ + j];
        vince[j] = ColonnaVincente(sc * k_ + j, ss);
    }
    // The draw's numbers stand out, with the Jolly for "5+".
    TCombinazione ris = s_.Comb;
    // Works on a copy, so the shared draw is unchanged. With six numbers drawn, the Jolly becomes
    // the seventh.
    if (CurrPunti == 7) ris.Numeri[++ris.NumElementi] = s_.CombEstesa.Numeri[7];
    p.SetNumero(int(sc + 1));
    p.SetVisibilita(vince[0], vince[1], vince[2], vince[3], vince[4]);
    p.SetColonne(c[0], c[1], c[2], c[3], c[4], ris, true);
}

// Writes the slip numbers one after another, starting on the heading's own line.
void TFrmVisVin::StampaNumeri(TmmPrinter& st) const {
    st.TelaStampa().ImpostaFont(FontTabulato8);
    const QString testa = (CurrPunti == 7 ? QString("Schedine con punti 5+")
                                           : "Schedine con punti " + QString::number(CurrPunti)) +
                          QString::fromUtf8(" :  Nº ");
    st.ScriviTesto(testa, 10, 20);
    double x = 10 + st.LarghezzaTesto(testa), y = 20;
    for (int64_t sc : ListaSchedine) {
        const QString t = QString::number(sc + 1) + ", ";
        st.ScriviTesto(t, x, y);
        x += st.LarghezzaTesto(t);
        // Tested after writing, so a number may run into the right margin before the line breaks.
        // Lines are 8 apart, and a new page starts at 10, without the heading and with the font
        // set again.
        if (x > st.LarghezzaPagina() - 10) {
            x = 10;
            y += 8;
            if (y > st.AltezzaPagina()) {
                st.NuovaPagina();
                st.TelaStampa().ImpostaFont(FontTabulato8);
                y = 10;
            }
        }
    }
}

bool TFrmVisVin::ConfermaStampante() { return ConfermaStampanteSelezionata(this); }

bool TFrmVisVin::StampaClick() {
    // The page writer reads ListaSchedine as Aggiorna last built it, so the print matches the
    // score on screen.
    return StampaConConferma(
            "Schedine Vincenti", [this](TmmPrinter& st) { StampaNumeri(st); }, [this] { return ConfermaStampante(); },
            MessaggioDatiNonStampati);
}
