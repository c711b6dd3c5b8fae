// Printing in millimetres from the top-left corner of the printable page.
// Draws either on its preview document (a recording of the pages, shown or
// printed afterwards) or, with StampaDiretta, straight on its page device (a
// printer or a PDF file). Borrows the device; owns the preview. Drawing reports
// nothing; InizioStampa and FineStampa return false when the device fails.
#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "core/TStampaRegistrata.h"
#include "core/TStampaSuPagine.h"
#include "core/TTelaStampa.h"

class QPagedPaintDevice;
class TGrigliaStampabile;

class TmmPrinter {
public:
    TmmPrinter();  // on the printer selected for printing
    explicit TmmPrinter(QPagedPaintDevice& stampante);

    double PixelPerPolliceX = 0;
    double PixelPerPolliceY = 0;
    bool StampaDiretta = false;
    int32_t Pagina = 1;
    bool NumeraPagine = true;

    TStampaRegistrata& StampanteAnteprima() { return anteprima_; }
    QPagedPaintDevice& Stampante() { return stampante_; }
    TTelaStampa& TelaStampa() { return StampaDiretta ? telaDiretta_ : telaAnteprima_; }

    // The title of both jobs, the preview's and the direct one.
    void ImpostaTitolo(const QString& titolo);
    bool InizioStampa();
    // False when the device could not start the page.
    bool NuovaPagina();
    void PiePagina();
    bool FineStampa();
    // Gives up the job in progress: nothing of it is printed or written.
    void AnnullaStampa();
    // Prints the preview document on the printer (pages da..a, 0 for all).
    bool StampaAnteprima(int da = 0, int a = 0);

    int32_t MmInPixelX(double mm) const;
    int32_t MmInPixelY(double mm) const;
    // The same with the fraction kept: where the drawing calls put things (a
    // whole unit of the preview is a quarter of a millimetre).
    double MmInUnitaX(double mm) const;
    double MmInUnitaY(double mm) const;
    static int32_t MmInUnitaAnteprima(double mm);
    static double UnitaAnteprimaInMm(double u) { return u / 0.03937 / 100.0; }
    double PixelXInMm(double p) const { return p / PixelPerPolliceX / 0.03937; }
    double PixelYInMm(double p) const { return p / PixelPerPolliceY / 0.03937; }
    double LarghezzaPagina() const;
    double AltezzaPagina() const;
    double LarghezzaTesto(const QString& testo);
    double AltezzaTesto(const QString& testo);

    void ScriviTesto(const QString& testo, double x, double y);
    void ScriviTestoCentrato(const QString& testo, double y);
    void ScriviTestoRuotato(const QString& testo, int32_t angolo, double x, double y);
    void AdattaCarattere(const QString& testo, double larghezza, double altezza);
    void SpostaA(double x, double y);
    void LineaA(double x, double y);
    void Rettangolo(double x1, double y1, double x2, double y2);
    void CancellaRettangolo(double x1, double y1, double x2, double y2);
    void StampaCelleGriglia(const TGrigliaStampabile& griglia, int primaColonna, int primaRiga,
                            int numColonne, int numRighe, double x, double y, double scala);
    void StampaGriglia(const TGrigliaStampabile& griglia, double x, double y, double scala);

private:
    TDestinazioneStampa& Attiva();
    QPagedPaintDevice& stampante_;
    TStampaRegistrata anteprima_;
    std::unique_ptr<TStampaSuPagine> diretta_;
    TTelaStampa telaAnteprima_;
    TTelaStampa telaDiretta_;
};

// Turns the canvas's font by angolo degrees (tenths of a degree in the font).
void ImpostaRotazione(TTelaStampa& tela, int32_t angolo);
