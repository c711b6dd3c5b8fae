// The fixed folders where every file of the program lives, without a final
// "/": the product's settings folder, its documents folder with the folders
// under it, the maker's shared folder; the names of the three script syntaxes;
// the program's version text; and the folders made at start-up.
// No folder routine creates its folder: CreaCartelleAvvio does, at start-up.
#pragma once
#include <QString>
#include <QStringList>

// The maker's shared folder (~/.local/share/Marlocor/Shared) and two under it.
QString CartellaShared();
QString CartellaDBClienti();
QString CartellaAgenda();

QString CartellaDatiApplicazione();   // ~/.config/Marlocor/Brivasto: settings, calibration
QString CartellaDocumenti();          // ~/Documents/Marlocor/Brivasto
QString CartellaSistemi();
QString CartellaMetodi();
QString CartellaQuadri();
QString CartellaSistemiAutomatici();
QString CartellaCombinazioni();
QString CartellaFasce();
// Once the library a first start installs in the background is in place (or
// its install has failed): every reader and writer of the folder goes through
// here.
QString CartellaMatrici();
// The same path without waiting: only for the installer itself.
QString PercorsoCartellaMatrici();
QString CartellaRidotti();
QString CartellaArchivioGiocate();
// The script folder of syntax Tipo (0 Pascal, 1 Basic, 2 JavaScript); any
// other Tipo leaves S as it was.
void CartellaScriptCondizioni(int Tipo, QString& S);
QString CartellaPlugin();             // the shared data folder (CartellaDati) + "/Plug-ins"

// "PascalScript"/"pas", "BasicScript"/"vbs", "JScript"/"js" for 0, 1, 2;
// any other Tipo leaves S as it was.
void NomeLinguaggioScript(int Tipo, QString& S);
void EstensioneScript(int Tipo, QString& S);

// A file version as the program shows it: 815 gives "8.15", 800 gives "8.0".
QString TestoVersione(int Versione);
// The version of this program (that of the files it writes).
QString VersioneProgramma();

// Start-up, before any window: makes the program folder the current one and
// creates, when missing, the maker's folders, the shared folder with
// "Agenda Delle Giocate" and "DBClienti", the settings folder, the documents
// folder and "ArchivioGiocate", "Metodi", "Ridotti", "Sistemi",
// "Sistemi Automatici", "Combinazioni", "Quadri" under it, in that order.
// Appends each folder it created to *Create; on failure stops and returns
// false with the folder that could not be made in *Fallita.
bool CreaCartelleAvvio(QStringList* Create = nullptr, QString* Fallita = nullptr);
