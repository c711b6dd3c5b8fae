/*
 * Lists ready-made reduced systems from matrix files, saves and reloads the data of a chosen one,
 * and sets the current system aside while another is worked on. For the list, each entry name is
 * parsed, tested against the filter or an exact pair of counts, and then tied to its file, whose
 * size gives the columns and the cost. Saving and loading must keep the same field order, because
 * the loader accepts a file only at the exact length its version implies. The two guards act
 * through construction and destruction: one saves and restores a system's contents, the other
 * swaps the global system pointer and managers.
 */
#include "system/RidottiImmediati.h"

#include <QFile>
#include <QFileInfo>

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TEstrazione.h"
#include "core/TListaSoci_Common.h"
#include "core/T_GestoreListaColonne.h"
#include "platform/FileBinario.h"
#include "system/GestoriGlobali.h"
#include "system/Matrici.h"
#include "system/T_Sistema.h"
#include "system/TGestoreListaMatrici.h"

// Index 0 admits any count of fixed numbers, so 1 to 5 can stay false; 6 to 11 admit both kinds
// and the four guarantees.
TFiltroRidotti FiltroRidottiPredefinito() {
    TFiltroRidotti f{};
    f[0] = true;
    for (int i = 6; i <= 11; ++i) f[size_t(i)] = true;
    return f;
}

TFiltroRidotti& FiltroRidotti() {
    static TFiltroRidotti f = FiltroRidottiPredefinito();
    return f;
}

std::array<int, 2>& IndiceRidotto() {
    static std::array<int, 2> i{};
    return i;
}

bool FiltroValido(const TFiltroRidotti& f, int F, int G, int E) {
    // More than 4 fixed numbers have no flag and pass regardless. A negative F passes only through
    // f[0], since the F >= 0 test keeps it from becoming an index.
    if (!(f[0] || F > 4 || (F >= 0 && f[size_t(1 + F)]))) return false;
    if (G < E) {
        if (!f[7]) return false;
        // A reduced entry picks its flag by the distance E - G, not by G: G 4 with E 6 gives 2 and
        // reads f[10], as does G 5 with E 7. From a distance of 4 on, f[7] alone decides.
        switch (E - G) {
            case 1: return f[11];
            case 2: return f[10];
            case 3: return f[9];
            default: return true;
        }
    }
    if (!f[6]) return false;
    // With G not below E the flag follows G itself, so G 3 reads f[9]. The range test has to come
    // first: G 6 would index f[12], past the end of the array.
    return G >= 2 && G <= 5 && f[size_t(6 + G)];
}

QString NomeCategoriaRidotto(int g) {
    QString nome = QString::number(g);
    NomeCategoria(g, nome);
    return nome;
}

QString TRigaRidotto::Tipo() const { return G == E ? QStringLiteral("Ortog.") : QStringLiteral("Ridotto"); }

QString TRigaRidotto::Garanzia() const {
    // V is shown only when it differs from 1: V 2 with G 4 gives "2 " and the category name.
    // Longer reduced columns take the other form, where V 1, E 6 and G 4 give "1*(N-2)".
    if (G == E || L <= 6) return (V != 1 ? QString::number(V) + " " : QString()) + NomeCategoriaRidotto(G);
    return QString::number(V) + "*(N-" + QString::number(E - G) + ")";
}

QString TRigaRidotto::Formato() const {
    return L == 6 ? QStringLiteral("Sestine") : L == 7 ? QStringLiteral("Settine") : QStringLiteral("Ottine");
}

namespace {
// The matrix file entry i reads (its base matrix for a derived entry).
QString FileEffettivo(const TGestoreListaMatrici& lista, int i) {
    QString effettivo = lista.Lista[i];
    int elim = 0;
    lista.Nome2NomeEffettivo(effettivo, elim);
    // Any folder within the name is dropped, so the file is looked for only in CurrDir.
    return lista.CurrDir + "/" + QFileInfo(effettivo).fileName();
}

bool LeggiTesto(const QString& nome, QString& testo) {
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // testo is replaced even when the read then fails, so a caller must not use it after a false
    // result.
    testo = QString::fromLocal8Bit(f.readAll());
    return f.error() == QFileDevice::NoError;
}
}  // namespace

bool MatriceConColonne(const TGestoreListaMatrici& lista, int i) {
    // A column takes 8 bytes, the divisor used in RigheRidotti, so 7 bytes or fewer hold none.
    // QFileInfo reports size 0 for a missing file, which therefore counts as having no column.
    return i >= 0 && i < lista.Lista.size() && QFileInfo(FileEffettivo(lista, i)).size() > 7;
}

QString DescrizioneRidotto(const TGestoreListaMatrici& lista, int i) {
    if (i < 0 || i >= lista.Lista.size()) return {};
    const QFileInfo matrice(FileEffettivo(lista, i));
    if (!MatriceConColonne(lista, i))
        return QStringLiteral("Il file ") + matrice.fileName() +
               QString::fromUtf8("\nnon è stato importato\ncorrettamente.");
    QString testo;
    if (!LeggiTesto(matrice.absolutePath() + "/" + matrice.completeBaseName() + ".txt", testo) &&
        !LeggiTesto(lista.CurrDir + "/default.txt", testo))
        testo.clear();
    return testo;
}

std::vector<TRigaRidotto> RigheRidotti(const TGestoreListaMatrici& lista, int pagina, const TFiltroRidotti& filtro,
                                       int fisse, int numeri, const TPronosticoSuperStar& superStar) {
    std::vector<TRigaRidotto> righe;
    for (int i = 0; i < lista.Lista.size(); ++i) {
        TRigaRidotto r;
        if (!AnalizzaNomeMatrice(lista.Lista[i], r.N, r.F, r.G, r.L, r.E, r.V)) continue;
        // Page 1 applies the filter; any other page value demands exactly the given fixed and
        // total counts and ignores the filter.
        if (pagina == 1 ? !FiltroValido(filtro, r.F, r.G, r.E) : (r.F != fisse || r.N != numeri)) continue;
        if (!MatriceConColonne(lista, i)) continue;
        // Integer division drops an incomplete last column: 20 bytes count as 2.
        r.Colonne = QFileInfo(FileEffettivo(lista, i)).size() / 8;
        r.Costo = CostoDiUnaColonna(r.L) * double(r.Colonne) * superStar.FattoreCosto();
        // The index in the full list is stored, not the row position, because skipped entries make
        // the two differ.
        r.NumeroSistema = i;
        righe.push_back(r);
    }
    return righe;
}

bool SalvaRidotto(const QString& nomeFile, const TDatiRidotto& d) {
    // The order here mirrors CaricaRidotto. StampaConcorso goes out twice because the loader
    // expects one more boolean above version 613; it reads that copy and discards it.
    return SalvaFileBinario(nomeFile, [&](TFileBinario& f) {
        return ScriviValore<int32_t>(f, TDatiRidotto::Versione) && ScriviValore<int32_t>(f, d.Pagina) &&
               ScriviStringaCortaFissa(f, d.Voce, 255) && d.Numeri1.ScriviFissa(f) && d.Numeri2.ScriviFissa(f) &&
               d.Fisse2.ScriviFissa(f) && d.SuperStar.Salva(f) && ScriviStringaCortaFissa(f, d.Nome.left(50), 50) &&
               ScriviValore<int32_t>(f, d.Quote) && ScriviBooleano(f, d.CedolaPerQuota) &&
               ScriviBooleano(f, d.StampaConcorso) && ScriviBooleano(f, d.StampaConcorso);
    });
}

TEsitoRidotto CaricaRidotto(const QString& nomeFile, TDatiRidotto& d, int32_t* versioneLetta) {
    QFile file(nomeFile);
    if (!file.open(QIODevice::ReadOnly)) return TEsitoRidotto::Illeggibile;
    try {
        TFileBinario f(file);
        int32_t versione = 0;
        if (!LeggiValore(f, versione)) return TEsitoRidotto::Illeggibile;
        // Reported before the age check, so the caller learns the version of a file refused as old
        // too.
        if (versioneLetta) *versioneLetta = versione;
        if (versione < 600) return TEsitoRidotto::Vecchio;
        // Versions 600 to 613 take 927 bytes, 614 to 626 one more for the repeated boolean, and
        // later ones another 204 for the SuperStar forecast. A change to the fields written needs
        // a new length here, or saved files will be refused.
        const qint64 attesi = versione > 626 ? 1132 : versione > 613 ? 928 : 927;
        if (f.Dimensione() != attesi) return TEsitoRidotto::Illeggibile;
        TDatiRidotto t;
        bool ripetuto = false;
        bool ok = LeggiValore(f, t.Pagina) && (t.Pagina == 1 || t.Pagina == 2) &&
                  LeggiStringaCortaFissa(f, t.Voce, 255) && t.Numeri1.LeggiFissa(f) && t.Numeri2.LeggiFissa(f) &&
                  t.Fisse2.LeggiFissa(f) && (versione <= 626 || t.SuperStar.Carica(f)) &&
                  LeggiStringaCortaFissa(f, t.Nome, 50) && LeggiValore(f, t.Quote) &&
                  LeggiBooleano(f, t.CedolaPerQuota) && LeggiBooleano(f, t.StampaConcorso) &&
                  (versione <= 613 || LeggiBooleano(f, ripetuto));
        // Numbers the matrices are laid on, and at least one share.
        ok = ok && t.Numeri1.NumeriDistintiDa1A90() && t.Numeri2.NumeriDistintiDa1A90() &&
             t.Fisse2.NumeriDistintiDa1A90() && t.Quote >= 1;
        if (!ok) return TEsitoRidotto::Illeggibile;
        // Reached only after every read and check has passed; until then the values sit in t,
        // which is what keeps d untouched on failure.
        d = t;
        return TEsitoRidotto::Letto;
    } catch (const EErroreIO&) {
        return TEsitoRidotto::Illeggibile;
    }
}

// ---------------------------------------------------------------------------

struct TSistemaMessoDaParte::TDati {
    // Holds the global NumeriPerColonna, which is not a member of the system but has to return
    // together with its columns.
    int lunghezza = 6;
    T_Elaborazione elaborazione;
    T_Sorgente sorgente;
    TCombinazione fisse, pronostico;
    QString nomeFile;
    TListaSoci_Common soci;
    TPronosticoSuperStar superStar;
    std::unique_ptr<T_GestoreListaColonne> colonne;
    int64_t colonneFinali = 0;
    bool colonneDelloSviluppo = false, modificato = false, sviluppato = false;
};

TSistemaMessoDaParte::TSistemaMessoDaParte(T_Sistema& s) : s_(s), d_(std::make_unique<TDati>()) {
    d_->lunghezza = NumeriPerColonna;
    d_->elaborazione.Copia(s.Elaborazione);
    d_->sorgente = s.Sorgente;
    d_->fisse.Copia(s.Fisse);
    d_->pronostico.Copia(s.Pronostico);
    d_->nomeFile = s.NomeFile;
    d_->soci.Copia(*s.Soci);
    d_->superStar.Copia(s.SuperStar);
    // The system gets a fresh empty list in exchange, so the run can fill s.Colonne without
    // meeting a null pointer.
    d_->colonne = std::exchange(s.Colonne, std::make_unique<T_GestoreListaColonne>());
    d_->colonneFinali = s.ColonneFinali;
    d_->colonneDelloSviluppo = s.ColonneDelloSviluppo;
    d_->modificato = s.Modificato;
    d_->sviluppato = s.Sviluppato;
}

// Writes back each value the constructor took, so a field added to one must be added to the other.
// The system has to outlive the guard, and nested guards on one system must end in reverse order.
TSistemaMessoDaParte::~TSistemaMessoDaParte() {
    NumeriPerColonna = d_->lunghezza;
    s_.Elaborazione.Copia(d_->elaborazione);
    s_.Sorgente = d_->sorgente;
    s_.Fisse.Copia(d_->fisse);
    s_.Pronostico.Copia(d_->pronostico);
    s_.NomeFile = d_->nomeFile;
    s_.Soci->Copia(d_->soci);
    s_.SuperStar.Copia(d_->superStar);
    // The move also frees whatever columns the run left in the system.
    s_.Colonne = std::move(d_->colonne);
    s_.ColonneFinali = d_->colonneFinali;
    s_.ColonneDelloSviluppo = d_->colonneDelloSviluppo;
    s_.Modificato = d_->modificato;
    s_.Sviluppato = d_->sviluppato;
}

// ---------------------------------------------------------------------------

struct TSistemaPrivatoInstallato::TGestori {
    TGestoriSistema gestori;
};

TSistemaPrivatoInstallato::TSistemaPrivatoInstallato()
    : messo_(SistemaCorrente), privato_(std::make_unique<T_Sistema>()), gestori_(std::make_unique<TGestori>()) {
    gestori_->gestori = CreaGestoriSistema(&privato_->PerCondizionamenti());
    // After this exchange gestori_ holds the set-aside managers and the private ones are in force.
    ScambiaGestoriSistema(gestori_->gestori);
    SistemaCorrente = privato_.get();
    // Done last, once both the managers and SistemaCorrente are the private ones, so the refresh
    // works on the new pair.
    if (GestoreCondizionamenti) GestoreCondizionamenti->AggiornaAttive();
}

TSistemaPrivatoInstallato::~TSistemaPrivatoInstallato() {
    SistemaCorrente = messo_;
    // The private system is destroyed while its own managers are still installed; they were
    // created on its data and go last.
    privato_.reset();
    // The same exchange run again brings the private managers back into gestori_, so the reset
    // below frees those and not the restored ones.
    ScambiaGestoriSistema(gestori_->gestori);
    gestori_.reset();
}
