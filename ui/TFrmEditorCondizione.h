// The base of every condition editor window: the state group "Stato", the
// buttons "Archivio", "Analisi", "Azzera ", "OK", "Annulla", "&Aiuto", and the
// edit session they share. The window edits the condition it is given
// (ObjPtr); each change previews through the system's AnteprimaRicalcolo,
// which leaves the condition as it was. One preview runs at a time: the window
// is disabled while the columns are recounted, and a change that arrives
// meanwhile is previewed once more afterwards. "OK" commits (Conferma) and
// marks the system modified by the family's rule; a window closed otherwise
// after a preview recounts once more, so that the count and the columns in
// memory are those of the condition as it stayed.
// The statistics buttons follow the member's rule and are enabled only when
// the statistics windows are installed; they get a copy of the condition
// holding the pending values, never the window.
#pragma once
#include <QDialog>
#include <functional>
#include <memory>

#include "statistics/TGestoreGrDati.h"
#include "system/T_Sistema_Common.h"

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class T_Cond_Common;

class TFrmEditorCondizione : public QDialog {
    Q_OBJECT
public:
    TFrmEditorCondizione(const QString& nome, const QString& titolo, int aiuto, QWidget* parent = nullptr);
    ~TFrmEditorCondizione() override;

    T_Cond_Common* ObjPtr = nullptr;
    bool ChangeEnabled = false;
    bool Modificato = false;

    QWidget* Corpo;  // the member's controls
    QVBoxLayout* LayoutCorpo;
    QGroupBox* GruppoStato;
    QRadioButton* Attivato;
    QRadioButton* Disattivato;
    QPushButton* ArchivioBtn;
    QPushButton* AnalisiBtn;
    QPushButton* AzzeraBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    virtual void ImpostaOggetto(T_Cond_Common* oggetto) { ObjPtr = oggetto; }

    // The preview of the pending values.
    void Anteprima();
    // Previews that recounted the columns since the window was shown.
    int AnteprimeEseguite() const { return anteprime_; }

    // The condition with the pending values, for the statistics.
    virtual std::unique_ptr<T_Cond_Common> CopiaInAttesa();
    virtual TStatoEditore StatoEditore() const;
    // The member's rules for the statistics buttons.
    virtual bool RegolaArchivio() const;
    virtual bool RegolaAnalisi() const { return true; }
    // Both buttons from the rules, enabled only with the windows installed.
    void AggiornaStatistiche();

    void ArchivioBtnClick();
    void AnalisiBtnClick();

protected:
    // Fills the controls; ChangeEnabled is false meanwhile.
    virtual void Mostra() = 0;
    // What the preview hands to AnteprimaRicalcolo.
    virtual T_Cond_Common* CondizioneAnteprima() { return ObjPtr; }
    virtual TAcquisizione AcquisizioneAnteprima() { return {}; }
    virtual TVisteCondizione* VisteAnteprima() { return nullptr; }
    // The pending values written into CondizioneAnteprima (for the copy).
    virtual void ScriviInAttesa() {}
    // "OK": store and mark the system; the window then closes.
    virtual void Conferma() = 0;
    virtual void Azzera() = 0;

    void showEvent(QShowEvent* e) override;

public:
    void done(int r) override;

private:
    bool mostrato_ = false;
    bool inAnteprima_ = false;
    bool anteprimaInAttesa_ = false;
    int anteprime_ = 0;
};

// The system's modified flag raised (never cleared) by an editor's "OK".
void SegnaSistemaModificato(bool modificato);
