// The picture and draws-archive folders, without a final "/". They stand on
// two bases: the program folder (the executable's folder, read-only resources
// installed with the program) and the shared data folder
// (~/.local/share/Marlocor/Brivasto, writable). Nothing here creates a folder.
#pragma once
#include <QString>

QString CartellaBaseProgramma();  // the executable's folder
QString CartellaBaseDati();       // the shared data folder

QString CartellaImmagini();           // shared data + "/Immagini": logos and backgrounds
QString CartellaSfondi();             // CartellaImmagini + "/Sfondi"
QString CartellaImmaginiProgramma();  // program + "/Immagini": splash and prospect pictures
QString CartellaConcorsi();           // shared data + "/Concorsi/Super Enalotto"
// Where the maker's tree "Marlocor/Shared/..." of other programs lives: the
// user's data folder (~/.local/share), Linux having no Program Files folder.
QString CartellaProgrammi();
