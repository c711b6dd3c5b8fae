// The twins-between editor: the list condition "Gemelli Tra" (or one of its
// elements on its own, from a quadro), each element naming a Tra group, the
// score chosen in "Punteggio" (one value at most) and the accepted numbers of
// twins in "Punti Gemelli". The tables of the element's group are listed
// below; a double click opens their condition's editor. The group arrows
// change the element at once; a change of group counts as an edit.
#pragma once
#include <memory>

#include "ui/EditoriLista.h"

class QLabel;
class QToolButton;
class TGestoreGrDati_Common;
class TListaTabelleGruppo;

class TFormGemelliTra : public TFrmEditorLista {
    Q_OBJECT
public:
    explicit TFormGemelliTra(QWidget* parent = nullptr);
    ~TFormGemelliTra() override;

    QToolButton* BtnGruppoLeft;
    QToolButton* BtnGruppoRight;
    QLabel* PanelTra;
    TGraphpt* PtPunteggio;
    TGraphpt* PtGemelli;
    TListaTabelleGruppo* GridCondizioni;
    // The statistics holder the window was opened with (may be null).
    std::unique_ptr<TGestoreGrDati_Common> Dati;

    void Inizializza(T_Cond_Common* condizione, std::unique_ptr<TGestoreGrDati_Common> dati);

    void MostraCorrente() override;
    // The navigator stays in single mode too; adding and deleting need a group.
    void ImpostaNavigatore() override;
    // One step of the current element's group (+1 right, -1 left), 1..30.
    void CambiaGruppo(int passo);
    void AggiornaListaCondizioni();
    // The score marked in "Punteggio": the highest marked value, -1 when none.
    int PunteggioMarcato() const;

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
    TStatoEditore StatoEditore() const override;

private:
    int GruppoCorrente() const;
};
