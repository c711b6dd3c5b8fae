// The system file (.Qst): T_Sistema::Salva, T_Sistema::Carica and the reader
// of another file's columns. Every layout since the first is read; files are
// written at VersioneFile.
#include <QFile>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/TGestorePicchetti.h"
#include "core/TListaSoci.h"
#include "core/TServiziFinestraPrincipale.h"
#include "platform/FileBinario.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"

namespace {
constexpr int32_t DimensioneRiservatiPrima414 = 32;

// Everything a system file holds besides what goes into the managers.
struct TDatiFile {
    int32_t versione = 0;
    int32_t lunghezza = 6;
    TCombinazione pronostico;
    TCombinazione fisse;
    int32_t concorso = 1;
    TPronosticoSuperStar superStar;
    T_Sorgente sorgente;
    T_Elaborazione elaborazione;
    QStringList commento;
    std::unique_ptr<TListaSoci> soci = std::make_unique<TListaSoci>();
    TLogoProspetto logo;
    bool colonneNelFile = false;
    std::unique_ptr<T_GestoreListaColonne> colonne = std::make_unique<T_GestoreListaColonne>();
};

// A file is read into fresh per-system managers, installed as the current ones
// while it is read (the readers of the conditions reach them through the
// globals). Unless confirmed, the previous managers, the column length and the
// version read are put back when this ends, and the fresh managers freed; once
// confirmed, the previous managers are freed instead.
class TLetturaInCorso {
public:
    explicit TLetturaInCorso(T_SistemaCondizionamenti* sistema)
        : lunghezza_(NumeriPerColonna), versione_(VersioneFileLetto), gestori_(CreaGestoriSistema(sistema)) {
        ScambiaGestoriSistema(gestori_);
    }
    ~TLetturaInCorso() {
        if (confermata_) return;
        ScambiaGestoriSistema(gestori_);
        NumeriPerColonna = lunghezza_;
        VersioneFileLetto = versione_;
    }
    TLetturaInCorso(const TLetturaInCorso&) = delete;
    TLetturaInCorso& operator=(const TLetturaInCorso&) = delete;

    void Conferma() { confermata_ = true; }
    // The managers that were current before the reading.
    const TGestoriSistema& Precedenti() const { return gestori_; }

private:
    int lunghezza_;
    int32_t versione_;
    TGestoriSistema gestori_;
    bool confermata_ = false;
};

bool SaltaByte(TFileBinario& f, int32_t n) {
    if (f.BytesRimasti() < n) return false;
    return f.Posiziona(f.Posizione() + n);
}

// Reads the whole file in order; VersioneFileLetto and NumeriPerColonna take
// the file's values as they are read, since the readers of the sections
// depend on them.
bool LeggiFile(TFileBinario& f, TDatiFile& d, const TGestoriSistema& precedenti) {
    if (!LeggiValore(f, d.versione)) return false;
    VersioneFileLetto = d.versione;
    const int32_t v = d.versione;
    // Every column routine indexes an 8-byte column with the length.
    if (!LeggiValore(f, d.lunghezza) || d.lunghezza < 6 || d.lunghezza > 8) return false;
    NumeriPerColonna = d.lunghezza;

    // The numbers developed: each a lottery number, none twice.
    bool ok = d.pronostico.LeggiFissa(f) && d.pronostico.NumeriDistintiDa1A90() && d.fisse.LeggiFissa(f) &&
              d.fisse.NumeriDistintiDa1A90() && LeggiValore(f, d.concorso);
    // Before 400 the file has no picchetti: the system keeps those it had.
    if (v >= 400)
        ok = ok && GestorePicchetti->Carica(f);
    else if (precedenti.Picchetti)
        GestorePicchetti->Copia(*precedenti.Picchetti);
    if (v >= 610) {
        uint8_t riservato = 0;
        ok = ok && LeggiValore(f, riservato);
    }
    if (v >= 627)
        ok = ok && d.superStar.Carica(f);
    else
        d.superStar.UsaSuperStar = false;
    ok = ok && GestoreCondizionamenti->Carica(f) && GestoreLink->Carica(f);
    if (v >= 600) ok = ok && GestoreSuperlink->Carica(f);
    ok = ok && d.sorgente.Carica(f) && d.elaborazione.Carica(f) && LeggiListaTesti(f, d.commento);
    ok = ok && d.soci->Carica(f);
    if (v >= 600)
        ok = ok && d.logo.Carica(f);
    else
        d.logo.Reset();
    if (v < 414) ok = ok && SaltaByte(f, DimensioneRiservatiPrima414);
    if (!ok) return false;

    // A file that ends here has no columns.
    uint8_t seguono = 0;
    if (!f.FineFile() && !LeggiValore(f, seguono)) return false;
    d.colonneNelFile = seguono != 0;
    // Every column of the system holds the file's length of numbers.
    return !d.colonneNelFile || (d.colonne->CaricaDaFile(f) && d.colonne->ColonneDiSistema(d.lunghezza));
}

bool LeggiFileSistema(const QString& nomeFile, TDatiFile& d, const TGestoriSistema& precedenti) {
    QFile file(nomeFile);
    if (!file.open(QIODevice::ReadOnly)) return false;
    try {
        TFileBinario f(file);
        return LeggiFile(f, d, precedenti);
    } catch (const EErroreIO&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
}  // namespace

bool T_Sistema::Salva() {
    if (!GestoreCondizionamenti || !GestoreLink || !GestoreSuperlink || !GestorePicchetti) return false;
    const bool conColonne = !ConfigurazioneProgramma || ConfigurazioneProgramma->SalvaCombNelSistema;
    const bool ok = SalvaFileBinario(NomeFile, [&](TFileBinario& f) {
        return ScriviValore<int32_t>(f, VersioneFile) && ScriviValore<int32_t>(f, NumeriPerColonna) &&
               Pronostico.ScriviFissa(f) && Fisse.ScriviFissa(f) && ScriviValore<int32_t>(f, Concorso) &&
               GestorePicchetti->Salva(f) && ScriviValore<uint8_t>(f, 0) && SuperStar.Salva(f) &&
               GestoreCondizionamenti->Salva(f) && GestoreLink->Salva(f) && GestoreSuperlink->Salva(f) &&
               Sorgente.Salva(f) && Elaborazione.Salva(f) && ScriviListaTesti(f, Commento) && Soci->Salva(f) &&
               Logo.Salva(f) && (!conColonne || (ScriviValore<uint8_t>(f, 1) && Colonne->SalvaSuFileSN(f)));
    });
    if (ok) Modificato = false;
    return ok;
}

bool T_Sistema::Carica(const QString& nomeFile) {
    TLetturaInCorso lettura(&perCondizionamenti_);
    TDatiFile d;
    // What older layouts lack keeps this system's values.
    d.superStar.Copia(SuperStar);
    d.elaborazione = Elaborazione;
    d.sorgente = Sorgente;
    if (!LeggiFileSistema(nomeFile, d, lettura.Precedenti())) return false;
    lettura.Conferma();

    Pronostico = d.pronostico;
    Fisse = d.fisse;
    Concorso = d.concorso;
    SuperStar.Copia(d.superStar);
    Sorgente = d.sorgente;
    Elaborazione = d.elaborazione;
    Commento = d.commento;
    Soci = std::move(d.soci);
    Logo.Copia(d.logo);
    Colonne = std::move(d.colonne);
    // The loaded columns stand for the last development: what the yield and
    // the statistics measure from.
    ColonneFinali = Colonne->NumeroDiColonne();
    Sviluppato = true;
    ColonneDelloSviluppo = true;
    Modificato = false;
    if (d.colonneNelFile) FinestraPrincipale().ImpostaTutto();
    return true;
}

bool LeggiColonneFileSistema(const QString& nomeFile, std::unique_ptr<T_GestoreListaColonne>& colonne,
                             int32_t& lunghezza) {
    TLetturaInCorso lettura(nullptr);
    TDatiFile d;
    if (!LeggiFileSistema(nomeFile, d, lettura.Precedenti())) return false;
    lunghezza = d.lunghezza;
    colonne = std::move(d.colonne);
    return true;
}
