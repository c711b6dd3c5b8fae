// The list windows of the number statistics that are one table and its
// buttons: SuperStar numbers, hot and cold numbers (with its insert dialog),
// delays by position, first-level delay, groups of combinations and the
// frequency of the numbers in the system's columns.
#pragma once
#include <memory>

#include "statistics/TGestoreRighe.h"
#include "statistics/TGestoreRighePosizione.h"
#include "statistics/TRitardoPrimoLivello.h"
#include "statistics/windows/FinestreStatistiche.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TAnalisiCombinazioniMultiple;

class TFormAnalisiSuperStar : public TFormListaStatistica {
    Q_OBJECT
public:
    explicit TFormAnalisiSuperStar(QWidget* parent = nullptr);
    // Event count from the latest analysis; 0 until CaricaDati first runs.
    int32_t EstrazioniValide = 0;
    void CaricaDati();

protected:
    void showEvent(QShowEvent* e) override;
};

class TFormCaldiFreddi : public TFormListaStatistica {
    Q_OBJECT
public:
    explicit TFormCaldiFreddi(QWidget* parent = nullptr);
    // Kept between refreshes, so Aggiorna can show its rows again when there is no archive to
    // compute from.
    TGestoreRighe GestoreRighe;
    QToolButton* BtnCaldi;
    QToolButton* BtnFreddi;
    QPushButton* BtnPronostico;
    void Aggiorna();

protected:
    void showEvent(QShowEvent* e) override;
};

// Works on the list window it is opened from: it reads that list's rows and, on success, closes
// it.
class TFormInsCAldiFreddi : public QDialog {
    Q_OBJECT
public:
    explicit TFormInsCAldiFreddi(TFormCaldiFreddi* lista);
    TRigheDaEsportare* GruppoRighe;
    QCheckBox* AggiungiPrecedenti;
    QPushButton* BtnOk;
    void Ok();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Not owned. It is also this dialog's parent and must outlive it.
    TFormCaldiFreddi* lista_;
};

class TFormRitardidiPosizione : public TFormListaStatistica {
    Q_OBJECT
public:
    explicit TFormRitardidiPosizione(QWidget* parent = nullptr);
    TGestoreRighePosizione GestoreRighe;

protected:
    void showEvent(QShowEvent* e) override;
};

class TFormRitardoPrimoLivello : public TFormListaStatistica {
    Q_OBJECT
public:
    explicit TFormRitardoPrimoLivello(QWidget* parent = nullptr);
    // Indexed by number, 1 to 90. The column delegate reads it while painting, so it must stay
    // filled as long as the grid is visible.
    TRPrimolivello RPL;
    void Elabora();
    void CaricaDati();

protected:
    void showEvent(QShowEvent* e) override;
};

// The opener sets GestoreCombinazioni before showing; while it is null the table stays empty.
class TFormAnalCombMult : public TFormListaStatistica {
    Q_OBJECT
public:
    explicit TFormAnalCombMult(QWidget* parent = nullptr);
    TAnalisiCombinazioniMultiple* GestoreCombinazioni = nullptr;  // the opener's
    // Overwritten at each show with the level of the checked button, so setting this field alone
    // beforehand has no effect.
    int CurrentEvento = 3;
    std::vector<QToolButton*> Livelli;  // "1".."6", "5+1" (level 7)
    void CaricaDati();

protected:
    void showEvent(QShowEvent* e) override;
};

class TFrmAnalisiCombinazioni : public TFormListaStatistica {
    Q_OBJECT
public:
    explicit TFrmAnalisiCombinazioni(QWidget* parent = nullptr);
    // Times each number occurs; the index is the number, hence 91 elements.
    std::array<int32_t, 91> Frequenze{};

protected:
    void showEvent(QShowEvent* e) override;
};
