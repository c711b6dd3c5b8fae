// Services that many windows share: fitting a window to its controls, small grid
// helpers, exporting a grid to the spreadsheet link or to a file, printing a grid.
#pragma once
#include <QString>
#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QLayout;
class QObject;
class QPushButton;
class QTableView;
class QWidget;
class TExcel;

// Fixes Finestra's client area to its visible controls: 3 pixels past the largest
// right edge and 4 past the largest bottom edge (each at least 10). A window
// arranged by a layout takes the size its layout asks for.
void AdattaFinestra(QWidget* Finestra);

// The window at least as wide as its title, in bold, beside the title bar's
// icon and its three buttons (each as wide as the bar is high) with the gaps
// between them, so that the title shows whole.
void LargaPerIlTitolo(QWidget* Finestra);
// A push button named nome with testo, added to the layout; Enter does not press it.
QPushButton* PulsanteInLayout(QWidget* padre, QLayout* layout, const char* nome, const QString& testo);

void DeselezionaGriglia(QAbstractItemView* Griglia);
// The column takes whatever width the other columns leave in the grid.
void AllargaColonna(QTableView* Griglia, int Colonna);
// Widens every shown column of a table or a tree that its header text or its
// cells (the rows in view and a few dozen around them) would not fit; a column
// already wide enough keeps its width. Gives the width that shows them all
// (frame and row header included), which also serves a grid whose columns
// stretch.
int AdattaColonne(QAbstractItemView* Griglia);
// The grid fits its columns now and whenever its model is reset, sorted or
// given new headers.
void AdattaColonneAlModello(QAbstractItemView* Griglia);
// Speed buttons are the window's tool buttons; their tag is the property "Tag".
// The tag of the first one down with a positive tag; when none is down, of the
// last one with a positive tag; 0 when there is none.
int TagPulsantePremuto(QWidget* Finestra);
int IndiceRecordSelezionato(const QAbstractItemView* Vista);  // first selected row, -1 when none
void SelezionaRecord(QAbstractItemView* Vista, int Indice);
// The grid's choice is its current row, however the row was reached (a click,
// the arrow keys, Page Up/Down, Home/End, the program): Scelta gets the row
// whenever the current row is one the grid highlights, and at each click on a
// row. A current row only framed (as the grid takes the focus with none
// highlighted) chooses nothing. Called once the grid has its model.
void SceltaSullaRigaCorrente(QAbstractItemView* Griglia, QObject* Contesto, const std::function<void(int Riga)>& Scelta);

// Every cell of the grid, with a blank before and after, into the link's cell at
// RigaIniziale + row and ColonnaIniziale + column (rows and columns from 0).
// Errors of the link (EErroreExcel) reach the caller.
void EsportaGrigliaInExcel(const QAbstractItemModel& Griglia, TExcel& Excel, int ColonnaIniziale, int RigaIniziale);
// Tells the user where a finished workbook is when no program opened it.
void AvvisaFoglioNonAperto(const QString& File);
// Asks for a file in Cartella and writes the whole grid to it: a workbook (.xlsx)
// with Excel, else an HTML page. The name chosen is kept as it is. A failure
// shows "Errore durante la scrittura del file ! "; nothing reaches the caller.
void EsportaGrigliaSuFile(QAbstractItemView* Griglia, bool Excel, const QString& Cartella);
// The writing step of EsportaGrigliaSuFile, with its message; true when written.
bool EsportaGrigliaInFile(const QAbstractItemModel& Griglia, bool Excel, const QString& NomeFile);
// The grid printing window, modal, with Titolo as the report's title.
void StampaTabella(QTableView* Griglia, const QString& Titolo);
