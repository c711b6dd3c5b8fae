/*
 * Clamps the wizard's choices and writes them into the system as forecast, fixed numbers and
 * development options, then derives the destination name from the same clamped values, so that the
 * file name and the options agree.
 */
#include "system/ParametriMatrice.h"

#include <algorithm>

#include "core/CartelleDati.h"
#include "system/Matrici.h"
#include "system/T_Sistema.h"

QString ImpostaParametriMatrice(T_Sistema& s, const TSceltaMatrice& c, const QString& cartella) {
    const int numeri = std::clamp(c.Numeri, 7, 90), fisse = std::clamp(c.Fisse, 0, 5);
    s.Pronostico = TCombinazione();
    for (int i = 1; i <= numeri; ++i) s.Pronostico.Numeri[++s.Pronostico.NumElementi] = int16_t(i);
    s.Fisse = TCombinazione();
    // The fixed numbers are also the first of the forecast, the layout CaricaMatrice relies on
    // when it puts 1..FisseElim in front.
    for (int i = 1; i <= fisse; ++i) s.Fisse.Numeri[++s.Fisse.NumElementi] = int16_t(i);
    T_Elaborazione& e = s.Elaborazione;
    e.SviluppaInMemoria = false;
    // With every condition switched off this only forces the fixed numbers in.
    e.UsaCondizionamenti = fisse > 0;
    e.UsaAutoRiduzione = c.Ridotto;
    e.UsaOrtogonale = !c.Ridotto;
    e.GaranziaOrtogonale = uint8_t(std::clamp(c.Ortogonale, 0, 2) + 3);
    e.VinciteMultiple = uint8_t(std::clamp(c.Vincite, 1, 10));
    e.UsaDistanzaMinima = false;
    int G, E;
    if (c.Ridotto) {
        e.PuntiDaRidurre = uint8_t(std::clamp(c.Garanzia, 0, 2) + 1);
        e.Avanzate[0] = 1000;
        e.Avanzate[1] = 100;
        e.TipoOttimizzazione[0] = e.VinciteMultiple == 1 ? 2 : 0;
        // Garanzia 1 gives PuntiDaRidurre 2 and G 4; seven numbers with one fixed and Vincite 1
        // are then named N07F1G4V1E6L6_Pers.Cmb.
        G = 6 - e.PuntiDaRidurre;
        E = 6;
    } else {
        e.Avanzate[2] = 1000;
        e.Avanzate[3] = 100;
        e.VinciteMultiple = 1;
        G = E = e.GaranziaOrtogonale;
    }
    e.FileDestinatario = (cartella.isEmpty() ? CartellaMatrici() : cartella) + QLatin1Char('/') +
                         NomeMatrice(numeri, fisse, G, 6, E, e.VinciteMultiple, QStringLiteral("Pers"));
    return e.FileDestinatario;
}
