// The list condition editors: one element at a time with a navigator, over the
// list-editor framework. The window edits working copies (views); "OK" stores
// them into the condition, "Annulla" drops them. The same window edits a single
// element (of a quadro): one view, the navigator hidden, the group "Stato"
// then the element's own state. A member adds its parameter controls and
// graphs and says how they move to and from an element.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "ui/LegamiEditore.h"
#include "ui/TFrmEditorCondizione.h"
#include "ui/TListaViste_Common.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class TGraphNumSelector;
class TGraphpt;

class TFrmEditorLista : public TFrmEditorCondizione {
    Q_OBJECT
public:
    TFrmEditorLista(const char* nome, const QString& titolo, int aiuto, uint8_t codiceLista, QWidget* parent = nullptr);
    ~TFrmEditorLista() override;

    // The navigator.
    QWidget* PanelNavigatore;
    QLabel* LabelCondizione;
    QToolButton* SinistraBtn;
    QToolButton* DestraBtn;
    QToolButton* PrimoBtn;
    QToolButton* UltimoBtn;
    QToolButton* AggiungiBtn;
    QToolButton* EliminaBtn;
    QWidget* GruppoStatoS;
    QRadioButton* AttivatoS;
    QRadioButton* DisattivatoS;
    QLabel* PanelNumero;

    std::vector<TGraphpt*> Grafici;
    std::vector<TLegameGrafico> Legami;

    TListaViste_Common& Viste() { return *viste_; }
    void ImpostaOggetto(T_Cond_Common* oggetto) override;

    // The hooks of the unit's list of views.
    virtual void MostraCorrente();
    virtual bool AcquisisceCorrente();
    virtual void ImpostaNavigatore();

protected:
    // Member parts: parameters to and from an element, their reset values.
    virtual void MostraParametri(T_Cond_Common& /*e*/) {}
    virtual void AcquisisceParametri(T_Cond_Common& /*e*/) {}
    virtual void AzzeraParametri() {}
    virtual void DimensionaPerL() {}
    // Wires the state buttons of both groups to "modified and preview",
    // reacting also to checks made by the program (showing marks modified).
    void StatiConAnteprima();
    TGraphpt* AggiungiGrafico(const TLegameGrafico& l, QWidget* dove = nullptr, bool anteprima = true);

    // The statistics read the state group shown: the element's with the
    // navigator visible, else "Attivato".
    TStatoEditore StatoConGruppoVisibile() const;

    void Mostra() override;
    TVisteCondizione* VisteAnteprima() override { return viste_.get(); }
    std::unique_ptr<T_Cond_Common> CopiaInAttesa() override;
    TStatoEditore StatoEditore() const override;
    void Conferma() override;
    void Azzera() override;

private:
    uint8_t codiceLista_;
    std::unique_ptr<TListaViste_Common> viste_;
};

class TFrmListaCombFiltro : public TFrmEditorLista {
    Q_OBJECT
public:
    explicit TFrmListaCombFiltro(QWidget* parent = nullptr);
    TGraphNumSelector* ProSelector;
    QLineEdit* EditEtichetta;
    QCheckBox* CheckSoloPro;
    void CheckSoloProClick();

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
    void AzzeraParametri() override;
};

class TFrmDistanzePart : public TFrmEditorLista {
    Q_OBJECT
public:
    explicit TFrmDistanzePart(QWidget* parent = nullptr);
    QSpinBox* SpinPrima;
    QSpinBox* SpinSeconda;

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
    void AzzeraParametri() override;
    void DimensionaPerL() override;
};

class TFrmResti : public TFrmEditorLista {
    Q_OBJECT
public:
    explicit TFrmResti(QWidget* parent = nullptr);
    QSpinBox* SpinDivisore;

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
    void AzzeraParametri() override;
};

class TFrmConsecDiff : public TFrmEditorLista {
    Q_OBJECT
public:
    explicit TFrmConsecDiff(QWidget* parent = nullptr);
    QToolButton* SpeedP;
    QToolButton* SpeedD;
    bool RegolaArchivio() const override;
    bool RegolaAnalisi() const override { return RegolaArchivio(); }
    void AggiornaPulsanti() { AggiornaStatistiche(); }

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
    void Azzera() override;
    TStatoEditore StatoEditore() const override;

private:
    bool azzerato_ = false;
};

class TFormPresenzaDistanza : public TFrmEditorLista {
    Q_OBJECT
public:
    explicit TFormPresenzaDistanza(QWidget* parent = nullptr);
    QSpinBox* SpinDistanza;

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
    void AzzeraParametri() override;
};

class TFormListaPosizioni : public TFrmEditorLista {
    Q_OBJECT
public:
    explicit TFormListaPosizioni(QWidget* parent = nullptr);
    TGraphNumSelector* ProSelector;
    QWidget* GruppoPosizioni;
    std::array<QCheckBox*, 8> Posizioni{};
    int CurrPosizione = 1;
    bool RegolaArchivio() const override { return regola_; }
    bool RegolaAnalisi() const override { return regola_; }
    void PosizioneClick();

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
    void Azzera() override {}
    void DimensionaPerL() override;
    TStatoEditore StatoEditore() const override;

private:
    bool regola_ = true;
};

class TFormNumeroDiCifre : public TFrmEditorLista {
    Q_OBJECT
public:
    explicit TFormNumeroDiCifre(QWidget* parent = nullptr);
    QComboBox* Combocifra;
    QCheckBox* CheckPrima;
    QCheckBox* CheckSeconda;

protected:
    void MostraParametri(T_Cond_Common& e) override;
    void AcquisisceParametri(T_Cond_Common& e) override;
    void AzzeraParametri() override;
};
