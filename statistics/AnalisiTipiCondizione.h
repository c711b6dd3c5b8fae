// The analysis routines of the condition types: each makes its own copy of
// the condition the editor handed over (with the editor's pending tables and
// choices), scans the archive with it, in columnar mode also counts the
// system's columns and runs the evaluation, and fills the holder's series,
// labels, names and titles.
#pragma once

// Registers every routine with RegistraAnalisiCondizione.
void RegistraAnalisiTipiCondizione();
