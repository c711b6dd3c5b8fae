/*
 * Compares combinations with a set of columns and counts how often each tally of L, L-1, L-2 and
 * L-3 hits occurs. CalcolaGaranzie chooses the columns, builds a TConfronto for each pass and
 * feeds it combinations from a file or from the forecast. Scarica then fills the list of that pass
 * and Percentuali turns its counts into fractions. TConfronto advances the counters of the
 * TGaranzie it refers to, so they are reset before a pass starts. RigheGaranzie lays a list out as
 * text rows and relies on the sorted order in which Scarica delivers it.
 */
#include "system/TGaranzie.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <limits>
#include <map>

#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TProgresso.h"
#include "core/T_GestoreListaColonne.h"
#include "platform/FileBinario.h"

namespace {

constexpr int MaxNumero = 128;  // a place holds 7 bits of number

// Compares combinations with the examined columns through per-number lists of
// the columns holding that number and a running histogram of the hits: adding
// a number to the combination touches only the columns that hold it, so a
// combination costs the lengths of its numbers' lists, not the whole system.
class TConfronto {
public:
    // Builds the per-number lists as a counting sort in two passes over the columns: the first
    // counts the columns holding each number, the second writes their indices. Both passes must
    // visit the same places, or the indices would spill into a neighbouring list.
    TConfronto(const T_GestoreListaColonne& colonne, int L, TGaranzie& g, const TOpzioniGaranzie& o,
               TProgresso* p)
        : L_(L), g_(g), opzioni_(o), progresso_(p) {
        int32_t i = 0;
        std::array<int32_t, MaxNumero> quanti{};
        colonne.PerOgniTratto([&](const T_Colonna* c, int64_t n) {
            for (int64_t k = 0; k < n; ++k) PerOgniNumero(c[k], [&](int x) { ++quanti[size_t(x)]; });
        });
        inizio_[0] = 0;
        // Running sums: with 3 columns holding number 1 and 2 holding number 2, the list of 2
        // starts at 3 and that of 3 at 5.
        for (int x = 0; x < MaxNumero; ++x) inizio_[size_t(x + 1)] = inizio_[size_t(x)] + quanti[size_t(x)];
        voci_.resize(size_t(inizio_[MaxNumero]));
        std::array<int64_t, MaxNumero> pos{};
        for (int x = 0; x < MaxNumero; ++x) pos[size_t(x)] = inizio_[size_t(x)];
        colonne.PerOgniTratto([&](const T_Colonna* c, int64_t n) {
            for (int64_t k = 0; k < n; ++k, ++i)
                PerOgniNumero(c[k], [&](int x) { voci_[size_t(pos[size_t(x)]++)] = i; });
        });
        colpi_.assign(size_t(colonne.NumeroDiColonne()), 0);
        istogramma_.fill(0);
        // Before a number is added, all columns stand at zero hits.
        istogramma_[0] = int32_t(colonne.NumeroDiColonne());
    }

    // Each number of a column's first L places once (an empty place is none).
    template <typename F>
    void PerOgniNumero(const T_Colonna& c, F&& f) const {
        // One bit for each of the 128 numbers: 70 is bit 6 of word 1. Without it a number repeated
        // in a column would list that column twice and count two hits.
        uint64_t visti[2] = {0, 0};
        for (int k = 0; k < L_; ++k) {
            const unsigned x = c[size_t(k)] & 0x7Fu;
            if (x == 0 || (visti[x >> 6] >> (x & 63) & 1)) continue;
            visti[x >> 6] |= uint64_t(1) << (x & 63);
            f(int(x));
        }
    }

    // Moves each column holding x up one class in the histogram. Togli is the exact reverse, so
    // the calls must be paired; an unmatched one would distort the tallies that follow.
    void Aggiungi(int x) {
        for (int64_t v = inizio_[size_t(x)]; v < inizio_[size_t(x) + 1]; ++v) {
            uint8_t& h = colpi_[size_t(voci_[size_t(v)])];
            --istogramma_[h];
            ++istogramma_[++h];
        }
    }
    void Togli(int x) {
        for (int64_t v = inizio_[size_t(x)]; v < inizio_[size_t(x) + 1]; ++v) {
            uint8_t& h = colpi_[size_t(voci_[size_t(v)])];
            --istogramma_[h];
            ++istogramma_[--h];
        }
    }

    // The combination made now plus x (x not yet added): its tally.
    void RegistraConUltimo(int x) {
        // d[h]: columns holding x that hit h numbers so far; two tallies so
        // that consecutive equal counts do not wait on each other.
        std::array<int32_t, 10> d0{}, d1{};
        // Works on a preview: colpi_ and istogramma_ stay unchanged, which spares the innermost
        // level an Aggiungi and a Togli for its number.
        const int32_t* v = voci_.data() + inizio_[size_t(x)];
        const int32_t* fine = voci_.data() + inizio_[size_t(x) + 1];
        const uint8_t* colpi = colpi_.data();
        for (; v + 1 < fine; v += 2) {
            ++d0[colpi[v[0]]];
            ++d1[colpi[v[1]]];
        }
        if (v < fine) ++d0[colpi[v[0]]];
        std::array<int32_t, 10> t;
        t[0] = istogramma_[0] - d0[0] - d1[0];
        // Columns with h hits that hold x leave class h, and those with h - 1 enter it. From
        // classes 6, 4, 0, with x in two columns at 0 and one at 1, the result is 4, 5, 1.
        for (int h = 1; h < 10; ++h) t[size_t(h)] = istogramma_[size_t(h)] - d0[size_t(h)] - d1[size_t(h)] + d0[size_t(h - 1)] + d1[size_t(h - 1)];
        Registra(t);
    }
    void RegistraCorrente() { Registra(istogramma_); }

    // Counts one combination handed over; false when the run is stopped.
    bool Consegnata() {
        const int64_t c = g_.CombinazioniConsegnate++;
        // The bar is considered at every tenth combination and redrawn at 0, from 99 on, or after
        // a gain of more than 2 points, so drawing does not slow the comparison.
        if (c % 10 == 0 && progresso_ && g_.TotaleGaranzie > 0) {
            const int v = ArrotondaGrande(double(c) / double(g_.TotaleGaranzie) * 100.0);
            if (v == 0 || v >= 99 || v > barra_ + 2) {
                barra_ = v;
                progresso_->Aggiorna(v);
            }
        }
        // Events and the cancel are looked at once in 1024 combinations, starting with the first.
        if (progresso_ && (c & 1023) == 0) {
            progresso_->ElaboraEventi();
            if (progresso_->Annullato()) return false;
        }
        return true;
    }

    // Every combination of K forecast numbers (sorted), in lexicographic order.
    bool EnumeraPronostico(const std::vector<uint8_t>& numeri, int K) {
        // The numbers must be distinct, since Aggiungi would count a repeated one twice. A K
        // outside 1..n leaves no combination to compare, which is success and not a stop.
        const int n = int(numeri.size());
        if (K < 1 || K > n) return true;
        T_Colonna c{};
        return Livello(numeri, n, K, 0, 0, c);
    }

    // One column of a comparison file.
    bool ConfrontaColonna(const T_Colonna& c) {
        // The column counts as handed over before the test, so the progress also moves on refused
        // ones; ConfrontiGaranzie, the divisor of the percentages, counts the accepted ones.
        if (!Consegnata()) return false;
        if (opzioni_.TestColonna && !opzioni_.TestColonna(c)) return true;
        ++g_.ConfrontiGaranzie;
        int aggiunti[8], n = 0;
        // Remembers the numbers really added, without empty places and repeats, so that the loop
        // below can take back exactly those and leave the histogram ready for the next column.
        PerOgniNumero(c, [&](int x) { Aggiungi(aggiunti[n++] = x); });
        RegistraCorrente();
        while (n > 0) Togli(aggiunti[--n]);
        return true;
    }

    // The outcomes in the list's order, each Perc still a count.
    void Scarica(std::vector<T_Vincita>& lista) const {
        lista.clear();
        lista.reserve(esiti_.size());
        // The map yields its keys in ascending order, the count of L hits first. With L = 6, key
        // places 0..3 go to TipoVincita[5] down to TipoVincita[2].
        for (const auto& [chiave, volte] : esiti_) {
            T_Vincita v;
            for (int j = 0; j < 4; ++j)
                if (L_ - j >= 1) v.TipoVincita[size_t(L_ - j - 1)] = chiave[size_t(j)];
            v.Perc = volte;
            lista.push_back(v);
        }
    }

private:
    // Chooses place d from position da on. The first K - 1 numbers are added to the histogram,
    // while the last is tallied by RegistraConUltimo without being added.
    bool Livello(const std::vector<uint8_t>& numeri, int n, int K, int d, int da, T_Colonna& c) {
        if (d == K - 1) {
            for (int i = da; i < n; ++i) {
                if (!Consegnata()) return false;
                const int x = numeri[size_t(i)];
                // The last number is written into the column just for the test; the tally does not
                // read c.
                if (opzioni_.TestColonna) {
                    c[size_t(d)] = uint8_t(x);
                    if (!opzioni_.TestColonna(c)) continue;
                }
                ++g_.ConfrontiGaranzie;
                RegistraConUltimo(x);
            }
            return true;
        }
        // Leaves enough numbers for the places still to fill: with n = 8, K = 6 and d = 0, i stops
        // at 2.
        for (int i = da; i <= n - (K - d); ++i) {
            const int x = numeri[size_t(i)];
            c[size_t(d)] = uint8_t(x);
            Aggiungi(x);
            const bool ok = Livello(numeri, n, K, d + 1, i + 1, c);
            // Taken back before ok is looked at, so a stopped run unwinds the histogram as well.
            Togli(x);
            if (!ok) return false;
        }
        return true;
    }

    void Registra(const std::array<int32_t, 10>& t) {
        std::array<int32_t, 4> chiave{};
        bool qualcuno = false;
        for (int j = 0; j < 4; ++j) {
            const int h = L_ - j;
            // Classes below one hit are stored as 0: with L = 2 the last two key places stay
            // empty.
            chiave[size_t(j)] = h >= 1 ? t[size_t(h)] : 0;
            qualcuno |= chiave[size_t(j)] != 0;
        }
        // A combination without a hit in these classes gets no entry, yet it was counted in
        // ConfrontiGaranzie, so the fractions of a list can add up to less than 1.
        if (!qualcuno) return;
        // A tally equal to the previous one skips the map search. The iterator stays valid because
        // inserting into a std::map does not invalidate iterators.
        if (ultimo_ != esiti_.end() && ultimo_->first == chiave) {
            ultimo_->second += 1;
            return;
        }
        ultimo_ = esiti_.try_emplace(chiave, 0.0).first;
        ultimo_->second += 1;
    }

    const int L_;
    TGaranzie& g_;
    const TOpzioniGaranzie& opzioni_;
    TProgresso* progresso_;
    std::array<int64_t, MaxNumero + 1> inizio_{};
    std::vector<int32_t> voci_;
    std::vector<uint8_t> colpi_;
    std::array<int32_t, 10> istogramma_{};
    std::map<std::array<int32_t, 4>, double> esiti_;
    // Declared after esiti_, because its initialiser needs the map already built.
    std::map<std::array<int32_t, 4>, double>::iterator ultimo_ = esiti_.end();
    int barra_ = 0;
};

void Errore(const char* testo) { MostraMessaggio(QString::fromUtf8(testo), mtErrore, mbOK); }

// Perc becomes a fraction of 1, not a percentage; RigheGaranzie multiplies by 100 when it writes
// it.
void Percentuali(std::vector<T_Vincita>& lista, int64_t confronti) {
    if (confronti <= 0) return;
    for (T_Vincita& v : lista) v.Perc /= double(confronti);
}

}  // namespace

void TGaranzie::Azzera() {
    for (auto& l : ListeVincite) l.clear();
    EstrattiGaranzie = 0;
    TotaleGaranzie = ConfrontiGaranzie = CombinazioniConsegnate = 0;
}

bool TGaranzie::CalcolaGaranzie(const TOpzioniGaranzie& o, T_GestoreListaColonne& ColonneMatrice,
                                TProgresso* progresso) {
    const int L = std::clamp(o.Lunghezza, 1, 8);
    Lunghezza = L;
    // ColonneMatrice is working space for columns loaded from a file, emptied here and again on
    // each way out.
    ColonneMatrice.Clear();
    ColonneEsaminate = nullptr;
    // Common exit for errors and for a cancel: lists already filled by earlier passes are dropped
    // too, so no partial result remains.
    auto fallita = [&]() {
        ColonneEsaminate = nullptr;
        ColonneMatrice.Clear();
        for (auto& l : ListeVincite) l.clear();
        return false;
    };

    if (o.InMemoria && o.ColonneSistema) {
        ColonneEsaminate = o.ColonneSistema;
    } else {
        QFile file(o.FileEsaminate);
        TFileBinario f(file);
        if (!file.open(QIODevice::ReadOnly) || !ColonneMatrice.CaricaDaFile(f)) {
            Errore(MessaggioFileNonCaricato);
            return fallita();
        }
        ColonneEsaminate = &ColonneMatrice;
    }
    // TConfronto stores column indices and histogram counts in 32 bits, so larger sets are refused
    // before it is built.
    if (ColonneEsaminate->NumeroDiColonne() > std::numeric_limits<int32_t>::max()) {
        Errore(MessaggioMemoriaEsaurita);
        return fallita();
    }
    // The first column stands for the length of the whole set; an empty set is taken as length 6.
    const int m = ColonneEsaminate->Vuota() ? 6 : LunghezzaColonna(ColonneEsaminate->First());
    for (auto& l : ListeVincite) l.clear();

    if (o.ConfrontoDaFile) {
        TConfronto confronto(*ColonneEsaminate, L, *this, o, progresso);
        QFile f(o.FileConfronto);
        if (!f.open(QIODevice::ReadOnly)) {
            Errore(MessaggioFileNonCaricato);
            return fallita();
        }
        // A column takes 8 bytes; a remainder shorter than that at the end of the file is not
        // read.
        TotaleGaranzie = f.size() / 8;
        ConfrontiGaranzie = CombinazioniConsegnate = 0;
        EstrattiGaranzie = L;
        if (progresso) progresso->Inizializza(100);
        std::vector<char> blocco(8 * T_GestoreListaColonne::ColonnePerBlocco);
        bool primo = true;
        for (int64_t restanti = TotaleGaranzie; restanti > 0;) {
            const int64_t quante = std::min<int64_t>(restanti, T_GestoreListaColonne::ColonnePerBlocco);
            if (f.read(blocco.data(), quante * 8) != quante * 8) {
                Errore(MessaggioFileNonCaricato);
                return fallita();
            }
            restanti -= quante;
            for (int64_t k = 0; k < quante; ++k) {
                T_Colonna c;
                std::copy_n(blocco.data() + k * 8, 8, reinterpret_cast<char*>(c.data()));
                // The format is judged on the first column of the file alone, before it is
                // compared.
                if (primo) {
                    primo = false;
                    if (LunghezzaColonna(c) != m) {
                        Errore(MessaggioFormatoIncompatibile);
                        return fallita();
                    }
                }
                if (!confronto.ConfrontaColonna(c)) return fallita();
            }
        }
        confronto.Scarica(Lista(std::clamp(L, MinEstratti, MaxEstratti)));
        Percentuali(Lista(std::clamp(L, MinEstratti, MaxEstratti)), ConfrontiGaranzie);
    } else {
        std::vector<uint8_t> numeri;
        // Drops repeats and numbers outside 1..127, as the enumeration needs distinct values that
        // fit the per-number lists.
        for (int n : o.Pronostico)
            if (n >= 1 && n < MaxNumero && std::find(numeri.begin(), numeri.end(), uint8_t(n)) == numeri.end())
                numeri.push_back(uint8_t(n));
        std::sort(numeri.begin(), numeri.end());
        for (int e = 0; e <= 3; ++e) {
            if (!o.Errori[size_t(e)]) continue;
            // With e errors, L - e numbers are drawn from the forecast: L = 6 and e = 2 gives
            // groups of 4, so no column can score 5 or 6 hits. The tally still covers 6 down to 3.
            const int K = L - e;
            if (K < MinEstratti) continue;
            ConfrontiGaranzie = CombinazioniConsegnate = 0;
            TotaleGaranzie = CoefficienteBinomiale(int(numeri.size()), K);
            if (progresso) {
                progresso->Inizializza(100);
                progresso->Aggiorna(0);
                progresso->ImpostaStato(StatoCalcoloGaranzie(e));
            }
            EstrattiGaranzie = K;
            if (e == 0 && m != L) {
                Errore(MessaggioFormatoIncompatibile);
                return fallita();
            }
            // A new TConfronto for each pass starts with empty outcomes and a bar at zero.
            TConfronto passo(*ColonneEsaminate, L, *this, o, progresso);
            if (!passo.EnumeraPronostico(numeri, K)) return fallita();
            passo.Scarica(Lista(K));
            Percentuali(Lista(K), ConfrontiGaranzie);
        }
    }

    if (progresso) {
        progresso->Aggiorna(100);
        progresso->ImpostaStato(QString());
    }
    ColonneEsaminate = nullptr;
    ColonneMatrice.Clear();
    return true;
}

QString StatoCalcoloGaranzie(int errori) {
    static const char* const testi[] = {"Calcolo Percentuali senza errori sul pronostico",
                                        "Calcolo Percentuali con un errore sul pronostico",
                                        "Calcolo Percentuali con due errori sul pronostico",
                                        "Calcolo Percentuali con tre errori sul pronostico"};
    return errori >= 0 && errori <= 3 ? QString::fromUtf8(testi[errori]) : QString();
}

QString TestoPercentuale(double percento) {
    // Seven characters with three decimals: 5.25 becomes 005.250, then the loop blanks the leading
    // zeros up to the units digit, which stays, so 0 still shows one zero before the separator.
    QString s = QString::asprintf("%07.3f", percento);
    s.replace('.', QLocale().decimalPoint());
    const int virgola = 3 + (s.size() - 7);  // wider when the value passes 999
    for (int i = 0; i < virgola - 1 && s[i] == '0'; ++i) s[i] = ' ';
    return s;
}

QString IntestazioneGaranzie(int colonna, int L) {
    if (colonna == 4) return QStringLiteral("  Perc %");
    if (colonna < 0 || colonna > 3) return {};
    if (L == 6) {
        static const char* const sei[] = {" Sei", "Cinque", "Quattro", " Tre"};
        return QString::fromLatin1(sei[colonna]);
    }
    // For L = 5 the headings are 5, 4, 3 and 2, padded like the counts in the rows below.
    return (colonna == 0 ? QStringLiteral(" ") : QStringLiteral("   ")) + QString::number(L - colonna);
}

// A group is a run of neighbouring entries with equal counts for L, L-1 and L-2, so the list must
// come sorted. Three entries, the first two in one group, give seven rows in full: three of
// detail, two subtotals, a blank and the total. Grouped, they give four.
std::vector<TRigaGaranzie> RigheGaranzie(const std::vector<T_Vincita>& lista, int L, bool raggruppa) {
    std::vector<TRigaGaranzie> righe;
    if (lista.empty()) return righe;
    auto conteggio = [L](const T_Vincita& v, int j) {  // j = 0 for L .. 3 for L - 3
        const int k = L - j;
        return k >= 1 && k <= 8 ? v.TipoVincita[size_t(k - 1)] : 0;
    };
    std::array<int32_t, 4> minimi{}, massimi{};
    double sommaGruppo = 0, totale = 0;
    bool separatore = false;
    auto rigaGruppo = [&]() {
        TRigaGaranzie r;
        for (int j = 0; j < 4; ++j) {
            if (!raggruppa)
                r[size_t(j)] = QStringLiteral("-------");
            else if (minimi[size_t(j)] == massimi[size_t(j)])
                r[size_t(j)] = QStringLiteral("   ") + QString::number(minimi[size_t(j)]);
            else
                r[size_t(j)] = QString::number(minimi[size_t(j)]) + "-" + QString::number(massimi[size_t(j)]);
        }
        r[4] = QStringLiteral("Tot. ") + TestoPercentuale(sommaGruppo * 100);
        righe.push_back(r);
        // Set once a subtotal has been written in the full layout. A list with a single group
        // therefore skips its subtotal at the end, as the grand total would repeat it.
        separatore |= !raggruppa;
        sommaGruppo = 0;
    };
    const T_Vincita* primo = nullptr;
    for (const T_Vincita& v : lista) {
        const bool nuovo = !primo || conteggio(v, 0) != conteggio(*primo, 0) ||
                           conteggio(v, 1) != conteggio(*primo, 1) || conteggio(v, 2) != conteggio(*primo, 2);
        if (nuovo) {
            if (primo) rigaGruppo();
            primo = &v;
            // Within a group just the fourth count varies, and in the sorted list it rises, so the
            // first entry already holds the minimum and the maximum alone is updated later.
            for (int j = 0; j < 4; ++j) minimi[size_t(j)] = massimi[size_t(j)] = conteggio(v, j);
        }
        if (raggruppa) {
            for (int j = 0; j < 4; ++j) massimi[size_t(j)] = std::max(massimi[size_t(j)], conteggio(v, j));
        } else {
            TRigaGaranzie r;
            r[0] = QStringLiteral(" ") + QString::number(conteggio(v, 0));
            for (int j = 1; j < 4; ++j) r[size_t(j)] = QStringLiteral("   ") + QString::number(conteggio(v, j));
            r[4] = QStringLiteral("     ") + TestoPercentuale(v.Perc * 100);
            righe.push_back(r);
        }
        sommaGruppo += v.Perc;
        totale += v.Perc;
    }
    // Closes the last group, which no following entry has closed.
    if (raggruppa || separatore) rigaGruppo();
    righe.push_back(TRigaGaranzie{});
    TRigaGaranzie tot;
    tot[4] = QStringLiteral("Tot. ") + TestoPercentuale(totale * 100);
    righe.push_back(tot);
    return righe;
}
