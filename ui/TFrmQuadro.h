// The quadro window: seven conditions of a quadro at a time as panels; new
// conditions from the pop-up menu, selection, cut, copy, paste and delete,
// sub-quadri, the relation between the conditions or the table of accepted
// counts, name and state. Created once at start-up and registered as the
// engine's quadro window; it edits the quadro tree in place and keeps, from
// its show, a copy of the whole root with every quadro's comment, which
// "Annulla" and the close box put back (QuadroPtr then shows the root).
// Additions and pastes that would nest quadri deeper than a quadro file may
// hold are refused with a message.
#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/TEditorOggetto.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;
class QWidget;
class TGraphpt;
class TFrmAlbero;
class TPannelloCF;
class T_Quadro;
class T_Cond_Common;

class TFrmQuadro : public QDialog, public TFinestraQuadro {
    Q_OBJECT
public:
    static constexpr int NumeroPannelli = 7;
    static constexpr int UltimaPrimaVisibile = 992;

    explicit TFrmQuadro(QWidget* parent = nullptr);
    ~TFrmQuadro() override;

    T_Quadro* QuadroPtr = nullptr;
    std::unique_ptr<T_Quadro> AppQuadro;
    bool AppModificato = false;
    bool Modificato = false;
    bool ChangeEnabled = false;
    QString FileName;
    std::array<TPannelloCF*, NumeroPannelli> Pannelli{};
    std::vector<std::unique_ptr<T_Cond_Common>> Buffer;
    int UltimoPannello = 1;

    QScrollBar* ScrollBar1;
    QToolButton* Speedalbero;
    QToolButton* SpeedBSpeedPrec;
    QToolButton* SpeedSalvaQuadro;
    QToolButton* SpeedCaricaQuadro;
    QLineEdit* EditNome;
    QPushButton* ArchivioBtn;
    QPushButton* AnalisiBtn;
    QPushButton* AzzeraBtn;
    QRadioButton* Attivato;
    QRadioButton* Disattivato;
    QToolButton* SpeedPreset;
    QToolButton* SpeedParticolari;
    QWidget* GruppoRelazione;
    TGraphpt* PtAccettate;
    QRadioButton* CheckAnd;
    QRadioButton* CheckOR;
    QRadioButton* CheckXor;
    QRadioButton* CheckNOT;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QMenu* PopupMenu1;

    // TFinestraQuadro
    void ImpostaOggetto(T_Cond_Common* quadro) override;
    int ShowModal() override;
    void AcquisisceVista() override;
    bool Visibile() const override { return isVisible(); }

    bool ControllaNumCond() const;
    void AggiornaVista(bool tutto);
    T_Quadro* Radice() const;
    QAction* Voce(const QString& percorso) const;

    // The user's commands.
    void Seleziona(int pannello, Qt::KeyboardModifiers tasti);
    void PremiPannello(int pannello, Qt::MouseButton pulsante, Qt::KeyboardModifiers tasti);
    void DoppioClickPannello(int pannello);
    bool AggiungeCondizione(uint8_t tipo);
    void CopiaTaglia(bool copia);
    void IncollaClick();
    void EliminaClick();
    void SelezionaTutto();
    void AzzeraClick();
    void QuadroPrecedente();
    void ModoRelazione(bool preset);
    void ImpostaParticolari();
    void PtAccettateModificato();
    void ArchivioBtnClick();
    void AnalisiBtnClick();

    // Quadro (.QDR) and conditions (.CND) files; the clicks ask for the name.
    // A load that fails leaves the quadri as they were.
    void SalvaQuadroClick();
    void CaricaQuadroClick();
    void SalvaCondizioniClick();
    void CaricaCondizioniClick();
    bool SalvaQuadro(const QString& nome);
    bool CaricaQuadro(const QString& nome);
    bool SalvaCondizioni(const QString& nome);
    bool CaricaCondizioni(const QString& nome);
    void CommentoClick();
    // The tree window, made at its first show; redrawn after every change
    // of the tree's shape.
    TFrmAlbero* Albero = nullptr;
    void AlberoClick();
    void AggiornaAlbero();
    void ChiudiAlbero();

    // Levels of quadri from q down (q itself 1).
    static int Altezza(const T_Cond_Common& c);
    // The level of q in the tree of the root (the root 1; 0 when not found).
    int Livello(const T_Quadro* q) const;
    // The parent of q in the root's tree; the root is its own parent.
    T_Quadro* Precedente(T_Quadro* q) const;
    // Previews that recounted the columns since the window was shown.
    int AnteprimeEseguite() const { return anteprime_; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AggiornaDopoNuovo();
    void DopoEliminazione();
    void Anteprima();
    bool AnnidamentoAmmesso(int altezza) const;
    std::vector<std::pair<QString, QAction*>> voci_;
    bool graficoModificato_ = false;
    bool editorAperto_ = false;
    int anteprime_ = 0;
};

// A deep copy of the quadro tree with every quadro's comment, which the
// quadro's Assegna does not copy; RipristinaAlbero puts it back into q.
std::unique_ptr<T_Quadro> CopiaAlbero(const T_Quadro& q);
void RipristinaAlbero(T_Quadro& q, const T_Quadro& copia);
