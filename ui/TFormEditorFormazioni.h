// The formations editor: the program's numeric formations with their
// elements (a name and up to 90 numbers each) and description, edited in
// place and saved to the formations file on "OK"; "Annulla" puts back the
// formations held when the window was shown. With the import of elements from
// a column file and the export of chosen formations to a formations file.
#pragma once
#include <QDialog>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TFormazione;
class TGestoreFormazioni;

// Fills a formations grid: hidden "Indice", " Nome della Formazione", "N.".
void ElencaFormazioni(QTableWidget& griglia, const TGestoreFormazioni& gestore);

class TFormEditorFormazioni : public QDialog {
    Q_OBJECT
public:
    static constexpr int PrimaColonnaNumeri = 2;

    explicit TFormEditorFormazioni(QWidget* parent = nullptr);
    ~TFormEditorFormazioni() override;
    void ImpostaEditor(TGestoreFormazioni* gestore, int contestoAiuto);

    void AggiornaElementiFormazione();
    bool AcquisisceElementiFormazione();
    TFormazione* FormazioneCorrente() const;

    void AggiungiFormazioneClick();
    void CancellaFormazioneClick();
    void AggiungiCombinazioneClick();
    void CancellaCombinazioneClick();
    void ImportaFormazioniClick();
    void EsportaFormazioniClick();
    void ImportaCombinazioniClick();
    // The formations file at nome added to those held; false on an error.
    bool ImportaFormazioni(const QString& nome);
    void OKClick();
    void AnnullaClick();

    TGestoreFormazioni* Gestore = nullptr;
    int Corrente = -1;  // index of the current formation, -1 for none
    bool ChangeEnabled = false;
    QTableWidget* GrigliaFormazioni;
    QTableWidget* GrigliaCombinazioni;
    QPlainTextEdit* MemoCommento;
    QPushButton* AggiungiFormazioneBtn;
    QPushButton* CancellaFormazioneBtn;
    QPushButton* AggiungiCombinazioneBtn;
    QPushButton* CancellaCombinazioneBtn;
    QPushButton* ImportaFormazioniBtn;
    QPushButton* EsportaFormazioniBtn;
    QPushButton* ImportaCombinazioniBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void RiempiFormazioni();
    void ImpostaCorrente(int indice);
    void AggiornaNumElementi();
    void AggiornaPulsanti();
    std::vector<std::unique_ptr<TFormazione>> copia_;
    bool confermato_ = false;
};

// Adds to formazione one element per record of `larghezza` bytes of the
// column file at nome (its non-zero bytes; the name the file's name without
// its extension and the record's number). False at an unreadable file or a
// record cut short; the elements read before it stay. aggiunti counts them.
bool ImportaCombinazioniFormazione(const QString& nome, int larghezza, TFormazione& formazione, int& aggiunti);

// Reads column files into the editor's current formation.
class TFormImportaCombEditorFormazioni : public QDialog {
    Q_OBJECT
public:
    TFormImportaCombEditorFormazioni(TFormazione& formazione, QWidget* parent = nullptr);
    // The record width chosen: 10 or 8.
    int Larghezza() const;
    // Imports nome with the width chosen, closes, reports the count.
    bool Importa(const QString& nome);

    QRadioButton* Radio10;
    QRadioButton* RadioBrivasto;
    QPushButton* ImportaBtn;
    QPushButton* CancelBtn;

private:
    TFormazione& formazione_;
};

// Writes the formations selected in its grid to a formations file.
class TFormEsportaFormazioni : public QDialog {
    Q_OBJECT
public:
    TFormEsportaFormazioni(const TGestoreFormazioni& gestore, QWidget* parent = nullptr);
    // The selected formations into the file at nome; false with none
    // selected (and its message) or on a failed write.
    bool Esporta(const QString& nome);
    void EsportaClick();

    QTableWidget* Griglia;
    QPushButton* EsportaBtn;
    QPushButton* ChiudiBtn;

private:
    const TGestoreFormazioni& gestore_;
};
