// A print kept as the list of its primitives, page by page, on a canvas of 100
// units to the inch: the preview document. It can be replayed on any printer
// (the preview window, or the selected printer), so callers never draw twice.
#pragma once
#include <QString>
#include <vector>

#include "core/TDestinazioneStampa.h"
#include "core/TTelaStampa.h"

class QPagedPaintDevice;

class TStampaRegistrata : public TDestinazioneStampa {
public:
    static constexpr double UnitaPerPollice = 100.0;

    double DpiX() const override { return UnitaPerPollice; }
    double DpiY() const override { return UnitaPerPollice; }
    bool Inizia() override;
    bool NuovaPagina() override;
    void Disegna(const TPrimitivaStampa& primitiva) override;
    bool Termina() override;
    void Annulla() override { aperta_ = false; }
    void ImpostaTitolo(const QString& titolo) override { titolo_ = titolo; }

    const QString& Titolo() const { return titolo_; }
    bool Aperta() const { return aperta_; }
    int NumeroPagine() const { return int(pagine_.size()); }
    const std::vector<TPrimitivaStampa>& Pagina(int indice) const { return pagine_[size_t(indice)]; }
    void Svuota() { pagine_.clear(); }

    // Paints pages da..a (1-based, inclusive; 0 for all) on a page device (the
    // printer, the preview's), one device page each. False when the device
    // cannot begin or a page fails.
    bool Riproduci(QPagedPaintDevice& stampante, int da = 0, int a = 0) const;

private:
    std::vector<std::vector<TPrimitivaStampa>> pagine_;
    QString titolo_;
    bool aperta_ = false;
};
