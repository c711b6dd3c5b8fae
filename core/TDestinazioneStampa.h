// Where the pages of a print go: a recording (the preview), a printer or a PDF
// file. A document is begun, drawn page by page and ended; the canvas of the
// target hands every drawing call to Disegna.
#pragma once
#include <QSizeF>
#include <QString>

struct TPrimitivaStampa;

class TDestinazioneStampa {
public:
    virtual ~TDestinazioneStampa() = default;
    virtual double DpiX() const = 0;
    virtual double DpiY() const = 0;
    virtual bool Inizia() = 0;
    virtual bool NuovaPagina() = 0;
    virtual void Disegna(const TPrimitivaStampa& primitiva) = 0;
    virtual bool Termina() = 0;
    // Ends the job in progress without printing it: nothing of it reaches the
    // printer or the file.
    virtual void Annulla() = 0;
    virtual void ImpostaTitolo(const QString& titolo) = 0;
};
