// The window side of the millimetre printer: the preview of a recorded print,
// the printer list in a combo box, the printer's own settings, and the string
// grids seen as printable grids.
#pragma once
#include <QTableWidget>
#include <memory>

#include "core/TGrigliaStampabile.h"

class QComboBox;
class QPrintDialog;
class QPrinter;
class QWidget;
class TStampaRegistrata;

// Whether the pages were printed from the preview, and whether that job ended well.
struct TEsitoStampaAnteprima {
    bool Stampato = false;
    bool BuonFine = false;
};

// Shows the pages in the print preview (700 x 600, zoomed to the page width);
// its print command prints them on stampante (the selected printer when null).
// Returns the dialog's result; esito, when given, says how the print went.
int MostraAnteprima(const TStampaRegistrata& documento, QWidget* padre, QPrinter* stampante = nullptr,
                    TEsitoStampaAnteprima* esito = nullptr);

// Qt's print dialog on stampante. Qt moves its printer to the first queue as
// the dialog is made; a printer that wrote PDF is put back on its file, so the
// dialog opens on the PDF writer and "Stampa" writes where it wrote before.
std::unique_ptr<QPrintDialog> DialogoStampa(QPrinter& stampante, QWidget* padre);

// Fills the combo with the printers (with "PDF") and selects the current one.
void ElencoStampanti(QComboBox* combo);

// The page settings of the selected printer, on one copy without collation;
// a cancelled dialog leaves those. True when the user confirmed.
bool ProprietaStampante(QWidget* finestra);

// The printer set-up: the choice of the printer and its paper; the printer
// confirmed becomes the selected one. True when the user confirmed.
bool ImpostaStampante(QWidget* finestra);

// A QTableWidget as a grid for TmmPrinter::StampaGriglia: widths and heights
// in screen pixels, the header cells excluded.
class TGrigliaTabella : public TGrigliaStampabile {
public:
    explicit TGrigliaTabella(const QTableWidget& tabella) : t_(tabella) {}
    int NumeroColonne() const override { return t_.columnCount(); }
    int NumeroRighe() const override { return t_.rowCount(); }
    int LarghezzaColonna(int c) const override { return t_.columnWidth(c); }
    int AltezzaRiga(int r) const override { return t_.rowHeight(r); }
    QString Cella(int c, int r) const override {
        const QTableWidgetItem* i = t_.item(r, c);
        return i ? i->text() : QString();
    }

private:
    const QTableWidget& t_;
};
