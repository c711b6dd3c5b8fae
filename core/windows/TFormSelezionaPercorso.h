// The folder chooser: a list of volumes tied to a folder tree, and optionally the
// files of the chosen folder. Confermato tells whether OK closed it.
#pragma once
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QPushButton;
class QTreeView;

class TFormSelezionaPercorso : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelezionaPercorso(QWidget* parent = nullptr);

    bool Confermato = false;
    bool MostraFile = false;  // set before showing

    void ImpostaCartella(const QString& cartella);
    QString Cartella() const;  // the folder chosen in the tree

    QComboBox* Drive;
    QTreeView* Dir;
    QListView* FileList;
    QLabel* LabelDrive;
    QLabel* LabelCartella;
    QLabel* LabelFile;
    QPushButton* BtnOk;
    QPushButton* BtnAnnulla;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void DriveCambiato(int indice);
    void CartellaCambiata();
    QFileSystemModel* modelloCartelle_;
    QFileSystemModel* modelloFile_;
};
