// "Conversione di Files di Combinazioni": a selection of column files of one
// format converted into another, file by file, into a chosen folder. Folders
// and files come from QFileSystemModel (one tree of folders for each side, the
// source files filtered by the source format's extension). The work is
// TConvertitoreColonne's; the window is its counter and its "Interrompi".
#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

#include "core/TConvertitoreColonne.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QPushButton;
class QTreeView;

class TFrmConverte : public QDialog, public IAvanzamentoConversione {
    Q_OBJECT
public:
    static constexpr int ContestoAiuto = 40;
    explicit TFrmConverte(QWidget* parent = nullptr);

    QTreeView* DirListSource;
    QListView* FileList;
    QComboBox* ComboS;
    QPushButton* BtnTutti;
    QPushButton* BtnClear;
    QTreeView* DirListDest;
    QComboBox* comboD;
    QLabel* LabelNumFile;
    QPushButton* btnConverti;
    QPushButton* BtnChiudi;
    QPushButton* BtnHelp;
    QPushButton* BtnCancel;
    bool cancelled = false;
    int IntervalloPompaMs = 40;  // least time between two pumps of the event loop

    QString CartellaSorgente() const;
    QString CartellaDestinazione() const;
    void ImpostaCartellaSorgente(const QString& cartella);
    void ImpostaCartellaDestinazione(const QString& cartella);
    // The names of the files listed, and of those selected, in list order.
    QStringList FileElencati() const;
    QStringList FileSelezionati() const;

    void Converte();

    void FileCreati(int Numero) override;
    bool Interrotta() override;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;  // no closing while a conversion works

private:
    void AggiornaMaschera();
    void AggiornaPulsante();
    void AllargaAlberi();  // each tree's column as wide as the names it shows
    QFileSystemModel* cartelle_;
    QFileSystemModel* file_;
    bool inCorso_ = false;
    // The folders each tree is opened on, opened again as the tree reads them.
    QString apertaSorgente_, apertaDestinazione_;
    QElapsedTimer ultimaPompa_;
};
