/*
 * Prices, draws, describes and stores automatic systems. The matrix list supplies names whose
 * fields give numbers, guarantee and column length; costs come either from loading the matrix or
 * from its file size. Forecasts are drawn with the fixed numbers first, an order the receipt
 * functions rely on to split them again. Stored systems are a pair of files sharing a code, and
 * the .cmb file alone decides whether a code exists.
 */
#include "system/SistemiAutomatici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/Colonne.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TCombinazione.h"
#include "core/TEstrazione.h"
#include "core/TLogoProspetto.h"
#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"
#include "platform/FileBinario.h"
#include "system/GeneratoreCasuale.h"
#include "system/Matrici.h"
#include "system/SchedineAutomatiche.h"
#include "system/ServiziStampa.h"
#include "system/TGenColonneCasuali.h"
#include "system/TGestoreListaMatrici.h"

// Separate from the logo of the automatic slips, though both start with the sign left to chance.
TLogoProspetto& LogoSistemiAutomatici() {
    static TLogoProspetto logo = LogoSegnoCasuale();
    return logo;
}

QString NomeSistemaRichiesto(int n, int f, int g, bool ortogonale) {
    return NomeMatrice(n, f, g, 6, ortogonale ? g : 6, 1);
}

namespace {
QString TestoEuro(double x) { return QString::fromUtf8("  € ") + FormattaImporto(x); }
}  // namespace

// The cost needs the real column count, so the matrix is loaded with the placeholder forecast
// 1..NumNum. A missing file and a failed load give the same text.
QString CostoSistema(const TGestoreListaMatrici& lista, int NumNum, int NumFisse, int Gar, bool ortogonale,
                     const TPronosticoSuperStar& superStar) {
    QString nome = NomeSistemaRichiesto(NumNum, NumFisse, Gar, ortogonale);
    int elim = 0;
    lista.Nome2NomeEffettivo(nome, elim);
    if (!QFileInfo::exists(lista.CurrDir + QLatin1Char('/') + nome)) return QStringLiteral(" Non disp.");
    TCombinazione numeri;
    std::vector<uint8_t> v;
    for (int i = 1; i <= NumNum; ++i) v.push_back(uint8_t(i));
    numeri.ImpostaDaByte(v.data(), int(v.size()));
    T_GestoreListaColonne colonne;
    if (!CaricaMatrice(nome, colonne, elim, numeri, lista.CurrDir)) return QStringLiteral(" Non disp.");
    // Restores the global column length on leaving. The returned text is built before that, while
    // NumeriPerColonna still holds the loaded matrix's length, which the sestine count needs.
    const TLunghezzaColonneSalvata lunghezza;
    if (!colonne.Vuota()) NumeriPerColonna = LunghezzaColonna(colonne.First());
    return TestoEuro(double(SestinePerColonna()) * double(colonne.NumeroDiColonne()) * CostoDiUnaColonna(6) *
                     superStar.FattoreCosto());
}

QString CostoIntegrale(int n, const TPronosticoSuperStar& superStar) {
    return TestoEuro(CostoDiUnaColonna(n) * superStar.FattoreCosto());
}

std::vector<TSistCas> CreaListaSistemiPerCosto(const TGestoreListaMatrici& lista, const TFiltroCosto& filtro) {
    std::vector<TSistCas> candidati;
    for (const QString& voce : lista.Lista) {
        int N, F, G, L, E, V;
        if (!AnalizzaNomeMatrice(voce, N, F, G, L, E, V)) continue;
        if (F > 0 && !filtro.ConFisse) continue;
        // Equal E and G mark an orthogonal matrix, so this keeps just the kind the filter asks
        // for.
        if ((E == G) != filtro.Ortogonali) continue;
        if (G < 3 || G > 5 || !filtro.Garanzie[size_t(G - 3)]) continue;
        QString effettivo = voce;
        int elim = 0;
        lista.Nome2NomeEffettivo(effettivo, elim);
        // The file is sized, not loaded: each column takes 8 bytes, so 80 bytes are 10 columns,
        // priced at length L. A file too small for one column is skipped.
        const qint64 byte = DimensioneFile(lista.CurrDir + QLatin1Char('/') + effettivo);
        if (byte < 8) continue;
        const double costo = CostoDiUnaColonna(L) * double(byte / 8);
        if (costo < filtro.Minimo || costo > filtro.Massimo) continue;
        TSistCas c;
        c.NumNum = N, c.NumFisse = F, c.Garanzia = G, c.Costo = costo, c.NomeSistema = voce;
        // upper_bound inserts after equal costs, which keeps the list's order among them.
        const auto dopo = std::upper_bound(candidati.begin(), candidati.end(), costo,
                                           [](double x, const TSistCas& s) { return x < s.Costo; });
        candidati.insert(dopo, c);
    }
    return candidati;
}

std::vector<int> PosizioniCandidati(int candidati, int numSist) {
    std::vector<int> p;
    if (candidati <= 0) return p;
    // Spreads the run over the candidates: 10 candidates and 3 systems step by 3, giving 0, 3, 6.
    // With 3 candidates and 5 systems the step is 1 and the positions wrap: 0, 1, 2, 0, 1.
    const int passo = std::max(1, candidati / std::max(1, numSist));
    int64_t k = 0;
    for (int i = 0; i < numSist; ++i, k += passo) p.push_back(int(k % candidati));
    return p;
}

// For 12 numbers with 2 fixed, the first 10 drawn rotate and the last 2 are fixed; the forecast
// then holds the fixed ones at 1..2 and the rotating ones at 3..12. ImpostaNumeriCedola depends on
// this order, so the result must not be sorted before it.
bool GeneraPronosticoCasuale(TGenColonneCasuali& g, int numNum, int numFisse, TCombinazione& pronostico) {
    TCombinazione ruotanti, fisse;
    if (!DividiBaseVariante(g, numNum - numFisse, numFisse, ruotanti, fisse)) return false;
    pronostico.Copia(fisse);
    for (int n : ruotanti) pronostico.Numeri[++pronostico.NumElementi] = int16_t(n);
    return true;
}

void ImpostaNumeriCedola(TRichiestaStampa& r, const TCombinazione& numeri, int numNum, int numFisse) {
    r.Ced_NumerieFisse = QString::number(numNum) + QStringLiteral(" Numeri");
    if (numFisse == 1) r.Ced_NumerieFisse += QStringLiteral(" con 1 fissa");
    if (numFisse > 1) r.Ced_NumerieFisse += QStringLiteral(" con %1 fisse").arg(numFisse);
    std::vector<uint8_t> v(numeri.begin(), numeri.end());
    // The clamp keeps the split inside the list even when numFisse exceeds the numbers present;
    // the text above still shows the counts as passed.
    const int f = std::clamp(numFisse, 0, int(v.size()));
    r.Comb[1].ImpostaDaByte(v.data(), f > 0 ? f : int(v.size()));
    r.Comb[2].ImpostaDaByte(v.data() + f, f > 0 ? int(v.size()) - f : 0);
}

void ImpostaCedolaSistema(TRichiestaStampa& r, const TCombinazione& pronostico, const TCedolaSistema& c) {
    ImpostaNumeriCedola(r, pronostico, c.NumNum, c.NumFisse);
    int N = 0, F = 0, G = 0, L = 6, E = 6, V = 1;
    // An integral system skips the name parsing altogether. A name that cannot be parsed leaves
    // the guarantee text empty.
    if (c.Integrale || !AnalizzaNomeMatrice(c.Nome, N, F, G, L, E, V)) {
        r.Ced_Garanzia = c.Integrale ? QStringLiteral("Sistema integrale") : QString();
    } else {
        // The name's drawn count holds the fixed numbers already.
        const bool ortogonale = E == c.Gar;
        QString categoria;
        NomeCategoria(c.Gar, categoria);
        r.Ced_Garanzia = (ortogonale ? QStringLiteral("Ortogonale") : QStringLiteral("Ridotto")) +
                         QStringLiteral(" a garanzia ");
        // Reduced systems with columns longer than 6 show a formula instead of the category: V =
        // 1, E = 6 and guarantee 3 give "1*(N-3)".
        if (!ortogonale && L > 6)
            r.Ced_Garanzia += QString::number(V) + "*(N-" + QString::number(E - c.Gar) + ")";
        else
            r.Ced_Garanzia += (V == 1 ? QString() : QString::number(V) + " ") + categoria;
    }
    // Assigned even when empty, because the SuperStar text below is appended to it.
    r.Ced_Concorso = c.StampaConcorso ? QString::fromUtf8("Conc. Nº ") + QString::number(c.Concorso) : QString();
    if (r.SuperStar.UsaSuperStar) {
        r.Ced_Concorso += QStringLiteral(" - SUPERSTAR");
        if (r.SuperStar.Pronostico.NumElementi > 0) r.Ced_Concorso += ":" + r.SuperStar.Pronostico.ComeTesto(false);
    }
    r.NomeDelSistema = c.Codice > 0 ? QStringLiteral("Codice : ") + QString::number(c.Codice)
                                    : QString::fromUtf8("Sistema Nº ") + QString::number(c.NumSist);
}

// Each row is numbers, guarantee, columns: {13, 4, 10} covers 13 numbers at guarantee 4 in 10
// columns. There are no rows for 18 and 19 numbers.
const std::vector<TSchedaRidotto>& SistemiSchedeRidotti() {
    static const std::vector<TSchedaRidotto> tabella = {
        {10, 5, 14}, {11, 5, 22}, {12, 5, 38}, {13, 4, 10}, {14, 4, 14}, {15, 4, 19}, {16, 4, 26},
        {17, 4, 34}, {20, 3, 10}, {21, 3, 13}, {22, 3, 15}, {23, 3, 17}, {24, 3, 20}, {25, 3, 22},
        {26, 3, 25}, {27, 3, 27}, {28, 3, 31}, {29, 3, 35}, {30, 3, 40},
    };
    return tabella;
}

// Rotating numbers lengthen every column: with 2 of them, a 10-column system costs ten columns of
// 8 numbers.
double CostoSchedaRidotto(const TSchedaRidotto& s, int ruotanti, const TPronosticoSuperStar& superStar) {
    return CostoDiUnaColonna(6 + ruotanti) * double(s.Colonne) * superStar.FattoreCosto();
}

// The search starts at cursore itself, so a caller must move past the returned row or it gets the
// same one again. An empty list skips the loop, and with it the modulo by zero.
int ProssimoSistemaSelezionato(const std::vector<bool>& selezionate, int cursore) {
    const int n = int(selezionate.size());
    for (int passo = 0; passo < n; ++passo) {
        // The second modulo brings a negative cursor into range: -1 with 19 rows starts at row 18.
        const int r = ((cursore + passo) % n + n) % n;
        if (selezionate[size_t(r)]) return r;
    }
    return -1;
}

bool NumeriSchedaRidotto(TGenColonneCasuali& g, int numeri, int ruotanti, TCombinazione& sistema,
                         TCombinazione& ruotantiComb) {
    // Both groups come from one draw, so they share no number. Sorting has to follow the split, or
    // the rotating numbers would be the highest ones.
    if (!DividiBaseVariante(g, numeri, std::max(0, ruotanti), sistema, ruotantiComb)) return false;
    sistema.Ordina();
    ruotantiComb.Ordina();
    return true;
}

// Compares with '0'..'9' directly, so digits of other scripts are refused. Leading zeros pass,
// although drawn codes start at 10000.
bool CodiceSistemaValido(const QString& codice) {
    if (codice.size() != 5) return false;
    for (QChar c : codice)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

namespace {
QString FileSistema(const QString& cartella, const QString& codice, const char* estensione) {
    return cartella + QLatin1Char('/') + codice + QLatin1String(estensione);
}
}  // namespace

// Returning 0 for failure cannot clash with a code, since the smallest drawn is 10000.
int MemorizzaSviluppo(const QString& cartella, const T_GestoreListaColonne& colonne,
                      const TPronosticoSuperStar& superStar) {
    QDir().mkpath(cartella);
    QString codice;
    // Draws again while the code's .cmb exists, so a stored system is not overwritten.
    do {
        codice = QString::number(CasualeSotto(90000) + 10000);
    } while (QFileInfo::exists(FileSistema(cartella, codice, ".cmb")));
    const QString cmb = FileSistema(cartella, codice, ".cmb"), str = FileSistema(cartella, codice, ".str");
    bool ok = false;
    try {
        // The .str is attempted only once the .cmb has been written. An I/O exception counts as a
        // failed write, and both files are then removed.
        ok = colonne.SalvaSuFile(cmb) && superStar.SalvaSuFile(str);
    } catch (const EErroreIO&) {
        ok = false;
    }
    if (!ok) {
        QFile::remove(cmb);
        QFile::remove(str);
        return 0;
    }
    return codice.toInt();
}

QStringList SistemiMemorizzati(const QString& cartella, const QString& prefisso) {
    QStringList codici;
    // The prefix becomes part of a wildcard filter, so a character such as * would widen the
    // match; any non-digit gives an empty list. An empty prefix lists every .cmb file.
    for (QChar c : prefisso)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return codici;
    const QStringList files =
        QDir(cartella).entryList({prefisso + QStringLiteral("*.cmb")}, QDir::Files, QDir::Name);
    for (const QString& f : files) codici << QFileInfo(f).completeBaseName();
    codici.sort();
    return codici;
}

bool EsisteSistemaMemorizzato(const QString& cartella, const QString& codice) {
    return CodiceSistemaValido(codice) && QFileInfo::exists(FileSistema(cartella, codice, ".cmb"));
}

// The result reflects the .cmb alone; failing to remove the .str does not change it.
bool EliminaSistemaMemorizzato(const QString& cartella, const QString& codice) {
    if (!EsisteSistemaMemorizzato(cartella, codice)) return false;
    const bool ok = QFile::remove(FileSistema(cartella, codice, ".cmb"));
    QFile::remove(FileSistema(cartella, codice, ".str"));
    return ok;
}
