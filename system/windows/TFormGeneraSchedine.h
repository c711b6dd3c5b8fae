// "Generazione Schedine": quick random plays for a shop's customers, normal
// slips of five or two columns or base-and-variant plays, printed (each slip
// that printed well recorded in the plays archive of the system's draw), put
// in the system's columns, written to a column file or sent to the terminal.
// The format indexes and the logo chosen here last for the program run.
#pragma once
#include <QDialog>
#include <array>
#include <memory>

#include "core/TPronosticoSuperStar.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class T_GestoreListaColonne;
class QSpinBox;
class QTabWidget;
class QToolButton;
class IArchivioGiocate;
class TGenColonneCasuali;
class TFormStampaBollette;

class TFormGeneraSchedine : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 113;
    // Takes a copy of the SuperStar forecast (none: an empty one).
    explicit TFormGeneraSchedine(const TPronosticoSuperStar* superStar = nullptr, QWidget* parent = nullptr);
    ~TFormGeneraSchedine() override;

    bool ChangeEnabled = false;
    TPronosticoSuperStar LocalSuperStar;

    QRadioButton* RadioCasuale;
    QRadioButton* RadioStatistica;
    QRadioButton* RadioPicch;
    QComboBox* ComboPicch;
    QCheckBox* CheckUsaPro;
    QCheckBox* CheckScrittaGrande;
    QLineEdit* EditLogo;
    QPushButton* BtnSelLogo;
    QCheckBox* CheckSuperStar;
    QPushButton* btSelSuperStar;
    QSpinBox* NumSc;
    QPushButton* GeneraStampa;
    QPushButton* GeneraMem;
    QPushButton* GeneraFile;
    QPushButton* BtnTrasmetti;
    QPushButton* BtnChiudi;
    QTabWidget* Pagine;
    // "Schedine Normali"
    QRadioButton* Radio5c;
    QRadioButton* Radio2C;
    QRadioButton* RadioFisso;
    QRadioButton* RadioCas;
    QLineEdit* CostoFisso;
    QLineEdit* CostoMin;
    QLineEdit* CostoMax;
    std::array<QToolButton*, 3> Meno{};  // tags 1..3: fixed, minimum, maximum
    std::array<QToolButton*, 3> Piu{};
    // "Schedine con Basi e Varianti"
    QRadioButton* RadioFissoBVS;
    QRadioButton* RadioCasualeBVS;
    QSpinBox* SpinBase;
    QSpinBox* SpinVar;
    std::array<QToolButton*, 5> Speed{};   // exactly one down
    QLineEdit* CostoBVS;
    QSpinBox* SpinMinB;
    QSpinBox* SpinMaxB;
    QSpinBox* SpinMinV;
    QSpinBox* SpinMaxV;
    std::array<QToolButton*, 5> SpeedC{};  // at least one down
    QLineEdit* CostoMinBVS;
    QLineEdit* CostoMaxBVS;

    int GetBasiFisso() const;
    std::array<bool, 5> BasiVariabili() const;
    void AggiornaCosti(int Wich);
    void AggiornaCostiBVS(int Wich);
    void AggiornaTuttiICosti();
    void Checkenabled();
    void Sposta(int Wich, int passo);  // an increase (+1) or decrease (-1) button
    void ImpostaPannelli(int pannelli);

    // The four commands; each false when it stopped without a result.
    bool GeneraEStampa();
    bool GeneraInMemoria();
    bool GeneraSuFile();
    bool TrasmettiOstrane();

protected:
    void done(int r) override;
    // The column file to write; empty when cancelled.
    virtual QString ChiediFile();

private:
    std::unique_ptr<TGenColonneCasuali> InizioGenerazione();
    // The slips' columns at the panels' length, into lista; the caller puts the
    // column length back. False when the generator could not start or stopped.
    bool GeneraColonneSchedine(T_GestoreListaColonne& lista);
    void ControlliBVFissi();
    void ControlliBVCasuali();
    bool BVPagina() const;
    void Mostra();
    void Chiusura();  // what closing does, once
    std::unique_ptr<IArchivioGiocate> DB;
    bool chiuso_ = false;
};
