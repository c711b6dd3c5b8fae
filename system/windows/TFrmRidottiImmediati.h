// "Ridotti Immediati": a ready-made matrix applied to the player's numbers,
// chosen from the list (page 1, numbers typed in its boxes) or among those
// that fit a forecast (page 2); printed, sent to the terminal, checked, saved
// as columns, put in memory, or kept as a ".Rid" file. "Visualizza sistemi"
// (TFormFiltroRI) narrows page 1's list.
#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "core/TCombinazione.h"
#include "core/TPronosticoSuperStar.h"
#include "system/RidottiImmediati.h"
#include "system/TGestoreListaMatrici.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class TCasSelector;
class TGraphNumSelector;
class T_GestoreListaColonne;
class IArchivioGiocate;
class IServiziStampa;
class T_Sistema;

class TFormFiltroRI : public QDialog {
    Q_OBJECT
public:
    explicit TFormFiltroRI(QWidget* parent = nullptr);
    std::array<QCheckBox*, 12> Caselle{};  // in the order of the filter
    QPushButton* BtnOK;
    void Mostra(const TFiltroRidotti& f);
    TFiltroRidotti Filtro() const;

private:
    bool ChangeEnabled = false;
};

class TFrmRidottiImmediati : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 106;
    // The matrices folder of the program when cartella is empty.
    explicit TFrmRidottiImmediati(const TPronosticoSuperStar* superStar = nullptr, QWidget* parent = nullptr,
                                  const QString& cartella = QString());
    ~TFrmRidottiImmediati() override;

    TGestoreListaMatrici ListaMatrici;
    TPronosticoSuperStar LocalSuperStar;
    std::array<int, 2> NumeriTotali{}, NumeroFisse{};
    std::array<TCombinazione, 2> Numeri;
    bool ChangeEnabled = false;
    int CurrPage = 1;

    QTabWidget* Pagine;
    std::array<QTableView*, 2> Griglia{};
    std::array<QPlainTextEdit*, 2> Memo{};
    TCasSelector* Caselle;
    QLabel* LabelSug;
    TGraphNumSelector* NumSelectorPro;
    TGraphNumSelector* NumSelectorFisse;
    QLabel* LabelSel;
    QLineEdit* NomeSistemaRI;
    QSpinBox* SpinQuote;
    QCheckBox* CheckCedPerCopia;
    QCheckBox* CheckStampaConc;
    QCheckBox* CheckSuperStar;
    QPushButton* btSelSuperStar;  // "...": the SuperStar numbers
    QPushButton* BtnFiltro;
    QPushButton* BtnStampaSchedine;
    QPushButton* BtnSalvaColonne;
    QPushButton* BtnAdatta;
    QPushButton* BtnSalvaRidotto;
    QPushButton* BtnCaricaRidotto;
    QPushButton* BtnTerminale;
    QPushButton* BtnSpoglio;
    QPushButton* BtnProspetto;
    QPushButton* BtnGaranzie;
    QPushButton* BtnProPrinc;
    QPushButton* BtnNuovaMatrice;
    QPushButton* BtnChiudi;
    QPushButton* BtnAiuto;
    QStandardItemModel* Modello(int p) const { return modelli_[size_t(p - 1)]; }

    void CaricaDatiSistemi();
    void SelezionaCurrentSistema();
    void AggiornaCaratteristiche();
    bool Valido();
    // The chosen system's columns on the page's numbers; false when none.
    bool CaricaColonne(T_GestoreListaColonne& colonne);
    void CambioPronostico();
    void CambioFisse();

    bool StampaSchedine();
    bool InviaTerminale();
    bool Spoglio();
    // The prospect window on the chosen system, in place of the current one
    // for its run; the current system is put back whole afterwards.
    bool StampaProspetto();
    // The guarantee window on a private system holding the chosen matrix.
    bool CalcoloGaranzie();
    // The chosen system's characteristics into s: column length, fixed
    // numbers, forecast, options, source and shares.
    void CopiaCaratteristiche(T_Sistema& s);
    bool SalvaColonne(const QString& nome);
    bool AdattaInMemoria(bool caratteristiche);
    bool SalvaRidotto(const QString& nome);
    bool CaricaRidotto(const QString& nome);
    void ApriFiltro();
    void NuovaMatrice();  // the matrix wizard, then the list again

protected:
    void done(int r) override;
    virtual QString ChiediFile(bool salva, const QString& estensione, const QString& cartella, const QString& titolo);
    virtual bool ModificaFiltro(TFiltroRidotti& f);

private:
    const TRigaRidotto* RigaScelta() const;
    // The chosen system's columns, at their length, to usa; false when there are none.
    bool ConColonne(const std::function<bool(IServiziStampa&, T_GestoreListaColonne&)>& usa);
    void Chiusura();
    std::array<QStandardItemModel*, 2> modelli_{};
    std::array<std::vector<TRigaRidotto>, 2> righe_;
    std::unique_ptr<IArchivioGiocate> DB;
    bool chiuso_ = false;
};
