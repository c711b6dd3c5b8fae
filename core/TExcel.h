// The link to the spreadsheet program. The calls are those of a live conversation
// (Connect, Exec "[New(1)]", StartBatch, PutStr, EndBatch, DropBatch), but the cells
// are gathered into a workbook that is written as an .xlsx file and, when the
// workbook is finished (a new "[New(1)]", Disconnect or destruction), handed to the
// desktop's program for spreadsheets through TApriEsterno.
// Texts always become text cells, never formulas, whatever they begin with;
// PutFloat, PutInt and PutDate write number and date cells.
// Failures raise EErroreExcel; callers catch it, show their own message and always
// call DropBatch. Nothing is raised from the destructor.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

#include "core/TFoglioXlsx.h"

class EErroreExcel : public std::runtime_error {
public:
    explicit EErroreExcel(const QString& testo) : std::runtime_error(testo.toStdString()) {}
    QString Testo() const { return QString::fromStdString(what()); }
};

class TExcel {
public:
    TExcel();
    virtual ~TExcel();
    TExcel(const TExcel&) = delete;
    TExcel& operator=(const TExcel&) = delete;

    // The program a conversation would start; kept for the messages, without extension.
    QString ExeName() const { return exeName_; }
    void SetExeName(const QString& nome);
    int ExecLimit = 99;
    int Decimals = 2;  // decimals of PutFloat
    int BatchMin() const { return batchMin_; }
    int BatchMax() const { return batchMax_; }
    void SetBatchMin(int v);
    void SetBatchMax(int v);
    std::function<void(TExcel*)> OnOpen;
    std::function<void(TExcel*)> OnClose;

    // Folder of the workbooks (the program's documents folder when empty) and the last one written.
    QString CartellaFile;
    QString UltimoFile() const { return ultimoFile_; }
    // The last finished workbook went to the desktop's spreadsheet program;
    // false when none could open it (the file stays where UltimoFile says).
    bool UltimoFileAperto() const { return ultimoAperto_; }

    bool Connected() const { return connected_; }
    void Connect();
    void Disconnect();

    QString Request(const QString& item);
    bool IsReady();
    void WaitReady();
    // "[New(1)]" starts a new workbook (finishing the one open); "[SELECT(...)]"
    // moves the selection; other commands have nothing to act on and are accepted.
    void Exec(const QString& comando);
    void Select(int riga, int colonna);
    QString GetSelection();

    void PutStr(int riga, int colonna, const QString& testo);
    virtual void PutFloat(int riga, int colonna, double x);
    virtual void PutInt(int riga, int colonna, qint64 n);
    virtual void PutDate(int riga, int colonna, const QDate& d);

    void StartBatch(int riga, int colonna);
    void EndBatch();
    void DropBatch();
    bool InBatch() const { return batch_; }

    // Writes the open workbook (when it changed) and opens it on the desktop.
    void ChiudiCartella();

protected:
    virtual void CheckConnection();
    virtual void LocateExcel() {}
    virtual void ThrottleExec();
    virtual void Yield();

private:
    struct Cella {
        enum Tipo { Vuota, Testo, Numero, Data } tipo = Vuota;
        QString testo;
        double numero = 0;
        int decimali = -1;  // shown with this many decimals; -1 general format
        QDate data;
    };
    using Riga = std::vector<Cella>;

    void Metti(int riga, int colonna, Cella c);
    void MettiInCartella(int riga, int colonna, Cella c);
    void TransferBlock(int primaRiga, int primaColonna, int righe, int ultimaColonna);
    void ApriCartellaSeServe();
    void ScriviCartella();
    QString NuovoNomeFile() const;

    QString exeName_ = "Excel";
    int batchMin_ = 200;
    int batchMax_ = 250;
    bool connected_ = false;

    // The open workbook: one sheet, cells by (row, column), both from 1.
    bool cartellaAperta_ = false;
    bool modificata_ = false;
    QString fileCartella_;
    TFoglioXlsx foglio_;
    int selRiga_ = 1, selColonna_ = 1;
    QString ultimoFile_;
    bool ultimoAperto_ = false;

    // Batch area: rows from the origin, each as wide as it was filled.
    bool batch_ = false;
    int origineRiga_ = 1, origineColonna_ = 1, ultimaColonna_ = 1;
    std::vector<Riga> righe_;

    int comandiEseguiti_ = 0;
    QElapsedTimer ultimaAttesa_;
    QDateTime ultimoControllo_;
};
