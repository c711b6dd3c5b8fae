// The main-window commands of the number statistics windows.
#pragma once

void RegistraComandiStatistiche();
