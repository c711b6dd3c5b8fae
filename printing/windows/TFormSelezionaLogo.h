// "Seleziona il logo da stampare": edits one logo record in place on OK: a
// sign of the zodiac (in a picture style, as text, or drawn at random), a
// football team's logo or another imported picture, or none. Imports square
// pictures into the other-logos folder and deletes pictures of that folder
// only. TSelettoreLogoFinestra is the chooser the logo record opens.
#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "core/TLogoProspetto.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

// One grid of pictures, 4 cells across, cells of 90 x 100 pixels.
class TGrigliaLoghi : public QWidget {
    Q_OBJECT
public:
    struct TLogo {
        bool Selezionato = false;
        QString File;   // full name; empty for a text-only sign
        QString Testo;  // the sign's name on the zodiac grid
        bool Vuota() const { return File.isEmpty() && Testo.isEmpty(); }
    };
    explicit TGrigliaLoghi(QWidget* parent = nullptr);

    std::vector<TLogo> Celle;
    bool Casuale = false;    // every cell white (random signs)
    bool SoloTesto = false;  // the sign's name in place of the picture
    int Righe() const { return std::max(3, int(Celle.size() + 3) / 4); }
    int Selezionata() const;  // index of the selected cell, -1 when none
    void Seleziona(int indice);
    void Aggiorna();  // after the cells changed
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

class TFormSelezionaLogo : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelezionaLogo(QWidget* parent = nullptr);

    // The record edited (borrowed) and the help context of the opener.
    void Imposta(TLogoProspetto* logo, int contestoAiuto);

    QTabWidget* Pagine;
    QComboBox* ComboSet;
    QCheckBox* CheckCas;
    TGrigliaLoghi* GridZod;
    TGrigliaLoghi* GridSquadre;
    TGrigliaLoghi* GridAltri;
    QPushButton* BtnImporta;
    QPushButton* BtnElimina;
    QCheckBox* CheckNonSt;
    QPushButton* BtnOK;
    QPushButton* BtnAnnulla;
    QPushButton* BtnAiuto;

    void Aggiorna();
    void PreparaCelle();
    void Acquisisce();
    void ImportaClick();
    void EliminaClick();

    // The open dialogs (title, starting folder): the file chosen, empty when
    // cancelled. Replaceable by the tests.
    std::function<QString(const QString&, const QString&)> ChiediFile;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void PreparaCartella(TGrigliaLoghi* griglia, const QString& cartella);
    TLogoProspetto* logo_ = nullptr;
    bool mostrato_ = false;
};

// The chooser registered at start-up: the window, modal, on the record.
class TSelettoreLogoFinestra : public TSelettoreLogo {
public:
    void Seleziona(TLogoProspetto& Logo, int32_t ContestoAiuto) override;
};
