// The editor of the scripted custom condition (type 24): the script in one of
// three syntaxes, its syntax check with the program's functions, the accepted
// values "Punti", and the script files, plain or scrambled. Works on a copy of
// the condition that "OK" assigns back after a successful check; the archive
// tables the script functions read exist while the window is open.
#pragma once
#include <QDialog>
#include <memory>

class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TGraphpt;
class TScriptEditor;
class TEngine;
class T_Cond_Common;
class T_Personalizzata;
class TScript;

class TFormPersonalizzata : public QDialog {
    Q_OBJECT
public:
    explicit TFormPersonalizzata(QWidget* parent = nullptr);
    ~TFormPersonalizzata() override;

    T_Cond_Common* ObjPtr = nullptr;
    std::unique_ptr<T_Cond_Common> LocalObj;
    bool Err = false;
    bool Modificato = false;

    void ImpostaOggetto(T_Cond_Common* condizione);
    void Aggiorna();
    void Acquisisce();
    bool VerificaSintattica(bool riporta);
    void CambiaSintassi(int sintassi);
    void Conferma();       // "OK"
    void Azzera();         // "Azzera "
    void Salva(bool cripta);
    void Carica();
    void Archivio();
    void Analisi();

    // The file dialogs; replaceable (tests answer them).
    virtual bool ChiediFile(bool salva, int sintassi, QString& nome);

    QRadioButton *Attivato, *Disattivato;
    QPushButton *ArchivioBtn, *AnalisiBtn, *AzzeraBtn;
    QToolButton* Sintassi[3];
    QButtonGroup* GruppoSintassi;
    TGraphpt* PtPunti;
    QStackedWidget* Pila;
    TScriptEditor* CodeMemo;
    QPlainTextEdit* MemoTxt;
    QPushButton *CriptaBtn, *SalvaBtn, *CaricaBtn, *AnalisiSintatticaBtn;
    QPushButton *OKBtn, *AnnullaBtn, *AiutoBtn;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    T_Personalizzata* Locale() const;
    void MostraCopertura();
    std::unique_ptr<TScript> fsScript;
    std::unique_ptr<TEngine> engine_;
    QString ultimoFile_;
    bool cambioAbilitato_ = false;
};
