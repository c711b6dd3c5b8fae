/*
 * Holds the plays of one draw in four lists, turns them into a byte array and back, and computes
 * their cost and their wins. Dati and LeggiDati work on bytes alone and must agree on the layout;
 * Salva and Carica wrap them with the file, its name and the messages to the user. Carica leaves
 * its verdict in copiaDaFare_, and Salva acts on it before replacing the file. Spoglio and
 * VolumeTotale only read the plays, apart from the win counters that Spoglio rewrites.
 */
#include "printing/TArchivioGiocate.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/TEstrazione.h"
#include "platform/FileBinario.h"

std::function<QDate()> TArchivioGiocate::DataOggi = [] { return QDate::currentDate(); };

namespace {
// Checks a count against the bytes still unread before anything loops on it, with dimensione the
// least size of one element. A count of 3 with size 40 needs 120 bytes left. The product is taken
// in 64 bits because a damaged count would overflow 32: 100000000 times 405 is over 40 billion.
bool LeggiConteggio(TFileBinario& f, int dimensione, int32_t& n) {
    if (!LeggiValore(f, n)) return false;
    return n >= 0 && int64_t(n) * dimensione <= f.BytesRimasti();
}

bool LeggiInsieme(TFileBinario& f, TCombinazione& c) {
    // A count outside 0..100 fails the read.
    return c.LeggiFissa(f) && c.NumeriDistintiDa1A90();
}

bool LeggiColonne(TFileBinario& f, T_Colonna* c, int n) {
    // The columns lie one after the other, 8 bytes each, so a single block fills all n of them
    // before they are checked.
    return LeggiBlocco(f, c, 8 * n) && ColonneValide(c, n);
}

// A slip column is played with six numbers or more, or left empty.
bool ColonneSchedina(const T5Colonne& cols) {
    return std::all_of(cols.begin(), cols.end(), [](const T_Colonna& c) { return c[0] == 0 || c[5] != 0; });
}

double DataInDouble(const QDate& d) { return TEstrazione::DataInSeriale(d); }
// The time is stored as a fraction of the day: 18:00 is 64800000 ms out of 86400000, so 0.75. An
// invalid time is written as 0 and comes back as midnight.
double OraInDouble(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0.0; }
QTime DoubleInOra(double x) {
    const double frazione = x - std::floor(x);
    // Rounding a fraction just under 1 can reach 86400000, which is no time of day; the clamp
    // holds it at the last millisecond.
    return QTime::fromMSecsSinceStartOfDay(std::clamp(int(std::lround(frazione * 86400000.0)), 0, 86399999));
}
}  // namespace

TArchivioGiocate::TArchivioGiocate(int concorso) : Concorso(concorso) {}

void TArchivioGiocate::AggiungiSchedina(const T5Colonne& cols) {
    ListaSchedine.push_back(std::make_unique<TGiocataSchedina>(TGiocataSchedina{cols}));
}

void TArchivioGiocate::AggiungiIntegrale(const TCombinazione& comb) {
    auto g = std::make_unique<TGiocataIntegrale>();
    g->Comb.Copia(comb);
    ListaIntegrali.push_back(std::move(g));
}

void TArchivioGiocate::AggiungiBVS(const TCombinazione& basi, const TCombinazione& varianti, int numBasi) {
    auto g = std::make_unique<TGiocataBVS>();
    g->Basi.Copia(basi);
    g->Varianti.Copia(varianti);
    g->NumBasi = uint8_t(numBasi);
    ListaBVS.push_back(std::move(g));
}

TGiocataSistema& TArchivioGiocate::AggiungiSistema(int numNum, const T_GestoreListaColonne& colonne) {
    auto g = std::make_unique<TGiocataSistema>();
    g->NumNum = numNum;
    g->ListaColonne.Copia(colonne);
    // Date and time come from one reading of the clock, so they cannot fall on two sides of
    // midnight.
    const QDateTime ora = QDateTime::currentDateTime();
    g->Data = ora.date();
    g->Ora = ora.time();
    ListaSistemi.push_back(std::move(g));
    // The reference is to the play itself, not to its slot in the vector, so it survives later
    // additions; it ends when the list is cleared or replaced by a load.
    return *ListaSistemi.back();
}

void TArchivioGiocate::Clear() {
    ListaSchedine.clear();
    ListaIntegrali.clear();
    ListaBVS.clear();
    ListaSistemi.clear();
}

QString TArchivioGiocate::NomeFile(int concorso, const QDate& oggi) {
    // Draw 45 in 2024 gives "C_2024_45.dat"; the year keeps equal draw numbers of different years
    // apart.
    return CartellaArchivioGiocate() + "/C_" + QString::number(oggi.year()) + "_" + QString::number(concorso) + ".dat";
}

QString TArchivioGiocate::NomeFile() const { return NomeFile(Concorso, DataOggi()); }

// Four sections follow one another, each an Int32 count and its plays. A slip takes 5 columns of 8
// bytes, 40 in all; an integral play one set of 202; a base-and-variant play two sets and a byte,
// 405; a system 4 + 8 + 8 + 4 = 24 bytes and then 8 for each column. LeggiDati uses these same
// sizes, so a change here must be made there too.
QByteArray TArchivioGiocate::Dati() const {
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    TFileBinario f(b);
    ScriviValore<int32_t>(f, int32_t(ListaSchedine.size()));
    for (const auto& s : ListaSchedine) ScriviBlocco(f, s->Cols.data(), sizeof(T5Colonne));
    ScriviValore<int32_t>(f, int32_t(ListaIntegrali.size()));
    for (const auto& g : ListaIntegrali) g->Comb.ScriviFissa(f);
    ScriviValore<int32_t>(f, int32_t(ListaBVS.size()));
    for (const auto& g : ListaBVS) {
        g->Basi.ScriviFissa(f);
        g->Varianti.ScriviFissa(f);
        ScriviValore<uint8_t>(f, g->NumBasi);
    }
    ScriviValore<int32_t>(f, int32_t(ListaSistemi.size()));
    for (const auto& g : ListaSistemi) {
        ScriviValore<int32_t>(f, g->NumNum);
        ScriviValore<double>(f, DataInDouble(g->Data));
        ScriviValore<double>(f, OraInDouble(g->Ora));
        ScriviValore<int32_t>(f, int32_t(g->ListaColonne.NumeroDiColonne()));
        for (const T_Colonna& c : g->ListaColonne) ScriviBlocco(f, c.data(), 8);
    }
    return dati;
}

bool TArchivioGiocate::LeggiDati(const QByteArray& dati) {
    QByteArray copia = dati;
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    TFileBinario f(b);
    // Everything is read into this temporary archive and moved over after the last check, so each
    // early return leaves the present lists untouched. The win counters are not part of the file
    // and are not changed.
    TArchivioGiocate letto(Concorso);
    int32_t n;
    if (!LeggiConteggio(f, 40, n)) return false;
    for (int32_t i = 0; i < n; ++i) {
        auto s = std::make_unique<TGiocataSchedina>();
        if (!LeggiColonne(f, s->Cols.data(), 5) || !ColonneSchedina(s->Cols)) return false;
        letto.ListaSchedine.push_back(std::move(s));
    }
    if (!LeggiConteggio(f, 202, n)) return false;
    for (int32_t i = 0; i < n; ++i) {
        auto g = std::make_unique<TGiocataIntegrale>();
        if (!LeggiInsieme(f, g->Comb)) return false;
        letto.ListaIntegrali.push_back(std::move(g));
    }
    if (!LeggiConteggio(f, 405, n)) return false;
    for (int32_t i = 0; i < n; ++i) {
        auto g = std::make_unique<TGiocataBVS>();
        if (!LeggiInsieme(f, g->Basi) || !LeggiInsieme(f, g->Varianti) || !LeggiValore(f, g->NumBasi) ||
            g->NumBasi < 1 || g->NumBasi > 5)
            return false;
        letto.ListaBVS.push_back(std::move(g));
    }
    // Here 24 is the size of a system without columns, the least it can take; the number of its
    // columns is checked on its own, at 8 bytes each, once it is read.
    if (!LeggiConteggio(f, 24, n)) return false;
    for (int32_t i = 0; i < n; ++i) {
        auto g = std::make_unique<TGiocataSistema>();
        double data, ora;
        int32_t m;
        if (!LeggiValore(f, g->NumNum) || !LeggiValore(f, data) || !LeggiValore(f, ora) ||
            !LeggiConteggio(f, 8, m))
            return false;
        g->Data = TEstrazione::SerialeInData(int32_t(std::floor(data)));
        g->Ora = DoubleInOra(ora);
        for (int32_t k = 0; k < m; ++k) {
            T_Colonna c;
            if (!LeggiBlocco(f, c.data(), 8) || !g->ListaColonne.AggiungiColonna(c)) return false;
        }
        // Every column of a system is of its length, that of the first.
        if (!g->ListaColonne.ColonneDiSistema(NumeriInColonna(g->ListaColonne.First()))) return false;
        letto.ListaSistemi.push_back(std::move(g));
    }
    if (f.BytesRimasti() != 0) return false;  // nothing follows the fourth section
    ListaSchedine = std::move(letto.ListaSchedine);
    ListaIntegrali = std::move(letto.ListaIntegrali);
    ListaBVS = std::move(letto.ListaBVS);
    ListaSistemi = std::move(letto.ListaSistemi);
    return true;
}

bool TArchivioGiocate::Carica() {
    // The old plays go first, so that a missing file ends as an empty archive. The flag is lowered
    // as well, since it speaks of the file met by the latest load.
    Clear();
    copiaDaFare_ = false;
    const QString nome = NomeFile();
    QFile file(nome);
    if (!file.exists()) return true;
    const bool letto = file.open(QIODevice::ReadOnly) && LeggiDati(file.readAll());
    file.close();
    if (letto) return true;
    Clear();
    // Kept aside by the save that replaces it.
    copiaDaFare_ = true;
    MostraMessaggio("Il file delle giocate " + QFileInfo(nome).fileName() +
                        " è danneggiato e non è stato caricato. Prima di sostituirlo ne sarà salvata una copia in " +
                        QFileInfo(nome).fileName() + ".bak.",
                    mtErrore, mbOK);
    return false;
}

bool TArchivioGiocate::Salva() const {
    // The folder is made before anything else because both the copy and the new file may need to
    // be written in it.
    QDir().mkpath(CartellaArchivioGiocate());
    const QString nome = NomeFile();
    // The damaged file is never replaced before its copy exists.
    if (!CopiaDelFileRifiutato(copiaDaFare_, nome)) {
        MostraMessaggio("Impossibile salvare una copia del file delle giocate danneggiato in " +
                            QFileInfo(nome).fileName() + ".bak: le giocate non sono state salvate.",
                        mtErrore, mbOK);
        return false;
    }
    QString motivo;
    if (SalvaFileDati(nome, Dati(), &motivo)) return true;
    MostraMessaggio(MessaggioGiocateNonSalvate(nome, motivo), mtErrore, mbOK);
    return false;
}

QString MessaggioGiocateNonSalvate(const QString& nomeFile, const QString& motivo) {
    return "Impossibile salvare le giocate nel file " + QFileInfo(nomeFile).fileName() +
           (motivo.isEmpty() ? QStringLiteral(".") : ": " + motivo);
}

// Removes the file alone; the plays in memory stay. A file that is not there makes no difference.
void TArchivioGiocate::EliminaConcorso() const { QFile::remove(NomeFile()); }

void TArchivioGiocate::EliminaTutto() {
    QDir d(CartellaArchivioGiocate());
    // Takes away every plain file of the folder, whatever its draw, year or name; subfolders are
    // not listed and remain.
    for (const QString& f : d.entryList(QDir::Files)) d.remove(f);
}

// Slips are priced column by column, skipping those that start with 0, and an integral play by how
// many numbers it has. A base-and-variant play counts its combinations at the price of a
// six-number column. A system multiplies the price of its first column by the number of columns,
// which works because its columns share one length; an empty system adds nothing and its first
// column is not asked for.
double TArchivioGiocate::VolumeTotale() const {
    double v = 0.0;
    for (const auto& s : ListaSchedine)
        for (const T_Colonna& c : s->Cols)
            if (c[0] != 0) v += CostoDiUnaColonna(NumeriInColonna(c));
    for (const auto& g : ListaIntegrali) v += CostoDiUnaColonna(g->Comb.NumElementi);
    for (const auto& g : ListaBVS)
        v += double(ColonneBV(g->Basi.NumElementi, g->Varianti.NumElementi, g->NumBasi)) * CostoDiUnaColonna(6);
    for (const auto& g : ListaSistemi)
        if (!g->ListaColonne.Vuota())
            v += CostoDiUnaColonna(NumeriInColonna(g->ListaColonne.First())) *
                 double(g->ListaColonne.NumeroDiColonne());
    return v;
}

void TArchivioGiocate::Spoglio(const uint8_t numeri[6], int jolly) {
    // The counters start from zero at each call, so checking a second draw does not add to the
    // first.
    VinciteSchedine = {};
    VinciteIntegrale = {};
    VinciteBVS = {};
    VinciteSistemi = {};
    // The numbers sit at positions 1 to 6, hence the i + 1. The first set carries the jolly as a
    // seventh element; the other holds the six alone, because ContaVinciteBVS receives the jolly
    // separately.
    TCombinazione d(7), sei(6);
    for (int i = 0; i < 6; ++i) d.Numeri[i + 1] = sei.Numeri[i + 1] = numeri[i];
    d.Numeri[7] = int16_t(jolly);
    TCombinazione c;
    for (const auto& s : ListaSchedine)
        for (const T_Colonna& col : s->Cols)
            if (col[0] != 0) {
                ColonnaACombinazione(col, c);
                ContaVinciteColonna(c, d, VinciteSchedine);
            }
    for (const auto& g : ListaIntegrali) ContaVinciteColonna(g->Comb, d, VinciteIntegrale);
    for (const auto& g : ListaBVS) ContaVinciteBVS(g->NumBasi, g->Basi, g->Varianti, sei, jolly, VinciteBVS);
    for (const auto& g : ListaSistemi) {
        // Each system keeps its own counters, cleared here for the same reason as the totals, and
        // then adds its eight classes to the total of the systems.
        g->Vincite = {};
        ContaVinciteColonneIntere(g->ListaColonne, numeri, jolly, g->Vincite);
        for (size_t k = 0; k < 8; ++k) VinciteSistemi[k] += g->Vincite[k];
    }
}
