/*
 * Lays out the about box at fixed positions: a yellow panel, the picture on it, then the version,
 * the maker's name and the Ok button over the picture.
 */
#include "ui/TFormAbout.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CartelleComuni.h"
#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "ui/ImmaginiProgramma.h"

// Without a window frame there is no title bar to close it from: Ok or Esc ends the dialog.
TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(514, 324);
    auto* pannello = new QFrame(this);
    pannello->setGeometry(0, 0, 514, 324);
    // A child widget does not paint its palette's window colour unless told to.
    pannello->setAutoFillBackground(true);
    QPalette p = pannello->palette();
    p.setColor(QPalette::Window, QColor(255, 212, 58));
    pannello->setPalette(p);

    ImageIntro = new QLabel(pannello);
    ImageIntro->setObjectName(QStringLiteral("ImageIntro"));
    // The 500 x 310 picture in the 514 x 324 panel leaves a yellow edge of 7 on each side.
    ImageIntro->setGeometry(7, 7, 500, 310);
    // The installed picture, else our own drawing.
    const QString file = CartellaImmaginiProgramma() + QStringLiteral("/intro.bmp");
    // Stays null when the file is there but cannot be read: after the message the label is left
    // empty.
    QImage img;
    if (QFileInfo::exists(file)) {
        if (!CaricaImmagine(file, img))
            MostraMessaggio(QStringLiteral("Impossibile caricare il file intro.bmp"), mtErrore, mbOK);
    } else {
        img = DisegnaIntro();
    }
    if (!img.isNull()) ImageIntro->setPixmap(QPixmap::fromImage(img));

    // Created after the picture and with the same parent, so it is stacked above it, as are the
    // name and the button below.
    LabelVer = new QLabel(pannello);
    LabelVer->setObjectName(QStringLiteral("LabelVer"));
    LabelVer->setText(QStringLiteral("Versione ") + VersioneProgramma() + QStringLiteral(" Professional per Linux"));
    LabelVer->setGeometry(27, 170, 460, 24);
    LabelVer->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    auto* produttore = new QLabel(QStringLiteral("Marlocor"), pannello);
    produttore->setObjectName(QStringLiteral("LabelProduttore"));
    produttore->setGeometry(27, 270, 200, 36);
    produttore->setStyleSheet(QStringLiteral("background: rgb(255, 212, 58); padding: 4px;"));

    BtnOk = new QPushButton(QStringLiteral("Ok"), pannello);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setGeometry(420, 276, 75, 28);
    BtnOk->setStyleSheet(QStringLiteral("QPushButton { background: green; color: white; }"
                                        "QPushButton:hover { background: red; }"));
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
}
