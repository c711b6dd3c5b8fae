// Cost of columns: a column of n numbers holds C(n, 6) combinations of six,
// each at the settings' CostoColonna (1 euro when no settings exist yet).
#pragma once

double CostoDiUnaColonna(int n);
