// The editors of the twins-between list (types 25 and 44) and of the points
// between groups (26), registered with the statistics holder they receive;
// called by RegistraEditoriCondizioni.
#pragma once

void RegistraEditoriTra();
