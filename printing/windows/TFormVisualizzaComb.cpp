/*
 * Lays a list of columns out on slips and lets the user scroll through them. The caller fills
 * Colonne and LocalSuperStar before showing the window; showEvent then sets up the panels, gives
 * them a callback that fills one slip on request, and sets the number of slips.
 */
#include "printing/windows/TFormVisualizzaComb.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/windows/TLVisColonne.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TPannelliSchedine.h"

// Falls back to 5 when no configuration is loaded, so it can be called at any time.
int ColonnePerSchedinaConfigurate() {
    return ConfigurazioneProgramma ? ConfigurazioneProgramma->ColonnePerSchedina() : 5;
}

TFormVisualizzaComb::TFormVisualizzaComb(QWidget* parent) : QDialog(parent) {
    setObjectName("FormVisualizzaComb");
    setWindowTitle("Visualizzazione Combinazioni");
    setProperty("ContestoAiuto", ContestoAiuto);
    Schedine = new TPannelliSchedine(this);
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnAiuto->setObjectName("BtnAiuto");
    auto* v = new QVBoxLayout(this);
    v->addWidget(Schedine, 1);
    auto* fondo = new QHBoxLayout;
    fondo->addStretch();
    fondo->addWidget(BtnOK);
    fondo->addWidget(BtnAiuto);
    v->addLayout(fondo);
    resize(900, 330);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

QString TFormVisualizzaComb::ChiediFileCombinazioni() { return ChiediFileColonneCheck(); }
void TFormVisualizzaComb::MostraModale() { EseguiModale(*this); }

void TFormVisualizzaComb::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Read again at each showing, then captured by the callback, so layout and numbering use the
    // same value.
    const int k = ColonnePerSchedinaConfigurate();
    Schedine->Imposta(TPannelliSchedine::SchedineVisualizzate(k, &LocalSuperStar), k, &LocalSuperStar, false, 0);
    // Slip i holds columns i*k .. i*k + k - 1, numbered from 1.
    Schedine->Riempi = [this, k](int64_t i, TLVisColonne& p) {
        T5Colonne c{};
        bool vis[5] = {};
        // The arrays hold five columns, hence the second limit.
        for (int j = 0; j < k && j < 5; ++j) {
            const int64_t n = i * k + j;
            // Columns past the end stay hidden: with 12 columns and k = 5, slip 2 shows columns 10
            // and 11 only.
            vis[j] = n < Colonne.NumeroDiColonne();
            if (vis[j]) c[size_t(j)] = Colonne[n];
        }
        p.SetNumero(int(i + 1));
        p.SetVisibilita(vis[0], vis[1], vis[2], vis[3], vis[4]);
        p.SetColonne(c[0], c[1], c[2], c[3], c[4], TCombinazione(), true);
    };
    // Rounds up so a partly filled last slip counts: 12 columns at 5 a slip give 16 / 5 = 3.
    Schedine->ImpostaNumeroSchedine((Colonne.NumeroDiColonne() + k - 1) / k);
}
