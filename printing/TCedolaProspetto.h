// The cedola of the prospect: a strip three columns wide describing one copy
// of a system (product logo, characteristics, forecast and fixed numbers,
// cost, credit, the system's logo), drawn on a TmmPrinter in millimetres from
// the page's top-left corner, once at the head of the A4 prospect or several
// to a sheet. Borrows the system and its logo; changes neither, except that
// the conditions are prepared to count the active ones and the logo draws its
// print sign.
#pragma once
#include <QString>
#include <QStringList>

class TmmPrinter;
class T_Sistema;
class TImpProspetto;

struct TOpzioniCedola {
    bool Colore = true;           // "Stampa a Colori"
    bool QuattroPerFoglio = true; // the prospect window's choice of 4 cedole a sheet
    QString Iniziale, Finale;     // "Estremi di convalida"
    int Copia = 1;                // the copy index, from 1
    bool CopieContate = true;     // "Specifica il numero di Copie" chosen
    int NumeroAttive = 0;         // active conditions (after preparing them)
};

// The column geometry of a cedola on a page of the given width.
struct TColonneCedola {
    static constexpr double X0 = 6, C = 58.5;
    double R = 0, M = 0, K1 = 0, K2 = 0, K3 = 0;
    explicit TColonneCedola(double larghezzaPagina);
};

// Height of a cedola on a sheet of n, and the top of the j-th (from 1).
double AltezzaCedola(double altezzaPagina, int perFoglio);
double CimaCedola(int j, double altezza);
inline constexpr double AltezzaCedolaProspetto = 85;

// The forecast's point size: 16 up to 42 numbers, 13 to 63, 10 above.
int PuntiPronostico(int numeri);

// The characteristic lines of the system (up to 11).
QStringList RigheCaratteristiche(const T_Sistema& s, const TOpzioniCedola& o);
// Total amount of the system's columns, SuperStar included.
double ImportoSistema(const T_Sistema& s);

// Prepares the system's conditions and counts the active ones (0 when the
// system does not use conditions).
int ContaCondizioniAttive(T_Sistema& s);

// One cedola with its top at y and height h; taglio draws the cut line above it.
void StampaCedola(TmmPrinter& p, T_Sistema& s, const TImpProspetto& imp, const TOpzioniCedola& o, double y,
                  double h, bool taglio);

// The cedole of copies 1..copie, perFoglio (3 or 4) to a sheet, on a document
// the caller has begun; pages are numbered off. Returns the sheets used, -1
// when a sheet could not begin (nothing more is drawn).
int StampaCedoleSuFogli(TmmPrinter& p, T_Sistema& s, const TImpProspetto& imp, TOpzioniCedola o, int perFoglio,
                        int copie);
