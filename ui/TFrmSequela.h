// The even/odd sequele editor: a list editor whose element type (explicit
// pattern, mono, bi, generic, mirror) reshapes the window, with the window
// steps chosen by buttons or typed, and the explicit pattern checked.
#pragma once
#include <array>

#include "ui/TFrmEditorListaValidata.h"

class QButtonGroup;
class TLEditColonna;
class T_Sequela;

class TFrmSequela : public TFrmEditorListaValidata {
    Q_OBJECT
public:
    explicit TFrmSequela(QWidget* parent = nullptr);

    // "P", "M", "B", "J", "S": tags 1 to 5.
    std::array<QToolButton*, 5> BtnTipo{};
    // "2", "3", "4", "N", "X": tags 2, 3, 4, -1, 1.
    std::array<QToolButton*, 5> BtnPasso{};
    QWidget* PanelLunghezza;
    QWidget* PanelPassoT;
    QLabel* LabelPassoTrovata;
    QWidget* PanelPassoNT;
    QSpinBox* SpinLunghezza;
    QSpinBox* SpinPassoT;
    QSpinBox* SpinPassoNT;
    TLEditColonna* EditSequela;
    TGraphpt* PtPresenze;
    bool TNTChangeEnabled = true;
    bool CambioLunghezzaAbilitato = true;

    void ImpostaTipoSequela(int tipo);
    int GetTipoSequela() const;
    void SetPasso(T_Sequela& e, int tag);
    void GetPasso(T_Sequela& e) const;
    bool AcquisisceCorrente() override;
    // "Archivio" does not depend on the column length here.
    bool RegolaArchivio() const override { return true; }
    TStatoEditore StatoEditore() const override { return StatoConGruppoVisibile(); }

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
    void Azzera() override;
    bool PrimaDelleStatistiche() override;

private:
    int TagPasso() const;
    void RegolaAnteprima();
    void PassoClick(int tag);
    T_Sequela* Corrente() const;
    QButtonGroup* tipi_;
    QButtonGroup* passi_;
};
