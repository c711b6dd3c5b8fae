// The number transformations the script functions offer (and use among
// themselves): reduction into 1..90, figures, decades, reversals, diametrals.
#pragma once
#include <cstdint>

int Fuori90(int64_t x);              // |x| reduced into 1..90; multiples of 90 (and 0) give 90
int Cadenza(int64_t x);
int DecinaNaturale(int64_t x);       // 1..9
int DecinaCabalistica(int64_t x);    // 0..8, 90 gives 0
bool Gemello(int64_t x);
int Vertibile(int64_t x);
int Vertibile2(int64_t x);
int Figura(int64_t x);
int Diametrale(int64_t x);
int64_t DiametraleInDecina(int64_t x);
