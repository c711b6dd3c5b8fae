/*
 * Holds the working parts of a method's definition: text forms of guarantees, positions and
 * scores, the binary file format, and the exchange of plays with editable rows. Saving walks the
 * definition in a fixed order and loading repeats that order into a temporary definition, which
 * replaces the current one only when everything has been read and checked. Plays are kept in
 * blocks, block 0 for the single stake and one block for each colpo after it. The end of the file
 * supplies the service through which other code creates and destroys methods.
 */
#include "methods/TMetodo.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "core/Globali.h"
#include "core/ServiziMetodi.h"
#include "core/TArchivio.h"
#include "core/TEngineMetodi.h"
#include "platform/FileBinario.h"

QString NomeFileMetodo = QStringLiteral("Senzanome.mse");
bool MetodoModificato = false;
bool MetodoSenzaNome = true;
// Changed by CaricaDa only after a complete load; SalvaSu writes VersioneFile, not this value.
int32_t VersioneMetodoLetto = 815;

namespace {
// The place in this table is the code stored in method files, so reordering or inserting names
// would change the meaning of saved plays.
const char* const NomiGaranzie[NumeroGaranzie] = {"Integrale",   "N-1",         "N-2",        "N-3",
                                                   "Gar. 3 su 3", "Gar. 4 su 4", "Gar. 5 su 5"};
// Shared by the writing and reading of texts: each sits in a field of fixed capacity, and a
// different value on one side would shift everything after it.
constexpr int CapacitaTesto = 255;

QStringList Pezzi(const QString& testo) { return testo.split(QLatin1Char(' '), Qt::SkipEmptyParts); }
}  // namespace

QString NomeGaranzia(int codice) {
    return codice >= 0 && codice < NumeroGaranzie ? QString::fromLatin1(NomiGaranzie[codice]) : QString();
}

// Ignores case; an unknown name gives 0, the same code as "Integrale".
int CodiceGaranzia(const QString& nome) {
    for (int c = 0; c < NumeroGaranzie; ++c)
        if (nome.compare(QLatin1String(NomiGaranzie[c]), Qt::CaseInsensitive) == 0) return c;
    return 0;
}

QString TestoPosizioni(const std::array<uint8_t, 180>& numeri) {
    QStringList s;
    for (int p = 1; p <= 180; ++p)
        if (numeri[size_t(p - 1)]) s << QStringLiteral("Y%1").arg(p);
    return s.join(QLatin1Char(' '));
}

// Drops the first character of each piece and needs a number from 1 to 180 in the rest. Duplicates
// merge and order is lost, because the result is one flag per position. On a bad piece numeri is
// left all zero, not partly filled.
bool LeggiPosizioni(const QString& testo, std::array<uint8_t, 180>& numeri) {
    numeri.fill(0);
    std::array<uint8_t, 180> letti{};
    for (const QString& pezzo : Pezzi(testo)) {
        bool ok = false;
        const int p = pezzo.mid(1).toInt(&ok);
        if (!ok || p < 1 || p > 180) return false;
        letti[size_t(p - 1)] = 1;
    }
    numeri = letti;
    return true;
}

// Brings a typed list to its standard form: "Y12 Y3 Y12" becomes "Y3 Y12". Invalid text and text
// without positions both give an empty string.
QString NormalizzaPosizioni(const QString& testo) {
    std::array<uint8_t, 180> n{};
    return LeggiPosizioni(testo, n) ? TestoPosizioni(n) : QString();
}

QString NormalizzaPunteggio(const QString& testo) {
    TGiocataMetodo g;
    return g.LeggiPunteggio(testo) ? g.TestoPunteggio() : QString();
}

// Counts the groups of 6 among n numbers, with 1 to 5 numbers counted as one group. For 7 the
// running value goes 2, 3, 4, 5, 6, 7. Each division is exact because the value after step k is
// itself a binomial coefficient, so multiplication must come first. With 180 positions the result
// exceeds 32 bits.
int64_t CombinazioniIntegrale(int n) {
    if (n <= 0) return 0;
    const int m = std::max(6, n);
    int64_t c = 1;
    for (int k = 1; k <= 6; ++k) c = c * (m - 6 + k) / k;
    return c;
}

QString TestoCombinazioniIntegrale(int n) { return n > 0 ? QString::number(CombinazioniIntegrale(n)) : QString(); }

// ---- TGiocataMetodo ----

QString TGiocataMetodo::TestoPunteggio() const {
    QStringList s;
    for (int v = 0; v <= 6; ++v)
        if (PunteggioSelezionato(v)) s << QString::number(v);
    return s.join(QLatin1Char(' '));
}

// Reads scores 0 to 6 separated by blanks; "6 3 3" selects 3 and 6, and empty text is valid and
// selects none. Pieces are gathered apart first, so a bad one leaves no score selected.
bool TGiocataMetodo::LeggiPunteggio(const QString& t) {
    bool scelti[7] = {};
    bool valido = true;
    for (const QString& pezzo : Pezzi(t)) {
        bool ok = false;
        const int v = pezzo.toInt(&ok);
        if (!ok || v < 0 || v > 6) {
            valido = false;
            break;
        }
        scelti[v] = true;
    }
    // Score v has its flag in byte 2 * v. The odd bytes are left alone, so those loaded from a
    // file go back unchanged on saving.
    for (size_t v = 0; v < DimensionePunteggio / 2; ++v) Punteggio[2 * v] = 0;
    if (!valido) return false;
    for (size_t v = 0; v <= 6; ++v) Punteggio[2 * v] = scelti[v] ? 1 : 0;
    return true;
}

int TGiocataMetodo::Posizioni() const { return int(std::count_if(Numeri.begin(), Numeri.end(), [](uint8_t x) { return x != 0; })); }

// ---- TGiocateColpo ----

bool TGiocateColpo::Salva(TFileBinario& f) const {
    // The block starts as zeros, so bytes no field covers, such as 188 to 191 of each record, are
    // written as 0. Offsets here and in Carica must stay the same.
    QByteArray blocco(DimensioneBlocco, '\0');
    for (size_t i = 0; i < Giocate.size(); ++i) {
        const TGiocataMetodo& g = Giocate[i];
        uint8_t* p = reinterpret_cast<uint8_t*>(blocco.data()) + i * TGiocataMetodo::Dimensione;
        p[0] = g.Garanzia;
        p[1] = g.NumGiocata;
        p[2] = g.AnnullaPrima ? 1 : 0;
        p[3] = g.Annullata ? 1 : 0;
        std::memcpy(p + 4, g.Numeri.data(), 180);
        // The byte order is fixed as little-endian, so the file does not depend on the machine
        // that writes it.
        qToLittleEndian<int32_t>(g.Combinazioni, p + 184);
        std::memcpy(p + 192, g.Punteggio.data(), TGiocataMetodo::DimensionePunteggio);
    }
    return ScriviBlocco(f, blocco.constData(), DimensioneBlocco);
}

// Reads all plays aside and assigns them together at the end, so a short block or an invalid
// guarantee code leaves the current plays as they were.
bool TGiocateColpo::Carica(TFileBinario& f) {
    QByteArray blocco(DimensioneBlocco, '\0');
    if (!LeggiBlocco(f, blocco.data(), DimensioneBlocco)) return false;
    std::array<TGiocataMetodo, NumeroGiocate> lette;
    for (size_t i = 0; i < lette.size(); ++i) {
        TGiocataMetodo& g = lette[i];
        const uint8_t* p = reinterpret_cast<const uint8_t*>(blocco.constData()) + i * TGiocataMetodo::Dimensione;
        if (p[0] >= NumeroGaranzie) return false;
        g.Garanzia = p[0];
        g.NumGiocata = p[1];
        g.AnnullaPrima = p[2] != 0;
        g.Annullata = p[3] != 0;
        // Any nonzero byte becomes 1.
        for (size_t k = 0; k < 180; ++k) g.Numeri[k] = p[4 + k] ? 1 : 0;
        g.Combinazioni = qFromLittleEndian<int32_t>(p + 184);
        std::memcpy(g.Punteggio.data(), p + 192, TGiocataMetodo::DimensionePunteggio);
    }
    Giocate = lette;
    return true;
}

// Fills the plays of one colpo from the rows starting at da and moves da past those used, so that
// calls in colpo order continue through one list. With 3 plays per colpo the first call takes rows
// 0 to 2 and leaves da at 3. When rows run out the remaining plays keep their values.
void TGiocateColpo::Aquisisce(const std::vector<TRigaGiocata>& righe, size_t& da, int giocatePerColpo) {
    for (int i = 1; i <= giocatePerColpo && i <= NumeroGiocate && da < righe.size(); ++i, ++da) {
        const TRigaGiocata& r = righe[da];
        TGiocataMetodo& g = Giocata(i);
        g.NumGiocata = uint8_t(i);
        g.Garanzia = uint8_t(r.Garanzia.isEmpty() ? 0 : CodiceGaranzia(r.Garanzia));
        g.AnnullaPrima = r.AnnullaPrima;
        // The result is not needed: invalid text leaves the play without positions, and the score
        // below behaves alike. Combinations that are not a number become 0.
        LeggiPosizioni(r.Numeri, g.Numeri);
        g.LeggiPunteggio(r.Punteggio);
        g.Combinazioni = r.Combinazioni.trimmed().toInt();
    }
}

// Appends one row per play, the counterpart of Aquisisce.
void TGiocateColpo::Imposta(std::vector<TRigaGiocata>& righe, int giocatePerColpo, int colpo) const {
    for (int i = 1; i <= giocatePerColpo && i <= NumeroGiocate; ++i) {
        const TGiocataMetodo& g = Giocata(i);
        TRigaGiocata r;
        // Gives identifiers that do not overlap between colpi: with 3 plays per colpo, colpo 0
        // gets 1 to 3 and colpo 1 gets 4 to 6.
        r.RecID = i + giocatePerColpo * colpo;
        r.Colpo = colpo;
        r.NumGiocata = i;
        r.Garanzia = NomeGaranzia(g.Garanzia);
        r.AnnullaPrima = g.AnnullaPrima;
        r.Numeri = TestoPosizioni(g.Numeri);
        r.Punteggio = g.TestoPunteggio();
        // For guarantee 0 the count is recalculated from the positions and the stored one ignored;
        // other guarantees show the stored count.
        r.Combinazioni = g.Garanzia != 0 ? QString::number(g.Combinazioni) : TestoCombinazioniIntegrale(g.Posizioni());
        righe.push_back(r);
    }
}

// ---- TDefinizioneMetodo ----

TDefinizioneMetodo::TDefinizioneMetodo() {
    // These arrays count from 1, so element 0 is switched off and is not saved.
    Ricerca.EstrazioniNelMese.fill(true);
    Ricerca.EstrazioniNelMese[0] = false;
    Ricerca.UsaGiorniDellaSettimana.fill(true);
    Ricerca.UsaGiorniDellaSettimana[0] = false;
    const int n = ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0;
    // Proposes the last 100 draws: 5000 in the archive give 4900 to 4999. An empty archive gives 0
    // to -1, a range without draws.
    Ricerca.DataIniziale = std::max(0, n - 100);
    Ricerca.DataFinale = n - 1;
    RicreaGiocate();
}

// Discards all plays and makes empty blocks, one more than the colpi because of block 0. It must
// follow a change of NumeroDiColpi, since SalvaSu writes the blocks that exist while CaricaDa
// expects NumeroDiColpi + 1. Pointers to the old blocks become invalid.
void TDefinizioneMetodo::RicreaGiocate() {
    Gioco.Giocate.clear();
    const int n = std::clamp(Gioco.NumeroDiColpi, 1, TMetodo::MassimoColpi);
    Gioco.Giocate.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) Gioco.Giocate.push_back(std::make_unique<TGiocateColpo>());
}

// ---- TMetodo: the file ----

namespace {
// t points to the first element to write, which lets callers pass element 1 of arrays that count
// from 1. The first failure stops the sequence.
bool ScriviTesti(TFileBinario& f, const QString* t, int n) {
    for (int i = 0; i < n; ++i)
        if (!ScriviStringaCortaFissa(f, t[i], CapacitaTesto)) return false;
    return true;
}
bool LeggiTesti(TFileBinario& f, QString* t, int n) {
    for (int i = 0; i < n; ++i)
        if (!LeggiStringaCortaFissa(f, t[i], CapacitaTesto)) return false;
    return true;
}
bool ScriviBooleani(TFileBinario& f, const bool* b, int n) {
    for (int i = 0; i < n; ++i)
        if (!ScriviBooleano(f, b[i])) return false;
    return true;
}
bool LeggiBooleani(TFileBinario& f, bool* b, int n) {
    for (int i = 0; i < n; ++i)
        if (!LeggiBooleano(f, b[i])) return false;
    return true;
}
}  // namespace

// The order and width of these writes are the file format; CaricaDa must read exactly the same
// sequence, including the zero byte after each group of flags in the search settings.
bool TMetodo::SalvaSu(TFileBinario& f) const {
    if (!ScriviValore<int32_t>(f, VersioneFile)) return false;
    if (!ScriviTesti(f, &EspressioniSemplici[1], 90)) return false;
    for (int i = 1; i <= 90; ++i) {
        const TEspressioneCondizionata& e = EspressioniCondizionate[size_t(i)];
        const QString t[3] = {e.Condizione, e.EspressioneVera, e.EspressioneFalsa};
        if (!ScriviTesti(f, t, 3)) return false;
    }
    if (!ScriviTesti(f, &Condizioni[1], 50)) return false;
    if (!ScriviBooleano(f, UtilizzaCondizioni) || !ScriviValore<uint8_t>(f, TipoCondizioni) ||
        !ScriviValore<int32_t>(f, TipoPronostico) || !ScriviBooleano(f, AnnullaTutteLeGiocate) ||
        !ScriviBooleano(f, AnnullaPronostico) || !ScriviValore<int32_t>(f, AnnullaEntro))
        return false;
    if (!ScriviBooleani(f, &Ricerca.EstrazioniNelMese[1], 15) || !ScriviValore<uint8_t>(f, 0) ||
        !ScriviValore<int32_t>(f, Ricerca.DataIniziale) || !ScriviValore<int32_t>(f, Ricerca.DataFinale) ||
        !ScriviBooleani(f, &Ricerca.UsaGiorniDellaSettimana[1], 7) || !ScriviValore<uint8_t>(f, 0))
        return false;
    if (!ScriviValore<int32_t>(f, Gioco.NumeroDiColpi) || !ScriviValore<int32_t>(f, Gioco.GiocatePerColpo) ||
        !ScriviBooleano(f, Gioco.PuntataSingola))
        return false;
    for (const auto& gc : Gioco.Giocate)
        if (!gc->Salva(f)) return false;
    return ScriviListaTesti(f, ScriptPersonale) && ScriviBooleano(f, AnnullaConDoppPro) &&
           ScriviBooleano(f, AnnullaConDoppGiocata) && ScriviBooleano(f, AnnullaConPronosticiMultipli);
}

// Works on a local definition, so a false return or an exception halfway leaves this method
// unchanged.
bool TMetodo::CaricaDa(TFileBinario& f) {
    TDefinizioneMetodo m;
    int32_t versione = 0;
    if (!LeggiValore(f, versione)) return false;
    if (!LeggiTesti(f, &m.EspressioniSemplici[1], 90)) return false;
    for (int i = 1; i <= 90; ++i) {
        QString t[3];
        if (!LeggiTesti(f, t, 3)) return false;
        m.EspressioniCondizionate[size_t(i)] = {t[0], t[1], t[2]};
    }
    if (!LeggiTesti(f, &m.Condizioni[1], 50)) return false;
    if (!LeggiBooleano(f, m.UtilizzaCondizioni) || !LeggiValore(f, m.TipoCondizioni) ||
        !LeggiValore(f, m.TipoPronostico) || !LeggiBooleano(f, m.AnnullaTutteLeGiocate) ||
        !LeggiBooleano(f, m.AnnullaPronostico) || !LeggiValore(f, m.AnnullaEntro))
        return false;
    // Rejects kinds outside the accepted ranges. TipoCondizioni is unsigned, so only its upper
    // limit needs a test.
    if (m.TipoCondizioni > 1 || m.TipoPronostico < 0 || m.TipoPronostico > 2) return false;
    uint8_t riservato = 0;
    if (!LeggiBooleani(f, &m.Ricerca.EstrazioniNelMese[1], 15) || !LeggiValore(f, riservato) ||
        !LeggiValore(f, m.Ricerca.DataIniziale) || !LeggiValore(f, m.Ricerca.DataFinale) ||
        !LeggiBooleani(f, &m.Ricerca.UsaGiorniDellaSettimana[1], 7) || !LeggiValore(f, riservato))
        return false;
    if (!LeggiValore(f, m.Gioco.NumeroDiColpi) || !LeggiValore(f, m.Gioco.GiocatePerColpo) ||
        !LeggiBooleano(f, m.Gioco.PuntataSingola))
        return false;
    // The number of colpi decides how many blocks follow, so it is checked before being used to
    // size or allocate anything.
    const int32_t n = m.Gioco.NumeroDiColpi;
    if (n < 1 || n > MassimoColpi || m.Gioco.GiocatePerColpo < 1 || m.Gioco.GiocatePerColpo > MassimoGiocate)
        return false;
    // The blocks, the end of an empty script and the three flags must all be there.
    if (f.BytesRimasti() < qint64(n + 1) * TGiocateColpo::DimensioneBlocco + 7) return false;
    // The constructor made blocks for the default number of colpi; they are rebuilt for the number
    // just read.
    m.RicreaGiocate();
    for (auto& gc : m.Gioco.Giocate)
        if (!gc->Carica(f)) return false;
    if (!LeggiListaTesti(f, m.ScriptPersonale)) return false;
    if (!LeggiBooleano(f, m.AnnullaConDoppPro) || !LeggiBooleano(f, m.AnnullaConDoppGiocata) ||
        !LeggiBooleano(f, m.AnnullaConPronosticiMultipli))
        return false;
    // Replaces only the definition part. Results, script engines and Contesto belong to TMetodo
    // itself and are not touched.
    static_cast<TDefinizioneMetodo&>(*this) = std::move(m);
    VersioneMetodoLetto = versione;
    return true;
}

bool TMetodo::Salva(const QString& nomeFile) const {
    return SalvaFileBinario(nomeFile, [this](TFileBinario& f) { return SalvaSu(f); });
}

// A failed read may also arrive as EErroreIO; it is turned into false, so callers have one kind of
// failure to handle.
bool TMetodo::Carica(const QString& nomeFile) {
    QFile file(nomeFile);
    if (!file.open(QIODevice::ReadOnly)) return false;
    TFileBinario f(file);
    try {
        return CaricaDa(f);
    } catch (const EErroreIO&) {
        return false;
    }
}

// ---- TMetodo: plays and records ----

TMetodo::TMetodo() {
    DCC.ImpostaSintassi(QStringLiteral("BasicScript"));
    DCNum.ImpostaSintassi(QStringLiteral("BasicScript"));
    // The context points back to this object so that a script can raise PronosticoMultiplo. The
    // pointer is tied to this address and must not be carried over to another method.
    Contesto.Metodo = this;
}

TMetodo::~TMetodo() = default;

// Block 1 is the model for blocks 2 and up; block 0, the single stake, is left out. Fewer than 3
// blocks means a single colpo and nothing to copy.
void TMetodo::CopiaGiocateSuTutte() {
    if (Gioco.Giocate.size() < 3) return;
    for (size_t i = 2; i < Gioco.Giocate.size(); ++i) Gioco.Giocate[i]->Copia(*Gioco.Giocate[1]);
}

void TMetodo::ResetAnnullate() {
    for (auto& gc : Gioco.Giocate)
        for (TGiocataMetodo& g : gc->Giocate) g.Annullata = false;
}

// Returns the place in EstrazioniVincenti, not the draw number: the first match, or -1 when the
// draw is not there.
int TMetodo::TrovaEstrazioneVincente(int estr) const {
    for (size_t i = 0; i < EstrazioniVincenti.size(); ++i)
        if (EstrazioniVincenti[i].Numero == estr) return int(i);
    return -1;
}

// Defined here because the context's header only declares TMetodo, and setting its flag needs the
// full type.
void TContestoMetodo::SegnalaPronosticoMultiplo() {
    if (Metodo) Metodo->PronosticoMultiplo = true;
}

// ---- the start-up's methods layer ----

namespace {
// Creates and deletes methods in one place where TMetodo is a complete type. What CreaMetodo
// returns belongs to the caller until handed to DistruggiMetodo.
class TServiziMetodiProgramma : public TServiziMetodi {
public:
    TMetodo* CreaMetodo() override { return new TMetodo(); }
    void DistruggiMetodo(TMetodo* metodo) override { delete metodo; }
};
}  // namespace

void InstallaServiziMetodi() {
    // Static because its address is handed over and must stay valid after this function returns; a
    // second call installs the same object.
    static TServiziMetodiProgramma servizi;
    ImpostaServiziMetodi(&servizi);
}
