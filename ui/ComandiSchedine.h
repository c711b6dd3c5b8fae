// The main-window commands of slip printing and calibration, and the logo
// chooser the logo records open.
#pragma once

void RegistraComandiSchedine();
