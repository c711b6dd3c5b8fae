// The guarantee window's view of a T_Sistema: its columns, ColonneMatrice,
// forecast and conditions. The outcome lists live here for as long as the
// adapter does; the counters are copied back into the system after each run.
#pragma once
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Globali.h"
#include "system/TGaranzie.h"
#include "system/TSistemaGaranzie.h"
#include "system/T_Sistema.h"

class TGaranzieSistema : public TSistemaGaranzie {
public:
    explicit TGaranzieSistema(T_Sistema& s) : s_(s) {}
    const T_GestoreListaColonne& ColonneSistema() const override { return *s_.Colonne; }
    T_GestoreListaColonne& ColonneMatriceSistema() override { return *s_.ColonneMatrice; }
    TGaranzie& GaranzieSistema() override { return garanzie_; }
    TCombinazione PronosticoSistema() const override { return s_.Pronostico; }
    bool Ortogonale() const override { return s_.Elaborazione.UsaOrtogonale; }
    // The fixed numbers are tested whatever the source: the compared
    // combinations do not hold them by construction.
    void PreparaCondizionamenti() override {
        s_.PerCondizionamenti().PreparaCondizionamenti();
        if (T_GestoreCondizionamenti* g = GestoreCondizionamenti) {
            g->VerificaFisseSempre = true;
            g->HaFisse = s_.Fisse.NumElementi > 0;
        }
    }
    bool ColonnaAccettata(const T_Colonna& c) override { return s_.ColonnaAccettata(c); }
    // The run's counters into the system's own fields.
    void FineCalcolo() override {
        s_.EstrattiGaranzie = garanzie_.EstrattiGaranzie;
        s_.TotaleGaranzie = garanzie_.TotaleGaranzie;
        s_.ConfrontiGaranzie = garanzie_.ConfrontiGaranzie;
    }

private:
    T_Sistema& s_;
    TGaranzie garanzie_;
};
