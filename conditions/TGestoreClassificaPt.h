// The ranking of condition scores over the archive: twelve private conditions
// of the even/odd, distance and repetition families walked draw by draw, their
// score tables ranked after every draw by the best convenience index any value
// reaches, and for each rank the count of draws at which a different entry
// took it. Owns its conditions and the entries of its three lists. A
// cancelled run keeps the ranking of the last draw processed.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "conditions/TListaClassifica.h"

class T_Cond_Common;
class T_GestoreCondizionamenti_Common;

class TGestoreClassificaPt {
public:
    static constexpr int NumeroCondizioni = 12;
    static constexpr int MassimoPosizioni = 100;
    static constexpr int PrimaEstrazioneReale = 6451;

    // The conditions are created with gestore as their manager (the global
    // conditioning manager when null).
    explicit TGestoreClassificaPt(T_GestoreCondizionamenti_Common* gestore = nullptr);
    ~TGestoreClassificaPt();
    TGestoreClassificaPt(const TGestoreClassificaPt&) = delete;
    TGestoreClassificaPt& operator=(const TGestoreClassificaPt&) = delete;

    TListaClassifica ListaPunteggi;
    TListaClassifica ClassificaPunteggi;
    TListaClassifica VecchiaClassifica;
    std::array<int32_t, MassimoPosizioni> UscitePosInClassifica{};
    std::array<std::unique_ptr<T_Cond_Common>, NumeroCondizioni> ListaCondPtr;
    bool UsaConsecutivi = false;

    // The run over the global archive with the conditions chosen; UsaFiltro
    // visits only the draws the filter accepts, otherwise every draw from
    // index 6451 on. False when the run was cancelled.
    bool CreaListaPunteggi(const std::array<bool, NumeroCondizioni>& Scelte, bool UsaFiltro);
    void CreaClassifica();
    void CopiaClassifica();
    void VerificaUsciteinClassifica();
    // Descending best IC: -1, 0, 1.
    static int ConfrontaClassifica(const TClassificaPt& A, const TClassificaPt& B);
};
