// "Visualizzazione": the slips of the open check that hold a column of the
// chosen category, with or without the SuperStar, and the print of their
// numbers. Keeps only the numbers of the slips listed; their columns are read
// from the check window when a panel is drawn.
#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class TFrmSpoglio;
class TLVisColonne;
class TPannelliSchedine;
class TmmPrinter;

class TFrmVisVin : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 168;
    explicit TFrmVisVin(TFrmSpoglio& spoglio, QWidget* parent = nullptr);

    int CurrPunti = 0;
    std::vector<int64_t> ListaSchedine;  // 0-based slip indexes listed
    std::array<QPushButton*, 8> Bottoni{};  // by category: S0..S6, S7 "5+"
    QButtonGroup* Gruppo;
    QCheckBox* cbSuperStar;
    TPannelliSchedine* Schedine;
    QPushButton* BtnOK;
    QPushButton* BtnStampa;
    QPushButton* BtnAiuto;

    void AggiornaAbilitazioni();
    void Aggiorna();
    bool StampaClick();
    // The print of the slip numbers, on any millimetre printer.
    void StampaNumeri(TmmPrinter& st) const;

protected:
    void showEvent(QShowEvent* e) override;
    virtual bool ConfermaStampante();

private:
    bool ColonnaVincente(int64_t indice, bool superStarSchedina) const;
    void RiempiPannello(int64_t lista, TLVisColonne& p) const;
    TFrmSpoglio& s_;
    int k_;
};
