// "Agenda delle Giocate": the plays of the agenda in a sortable grid with a
// one-row summary (spent, won, balance in red when the wins are below the
// spending, plays, winning plays). The agenda is read when the window is made
// and written back when it goes. "Modifica", a double click and "Elimina" act
// on the play whose record number the current row shows, however sorted.
#pragma once
#include <QDialog>

#include "printing/TAgendaGiocate.h"

class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QDateEdit;
class QDoubleSpinBox;
class QComboBox;
class QLineEdit;

class TFormModificaGiocata : public QDialog {
    Q_OBJECT
public:
    explicit TFormModificaGiocata(QWidget* parent = nullptr);
    // Shows the play; true when "OK" stored the controls into it.
    bool Modifica(TGiocataInAgenda& g);
    void Mostra(const TGiocataInAgenda& g);
    void Memorizza(TGiocataInAgenda& g) const;

    QLineEdit* EditDescrizione;
    QDateEdit* EditData;
    QDoubleSpinBox* EditCosto;
    QComboBox* ComboProgramma;
    QLineEdit* EditFile;
    QLineEdit* EditDescrizioneVincita;
    QDoubleSpinBox* EditImporto;
    QPushButton* BtnOK;
    QPushButton* BtnAnnulla;

protected:
    // The modal showing; tests fill and confirm the dialog here.
    virtual int Esegui() { return exec(); }
};

class TFormAgendaGiocate : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 1;
    explicit TFormAgendaGiocate(int programma = 1, QWidget* parent = nullptr,
                                const QString& nomeFile = TAgendaGiocate::NomeFile());
    ~TFormAgendaGiocate() override;

    TAgendaGiocate Agenda;
    QTableView* GrigliaGiocate;
    QTableView* GrigliaRiepilogo;
    QPushButton* BtnNuova;
    QPushButton* BtnElimina;
    QPushButton* BtnModifica;
    QPushButton* BtnStampa;
    QPushButton* BtnExcel;

    void Aggiorna();
    void Nuova();
    void ModificaCorrente();
    void EliminaCorrente();
    int IndiceCorrente() const;  // the play of the current row; 0 when none is selected
    QStandardItemModel* ModelloGiocate() const { return giocate_; }
    QStandardItemModel* ModelloRiepilogo() const { return riepilogo_; }

protected:
    // The edit dialog of one play; tests answer it.
    virtual bool ModificaGiocata(TGiocataInAgenda& g);
    virtual QString ChiediFileExcel();

private:
    int programma_;
    QString nomeFile_;
    QStandardItemModel* giocate_;
    QSortFilterProxyModel* ordinate_;
    QStandardItemModel* riepilogo_;
};
