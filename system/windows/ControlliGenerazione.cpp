/*
 * Builds the technique box and fills its list of picchetti. The caller has to place Gruppo in a
 * window, since it is created without a parent.
 */
#include "system/windows/ControlliGenerazione.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "core/Globali.h"
#include "core/TGestorePicchetti.h"

TControlliTecnica CreaControlliTecnica(const QString& testoPicchetto) {
    TControlliTecnica c;
    c.Gruppo = new QGroupBox(QStringLiteral("Tecnica di Generazione"));
    // The layout belongs to Gruppo, so the widgets added to it become children of the box and are
    // deleted with it.
    auto* l = new QHBoxLayout(c.Gruppo);
    c.Casuale = new QRadioButton(QStringLiteral("Casuale"));
    c.Statistica = new QRadioButton(QStringLiteral("Statistica"));
    c.Picchetto = new QRadioButton(testoPicchetto);
    c.Picchetti = new QComboBox;
    c.Casuale->setChecked(true);
    l->addWidget(c.Casuale);
    l->addWidget(c.Statistica);
    l->addWidget(c.Picchetto);
    l->addWidget(c.Picchetti);
    return c;
}

void RiempiPicchetti(QRadioButton* picchetto, QComboBox* picchetti) {
    picchetti->clear();
    // A null manager counts as no picchetti: the list stays empty and both controls are disabled.
    const int n = GestorePicchetti ? GestorePicchetti->Conteggio() : 0;
    for (int i = 1; i <= n; ++i) picchetti->addItem(QString::number(i));
    if (n > 0) picchetti->setCurrentIndex(0);
    picchetto->setEnabled(n > 0);
    picchetti->setEnabled(n > 0);
}
