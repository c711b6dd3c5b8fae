/*
 * Moves score data between graphs and a condition's tables, as the bindings direct. A graph is
 * created from its binding, sized for the column length, then loaded from a table; after editing,
 * its contents go back only if it was modified.
 */
#include "ui/LegamiEditore.h"

#include "conditions/T_Punteggio_Common.h"
#include "conditions/windows/TGraphpt.h"

TGraphpt* CreaGrafico(const TLegameGrafico& l, QWidget* parent) {
    auto* g = new TGraphpt(parent);
    g->setObjectName(QString::fromUtf8(l.Nome));
    g->SetTitolo(QString::fromUtf8(l.Titolo));
    g->SetTipoPunti(true);
    g->SetTipoCons(l.Cs);
    g->SetTipoCampo(false);
    g->SetLinkTra(l.LinkTra);
    g->SetTesto(l.LinkTra);
    g->SetRecVisibili(l.LinkTra);
    g->SetBordo(true);
    g->SetPtIniziale(l.Da);
    DimensionaGrafico(*g, l, 6);
    return g;
}

void DimensionaGrafico(TGraphpt& g, const TLegameGrafico& l, int L) {
    const int n = l.ConteggioL ? l.ConteggioL(L) : l.Conteggio;
    g.SetPtTotali(n);
    g.SetPtVisibili(l.Visibili > 0 ? std::min(l.Visibili, n) : n);
}

uint32_t CampoTabella(const T_Punteggio_Common& t) {
    // Going through uint16_t stops a negative minimum from spreading its sign over the upper half;
    // 1 and 6 give 0x00060001.
    return uint32_t(uint16_t(t.CampoMin)) | (uint32_t(uint16_t(t.CampoMax)) << 16);
}

void CaricaGrafico(TGraphpt& g, const T_Punteggio_Common& t) {
    g.ImpostaPunteggio(t.Presenza, t.Consecutivi, CampoTabella(t));
}

bool AcquisisceGrafico(TGraphpt& g, T_Punteggio_Common& t) {
    if (!g.Modificato()) return false;
    uint32_t campo = 0;
    // The table keeps its own Usata flags, whatever the graph writes into the two parts.
    const bool pUsata = t.Presenza.Usata, cUsata = t.Consecutivi.Usata;
    g.AcquisiscePunteggio(t.Presenza, t.Consecutivi, campo);
    t.Presenza.Usata = pUsata;
    t.Consecutivi.Usata = cUsata;
    t.CampoMin = int16_t(campo & 0xFFFFu);
    t.CampoMax = int16_t(campo >> 16);
    t.Attivo = false;
    return true;
}

void AzzeraGrafico(TGraphpt& g, const TLegameGrafico& l, int L) {
    TPartePunteggio vuota;
    // With L 6, a CampoReset of -1 gives 1 to 6, 0 gives 1 to 1, and 4 gives 1 to 4.
    const int campo = l.CampoReset < 0 ? L : (l.CampoReset == 0 ? 1 : l.CampoReset);
    g.ImpostaPunteggio(vuota, vuota, uint32_t(1) | (uint32_t(campo) << 16));
    g.SetModificato(true);
}
