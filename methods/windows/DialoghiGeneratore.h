// The two small dialogs of the method generator: the positions of a play
// (Y1..Y180 in two check lists) and its scores (0..6 on the score-table editor).
#pragma once
#include <QDialog>
#include <memory>

class QListWidget;
class QTabWidget;
class TGraphpt;
struct TPartePunteggio;

class TFormSelezionaNumeriGM : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelezionaNumeriGM(QWidget* parent = nullptr);
    QString Data;  // the positions text, in and out
    bool OkPressed = false;
    QTabWidget* Pagine;
    QListWidget* ListaNormali;
    QListWidget* ListaCondizionati;
    void Conferma();

protected:
    void showEvent(QShowEvent* e) override;
};

class TFormSelezionaPunteggioGM : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelezionaPunteggioGM(QWidget* parent = nullptr);
    ~TFormSelezionaPunteggioGM() override;
    QString PtStr;  // the scores text, in and out
    bool OkPressed = false;
    TGraphpt* PtPunteggio;
    void Conferma();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<TPartePunteggio> Punteggio;
};
