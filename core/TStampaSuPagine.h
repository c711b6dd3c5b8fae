// Pages drawn straight onto a page device (a printer, a PDF file) as they come.
// Borrows the device; owns the painter of the job in progress. A printer adds
// what only it can do (its job name, one PDF file per job) in a derived class
// of the printer library.
#pragma once
#include <QPainter>

#include "core/TDestinazioneStampa.h"

class QPagedPaintDevice;
class TStampaRegistrata;

class TStampaSuPagine : public TDestinazioneStampa {
public:
    explicit TStampaSuPagine(QPagedPaintDevice& pagine) : pagine_(pagine) {}
    ~TStampaSuPagine() override { Chiudi(); }

    double DpiX() const override;
    double DpiY() const override;
    bool Inizia() override;
    bool NuovaPagina() override;
    void Disegna(const TPrimitivaStampa& primitiva) override;
    bool Termina() override;
    // The title of a PDF writer; other devices keep theirs.
    void ImpostaTitolo(const QString& titolo) override;
    // A recorded print sent to the device as a job of its own.
    bool Riproduci(const TStampaRegistrata& documento, int da = 0, int a = 0);

protected:
    // Before the painter begins job number lavoro (from 1).
    virtual void PrimaDelLavoro(int lavoro) { Q_UNUSED(lavoro); }
    // After a job, with whether the device took it; what the job came to.
    virtual bool DopoIlLavoro(bool riuscito) { return riuscito; }
    void Chiudi();

private:
    QPagedPaintDevice& pagine_;
    QPainter pittore_;
    int lavori_ = 0;
};
