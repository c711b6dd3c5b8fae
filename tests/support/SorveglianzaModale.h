// The window tests' watchdog: a modal window left open on top for
// BRIVASTO_MODALE_SECONDI seconds (30 unless set) fails the case running,
// naming both, and is closed, so that a window nobody answers ends its case
// instead of hanging the program to the run's timeout. It watches from the
// event loop that the modal window runs.
#pragma once

namespace testsupport {

// Once, on the QApplication, before the tests run.
void AvviaSorveglianzaModale();
// The limit in milliseconds before this call; ms above 0 becomes the new one.
int LimiteSorveglianzaModale(int ms = 0);

}  // namespace testsupport
