// The special combinations editor: a list editor whose element names a group
// of a numeric formation (or all its groups), chosen from the formations held.
#pragma once
#include "ui/EditoriLista.h"

class QListWidget;

class TFrmCombSpeciali : public TFrmEditorLista {
    Q_OBJECT
public:
    explicit TFrmCombSpeciali(QWidget* parent = nullptr);

    QListWidget* ListBoxFormazioni;
    QListWidget* ListBoxCombinazioni;
    QLineEdit* EditComb;
    TGraphpt* PtPunti;

    void ListBoxFormazioniClick();
    void ListBoxCombinazioniClick();
    bool RegolaArchivio() const override;
    bool RegolaAnalisi() const override { return RegolaArchivio(); }
    TStatoEditore StatoEditore() const override;

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
};
