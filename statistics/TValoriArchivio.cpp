/*
 * Computes the table of condition values for the archive's draws and judges each value against the
 * user's active conditions. The constructor prepares one calculator per condition; Aggiorna
 * chooses the rows, advances the delay table and has CalcolaRiga fill 100 fields per draw, then
 * sums up each field. CercaCondizioniNonStandard separately links fields to the score tables of a
 * manager, and Esito compares a stored value with its link. The column table built by CreaColonne
 * fixes the field numbers on which all of these depend.
 */
#include "statistics/TValoriArchivio.h"

#include <algorithm>
#include <bit>

#include "conditions/T_Baricentri.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_CondizionatoreMultiplo_Common.h"
#include "conditions/T_DistanzeGlobali.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_GestoreListaCondizioni.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_NumeroDiCifre.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Personalizzata.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/T_Sequela.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Somme.h"
#include "conditions/T_Specchi.h"
#include "conditions/TTabelleArchivioScript.h"
#include "conditions/ValoriPariDispari.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TArchivio.h"

// Unlike the constant tables below this can be modified, and a change is seen by every user for
// the rest of the run. Entries 1 to 16 start on, 0 and 17 to 20 off.
std::array<bool, 21> StatoListaArchivio = {false, true, true, true, true, true, true, true, true, true, true,
                                           true,  true, true, true, true, true, false, false, false, false};

// The order is tied to BandeDellaVoce, which turns an index of this list into band numbers.
const char* const VociListaArchivio[NumeroVociArchivio] = {
    "Quote",      "Somme",     "Pari e Dispari",  "Interruzioni", "Simmetrie",    "Num. di Sequenze", "Consecutività",
    "Vortici",    "Ripetizioni", "Resto 6",       "Distanze",     "Baricentri",   "Specchi",          "Numero di Cifre",
    "Ritardi e IC", "Accoppiate", "Terzine",      "Quartine",     "Personalizzata"};

// Indexed by the band number that CreaColonne gives to its columns; the text after a line break
// heads the columns under the title.
const char* const TitoliBandeArchivio[NumeroBandeArchivio] = {
    "Concorsi",
    "Quote",
    "Somme\nTut    Par    Dis    Fig",
    "Pari e Dispari\n Pari      Disp.",
    "Interr. P.D.\n    Gl.        P    D  ",
    "Simmetrie P.D.\n   Dir.        Inv.     Tot",
    "N. Sequenze\nL1   L2   L3   L4",
    "Cons",
    "Vortice\nDir.       Inv.",
    "Ripetizioni Num\n    1 C.        2 C.        3 C.                                     Somme                    "
    "           ",
    "Ripetizioni PD\n    1 C.        2 C.        3 C.                                     Somme                     "
    "          ",
    "Resto",
    "Distanze\nmin   Max   Tot",
    "Baricentri\nPari  Disp. Tutti",
    "Sp",
    "Numero di Cifre\n 0     1     2     3     4     5     6     7     8     9 ",
    "Ritardi e IC",
    "                          Accoppiate\n    M2     MN      B2       BN   J2   JN   S2",
    "                           Terzine\n    M3     MN      B3       BN   J3   JN   S3",
    "                          Quartine\n    M4     MN      B4       BN   J4   JN   S4",
    "Pers"};

namespace {
// The column table in grid order; condition fields numbered from 0 in order.
std::vector<TColonnaArchivio> CreaColonne() {
    std::vector<TColonnaArchivio> c;
    int16_t campo = 0;
    // Plain text columns carry -1 in place of a field number, which is how PrimiCampi tells them
    // apart.
    auto testo = [&](int banda, const char* nome, const char* titolo) { c.push_back({int8_t(banda), nome, titolo, -1}); };
    auto valore = [&](int banda, const char* nome, const char* titolo) {
        // The field number is simply the order of these calls, while CalcolaRiga writes to fixed
        // indexes. Adding, removing or moving a call shifts every later field, and the indexes
        // there must follow.
        c.push_back({int8_t(banda), nome, titolo, campo++});
    };
    testo(0, "RecId", "Pos.");
    testo(0, "Anno", "Anno");
    testo(0, "Concorso", "Conc.");
    testo(0, "Colonna", "Combinazione");
    testo(0, "Jolly", "J");
    testo(0, "SuperStar", "S");
    testo(1, "valuta", "Valuta");
    testo(1, "Montrepremi", "Montepremi");
    testo(1, "Punti6", "6");
    testo(1, "Quota6", "Quota 6");
    testo(1, "Punti5p", "5+");
    testo(1, "Quota5p", "Quota 5+1");
    testo(1, "Punti5", "5");
    testo(1, "Quota5", "Quota 5");
    testo(1, "Punti4", "4");
    testo(1, "Quota4", "Quota 4");
    testo(1, "Punti3", "3");
    testo(1, "Quota3", "Quota 3");
    testo(1, "Punti2", "2");
    testo(1, "Quota2", "Quota 2");
    valore(2, "SommeTutti", "Tut");
    valore(2, "SommePari", "Par");
    valore(2, "SommeDispari", "Dis");
    valore(2, "SommaFigura", "Fig");
    valore(3, "PariDispariPpt", "P");
    valore(3, "PariDispariPcs", "cs");
    valore(3, "PariDispariDpt", "D");
    valore(3, "PariDispariDcs", "cs");
    valore(4, "InterruzioniGPt", "Gl.");
    valore(4, "InterruzioniGCs", "cs");
    valore(4, "InterruzioniP", "P");
    valore(4, "InterruzioniD", "D");
    valore(5, "SimmetrieDPt", "Dir.");
    valore(5, "SimmetrieDCs", "cs");
    valore(5, "SimmetrieIPt", "Inv.");
    valore(5, "SimmetrieICs", "cs");
    valore(5, "SimmetrieTot", "Tot");
    valore(6, "SequenzeL1", "L1");
    valore(6, "SequenzeL2", "L2");
    valore(6, "SequenzeL3", "L3");
    valore(6, "SequenzeL4", "L4");
    valore(7, "Consecutivi", "Cons");
    valore(8, "VorticeDPs", "D Ps");
    valore(8, "VorticeDBr", "D Br");
    valore(8, "VorticeIPs", "I Ps");
    valore(8, "VorticeIBr", "I Br");
    // The two repetition bands share one layout of 13 fields: numbers take 26 to 38, even and odd
    // take 39 to 51.
    for (int banda : {9, 10}) {
        static const char* const nomi[2][13] = {
            {"RipetizioniNum1Pt", "RipetizioniNum1Cs", "RipetizioniNum2Pt", "RipetizioniNum2Cs", "RipetizioniNum3Pt",
             "RipetizioniNum3Cs", "RipetizioniNumS10", "RipetizioniNumS20", "RipetizioniNumS30", "RipetizioniNumS40",
             "RipetizioniNumS50", "RipetizioniNumS100", "RipetizioniNumS200"},
            {"Ripetizioni1Pt", "Ripetizioni1Cs", "Ripetizioni2Pt", "Ripetizioni2Cs", "Ripetizioni3Pt", "Ripetizioni3Cs",
             "RipetizioniS10", "RipetizioniS20", "RipetizioniS30", "RipetizioniS40", "RipetizioniS50",
             "RipetizioniS100", "RipetizioniS200"}};
        static const char* const titoli[13] = {"1 C.", "cs", "2 C.", "cs", "3 C.", "cs", "S10",
                                               "S20",  "S30", "S40", "S50", "S100", "S200"};
        for (int k = 0; k < 13; ++k) valore(banda, nomi[banda - 9][k], titoli[k]);
    }
    valore(11, "Resto6", "R 6");
    valore(12, "DistanzeMin", "min");
    valore(12, "DistanzeMax", "Max");
    valore(12, "DistanzeTot", "Tot");
    valore(13, "BaricentriPari", "Pari");
    valore(13, "BaricentriDispari", "Disp.");
    valore(13, "BaricentriTutti", "Tutti");
    valore(14, "Specchi", "Sp");
    static const char* const cifre[10][2] = {{"Cifra0", "0"}, {"Cifra1", "1"}, {"Cifra2", "2"}, {"Cifra3", "3"},
                                             {"Cifra4", "4"}, {"Cifra5", "5"}, {"Cifra6", "6"}, {"Cifra7", "7"},
                                             {"Cifra8", "8"}, {"Cifra9", "9"}};
    for (const auto& d : cifre) valore(15, d[0], d[1]);
    valore(16, "SommaRitardi", "Rit");
    valore(16, "SommaIC", "IC");
    static const char* const sequele[3][9][2] = {
        {{"S2M2Pt", "M2"}, {"S2M2Cs", "cs"}, {"S2MN", "MN"}, {"S2B2Pt", "B2"}, {"S2B2Cs", "cs"}, {"S2BN", "BN"},
         {"S2J2", "J2"}, {"S2JN", "JN"}, {"S2S2", "S2"}},
        {{"S3M3Pt", "M3"}, {"S3M3Cs", "cs"}, {"S3MN", "MN"}, {"S3B3Pt", "B3"}, {"S3B3Cs", "cs"}, {"S3BN", "BN"},
         {"S3J3", "J3"}, {"S3JN", "JN"}, {"S3S3", "S3"}},
        {{"S4M4Pt", "M4"}, {"S4M4Cs", "cs"}, {"S4MN", "MN"}, {"S4B4Pt", "B4"}, {"S4B4Cs", "cs"}, {"S4BN", "BN"},
         {"S4J4", "J4"}, {"S4JN", "JN"}, {"S4S4", "S4"}}};
    // Nine fields for each length, starting at 72, 81 and 90; CalcolaRiga repeats this step of 9.
    for (int l = 0; l < 3; ++l)
        for (const auto& d : sequele[l]) valore(17 + l, d[0], d[1]);
    // The last field, number 99, which brings the total to 100.
    valore(20, "Personalizzata", "Pers");
    return c;
}

// The first field of each band (bands 0 and 1 have none).
const std::array<int, NumeroBandeArchivio + 1>& PrimiCampi() {
    static const std::array<int, NumeroBandeArchivio + 1> primi = [] {
        std::array<int, NumeroBandeArchivio + 1> p{};
        p.fill(-1);
        // The columns are in grid order, so the first field met for a band is its lowest. The
        // extra entry after the last band holds the total number of fields.
        for (const TColonnaArchivio& c : ColonneArchivio())
            if (c.Valore >= 0 && p[size_t(c.Banda)] < 0) p[size_t(c.Banda)] = c.Valore;
        p[NumeroBandeArchivio] = NumeroCampiArchivio;
        return p;
    }();
    return primi;
}

// The six numbers as a set of two words (bit n for number n).
std::array<uint64_t, 2> Maschera(const T_Colonna& c) {
    std::array<uint64_t, 2> m{};
    for (int k = 0; k < 6; ++k) {
        // Masking with 127 keeps the word index at 0 or 1 whatever the byte holds. Number 70 goes
        // to word 1, bit 6.
        const unsigned n = c[size_t(k)] & 127u;
        m[n >> 6] |= uint64_t(1) << (n & 63);
    }
    return m;
}

// Must stay ascending, because CalcolaRiga extends one running sum from each size to the next. The
// order also matches the S10 to S200 columns and is used again to recognise the user's sums.
constexpr int SommeRipetizioni[7] = {10, 20, 30, 40, 50, 100, 200};

// The elements of the list condition in slot i of the manager.
template <typename F>
void PerOgniElemento(const T_GestoreCondizionamenti_Common* g, int slot, F&& f) {
    // The cast gives null for an empty slot as well as for a condition of another type, so both
    // simply yield no elements.
    const auto* lista = dynamic_cast<const T_CondizionatoreMultiplo_Common*>(g->Condizione(slot));
    if (!lista || !lista->Lista) return;
    // Inactive elements are skipped, so the callbacks need not check for them.
    for (TNodoCondizione* n = lista->Lista->Testa; n; n = n->Successivo)
        if (n->Condizione && n->Condizione->Attiva) f(*n->Condizione);
}

template <typename C>
const C* Attiva(const T_GestoreCondizionamenti_Common* g, int slot) {
    // Null covers three cases at once: empty slot, other type, inactive condition. Callers need a
    // single test.
    const auto* c = dynamic_cast<const C*>(g->Condizione(slot));
    return c && c->Attiva ? c : nullptr;
}
}  // namespace

const std::vector<TColonnaArchivio>& ColonneArchivio() {
    // Built once at the first call and then shared; references to it stay valid for the whole run.
    static const std::vector<TColonnaArchivio> colonne = CreaColonne();
    return colonne;
}

// Entry 0 is band 1 and entry 7 is band 8. Entry 8, the repetitions, covers bands 9 and 10, so
// from entry 9 on the offset becomes 2: entry 18 is band 20.
void BandeDellaVoce(int voce, int& prima, int& ultima) {
    if (voce <= 7) {
        prima = ultima = voce + 1;
    } else if (voce == 8) {
        prima = 9;
        ultima = 10;
    } else {
        prima = ultima = voce + 2;
    }
}

// Campo(9, 6) is 26 + 6 = 32, the S10 column of the numbers. Only bands from 2 up have fields, and
// k is not checked against the band's width.
int TValoriArchivio::Campo(int banda, int k) { return PrimiCampi()[size_t(banda)] + k; }

TValoriArchivio::TValoriArchivio(const T_GestoreCondizionamenti_Common* gestore) {
    // The column length is a global; it is set to 6 for the preparation of the calculators and put
    // back at the end of the constructor. A return added in between would leave it changed.
    SalvaLunghezzaColonne();
    NumeriPerColonna = 6;
    SommeTutti = std::make_unique<T_Somme>(nullptr);
    SommePari = std::make_unique<T_Somme>(nullptr);
    SommeDispari = std::make_unique<T_Somme>(nullptr);
    // Each number goes into the full set and into one of the two halves, giving sets of 90, 45 and
    // 45. CercaCondizioniNonStandard looks for the same three sets among the user's sums.
    for (int n = 1; n <= 90; ++n) {
        const uint8_t b = uint8_t(n);
        SommeTutti->Numeri.AggiungiNumeri(&b, 1);
        (n % 2 ? SommeDispari : SommePari)->Numeri.AggiungiNumeri(&b, 1);
    }
    for (T_Somme* s : {SommeTutti.get(), SommePari.get(), SommeDispari.get()}) {
        s->Abilitata = false;
        s->Prepara();
    }
    R_IC = std::make_unique<T_Ritardi_IC>(nullptr);
    Int = std::make_unique<T_Interruzioni>(nullptr);
    PD = std::make_unique<T_PariDispari>(nullptr);
    Simm = std::make_unique<T_Simmetrie>(nullptr);
    BH = std::make_unique<T_BlackHall>(nullptr);
    Rip = std::make_unique<T_Ripetizioni>(nullptr);
    Resti = std::make_unique<T_Resti>(nullptr);
    // The same divisor is required of a user's condition before it can judge this field.
    Resti->Divisore = 6;
    Baric = std::make_unique<T_Baricentri>(nullptr);
    SQ = std::make_unique<T_Sequela>(nullptr);
    Dist = std::make_unique<T_DistanzeGlobali>(nullptr);
    Cons = std::make_unique<T_NumeriConsecutivi>(nullptr);
    NumSeq = std::make_unique<T_NumeroDiSequenze>(nullptr);
    Specchi = std::make_unique<T_Specchi>(nullptr);
    NumerodiCifre = std::make_unique<T_NumeroDiCifre>(nullptr);
    // Both digits are counted, and only a user's condition with both flags on is linked to these
    // fields.
    NumerodiCifre->PrimaCifra = true;
    NumerodiCifre->SecondaCifra = true;
    Int->Variante = 1;
    Int->AggiornaParametri();
    Simm->Variante = 1;
    Simm->AggiornaParametri();
    Pers = std::make_unique<T_Personalizzata>(nullptr);
    // Slot and type are both checked before the assignment; otherwise Pers stays as constructed.
    if (const T_Cond_Common* c = gestore ? gestore->Condizione(T_Personalizzata::Codice) : nullptr;
        c && c->Tipo == T_Personalizzata::Codice) {
        Pers->Assegna(*c);
        Pers->Abilitata = true;
        // Its statistics functions read the archive tables, made for this
        // window when there is a script to run.
        if (!Pers->Script(Pers->Linguaggio).join(QString()).trimmed().isEmpty()) {
            // Made before Prepara and the trial below, as the script may already need the tables
            // there.
            tabelleScript_ = std::make_unique<TTabelleArchivioScript>();
            tabelleScript_->CreaPer(*Pers);
        }
        Pers->Prepara();
        // The trial column: what the viewer needs is only whether it runs.
        const T_Colonna prova{1, 2, 3, 4, 5, 6, 0, 0};
        int64_t v = 0;
        // When the trial fails, CalcolaRiga leaves field 99 empty on all rows instead of running
        // the script again for each draw.
        UsaPersonalizzata = Pers->CalcolaValori(prova, v);
    }
    RipristinaLunghezzaColonne();
}

// Defined here, where the condition types are complete, as destroying them through unique_ptr
// requires.
TValoriArchivio::~TValoriArchivio() = default;

// Writes one row of 100 integers at v and the real IC apart. It expects what Aggiorna sets up
// beforehand: a column length of 6, the arrays indexed by place, and a delay table holding only
// the draws before i. The calculators are shared between rows, so their settings are assigned
// again before use.
void TValoriArchivio::CalcolaRiga(const TArchivio& a, int i, int32_t* v, double& ic) {
    const TEstrazione& e = a.Estrazioni[size_t(i)];
    const T_Colonna& c = e.Comb;
    int32_t x = 0;
    SommeTutti->CalcolaValori(c, x);
    v[0] = x;
    SommePari->CalcolaValori(c, x);
    v[1] = x;
    SommeDispari->CalcolaValori(c, x);
    v[2] = x;
    // Derived from the total just stored in field 0, so it has to come after it.
    v[3] = T_Somme::Figura(v[0]);
    PD->CalcolaValori(c, true, v[4], v[5], v[6], v[7]);
    int32_t q[4];
    Int->CalcolaValori(c, true, q);
    std::copy(q, q + 4, v + 8);
    Simm->CalcolaValori(c, true, v[12], v[13], v[14], v[15]);
    // Adds the direct and inverse points; fields 13 and 15 between them are the cs values and stay
    // out.
    v[16] = v[12] + v[14];
    uint8_t seq[9];
    NumSeq->CalcolaValori(c, seq);
    // The array is indexed by length, so length 1 lands in field 17 and length 4 in field 20.
    for (int l = 1; l <= 4; ++l) v[16 + l] = seq[l];
    Cons->CalcolaValori(c, v[21]);
    BH->CalcolaValori(c, true, v[22], v[23]);
    BH->CalcolaValori(c, false, v[24], v[25]);
    // Repetitions: distances 1..3 with their runs, then the sums over the
    // previous N draws (one comparison per earlier draw, added up as N grows).
    // Distances count draws, so posto is the row's place among them.
    const int posto = posto_[size_t(i)];
    for (int variante = 0; variante <= 1; ++variante) {
        // r points to the first field of the band, so the offsets below serve both variants.
        int32_t* r = v + (variante ? 39 : 26);
        Rip->Variante = uint8_t(variante);
        for (int d = 1; d <= 3; ++d) {
            if (posto >= d + 1) {
                Rip->CalcolaValori(c, reali_[size_t(posto - d)], 0, r[2 * (d - 1)], r[2 * (d - 1) + 1]);
            } else {
                r[2 * (d - 1)] = Vuoto;
                r[2 * (d - 1) + 1] = Vuoto;
            }
        }
        // The masks and parity patterns prepared by Aggiorna turn each comparison of two draws
        // into a few bit operations.
        const std::array<uint64_t, 2>& m = maschere_[size_t(posto)];
        const unsigned p = parita_[size_t(posto)];
        int32_t somma = 0;
        int fatte = 0;
        for (int k = 0; k < 7; ++k) {
            const int n = SommeRipetizioni[k];
            // At place 25, S10 and S20 are computed and the larger sums are marked Vuoto. The loop
            // goes on rather than stopping, so that each remaining field gets its mark.
            if (posto < n + 1) {
                r[6 + k] = Vuoto;
                continue;
            }
            // fatte and somma carry over from one size to the next: S20 adds only draws 11 to 20
            // back to the sum of S10. A full row takes 200 comparisons per variant instead of 450.
            for (; fatte < n; ++fatte) {
                const size_t j = size_t(posto - fatte - 1);
                // For parity, the differing positions are taken from 6: patterns 101100 and 101001
                // differ in two bits and add 4. For numbers, the bits common to both masks are the
                // numbers the two draws share.
                somma += variante ? 6 - std::popcount(unsigned(p ^ parita_[j]))
                                  : std::popcount(m[0] & maschere_[j][0]) + std::popcount(m[1] & maschere_[j][1]);
            }
            r[6 + k] = somma;
        }
    }
    Resti->CalcolaValori(c, v[52]);
    // The results are passed in the reverse of the field order: 55 is Tot, 54 Max and 53 min. The
    // same holds for the next call, where 58 is Tutti, 57 Disp. and 56 Pari.
    Dist->CalcolaValori(c, true, v[55], v[54], v[53]);
    Baric->CalcolaValori(c, v[58], v[57], v[56]);
    Specchi->CalcolaValori(c, v[59]);
    for (int d = 0; d <= 9; ++d) {
        // One calculator serves all ten digits, so the digit must be set before each call.
        NumerodiCifre->Cifra = uint8_t(d);
        NumerodiCifre->CalcolaValori(c, v[60 + d]);
    }
    // The IC is a real number and goes to its own array; the integer slot 71 gets a plain 0 so
    // that the row keeps its width.
    R_IC->CalcolaValori(c, true, ic, v[70]);
    v[71] = 0;
    if (UsaPersonalizzata) {
        int64_t p = 0;
        if (Pers->CalcolaValori(c, p)) {
            // The script's 64-bit result is clamped to the 32-bit field, and INT32_MIN itself is
            // kept out of the results.
            v[99] = int32_t(std::clamp<int64_t>(p, INT32_MIN + 1, INT32_MAX));
        } else {
            v[99] = 0;
            // Every failed row is counted and shows 0, but only the first one's error text is
            // kept.
            if (RigheFallite++ == 0) ErrorePersonalizzata = Pers->ErroreEsecuzione;
        }
    } else {
        v[99] = Vuoto;
    }
    for (int l = 2; l <= 4; ++l) {
        // Length 2 starts at field 72, length 3 at 81, length 4 at 90.
        int32_t* s = v + 72 + 9 * (l - 2);
        int32_t cs = 0;
        SQ->Lunghezza = l;
        SQ->PassoTrovata = l;
        for (int tipo : {2, 3}) {
            // Type 2 fills the first three fields, the M columns, and type 3 the next three, the B
            // columns.
            int32_t* t = s + (tipo == 2 ? 0 : 3);
            SQ->TipoSequela = tipo;
            // Each type is computed twice: with a step of l after a miss for the columns named
            // with the length, such as M2, and with a step of 1 for those ending in N. The cs of
            // the second run has no column and is dropped.
            SQ->PassoNonTrovata = l;
            SQ->CalcolaValori(c, t[0], t[1]);
            SQ->PassoNonTrovata = 1;
            SQ->CalcolaValori(c, t[2], cs);
        }
        // Types 4 and 5 fill the J and S columns. They show no cs, and type 5 is computed only
        // with the step of l.
        SQ->TipoSequela = 4;
        SQ->PassoNonTrovata = l;
        SQ->CalcolaValori(c, s[6], cs);
        SQ->PassoNonTrovata = 1;
        SQ->CalcolaValori(c, s[7], cs);
        SQ->TipoSequela = 5;
        SQ->PassoNonTrovata = l;
        SQ->CalcolaValori(c, s[8], cs);
    }
}

// Rebuilds everything from the current archive: the rows, the data for looking back, the values
// and the summaries. The order matters, since CalcolaRiga reads the lists by place and the delay
// table while the rows are filled.
void TValoriArchivio::Aggiorna(bool concorsiReali) {
    const TArchivio* archivio = ArchivioEstrazioni;
    SalvaLunghezzaColonne();
    NumeriPerColonna = 6;
    estrazioni_.clear();
    ErrorePersonalizzata.clear();
    RigheFallite = 0;
    // Without an archive the count is 0, and the table ends up with no rows and summaries of 0.
    const int n = archivio ? archivio->Count() : 0;
    // The rows first, so that the values are sized once.
    auto vuota = [&](int i) { return archivio->Estrazioni[size_t(i)].Vuota(); };
    // Real draws are chosen by their place in the archive alone, ignoring the filter; the other
    // mode applies the filter to the whole archive. Both lists come out ascending, which the delay
    // loop below needs.
    if (concorsiReali) {
        if (n > TArchivio::NumeroEstrazioniStoriche)
            for (int i = TArchivio::NumeroEstrazioniStoriche; i < n; ++i)
                if (!vuota(i)) estrazioni_.push_back(i);
    } else {
        for (int i = 0; i < n; ++i)
            if (archivio->ClasseDiEstrazioni.EstrazioneAccettata(archivio->Estrazioni[size_t(i)], i))
                estrazioni_.push_back(i);
    }
    // One contiguous block, with row r starting at r times 100.
    valori_.resize(estrazioni_.size() * NumeroCampiArchivio);
    ic_.resize(estrazioni_.size());
    // The repetitions look back over the draws only: an empty place is skipped.
    reali_.clear();
    posto_.assign(size_t(n), -1);
    maschere_.clear();
    parita_.clear();
    for (int i = 0; i < n; ++i) {
        if (vuota(i)) continue;
        const T_Colonna& c = archivio->Estrazioni[size_t(i)].Comb;
        // The place is the size before the addition. With archive index 2 empty, indexes 0, 1 and
        // 3 get places 0, 1 and 2. The three lists filled next share this numbering, while posto_
        // is indexed by archive index.
        posto_[size_t(i)] = int32_t(reali_.size());
        reali_.push_back(i);
        maschere_.push_back(Maschera(c));
        parita_.push_back(uint8_t(SchemaPariDispari(c, 6)));
    }
    // The delays are advanced draw by draw: the table holds the draws before
    // the row's (every draw with "Imp. di Ricerca", from 6450 on with "Conc. Reali").
    R_IC->Numeri90 = std::make_unique<TGestore90Numeri>(archivio);
    int aggiunte = concorsiReali ? TArchivio::NumeroEstrazioniStoriche - 1 : 0;
    for (size_t r = 0; r < estrazioni_.size(); ++r) {
        const int i = estrazioni_[r];
        // Moves forward only, adding each draw once across all rows, and stops before i so that
        // the row's own draw does not affect its delays.
        for (; aggiunte < i; ++aggiunte) R_IC->Numeri90->AnalizzaEstrazione(archivio->Estrazioni[size_t(aggiunte)], true);
        // Follows the additions and precedes the row, whose delays and IC come from this table.
        R_IC->AggiornaTabella();
        CalcolaRiga(*archivio, i, valori_.data() + r * NumeroCampiArchivio, ic_[r]);
    }
    // The footer's three summaries of every field.
    for (int f = 0; f < NumeroCampiArchivio; ++f) {
        double somma = 0, minimo = 0, massimo = 0;
        int64_t conta = 0;
        for (int r = 0; r < Righe(); ++r) {
            // Missing values stay out of the mean as well as the extremes; a field with none
            // present gives 0 for all three.
            if (!Presente(r, f)) continue;
            const double x = Reale(r, f);
            if (conta == 0 || x < minimo) minimo = x;
            if (conta == 0 || x > massimo) massimo = x;
            somma += x;
            ++conta;
        }
        // Mean, minimum, maximum: Riepilogo uses TRiepilogo as the index, so the enumeration must
        // keep this order.
        riepiloghi_[size_t(f)] = {conta ? somma / double(conta) : 0.0, minimo, massimo};
    }
    RipristinaLunghezzaColonne();
}

double TValoriArchivio::Riepilogo(int campo, TRiepilogo tipo) const {
    return riepiloghi_[size_t(campo)][size_t(tipo)];
}

// Links a field to the presence part of a score table and the field after it to the consecutive
// part. From field 4, for example, the consecutive part goes to 5, its cs column. The links are
// pointers into the condition's table, so they must be gathered again if that table is destroyed.
// A later link to the same field replaces the earlier one.
void TValoriArchivio::Regola(int campo, const T_Punteggio_Common* t) {
    if (!t || !t->Attivo) return;
    if (t->Presenza.Usata) regole_[size_t(campo)] = {&t->Presenza, nullptr};
    // The bound keeps the last field, 99, from writing past the array.
    if (t->ConConsecutivi && t->Consecutivi.Usata && campo + 1 < NumeroCampiArchivio)
        regole_[size_t(campo + 1)] = {&t->Consecutivi, nullptr};
}

void TValoriArchivio::RegolaInt(int campo, const T_PunteggioInt_Common* t) {
    if (t && t->Attivo) regole_[size_t(campo)] = {nullptr, t};
}

void TValoriArchivio::CercaCondizioniNonStandard(const T_GestoreCondizionamenti_Common* g) {
    // Cleared before the null check, so that a missing manager also removes the old links.
    regole_.fill({});
    if (!g) return;
    // Sums: all 90 numbers, the 45 even, the 45 odd, and all 90 as figure.
    PerOgniElemento(g, 1, [&](const T_Cond_Common& e) {
        const auto* s = dynamic_cast<const T_Somme*>(&e);
        if (!s) return;
        // The even numbers are counted to recognise a set from its size alone: 45 numbers with 45
        // even are all the even ones, 45 with none are all the odd ones. Any other set matches no
        // column and gets no link.
        int pari = 0;
        for (int x : s->Numeri) pari += x % 2 == 0;
        const int n = s->Numeri.NumElementi;
        if (n == 90 && !s->UsaFigura) RegolaInt(Campo(2, 0), s->TabSomma.get());
        if (n == 45 && pari == 45 && !s->UsaFigura) RegolaInt(Campo(2, 1), s->TabSomma.get());
        if (n == 45 && pari == 0 && !s->UsaFigura) RegolaInt(Campo(2, 2), s->TabSomma.get());
        if (n == 90 && s->UsaFigura) Regola(Campo(2, 3), s->TabFigura.get());
    });
    if (const auto* c = Attiva<T_PariDispari>(g, 2)) {
        Regola(Campo(3, 0), c->TabPari.get());
        Regola(Campo(3, 2), c->TabDispari.get());
    }
    // Only the global count is followed by a cs column here; P and D are next to each other, at
    // offsets 2 and 3.
    if (const auto* c = Attiva<T_Interruzioni>(g, 8)) {
        Regola(Campo(4, 0), c->TabGlobali.get());
        Regola(Campo(4, 2), c->TabPari.get());
        Regola(Campo(4, 3), c->TabDispari.get());
    }
    if (const auto* c = Attiva<T_Simmetrie>(g, 7)) {
        Regola(Campo(5, 0), c->TabDirette.get());
        Regola(Campo(5, 2), c->TabInverse.get());
        Regola(Campo(5, 4), c->TabTotali.get());
    }
    if (const auto* c = Attiva<T_NumeroDiSequenze>(g, 17))
        for (int l = 1; l <= 4; ++l) Regola(Campo(6, l - 1), &c->Tabella(l));
    if (const auto* c = Attiva<T_NumeriConsecutivi>(g, 6)) Regola(Campo(7, 0), c->TabConsecutivita.get());
    if (const auto* c = Attiva<T_BlackHall>(g, 5)) {
        Regola(Campo(8, 0), c->TabPosizioneDiretto.get());
        Regola(Campo(8, 1), c->TabBracciDiretto.get());
        Regola(Campo(8, 2), c->TabPosizioneInverso.get());
        Regola(Campo(8, 3), c->TabBracciInverso.get());
    }
    // Repetitions: one distance 1..3 without sum, or the sum over the distances 1..N.
    PerOgniElemento(g, 9, [&](const T_Cond_Common& e) {
        const auto* r = dynamic_cast<const T_Ripetizioni*>(&e);
        if (!r) return;
        const int banda = r->Variante == 1 ? 10 : 9;
        const auto& d = r->Concorsi;
        if (!r->Somma) {
            // Points and cs alternate, so distance 2 gives offset 2, the column "2 C.", and its cs
            // follows at 3.
            if (d.size() == 1 && d[0] >= 1 && d[0] <= 3) Regola(Campo(banda, 2 * (d[0] - 1)), r->TabRipetizioni.get());
            return;
        }
        // The size and the last distance must both equal N, which for an ascending list from 1
        // means all of 1..N: distances 1 to 20 link to S20. No size is 0, so an empty list fails
        // the first test and back() is not called on it.
        for (int k = 0; k < 7; ++k)
            if (int(d.size()) == SommeRipetizioni[k] && d.back() == SommeRipetizioni[k])
                RegolaInt(Campo(banda, 6 + k), r->TabSomma.get());
    });
    PerOgniElemento(g, 12, [&](const T_Cond_Common& e) {
        if (const auto* r = dynamic_cast<const T_Resti*>(&e); r && r->Divisore == 6) Regola(Campo(11, 0), r->TabResto.get());
    });
    if (const auto* c = Attiva<T_DistanzeGlobali>(g, 4)) {
        Regola(Campo(12, 0), c->TabMinima.get());
        Regola(Campo(12, 1), c->TabMassima.get());
        Regola(Campo(12, 2), c->TabTotale.get());
    }
    if (const auto* c = Attiva<T_Baricentri>(g, 3)) {
        Regola(Campo(13, 0), c->TabPari.get());
        Regola(Campo(13, 1), c->TabDispari.get());
        Regola(Campo(13, 2), c->TabTutti.get());
    }
    if (const auto* c = Attiva<T_Specchi>(g, 20)) Regola(Campo(14, 0), c->TabSpecchi.get());
    PerOgniElemento(g, 19, [&](const T_Cond_Common& e) {
        const auto* c = dynamic_cast<const T_NumeroDiCifre*>(&e);
        // Only the settings given to the calculator in the constructor can be compared; the digit
        // then selects the field.
        if (c && c->PrimaCifra && c->SecondaCifra && c->Cifra <= 9) Regola(Campo(15, c->Cifra), c->TabCifre.get());
    });
    // Both fields use interval tables. Esito reads them as reals, which suits the IC.
    if (const auto* c = Attiva<T_Ritardi_IC>(g, 22)) {
        RegolaInt(Campo(16, 0), c->TabSommaRitardi.get());
        RegolaInt(Campo(16, 1), c->TabSommaIC.get());
    }
    if (const auto* c = Attiva<T_Personalizzata>(g, 24)) Regola(Campo(20, 0), c->TabPunti.get());
}

// Nessuno means there is nothing to judge: no condition linked to the field, or no value in the
// row. The sequence bands 17 to 19 are never linked, so they give Nessuno throughout.
TValoriArchivio::TEsito TValoriArchivio::Esito(int riga, int campo) const {
    const TRegola& r = regole_[size_t(campo)];
    if ((!r.Parte && !r.Intervalli) || !Presente(riga, campo)) return TEsito::Nessuno;
    // A value in recovery counts as accepted: colouring must not spend the
    // links' error budgets.
    bool accettato;
    if (r.Intervalli) {
        // A negative index means the value falls in no interval, and it must be ruled out before
        // the state is read.
        const int i = r.Intervalli->CercaIntervallo(Reale(riga, campo));
        accettato = i >= 0 && r.Intervalli->Intervalli[size_t(i)].Stato != 0;
    } else {
        const int32_t v = Valore(riga, campo);
        // The range is tested before the access; a value outside the table is rejected.
        accettato = v >= 0 && v < TPartePunteggio::NumeroValori && r.Parte->Valori[size_t(v)].Stato != 0;
    }
    return accettato ? TEsito::Accettato : TEsito::Rifiutato;
}
