/*
 * Builds the spool document for a list of columns and saves it as a header followed by its
 * records. Riempi replaces the header and the record list; SalvaNelloSpool writes both as they
 * stand, so Header.Combinazioni has to agree with the list by then. The rest settles the
 * surroundings: the spool folder, which must exist before a save, the spooler command and its
 * version test, and a time-stamped document name taken from a replaceable clock.
 */
#include "printing/TOstraneDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "core/CartelleComuni.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/FunzioniSistema.h"
#include "core/Globali.h"
#include "core/TCombinazione.h"
#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"
#include "platform/FileBinario.h"

namespace {
// Being local to the function, the static is built on first use, so it is ready even for a call
// made during static initialisation.
std::function<QDateTime()>& Orologio() {
    static std::function<QDateTime()> orologio;
    return orologio;
}
}  // namespace

bool TColonnaGen::Salva(TFileBinario& f) const {
    // Another game code writes nothing here and still counts as success.
    if (Gioco < 1 || Gioco > 4) return true;
    return ScriviBlocco(f, Col.data(), int32_t(Col.size()));
}

bool TColonnaGen::Carica(TFileBinario& f) { return LeggiBlocco(f, Col.data(), int32_t(Col.size())); }

int TColonnaGen::LungCol() const {
    if (Gioco != 1) return int(Col.size());
    int n = 0;
    // Index 13 is left out because it holds the SuperStar number: six numbers and a SuperStar give
    // 6.
    for (int i = 0; i < 13; ++i) n += Col[size_t(i)] != 0;
    return n;
}

bool TColonnaTris::Salva(TFileBinario& f) const {
    return ScriviValore<uint8_t>(f, Gioco) && ScriviValore<int32_t>(f, Sviluppate) &&
           ScriviStringaCortaFissa(f, Testo, CapacitaTesto);
}

bool TColonnaTris::Carica(TFileBinario& f) {
    uint8_t g = 0;
    int32_t n = 0;
    QString t;
    if (!LeggiValore(f, g) || !LeggiValore(f, n) || !LeggiStringaCortaFissa(f, t, CapacitaTesto)) return false;
    // The fields change only after the three reads have succeeded, so a short record leaves the
    // object as it was.
    Gioco = g;
    Sviluppate = n;
    Testo = t;
    return true;
}

std::array<uint8_t, THeaderOstrane::Dimensione> THeaderOstrane::InMemoria() const {
    // Zero-filled first; byte 3, between Porta and the count, is not written below and stays 0.
    std::array<uint8_t, Dimensione> b{};
    b[0] = Gioco;
    b[1] = CombPerSche;
    b[2] = Porta;
    const uint32_t n = uint32_t(Combinazioni);
    // Lowest byte first whatever the machine: 300 is stored as 44, 1, 0, 0 at offsets 4 to 7.
    for (int i = 0; i < 4; ++i) b[size_t(4 + i)] = uint8_t(n >> (8 * i));
    StringaCortaInMemoria(NomeProgramma.left(CapacitaNomeProgramma), CapacitaNomeProgramma, &b[8]);
    const int cap = T_DatiRicevitoria::Capacita;
    // The four terminal fields start 61 bytes apart, at offsets 59, 120, 181 and 242.
    StringaCortaInMemoria(DatiRicevitoria.Intestazione.left(cap), cap, &b[59]);
    StringaCortaInMemoria(DatiRicevitoria.Indirizzo.left(cap), cap, &b[59 + 61]);
    StringaCortaInMemoria(DatiRicevitoria.Citta.left(cap), cap, &b[59 + 122]);
    StringaCortaInMemoria(DatiRicevitoria.Telefono.left(cap), cap, &b[59 + 183]);
    return b;
}

QString TOstraneDocument::PercorsoDocumento(const QString& Nome, const QString& PercorsoComputer) {
    QString nome = Nome;
    nome.replace(QLatin1Char(':'), QLatin1Char('.'));
    // Only the file part: a system name never chooses the folder.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A name like a/b_10:20:30 has become b_10.20.30 here. One that ends in a slash gives an empty
    // name, which SalvaNelloSpool refuses.
    nome = QFileInfo(nome).fileName();
    const QString cartella = PercorsoComputer.isEmpty() ? CartellaSpool() : PercorsoComputer;
    return cartella + QLatin1Char('/') + nome;
}

bool TOstraneDocument::SalvaNelloSpool(const QString& Nome, const QString& PercorsoComputer) const {
    const QString percorso = PercorsoDocumento(Nome, PercorsoComputer);
    if (QFileInfo(percorso).fileName().isEmpty()) return false;
    // A network path must be a folder of this machine's file system (a mounted share).
    if (!PercorsoComputer.isEmpty() && !QDir::isAbsolutePath(PercorsoComputer)) return false;
    // The folder is not made here; when it does not exist the save is refused.
    if (!QFileInfo(QFileInfo(percorso).path()).isDir()) return false;
    const auto header = Header.InMemoria();
    return SalvaFileBinario(percorso, [&](TFileBinario& f) {
        if (!ScriviBlocco(f, header.data(), int32_t(header.size()))) return false;
        // Documents of game code 2 carry one more byte between the header and the records.
        if (Header.Gioco == 2 && !ScriviValore<uint8_t>(f, PartentiCorsaPiu)) return false;
        for (const auto& c : Combinazioni)
            if (!c->Salva(f)) return false;
        return true;
    });
}

char ModoSuperStar(const TPronosticoSuperStar& superStar) {
    if (!superStar.UsaSuperStar) return '0';
    return superStar.Pronostico.NumElementi > 0 ? '2' : '1';
}

void TOstraneDocument::Riempi(const T_GestoreListaColonne& colonne, const TPronosticoSuperStar& superStar,
                              const QString& nomeSistema, int porta, int SchedIn, int SchedFin, int k,
                              const T_DatiRicevitoria& ricevitoria) {
    // k divides the column index below, so 0 must not get through.
    k = std::max(1, k);
    AzzeraComb();
    Header = THeaderOstrane{};
    Header.Gioco = 1;
    Header.NomeProgramma =
        (QLatin1Char(ModoSuperStar(superStar)) + QStringLiteral("Brivasto ") + VersioneProgramma())
            .left(THeaderOstrane::CapacitaNomeProgramma);
    Header.DatiRicevitoria = ricevitoria;
    Header.Porta = uint8_t(porta);
    Header.CombPerSche = uint8_t(k);
    const bool intervallo = SchedIn > 0 || SchedFin > 0;
    NomeFile = nomeSistema;
    if (intervallo) {
        const auto tre = [](int v) { return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')); };
        NomeFile += SchedIn == SchedFin ? QStringLiteral(" [%1]").arg(tre(SchedIn))
                                        : QStringLiteral(" [%1-%2]").arg(tre(SchedIn), tre(SchedFin));
    }
    const bool conNumeri = superStar.UsaSuperStar && superStar.Pronostico.NumElementi > 0;
    // The copy must stay within the bytes a T_Colonna has, whatever NumeriPerColonna says.
    const int lunghezza = std::min<int>(NumeriPerColonna, int(sizeof(T_Colonna)));
    TCombinazione numeriSchedina;
    int schedinaLetta = 0;
    for (int64_t i = 0; i < colonne.NumeroDiColonne(); ++i) {
        // With k = 4, indexes 8 to 11 belong to slip 3.
        const int schedina = int(i / k) + 1;
        if (intervallo && (schedina < SchedIn || schedina > SchedFin)) continue;
        const T_Colonna& c = colonne[i];
        TColGen col{};
        for (int p = 0; p < lunghezza; ++p) col[size_t(p)] = c[size_t(p)];
        if (conNumeri) {
            // Slips count from 1, so the initial 0 forces the first read; the other columns of a
            // slip reuse the set already fetched.
            if (schedinaLetta != schedina) {
                superStar.GetNumeriSchedina(schedina, numeriSchedina);
                schedinaLetta = schedina;
            }
            // One record for each SuperStar number: a column on a slip with 3 of them is stored
            // three times, differing at index 13 alone.
            for (int s = 1; s <= numeriSchedina.NumElementi; ++s) {
                auto r = std::make_unique<TColonnaGen>(1);
                r->Col = col;
                r->Col[13] = uint8_t(numeriSchedina.Numeri[s]);
                Combinazioni.push_back(std::move(r));
            }
        } else {
            auto r = std::make_unique<TColonnaGen>(1);
            r->Col = col;
            Combinazioni.push_back(std::move(r));
        }
    }
    // Set last because it counts records, not list columns: 4 columns with 2 SuperStar numbers
    // each make 8.
    Header.Combinazioni = int32_t(Combinazioni.size());
}

QString CartellaSpool() { return CartellaDocumentiProduttore() + QStringLiteral("/OstraneSpoolerData"); }

// mkpath also makes the missing parent folders.
void CreaCartellaSpool() { QDir().mkpath(CartellaSpool()); }

QString ComandoSpooler() {
    // The settings win; the default path serves when there is no configuration or its entry is
    // empty.
    if (ConfigurazioneProgramma && !ConfigurazioneProgramma->Ostrane.Spooler.isEmpty())
        return ConfigurazioneProgramma->Ostrane.Spooler;
    return CartellaProgrammi() + QStringLiteral("/Marlocor/OstraneSpooler/OstraneSpooler");
}

QString CartellaSpooler() { return QFileInfo(ComandoSpooler()).path(); }

bool SpoolerInstallato(const QString& cartellaSpooler) {
    QFile f(cartellaSpooler + QStringLiteral("/Version.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QString riga = QString::fromLatin1(f.readLine(256)).trimmed();
    // The comparison is on the digits run together: 1.5.5 reads as 155 and passes, 1.5.4 as 154
    // and does not.
    riga.remove(QLatin1Char('.'));
    bool ok = false;
    const qlonglong v = riga.toLongLong(&ok);
    return ok && v > 154;
}

void ImpostaOrologioOstrane(std::function<QDateTime()> orologio) { Orologio() = std::move(orologio); }

QDateTime AdessoOstrane() { return Orologio() ? Orologio()() : QDateTime::currentDateTime(); }

QString NomeDocumentoSpool(const QString& nomeFile) {
    // Only the time goes in, without the date: at 14:05:09 the name gains _14:05:09.
    return nomeFile + QLatin1Char('_') + AdessoOstrane().time().toString(QStringLiteral("HH:mm:ss"));
}
