// The editors of sums, repetitions, delays and IC, special combinations,
// sequele and picchetti, registered by type code (and the picchetti command);
// called by RegistraEditoriCondizioni.
#pragma once

void RegistraEditoriAggiuntivi();
