// brivasto_matrice: builds one matrix of the matrix library without windows,
// as the matrix wizard builds it (the same settings, development and
// reduction), on the program's start-up in a temporary home of its own.
//
//   brivasto_matrice NUMERI FISSE TIPO GARANZIA CARTELLA [GIRI [MODO]]
//
// TIPO is R (reduced: GARANZIA 3, 4 or 5 right numbers when 6 are drawn among
// the NUMERI) or O (orthogonal: every GARANZIA numbers lie in one column). The
// matrix goes to CARTELLA under its name without suffix; the last line of the
// output reads "<name> <columns> <seconds>". Exit code 0 on success. GIRI and
// MODO replace the wizard's rounds of reduction (1000) and, for a reduced
// system, its optimisation mode (2).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "platform/CasaPrivata.h"
#include "system/GestoriGlobali.h"
#include "system/Matrici.h"
#include "system/ParametriMatrice.h"
#include "system/T_Sistema.h"

namespace {

int Uso() {
    std::fputs("uso: brivasto_matrice NUMERI FISSE R|O GARANZIA CARTELLA [GIRI [MODO]]\n", stderr);
    return 2;
}

bool LeggiIntero(const char* testo, int minimo, int massimo, int& valore) {
    bool ok = false;
    valore = QString::fromLocal8Bit(testo).toInt(&ok);
    return ok && valore >= minimo && valore <= massimo;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || argc > 8) return Uso();
    TSceltaMatrice scelta;
    int garanzia = 0, giri = 0, modo = -1;
    const QByteArray tipo = QByteArray(argv[3]).toUpper();
    if (!LeggiIntero(argv[1], 7, 90, scelta.Numeri) || !LeggiIntero(argv[2], 0, 5, scelta.Fisse) ||
        (tipo != "R" && tipo != "O") || !LeggiIntero(argv[4], 3, 5, garanzia) ||
        (argc > 6 && !LeggiIntero(argv[6], 1, 1000000, giri)) || (argc > 7 && !LeggiIntero(argv[7], 0, 2, modo)))
        return Uso();
    scelta.Ridotto = tipo == "R";
    scelta.Garanzia = 5 - garanzia;    // 0 "Cinque", 1 "Quattro", 2 "Tre"
    scelta.Ortogonale = garanzia - 3;  // 0 three, 1 four, 2 five drawn numbers
    scelta.Vincite = 1;

    // The start-up makes its folders and settings in a home of its own.
    QTemporaryDir home;
    if (!home.isValid()) return 3;
    UsaCasaPrivata(home.path());
    QGuiApplication app(argc, argv);
    const QString cartella = QDir(QString::fromLocal8Bit(argv[5])).absolutePath();
    if (!QDir().mkpath(cartella)) return 3;

    if (!InizializzaProgramma()) return 3;
    CreaGestoriGlobali();
    CreaSistemaCorrente();
    // A matrix already in the home's folder would be taken instead of reducing.
    QDir(CartellaMatrici()).removeRecursively();
    if (GestoreCondizionamenti)
        for (int i = 1; i <= 26; ++i)
            if (T_Cond_Common* c = GestoreCondizionamenti->Condizione(i)) c->Abilitata = false;

    T_Sistema& s = *SistemaCorrente;
    s.Sorgente.Provenienza = T_Sorgente::spPronostico;
    NumeriPerColonna = 6;
    const QString pers = ImpostaParametriMatrice(s, scelta, cartella);
    if (giri) s.Elaborazione.Avanzate[scelta.Ridotto ? 0 : 2] = giri;
    if (modo >= 0 && scelta.Ridotto) s.Elaborazione.TipoOttimizzazione[0] = uint8_t(modo);
    int N, F, G, L, E, V;
    AnalizzaNomeMatrice(pers, N, F, G, L, E, V);
    const QString nome = NomeMatrice(N, F, G, L, E, V);
    const QString file = cartella + QLatin1Char('/') + nome;
    s.Elaborazione.FileDestinatario = file;
    QFile::remove(file);

    QElapsedTimer tempo;
    tempo.start();
    const bool ok = s.Sviluppa() && QFileInfo(file).size() >= 8;
    const double secondi = double(tempo.elapsed()) / 1000.0;
    if (!ok) QFile::remove(file);

    DistruggiSistemaCorrente();
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
    if (!ok) {
        std::fprintf(stderr, "%s: sviluppo non riuscito\n", qPrintable(nome));
        return 1;
    }
    std::printf("%s %lld %.1f\n", qPrintable(nome), static_cast<long long>(QFileInfo(file).size() / 8), secondi);
    return 0;
}
