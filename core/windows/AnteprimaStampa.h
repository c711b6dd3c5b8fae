// The window side of the millimetre printer: the preview of a recorded print,
// the printer list in a combo box, the printer's own settings, and the string
// grids seen as printable grids.
#pragma once
#include <QTableWidget>
#include <functional>
#include <memory>

#include "core/TGrigliaStampabile.h"

class QComboBox;
class QDialog;
class QPagedPaintDevice;
class QPrintDialog;
class QPrinter;
class QWidget;
class TStampaRegistrata;

// Whether the pages were printed from the preview, and whether that job ended well.
struct TEsitoStampaAnteprima {
    bool Stampato = false;
    bool BuonFine = false;
};

// How a dialog is run: through EseguiModale (tests answer it there) or exec().
enum class TEsecuzioneDialogo { Modale, Diretta };

// Every print dialog and print preview of the program is run here. Qt's
// dialogs move their printer (the print dialog to the first queue as it is
// made); a cancelled one leaves the printer in use (the one the printer lists
// show) set up as before. A confirmed one leaves it where the user chose, for
// the print that follows: that print puts the printer in use back as it ends,
// and every print takes it back as it begins (StampanteSelezionata).
int EseguiDialogoStampa(QDialog& dialogo, TEsecuzioneDialogo esecuzione = TEsecuzioneDialogo::Modale);

// Shows the pages in the print preview (700 x 600, zoomed to the page width).
// Its print command prints them on stampante (the printer in use when null)
// as a direct print does, with no dialog of its own: on the PDF writer to the
// file a direct print writes, saying where. Returns the dialog's result;
// esito, when given, says how the print went. The printer in use is the one
// shown afterwards.
int MostraAnteprima(const TStampaRegistrata& documento, QWidget* padre, QPrinter* stampante = nullptr,
                    TEsitoStampaAnteprima* esito = nullptr);
// The same for pages that dipingi paints on the device it is given (its
// painter begun and ended by dipingi, true when the pages were painted): in
// the preview, and by the print command as one job of the print system.
int MostraAnteprima(const QString& titolo, const std::function<bool(QPagedPaintDevice& pagine)>& dipingi,
                    QWidget* padre, QPrinter* stampante = nullptr, TEsitoStampaAnteprima* esito = nullptr);

// Qt's print dialog on stampante, to be run by EseguiDialogoStampa. Qt moves
// its printer to the first queue as the dialog is made; a printer that wrote
// PDF is put back on its file, so the dialog opens on the PDF writer and
// "Stampa" writes where it wrote before.
std::unique_ptr<QPrintDialog> DialogoStampa(QPrinter& stampante, QWidget* padre);
// DialogoStampa run by EseguiDialogoStampa (exec()); true when confirmed.
bool ConfermaStampa(QPrinter& stampante, QWidget* padre);

// What the check and statistics windows' failed prints tell.
inline constexpr const char* MessaggioDatiNonStampati = "Impossibile stampare i dati";

class TmmPrinter;
// The pages disegna lays out on the preview printer, on stampante's paper as
// it is now (with the hourglass cursor), then printed on stampante; false
// when disegna or the print failed. After a print dialog stampante is the
// printer it left: the pages are laid out on the paper chosen there.
bool ComponiEStampa(QPrinter& stampante, const QString& titolo, const std::function<bool(TmmPrinter&)>& disegna);

// Every print sent after the printer dialog: conferma (the printer dialog)
// decides whether it is printed, then the pages disegna draws are laid out on
// the paper the dialog left and printed (ComponiEStampa). A failed print
// tells messaggio and answers false; a declined dialog is no failure.
bool StampaConConferma(const QString& titolo, const std::function<void(TmmPrinter&)>& disegna,
                       const std::function<bool()>& conferma, const QString& messaggio);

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
