// The splash window: the picture and the version line while the program
// starts. Its creation makes the current system (when the entry has not);
// shown, it starts its one-second timer itself, whose single run creates the
// main window and the shared windows (AvviaProgramma), makes the main window
// the application's main window and hides the splash. Owns the main window
// and the shared windows until the end of the program.
#pragma once
#include <QFrame>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class TFormPrincipale;
class TFrmAnalProgress;
class TFormRicalcoloAutomatico;
class TFormSviluppo;
class TFrmCalcolo;
class TFrmQuadro;

class TFormIntro : public QWidget {
    Q_OBJECT
public:
    explicit TFormIntro(QWidget* parent = nullptr);
    ~TFormIntro() override;

    QFrame* Panel1 = nullptr;
    QLabel* ImageIntro = nullptr;
    QLabel* LabelVer = nullptr;
    QPushButton* ButtonC = nullptr;
    QPushButton* BtnUscita = nullptr;
    QTimer Timer1;

    // The system file named on the command line, handed to the main window.
    QString FileIniziale;

    void ButtonCClick();
    void BtnUscitaClick();
    void Timer1Timer();
    // False when a window could not be created (the message has been shown and
    // the application asked to end).
    bool AvviaProgramma();

    TFormPrincipale* FormPrincipale() const { return principale_.get(); }
    int Avvii() const { return avvii_; }

protected:
    // The main window; tests put their own.
    virtual std::unique_ptr<TFormPrincipale> CreaFinestraPrincipale();
    // The shared windows, created once and only shown and hidden afterwards.
    virtual void CreaFinestreCondivise();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void LiberaFinestre();
    std::unique_ptr<TFormPrincipale> principale_;
    std::unique_ptr<TFormRicalcoloAutomatico> ricalcolo_;
    std::unique_ptr<TFormSviluppo> sviluppo_;
    std::unique_ptr<TFrmCalcolo> calcolo_;
    std::unique_ptr<TFrmAnalProgress> analProgress_;
    std::unique_ptr<TFrmQuadro> quadro_;
    int avvii_ = 0;
};
