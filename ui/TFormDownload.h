// The download window of the archive and program update: asks the update
// service for the addresses, downloads with a gauge, "Annulla" and a watchdog
// on 30 seconds of silence, replaces the archive only with a whole archive,
// and offers a newer installer, which it streams (bounded) into the "Update"
// folder, replacing the file only with a whole download, and never runs (the program is installed from its package). Modeless and on
// top; the update runs inside the command that started it.
#pragma once
#include <QDialog>
#include <functional>

#include "core/TScaricamento.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TFormDownload : public QDialog {
    Q_OBJECT
public:
    explicit TFormDownload(QWidget* parent = nullptr);

    int OpCod = 1;  // 1 archive update, 2 program update
    bool Cancelled = false;
    bool DownloadEffettuato = false;
    QString ErrorMsg, DataScadenza, UrlArchivi, UpdateUrlFileName;
    int oldval = -1;

    QLabel* LabelStato = nullptr;
    QLabel* LabelPasso = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* BtnAnnulla = nullptr;
    TScaricamento Rete;
    // The installer's bound: a longer body is refused as it arrives.
    static constexpr qint64 DimensioneMassimaInstallatore = qint64(512) << 20;
    qint64 MassimoInstallatore = DimensioneMassimaInstallatore;

    // Opens the general settings on their "Internet" page (the main window's
    // window unless a test sets it).
    std::function<void()> ApriImpostazioniInternet;

    void Aggiorna();
    void StartDownload();
    void AggiornaArchivi();
    void AggiornaProgramma(bool quiet);
    void UpdateGauge(qint64 bytes, qint64 total);
    void AnnullaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

// The main window's download window, made on first use.
TFormDownload& FormDownload(QWidget& principale);

inline constexpr const char* MessaggioCredenzialiMancanti =
    "Prima di effettuare l'aggiornamento è necessario inserire il codice utente e la password.";
inline constexpr const char* MessaggioErroreTrasferimento = "Errore durante il tranferimento dei files";
inline constexpr const char* MessaggioTrasferimentoInterrotto = "Trasferimento interrotto";
inline constexpr const char* MessaggioNessunUpdate = "Non sono disponibili update su internet.";
inline constexpr const char* MessaggioArchiviAggiornati = "Aggiornamento degli archivi completato con successo";
