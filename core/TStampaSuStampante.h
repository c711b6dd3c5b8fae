// Pages drawn straight onto a printer (a real one or a PDF file) as they come.
// Borrows the printer; owns the painter of the job in progress. On a PDF
// printer each job after the first goes to its own file ("Stampa-2.pdf", ...)
// instead of overwriting the first; the printer gets its file name back when
// this object ends.
#pragma once
#include <QPainter>

#include "core/TDestinazioneStampa.h"

class QPrinter;

class TStampaSuStampante : public TDestinazioneStampa {
public:
    explicit TStampaSuStampante(QPrinter& stampante) : stampante_(stampante) {}
    ~TStampaSuStampante() override;

    double DpiX() const override;
    double DpiY() const override;
    bool Inizia() override;
    bool NuovaPagina() override;
    void Disegna(const TPrimitivaStampa& primitiva) override;
    bool Termina() override;
    void ImpostaTitolo(const QString& titolo) override;

private:
    QPrinter& stampante_;
    QPainter pittore_;
    int lavori_ = 0;
    QString filePdf_;
};
