// "Aggiornamento Archivio": types new draws into the draws archive and corrects
// old ones, draw by draw, in memory. "Ok" writes the archive file; "Annulla"
// (or closing the window) puts back the archive as it was when the window
// opened. Every move reads the shown draw back, checks it and stores it; an
// empty historical place is checked only when the user changed it, so moving
// across them never traps the window.
#pragma once
#include <QDialog>
#include <vector>

#include "core/TEstrazione.h"

class QDoubleSpinBox;
class QTableWidget;
class QToolButton;
class QPushButton;
class TArchivio;
class TCasSelector;

class TFormAggArchivo : public QDialog {
    Q_OBJECT
public:
    // The archive is borrowed (ArchivioEstrazioni when null).
    explicit TFormAggArchivo(QWidget* parent = nullptr, TArchivio* archivio = nullptr);

    int Current = 0;
    bool ChangeEnabled = false;
    bool EstremoAlLimite = false;

    QTableWidget* GridC = nullptr;  // "Pos.", "Conc.", "Data"
    TCasSelector* LCasSelector = nullptr;
    TCasSelector* LJolly = nullptr;
    TCasSelector* LSuperStar = nullptr;
    QTableWidget* GridQ = nullptr;  // "Categoria", "Vincitori", "Quota"
    QDoubleSpinBox* EditMontepremi = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnAnnulla = nullptr;
    QPushButton* BtnAiuto = nullptr;
    QToolButton *BtnPrimo = nullptr, *BtnPrecedente = nullptr, *BtnSuccessivo = nullptr, *BtnUltimo = nullptr;
    QToolButton *BtnAnnoPrima = nullptr, *BtnAnnoDopo = nullptr, *BtnAggiungi = nullptr, *BtnElimina = nullptr;

    // The prize categories of the rows, top to bottom.
    static constexpr int CategorieRighe[6] = {2, 3, 4, 5, 7, 6};
    // From this index on, category 7 shows 0 with no winners.
    static constexpr int IndiceQuotaCinquePiu = 7266;

    void Aggiorna();
    bool Acquisisce();
    void Primo();
    void Precedente();
    void Successivo();
    void Ultimo();
    void AnnoPrima();
    void AnnoDopo();
    void AggiungiClick();
    void EliminaClick();
    void OkClick();
    void AnnullaClick();

    bool Modificato() const { return modificato_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TArchivio& A() const { return *archivio_; }
    void Cambiato();
    void ImpostaFormatoMontepremi(bool euro);
    bool Vai(int indice);
    // The quota row riga shows for the draw: 0 for a category that shows none without winners.
    double QuotaMostrata(const TEstrazione& e, int riga) const;

    TArchivio* archivio_;
    std::vector<TEstrazione> copia_;  // the draws as the window found them
    bool modificato_ = false;         // the shown draw was changed
    double montepremiMostrato_ = 0.0;  // the jackpot as its edit showed it
    bool annullato_ = false;
};

inline constexpr const char* MessaggioJollyNellaSestina = "Il numero jolly è contenuto nella sestina vincente.";
inline constexpr const char* MessaggioConcorsoPresente = "Il concorso è già presente in memoria";
inline constexpr const char* MessaggioNumeriNonValidi = "Uno o più numeri inseriti non sono validi.";
inline constexpr const char* DomandaEliminaConcorso = "Vuoi eliminare il concorso in esame ?";
inline constexpr const char* MessaggioDataNonValida = "La data del concorso non è valida: deve essere successiva al 1870.";
inline constexpr const char* MessaggioNumeroConcorsoNonValido = "Il numero del concorso deve essere compreso fra 1 e 255.";
inline constexpr const char* MessaggioUltimoConcorso = "L'archivio deve contenere almeno un concorso.";
inline constexpr const char* MessaggioConcorsoStorico =
    "Non è possibile eliminare un concorso storico: i concorsi successivi perderebbero i dati dei premi.";
