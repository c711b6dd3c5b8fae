// The library of presets ("Editor di Condizioni Preset"): add, change, delete
// and reorder the presets of condition 23 and save them to the presets file
// on "OK". The window edits the condition in place; "Annulla" puts back the
// copy taken when it was shown (library, choice, mode and state). With the
// window that adds or changes one preset (TFormEditPresetElem).
#pragma once
#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class T_Cond_Common;
class T_CondizioniPreset_Common;
class T_GestoreCondizionamenti_Common;
struct T_Preset_Elem;

class TFormEditorCondizioniPreset : public QDialog {
    Q_OBJECT
public:
    static constexpr int RigheVisibili = 23;

    explicit TFormEditorCondizioniPreset(QWidget* parent = nullptr);
    ~TFormEditorCondizioniPreset() override;

    void Inizializza(T_CondizioniPreset_Common* condizione, int contestoAiuto);

    T_CondizioniPreset_Common* CondPreset = nullptr;
    std::unique_ptr<T_CondizioniPreset_Common> AppCondPreset;  // put back on "Annulla"
    bool Modificato = false;

    QTableWidget* Griglia;
    QPushButton* AggiungiBtn;
    QPushButton* ModificaBtn;
    QPushButton* EliminaBtn;
    QPushButton* SuBtn;
    QPushButton* GiuBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // The selected row, -1 when none.
    int RigaSelezionata() const;
    void Aggiorna();
    void AggiornaPulsanti();
    void SuClick();
    void GiuClick();
    void EliminaClick();
    void AggiungiClick();
    void ModificaClick();
    // Writes the presets file; on a failure says so and the window stays.
    void OKClick();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Scambia(int riga, int altra);
    void Seleziona(int riga);
};

class TFormEditPresetElem : public QDialog {
    Q_OBJECT
public:
    explicit TFormEditPresetElem(QWidget* parent = nullptr);
    ~TFormEditPresetElem() override;

    // elemento: the preset changed, null to make a new one.
    void Inizializza(T_CondizioniPreset_Common* condizione, T_Preset_Elem* elemento);

    T_CondizioniPreset_Common* CondPreset = nullptr;
    T_GestoreCondizionamenti_Common* LocCnd = nullptr;
    std::vector<uint8_t> Codici;  // the type code of each entry of ComboCond
    T_Preset_Elem* PresetElem = nullptr;
    std::unique_ptr<T_Preset_Elem> NuovoElem;  // the preset made by "OK" when adding
    std::unique_ptr<T_Cond_Common> ObjCombo;
    bool OkPressed = false;
    bool ChangeEnabled = false;

    QComboBox* ComboCond;
    QLineEdit* EditNome;
    QPushButton* ModificaBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void ComboCondChange(int indice);
    void ModificaClick();
    void OKClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void RiempiLista();
    void AggiornaModifica();
};
