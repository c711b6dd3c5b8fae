// "Sistemi Automatici": ready-to-play systems on a random forecast for a
// shop's customers: a reduced or orthogonal matrix of the library (of a fixed
// kind, or chosen by cost) or an integral system, printed with its receipt
// (each system that printed well recorded in the plays archive of the
// system's draw), or memorised under a five-digit code with only its receipt
// printed; random plays on the reduced-systems slip; and the memorised
// systems printed, sent to the terminal or deleted by their code.
#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "core/TPronosticoSuperStar.h"
#include "system/TGestoreListaMatrici.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class IArchivioGiocate;
class IServiziStampa;
class T_GestoreListaColonne;
class TGenColonneCasuali;

class TFrmSistAutomatici : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 145;
    enum Pagina { PaginaRidotti, PaginaIntegrali, PaginaSchedaRidotti, PaginaMemorizzati };
    // Takes a copy of the SuperStar forecast (none: an empty one). The folders
    // of the matrices and of the memorised systems are the program's when empty.
    explicit TFrmSistAutomatici(const TPronosticoSuperStar* superStar = nullptr, QWidget* parent = nullptr,
                                const QString& cartellaMatrici = QString(),
                                const QString& cartellaMemorizzati = QString());
    ~TFrmSistAutomatici() override;

    TGestoreListaMatrici ListaMatrici;
    TPronosticoSuperStar LocalSuperStar;
    QString CartellaMemorizzati;
    int UltimoCodice = 0;  // the code of the last system memorised

    QTabWidget* Pagine;
    // Common.
    QRadioButton* RadioGenCasuale;
    QRadioButton* RadioStatistica;
    QRadioButton* RadioPicch;
    QComboBox* ComboPicch;
    QCheckBox* CheckUsaPro;
    QCheckBox* checkStampaConc;
    QCheckBox* CheckSoloCed;
    QSpinBox* NumSist;
    QLineEdit* EditLogo;
    QPushButton* BtnSelLogo;
    QCheckBox* CheckSuperStar;
    QPushButton* btSelSuperStar;
    QPushButton* BtnStampaRid;
    QPushButton* BtnChiudi;
    // "Sistemi Ridotti".
    QRadioButton* CheckRid;
    QRadioButton* CheckOrto;
    QRadioButton* RadioFisso;
    QGroupBox* GroupFisso;
    QRadioButton* RadioFissoG3;
    QRadioButton* RadioFissoG4;
    QRadioButton* RadioFissoG5;
    QSpinBox* SpinFissoNumNum;
    QSpinBox* SpinFissoNumFisse;
    QLineEdit* EditRICostoFisso;
    QRadioButton* RadioCas;
    QSpinBox* CostoMin;
    QSpinBox* CostoMax;
    QGroupBox* GroupCas;
    QCheckBox* CheckCasG3;
    QCheckBox* CheckCasG4;
    QCheckBox* CheckCasG5;
    QCheckBox* CheckUsaFisse;
    // "Sistemi Integrali".
    QRadioButton* RadioFissoInt;
    QSpinBox* SpinFissoIntNumNum;
    QLineEdit* EditCostoFisso;
    QRadioButton* RadioCasInt;
    QGroupBox* GroupBoxCasInt;
    QSpinBox* SpinCasIntMinNum;
    QSpinBox* SpinCasIntMaxNum;
    QLineEdit* EditCasCostoMin;
    QLineEdit* EditCasCostoMax;
    // "Scheda Ridotti".
    QSpinBox* SpinRuotanti;
    QTableView* GridSistemi;
    QStandardItemModel* MemDataSistemi;
    // "Sistemi Memorizzati".
    QLineEdit* EditCodiceSist;
    QListWidget* ListBoxSistMem;
    QPushButton* BtnStampaMemorizzati;
    QPushButton* BtnOstrane;
    QPushButton* BtnDelete;
    QCheckBox* CheckEliminaDopoStampa;

    int GaranziaFissa() const;
    void CostoSistemaFisso();
    void AggiornaCostiIntegrali();
    void ImpostaPagineSchedeRidotti();
    void AggiornaListaMemorizzati();

    // "Stampa": the run of the page shown; false when it stopped early.
    bool Stampa();
    // One system; true when it printed.
    bool StampaSistema(const QString& Nome, int NumNum, int NumFisse, int Gar, int NumSist, bool SistemaIntegrale);
    bool StampaSistemiSuSchedeRidotti();
    // The memorised system of the code box.
    bool StampaMemorizzato();
    bool TerminaleMemorizzato();
    bool EliminaMemorizzato();

protected:
    void done(int r) override;

private:
    TGenColonneCasuali* Generatore();
    std::unique_ptr<TGenColonneCasuali> PreparaGeneratoreFinestra();
    bool StampaSchedaRidotto(int numeroSistema);
    // The memorised system of the code box, its name and its stored SuperStar
    // numbers (none when it has no ".str") to usa; deleted after when usa
    // answers true and the deletion box is ticked. A ".str" that cannot be
    // read stops it with a message.
    using TUsoMemorizzato = std::function<bool(IServiziStampa&, const QString&, const T_GestoreListaColonne&,
                                               const TPronosticoSuperStar&)>;
    bool ConMemorizzato(const TUsoMemorizzato& usa);
    void Mostra();
    void Chiusura();  // what closing does, once
    std::unique_ptr<IArchivioGiocate> DB;
    std::unique_ptr<TGenColonneCasuali> generatore_;  // of the command under way
    bool chiuso_ = false;
    bool allineando_ = false;  // the code box and the memorised list being made to agree
};

inline constexpr const char* MessaggioSuperStarNonCaricata = "Impossibile caricare i numeri SuperStar del sistema N. ";
