/*
 * Builds the group box with its number label between two arrow buttons. Nothing is connected here:
 * wiring the arrows and updating the label are left to the caller. The parts are Qt children of
 * the box, itself a child of parent, so the returned struct owns nothing.
 */
#include "ui/FrecceGruppoTra.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TFrecceGruppoTra CreaFrecceGruppoTra(QWidget* parent) {
    TFrecceGruppoTra f{};
    f.Gruppo = new QGroupBox(QStringLiteral("Gruppo Tra"), parent);
    auto* l = new QHBoxLayout(f.Gruppo);
    f.BtnGruppoLeft = new QToolButton(f.Gruppo);
    f.BtnGruppoLeft->setObjectName("BtnGruppoLeft");
    f.BtnGruppoLeft->setArrowType(Qt::LeftArrow);
    f.PanelTra = new QLabel(QStringLiteral("1"), f.Gruppo);
    f.PanelTra->setObjectName("PanelTra");
    f.PanelTra->setMinimumWidth(30);
    f.PanelTra->setAlignment(Qt::AlignCenter);
    f.PanelTra->setFrameShape(QFrame::Panel);
    f.PanelTra->setFrameShadow(QFrame::Sunken);
    f.BtnGruppoRight = new QToolButton(f.Gruppo);
    f.BtnGruppoRight->setObjectName("BtnGruppoRight");
    f.BtnGruppoRight->setArrowType(Qt::RightArrow);
    l->addWidget(f.BtnGruppoLeft);
    l->addWidget(f.PanelTra);
    l->addWidget(f.BtnGruppoRight);
    return f;
}
