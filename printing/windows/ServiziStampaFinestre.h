// The print windows behind the system layer's print services: the slip
// printing window, the orientation dialog, the terminal window, the check
// window and the plays archive.
#pragma once
#include "system/ServiziStampa.h"

class TServiziStampaFinestre : public IServiziStampa {
public:
    TEsitoStampa StampaSchedine(const TRichiestaStampa& r, QWidget* padre) override;
    bool ChiediOrientamento(QWidget* padre) override;
    void StampaProspetto(QWidget* padre) override;
    bool Terminale(const QString& nome, const T_GestoreListaColonne& colonne, const TPronosticoSuperStar& superStar,
                   QWidget* padre) override;
    void Spoglio(const T_GestoreListaColonne& colonne, QWidget* padre) override;
    std::unique_ptr<IArchivioGiocate> ArchivioGiocate(int concorso) override;
};
