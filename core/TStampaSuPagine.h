// Pages drawn straight onto a page device (a printer, a PDF file) as they come.
// Borrows the device; owns the painter of the job in progress. A printer adds
// what only it can do (its job name, one PDF file per job) in a derived class
// of the printer library.
#pragma once
#include <QPainter>
#include <functional>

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
    void Annulla() override;
    // The title of a PDF writer; other devices keep theirs.
    void ImpostaTitolo(const QString& titolo) override;
    // A recorded print sent to the device as a job of its own.
    bool Riproduci(const TStampaRegistrata& documento, int da = 0, int a = 0);
    // A job of its own that dipingi paints on the device it is given (its
    // painter begun and ended by dipingi); dipingi says whether the pages were
    // painted. What the job came to.
    bool Lavoro(const std::function<bool(QPagedPaintDevice& pagine)>& dipingi);

protected:
    // Before the painter begins job number lavoro (from 1); false: the job
    // cannot begin.
    virtual bool PrimaDelLavoro(int lavoro) {
        Q_UNUSED(lavoro);
        return true;
    }
    // After a job, with whether the device took it; what the job came to.
    virtual bool DopoIlLavoro(bool riuscito) { return riuscito; }
    // A job given up: before its painter ends (nothing of it may go out
    // then) and after.
    virtual void PrimaDiAnnullare() {}
    virtual void DopoLAnnullamento() {}
    void Chiudi();
    // The device the job in progress draws on: the borrowed one, unless a
    // derived class gives each job a device of its own (in PrimaDelLavoro).
    virtual QPagedPaintDevice& Dispositivo() { return pagine_; }

private:
    QPagedPaintDevice& pagine_;
    QPainter pittore_;
    int lavori_ = 0;
};
