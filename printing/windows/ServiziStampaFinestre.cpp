/*
 * Carries out print, terminal and check requests by building the matching window on the stack,
 * filling it from the arguments and reading its result fields before it is destroyed. Slip
 * printing can also run with no window shown, through the same OK handler. The play archive is
 * handed out behind an interface, by an adapter that forwards each call.
 */
#include "printing/windows/ServiziStampaFinestre.h"

#include <QCheckBox>

#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/windows/EsecuzioneModale.h"
#include "printing/TArchivioGiocate.h"
#include "printing/windows/TFormGeneraSchStampa.h"
#include "printing/windows/TFormOstrane.h"
#include "printing/windows/TFormStampaBollette.h"
#include "printing/windows/TFormStampaProspetto.h"
#include "printing/windows/TFrmSpoglio.h"

namespace {
// Holds its TArchivioGiocate by value, bound to one draw at construction, so two adapters share no
// member state.
class TArchivioDiUnConcorso : public IArchivioGiocate {
public:
    explicit TArchivioDiUnConcorso(int concorso) : a_(concorso) {}
    bool Carica() override { return a_.Carica(); }
    bool Salva() override { return a_.Salva(); }
    void AggiungiSchedina(const T5Colonne& cols) override { a_.AggiungiSchedina(cols); }
    void AggiungiBVS(const TCombinazione& basi, const TCombinazione& varianti, int numBasi) override {
        a_.AggiungiBVS(basi, varianti, numBasi);
    }
    void AggiungiIntegrale(const TCombinazione& comb) override { a_.AggiungiIntegrale(comb); }
    void AggiungiSistema(int numNum, const T_GestoreListaColonne& colonne) override {
        a_.AggiungiSistema(numNum, colonne);
    }

private:
    TArchivioGiocate a_;
};
}  // namespace

TEsitoStampa TServiziStampaFinestre::StampaSchedine(const TRichiestaStampa& r, QWidget* padre) {
    TFormStampaBollette f(padre);
    // With no columns in the request, the window keeps the list it was constructed with.
    if (r.Colonne) f.Colonne.Copia(*r.Colonne);
    // Combinations are numbered from 1; place 0 is not copied.
    for (int i = 1; i <= 3; ++i) f.Comb[size_t(i)] = r.Comb[size_t(i)];
    f.NumeroBasi = r.NumeroBasi;
    f.LocalSuperStar.Copia(r.SuperStar);
    f.SchedineSingole = r.SchedineSingole;
    f.SchedineBV = r.SchedineBV;
    f.RidottiImmediati = r.RidottiImmediati;
    f.SistemiAutomatici = r.SistemiAutomatici;
    f.CedolaPerProspetto = r.CedolaPerProspetto;
    f.SchedaRidotti = r.SchedaRidotti;
    f.SchedaRidotti_Costo = r.SchedaRidotti_Costo;
    f.SchedaRidotti_Garanzia = r.SchedaRidotti_Garanzia;
    f.NomeDelSistema = r.NomeDelSistema;
    f.Ced_NumerieFisse = r.Ced_NumerieFisse;
    f.Ced_Garanzia = r.Ced_Garanzia;
    f.Ced_Concorso = r.Ced_Concorso;
    f.ScrittaGrande = r.ScrittaGrande;
    // At least one share: 0 or -3 becomes 1, while 4 stays 4.
    f.Quote = std::max(1, r.Quote);
    f.CedolaPerCopia = r.CedolaPerCopia;
    if (r.Logo) f.LogoDelSistema = r.Logo;
    // Unlike the fields around it, this goes into the global configuration and is not put back
    // here, so the value outlives the window.
    if (ConfigurazioneProgramma && r.ColPerSched)
        ConfigurazioneProgramma->TaraturaSchedine.ColPerSched = *r.ColPerSched;
    // Called once the request's fields are in place, since it takes no arguments and can only work
    // from what the window already holds.
    f.ImpostaTutto();
    // Set after ImpostaTutto so that the request's choice has the last word on this box.
    f.StampaCed->setChecked(r.StampaCed);
    if (r.Mostra)
        EseguiModale(f);
    else
        f.OKBtnClick(&f);
    return {f.Stampato, f.StampaCompleta};
}

bool TServiziStampaFinestre::ChiediOrientamento(QWidget* padre) {
    TFormGeneraSchStampa d(padre);
    // The dialog's own result is ignored; the answer is the flag it leaves behind.
    EseguiModale(d);
    return d.StampaPressed;
}

void TServiziStampaFinestre::StampaProspetto(QWidget* padre) { ApriProspetto(padre); }

bool TServiziStampaFinestre::Terminale(const QString& nome, const T_GestoreListaColonne& colonne,
                                       const TPronosticoSuperStar& superStar, QWidget* padre) {
    TFormOstrane f(padre);
    f.ImpostaNomeDelSistema(nome);
    f.LocalSuperStar.Copia(superStar);
    // Name and SuperStar must be set before this call, which receives the window along with the
    // columns; Inviato is read only once it returns.
    f.Colonne.ImpostaDaMemoria(colonne, f, QString());
    return f.Inviato;
}

void TServiziStampaFinestre::Spoglio(const T_GestoreListaColonne& colonne, QWidget* padre) {
    TFrmSpoglio f(padre);
    f.Colonne.ImpostaDaMemoria(colonne, f, QString());
}

std::unique_ptr<IArchivioGiocate> TServiziStampaFinestre::ArchivioGiocate(int concorso) {
    // The caller owns the adapter, and nothing is loaded until it calls Carica.
    return std::make_unique<TArchivioDiUnConcorso>(concorso);
}
