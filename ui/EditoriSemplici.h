// The simple condition editors: a small modal window with the condition's
// score tables as graphs and its state. One class serves the family from a
// member table; each member is a named class of it. The window edits the
// manager's condition in place through its controls: "OK" writes them back
// (AcquisisceForm), "Annulla" leaves the condition as it was. The number of
// sequences works on a copy, which its preview applies to the condition held
// by the manager for the time of the recount.
#pragma once
#include <vector>

#include "ui/LegamiEditore.h"
#include "ui/TFrmEditorCondizione.h"

class QTabWidget;
class QToolButton;
class TGraphpt;

struct TMembroSemplice {
    const char* Nome;     // window name ("FrmPariDispari")
    uint8_t Tipo;
    const char* Caption;
    int Aiuto;
    std::vector<TLegameGrafico> Grafici;
    // Pages of a page control holding the graphs (the vortex): the graph i
    // goes on page PaginaGrafico[i]; no pages when empty.
    std::vector<const char*> Pagine;
    std::vector<int> PaginaGrafico;
};

// The member of a condition type; null when the type is not in the family.
const TMembroSemplice* MembroSemplice(uint8_t tipo);

class TFrmEditorSemplice : public TFrmEditorCondizione {
    Q_OBJECT
public:
    TFrmEditorSemplice(const TMembroSemplice& membro, QWidget* parent = nullptr);

    const TMembroSemplice& Membro;
    std::vector<TGraphpt*> Grafici;
    QTabWidget* Pagine = nullptr;

    void AggiornaForm();
    void AcquisisceForm();
    bool GraficoModificato() const;

protected:
    void Mostra() override;
    TAcquisizione AcquisizioneAnteprima() override {
        return [this] { AcquisisceForm(); };
    }
    void ScriviInAttesa() override { AcquisisceForm(); }
    void Conferma() override;
    void Azzera() override;
    TStatoEditore StatoEditore() const override;
    // The table graph i shows (the number of sequences: the length shown).
    virtual T_Punteggio_Common* TabellaGrafico(size_t i) const;
};

#define BRIVASTO_EDITORE_SEMPLICE(Classe, tipo)                                    \
    class Classe : public TFrmEditorSemplice {                                      \
    public:                                                                          \
        explicit Classe(QWidget* parent = nullptr)                                  \
            : TFrmEditorSemplice(*MembroSemplice(tipo), parent) {}                  \
    };
BRIVASTO_EDITORE_SEMPLICE(TFrmPariDispari, 2)
BRIVASTO_EDITORE_SEMPLICE(TFrmBaricentri, 3)
BRIVASTO_EDITORE_SEMPLICE(TFrmDistanzeGlb, 4)
BRIVASTO_EDITORE_SEMPLICE(TFrmBlackHall, 5)
BRIVASTO_EDITORE_SEMPLICE(TFrmNumCons, 6)
BRIVASTO_EDITORE_SEMPLICE(TFrmSimmetrie, 7)
BRIVASTO_EDITORE_SEMPLICE(TFrmInterruzioni, 8)
BRIVASTO_EDITORE_SEMPLICE(TFormSpecchi, 20)
#undef BRIVASTO_EDITORE_SEMPLICE

// The number of sequences: one graph for the length chosen among four, on a
// working copy that "OK" copies into the condition (FirstObjPtr).
class TFrmNumeroDiSequenze : public TFrmEditorSemplice {
    Q_OBJECT
public:
    explicit TFrmNumeroDiSequenze(QWidget* parent = nullptr);
    ~TFrmNumeroDiSequenze() override;

    T_Cond_Common* FirstObjPtr = nullptr;
    int CurrSequenza = 1;
    std::array<QToolButton*, 4> Lunghezze{};

    void ImpostaOggetto(T_Cond_Common* oggetto) override;
    void SpeedButton1Click(int lunghezza);

protected:
    void Mostra() override;
    T_Cond_Common* CondizioneAnteprima() override { return FirstObjPtr; }
    TAcquisizione AcquisizioneAnteprima() override;
    void ScriviInAttesa() override;
    void Conferma() override;
    void Azzera() override;
    TStatoEditore StatoEditore() const override;
    T_Punteggio_Common* TabellaGrafico(size_t i) const override;

private:
    void DimensionaLunghezza();
    std::unique_ptr<T_Cond_Common> copia_;
};
