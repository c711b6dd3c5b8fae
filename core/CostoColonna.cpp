/*
 * Multiplies a binomial count by the configured price: 8 numbers at 1.0 cost 28.0.
 */
#include "core/CostoColonna.h"

#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"

double CostoDiUnaColonna(int n) {
    const double costo = ConfigurazioneProgramma ? ConfigurazioneProgramma->CostoColonna : 1.0;
    return double(CoefficienteBinomiale(n, 6)) * costo;
}
