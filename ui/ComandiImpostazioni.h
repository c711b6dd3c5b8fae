// The main-window commands of the draw entry, the settings windows, the
// update and the about box.
#pragma once

void RegistraComandiImpostazioni();
