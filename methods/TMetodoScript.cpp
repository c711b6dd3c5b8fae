// The method's scripts and its back-test over the archive.
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TEngineMetodi.h"
#include "core/TProgresso.h"
#include "methods/TFinestraMetodo.h"
#include "methods/TMetodo.h"
#include "platform/script/FunzioniLotto.h"
#include "platform/script/TScriptController.h"
#include "system/GestoriGlobali.h"

namespace {
const QString CR = QStringLiteral("\n");

// Without an archive the count is 0, so loops that end at the count minus one do not run.
int NumeroEstrazioni() { return ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0; }

// Qt numbers Monday 1 to Sunday 7; the remainder turns 7 into 0, so Sunday gives 1 and Saturday
// (6) gives 7, the indexes of UsaGiorniDellaSettimana.
int GiornoSettimana(const QDate& d) { return d.dayOfWeek() % 7 + 1; }  // Sunday = 1

// 12.5 gives 12 and 13.5 gives 14, as long as the floating-point rounding mode is left at its
// default.
int ArrotondaPari(double v) { return int(std::nearbyint(v)); }  // the default rounding: halves to even

// The range of a sweep parameter in one text: "X<q>(a,b)" upper-cased and
// without blanks, not part of a longer name; a later occurrence overrides.
void CercaParametro(const QString& testo, int q, bool& presente, int& minimo, int& massimo) {
    QString t = testo.toUpper();
    t.remove(QLatin1Char(' '));
    const QString chiave = QStringLiteral("X%1(").arg(q);
    for (qsizetype i = t.indexOf(chiave); i >= 0; i = t.indexOf(chiave, i + 1)) {
        // In "MAX1(2,3)" the key X1( is found after the letter A, so it belongs to another name
        // and is passed over.
        if (i > 0 && (t[i - 1].isLetterOrNumber() || t[i - 1] == QLatin1Char('_'))) continue;
        const qsizetype inizio = i + chiave.size();
        const qsizetype fine = t.indexOf(QLatin1Char(')'), inizio);
        if (fine < 0) continue;
        const QStringList ab = t.mid(inizio, fine - inizio).split(QLatin1Char(','));
        if (ab.size() != 2) continue;
        bool ok1 = false, ok2 = false;
        const int a = ab[0].toInt(&ok1), b = ab[1].toInt(&ok2);
        // Both bounds must be plain integers: "X1(1,10)" gives 1 and 10, while "X1(A,10)" is
        // skipped and leaves the results as they were.
        if (!ok1 || !ok2) continue;
        presente = true;
        minimo = a;
        massimo = b;
    }
}

bool Contiene(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Compares values only, so two positions without a number, both 0, also count as a duplicate.
bool HaDoppioni(const std::vector<int>& v) {
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (v[i] == v[j]) return true;
    return false;
}

// The numbers of a play's positions, in position order, duplicates included.
void NumeriGiocata(const TGiocataMetodo& g, const TNumeriTrovati& numeri, std::vector<int>& out) {
    out.clear();
    for (size_t p = 1; p <= 180; ++p)
        if (g.Numeri[p - 1]) out.push_back(numeri[p]);
}

// The prize category recorded for a win. Guarantee 0 uses the matched count itself, with 5 plus
// the Jolly becoming 7; each other guarantee has one fixed category whatever b is. Results below 3
// can come from the other forecast types, and CalcolaVincita pays 0 for them.
int Categoria(int garanzia, int b, bool jolly) {
    switch (garanzia) {
    case 0: return b == 5 && jolly ? 7 : b;
    case 1: return 5;
    case 2: return 4;
    case 3: return 3;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    }
    return 0;
}

int64_t Binomiale(int n, int k) {
    if (k < 0 || n < k) return 0;
    int64_t c = 1;
    // After step i the value is C(n-k+i, i), so each division is exact and the order, multiply
    // then divide, matters. For C(5,3) it goes 3, 6, 10.
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// The guarantee table of an integral or guaranteed play (b matched of n).
int64_t UnitaGaranzia(int garanzia, int n, int b) {
    switch (garanzia) {
    // Counts the six-number columns that hold all b matched numbers, the other 6-b places being
    // filled from the n-b unmatched ones. With n = 8 and b = 5 that is C(3,1) = 3.
    case 0: return b >= 3 ? Binomiale(n - b, 6 - b) : 0;
    case 1:
    case 2:
    case 3: return b == 6 ? 1 : 0;
    case 4: return b >= 3 ? 1 : 0;
    case 5: return b >= 4 ? 1 : 0;
    case 6: return b >= 5 ? 1 : 0;
    }
    return 0;
}

// The running method's hold on the program while it is evaluated: the
// multiple-forecast hook of the program's script context, the method tables
// in the globals; all released however the evaluation ends.
class TUsoMetodo {
public:
    // An isolated method leaves contesto_ null, so the destructor will not touch the shared hook
    // either. The hook captures a bare pointer to the method, hence it must be cleared before the
    // method goes away.
    explicit TUsoMetodo(TMetodo& m) : m_(m) {
        if (m.Isolato) return;
        if (TContestoScriptProgramma* c = ContestoScriptProgramma()) {
            contesto_ = c;
            TMetodo* pm = &m;
            c->AlPronosticoMultiplo = [pm] { pm->PronosticoMultiplo = true; };
        }
    }
    ~TUsoMetodo() {
        // Covers the early exits too: a pass that fails or is cancelled returns without releasing
        // its tables and relies on this call.
        m_.LiberaTabelle();
        if (contesto_) contesto_->AlPronosticoMultiplo = nullptr;
    }
    TUsoMetodo(const TUsoMetodo&) = delete;
    TUsoMetodo& operator=(const TUsoMetodo&) = delete;

private:
    TMetodo& m_;
    TContestoScriptProgramma* contesto_ = nullptr;
};
}  // namespace

// ---- evaluation state ----

void TMetodo::ImpostaIndice(int d) {
    Contesto.Indice = d;
    if (!Isolato) ::IndiceEstrazioneCorrente = d;
}

void TMetodo::ImpostaTabelle(const TEngineMetodi* t) {
    Contesto.Tabelle = t;
    // The cast is there only to fit the type of the global pointer.
    if (!Isolato) ::EngineMetodi = const_cast<TEngineMetodi*>(t);
}

void TMetodo::PortaTabelleA(int d) {
    ImpostaIndice(d);
    // Tables only grow forward, so going back to an earlier draw means starting again from new
    // ones.
    if (!tabelle_ || tabelleA_ > d) {
        tabelle_ = std::make_unique<TEngineMetodi>(ArchivioEstrazioni);
        tabelleA_ = -1;
    }
    if (tabelleA_ < 0)
        tabelle_->Riordina(d + 1);
    else
        for (int k = tabelleA_ + 1; k <= d; ++k) tabelle_->Riordina(k + 1);
    tabelleA_ = d;
    ImpostaTabelle(tabelle_.get());
}

void TMetodo::LiberaTabelle() {
    // The shared pointer is cleared before the tables are destroyed, or scripts could read freed
    // memory. Tables that someone else set through ImpostaTabelle are left in place.
    if (Contesto.Tabelle == tabelle_.get()) ImpostaTabelle(nullptr);
    tabelle_.reset();
    tabelleA_ = -1;
}

void TMetodo::IntervalloRicerca(int& primo, int& ultimo) const {
    const int n = NumeroEstrazioni();
    // The stored range is cut to the archive: with 300 draws a DataFinale of 500 becomes 299. An
    // empty archive gives ultimo = -1, below primo, so callers that loop from first to last do
    // nothing.
    primo = std::max(0, Ricerca.DataIniziale);
    ultimo = std::min(n - 1, Ricerca.DataFinale);
}

void TMetodo::Messaggio(const QString& testo) {
    Messaggi << testo;
    if (!Isolato) MostraMessaggio(testo, mtAttenzione, mbOK);
}

// ---- scripts ----

void TMetodo::ImpostaScript(TScript& s, const QStringList& corpo) {
    s.Clear();
    s.ImpostaSintassi(QStringLiteral("BasicScript"));
    // The personal functions come first and the generated body after them. The error reports
    // depend on this order: a line number up to ScriptPersonale.size() belongs to the user's
    // functions, a higher one to the generated code.
    s.ImpostaLinee(ScriptPersonale + corpo);
    ScriptController->AddInterfaceMethods(s, &Contesto);
}

void TMetodo::VerificaPresenzaTabEngine() {
    // A plain text search in any case, so the name inside a comment or a longer word also counts;
    // the cost of such a match is building tables that no script reads.
    auto cerca = [](const QString& t) {
        const QString l = t.toLower();
        return l.contains(QLatin1String("numeroritardato")) || l.contains(QLatin1String("numerofrequente"));
    };
    bool c = false;
    for (int i = 1; i <= 50 && !c; ++i) c = cerca(Condizioni[size_t(i)]);
    for (int i = 1; i <= 90 && !c; ++i) {
        const TEspressioneCondizionata& e = EspressioniCondizionate[size_t(i)];
        c = cerca(EspressioniSemplici[size_t(i)]) || cerca(e.Condizione) || cerca(e.EspressioneVera) ||
            cerca(e.EspressioneFalsa);
    }
    for (int i = 0; i < ScriptPersonale.size() && !c; ++i) c = cerca(ScriptPersonale[i]);
    ContieneTabEngine = c;
}

bool TMetodo::ImpostaScriptCalcolo() {
    QStringList corpo;
    std::vector<int> generati;
    // The second line is a placeholder, replaced further down once it is known which Y variables
    // the function uses.
    corpo << QStringLiteral("Function Calcola") << QStringLiteral("Dim..");
    for (int j = 1; j <= 90; ++j) {
        const QString& e = EspressioniSemplici[size_t(j)];
        if (e.isEmpty()) continue;
        // The trailing script comment carries the kind and number of the expression, and
        // DCErrorNum finds them in the failing line. Expression 3 gives Y3=Fuori90(...)
        // '_errorsemplici3; changing a marker here means changing it there too.
        corpo << QStringLiteral("Y%1=Fuori90(%2) '_errorsemplici%1").arg(j).arg(e);
        generati.push_back(j);
    }
    for (int j = 1; j <= 90; ++j) {
        const TEspressioneCondizionata& e = EspressioniCondizionate[size_t(j)];
        // The condition decides whether the entry is used; without one, both of its expressions
        // are ignored.
        if (e.Condizione.isEmpty()) continue;
        // Conditional expression j fills Y91 to Y180, so number 5 computes Y95 and does not
        // collide with simple expression 5.
        const int k = j + 90;
        corpo << QStringLiteral("IF %1 THEN '_errorcond%2").arg(e.Condizione).arg(k)
              << QStringLiteral("Y%1=Fuori90(%2) '_errorvera%1").arg(k).arg(e.EspressioneVera)
              << QStringLiteral("ELSE")
              << QStringLiteral("Y%1=Fuori90(%2) '_errorfalsa%1").arg(k).arg(e.EspressioneFalsa)
              << QStringLiteral("END IF");
        generati.push_back(k);
    }
    if (generati.empty()) {
        // The expressions are typed in the "Pronostico" page.
        if (FormGM) FormGM->MostraPagina(TPaginaMetodo::Normali);
        Messaggio(QStringLiteral("Non è stata specificata nessuna espressione per i numeri da mettere in gioco"));
        return false;
    }
    QStringList dim, ritorno;
    for (int m : generati) {
        dim << QStringLiteral("Y%1").arg(m);
        // The function returns all its results in one text, such as "Y1=23 Y95=7 ", which
        // CalcolaNumeri takes apart; the blank after each pair is the separator.
        ritorno << QStringLiteral("\"Y%1=\"+VarToStr(Y%1)+\" \"").arg(m);
    }
    corpo[1] = QStringLiteral("Dim ") + dim.join(QLatin1Char(','));
    corpo << QStringLiteral("return ") + ritorno.join(QLatin1Char('+')) << QStringLiteral("End Function");
    ImpostaScript(DCNum, corpo);
    return true;
}

bool TMetodo::PreparaCondizioni() {
    QStringList usate;
    int ultima = 0;
    for (int i = 1; i <= 50; ++i) {
        const QString& c = Condizioni[size_t(i)];
        if (c.isEmpty()) continue;
        // Each condition is first compiled alone so that an error can be tied to its number, which
        // DCErrorCond takes from CurrentLine. These trial scripts are then overwritten by the
        // joined one.
        ImpostaScript(DCC, {QStringLiteral("Function Valuta"), QStringLiteral("return ") + c, QStringLiteral("End Function")});
        CurrentLine = i;
        if (!DCC.Compila()) {
            DCErrorCond();
            return false;
        }
        // The brackets keep an OR inside one condition from mixing with the AND that joins them,
        // as in (a OR b) AND (c).
        usate << QStringLiteral("(") + c + QStringLiteral(")");
        ultima = i;
    }
    if (usate.isEmpty()) {
        Messaggio(QStringLiteral("Non è stata specificata nessuna condizione"));
        return false;
    }
    // An error in the joined script is reported under the last condition in use.
    CurrentLine = ultima;
    const QString unione = TipoCondizioni == 0 ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    ImpostaScript(DCC, {QStringLiteral("Function Valuta"), QStringLiteral("RETURN (") + usate.join(unione) + QStringLiteral(")"),
                        QStringLiteral("End Function")});
    if (!DCC.Compila()) {
        DCErrorCond();
        return false;
    }
    // The index must be taken from the joined script, after its compilation, since every
    // ImpostaScript call clears DCC.
    indiceValuta_ = DCC.IndiceFunzione(QStringLiteral("Valuta"));
    return true;
}

bool TMetodo::PreparaScript() {
    VerificaPresenzaTabEngine();
    ImpostaIndice(NumeroEstrazioni() - 1);
    // Raised until everything has compiled. Together with the indexes at -1 it makes a failed
    // preparation visible: CalcolaNumeri and the condition check refuse to call a function with a
    // negative index.
    ScriptError = true;
    indiceCalcola_ = indiceValuta_ = -1;
    if (UtilizzaCondizioni && !PreparaCondizioni()) return false;
    if (!ImpostaScriptCalcolo()) return false;
    if (!DCNum.Compila()) {
        DCErrorNum();
        return false;
    }
    indiceCalcola_ = DCNum.IndiceFunzione(QStringLiteral("Calcola"));
    ScriptError = false;
    return true;
}

void TMetodo::DCErrorNum() {
    ScriptError = true;
    const int L = DCNum.Errore().riga;
    const QString& M = DCNum.Errore().messaggio;
    if (L > ScriptPersonale.size()) {
        // Script lines count from 1, the list from 0. A line past the end reads as empty text,
        // matches no marker and ends in the general message.
        const QString linea = DCNum.Linee().value(L - 1);
        struct Segno {
            const char* segno;
            QString testo;
            TPaginaMetodo pagina;
        };
        const Segno segni[] = {
            {"'_errorsemplici", QStringLiteral("Errore nell'espressione Nº "), TPaginaMetodo::Normali},
            {"'_errorcond", QStringLiteral("Errore nella condizione dell'espressione Nº "), TPaginaMetodo::Condizionate},
            {"'_errorvera", QStringLiteral("Errore nell'espressione \"allora\" Nº "), TPaginaMetodo::Condizionate},
            {"'_errorfalsa", QStringLiteral("Errore nell'espressione \"altrimenti\" Nº "), TPaginaMetodo::Condizionate},
        };
        for (const Segno& s : segni) {
            const qsizetype i = linea.indexOf(QLatin1String(s.segno));
            if (i < 0) continue;
            if (FormGM) FormGM->MostraPagina(s.pagina);
            // What follows the marker is the number to show: a line ending in '_errorvera95
            // reports expression 95, so conditional ones appear as 91 to 180.
            Messaggio(ErroreCodiceSorgente(s.testo + linea.mid(i + qsizetype(std::strlen(s.segno))).trimmed() + CR + M));
            return;
        }
        // Reached by generated lines without a marker, such as the Dim, ELSE and return lines.
        if (FormGM) FormGM->MostraPagina(TPaginaMetodo::Normali);
        Messaggio(ErroreCodiceSorgente(QStringLiteral("Errore nelle espressioni ") + CR + M));
        return;
    }
    if (FormGM) FormGM->MostraPagina(TPaginaMetodo::Personalizzazioni);
    Messaggio(ErroreCodiceSorgente(QStringLiteral("Errore nelle funzioni personalizzate alla linea %1").arg(L) + CR + M));
}

void TMetodo::DCErrorCond() {
    ScriptError = true;
    const int L = DCC.Errore().riga;
    const QString& M = DCC.Errore().messaggio;
    // CurrentLine must hold the condition number before this is called; PreparaCondizioni sets it
    // ahead of each compilation.
    if (L > ScriptPersonale.size()) {
        Messaggio(ErroreCodiceSorgente(QStringLiteral("Errore nella condizione Nº %1").arg(CurrentLine) + CR + M));
        return;
    }
    if (FormGM) FormGM->MostraPagina(TPaginaMetodo::Personalizzazioni);
    Messaggio(ErroreCodiceSorgente(QStringLiteral("Errore nelle funzioni personalizzate alla linea %1").arg(L) + CR + M));
}

// Gives false in every case, so a caller can report the error and leave in one statement. Unlike
// the compile reports it does not set ScriptError.
bool TMetodo::ErroreEsecuzione(const TScript& s) {
    const TErroreScript& e = s.Errore();
    const int L = e.riga;
    QString dove;
    if (L >= 1 && L <= ScriptPersonale.size())
        dove = QStringLiteral("Errore nelle funzioni personalizzate alla linea %1").arg(L);
    else
        dove = QStringLiteral("Errore durante l'esecuzione del metodo");
    Messaggio(dove + CR + e.messaggio);
    return false;
}

bool TMetodo::CalcolaNumeri() {
    // Cleared first, so a position the script does not return stays 0 instead of keeping the
    // number of the previous draw.
    Numeri.fill(0);
    TValoreScript r;
    if (indiceCalcola_ < 0 || !DCNum.Chiama(indiceCalcola_, nullptr, 0, r)) return ErroreEsecuzione(DCNum);
    const QString t = r.InTesto();
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && t[i] == QLatin1Char(' ')) ++i;
        if (i >= n) break;
        qsizetype fine = i;
        while (fine < n && t[fine] != QLatin1Char(' ')) ++fine;
        // Skips the leading Y: from "Y95=7" it leaves "95=7", giving position 95 and value 7.
        const QStringView coppia = QStringView(t).mid(i + 1, fine - i - 1);
        const qsizetype uguale = coppia.indexOf(QLatin1Char('='));
        if (uguale > 0) {
            const int p = coppia.left(uguale).toInt();
            const int64_t v = coppia.mid(uguale + 1).toLongLong();
            // The position check guards the array, and Fuori90 is applied again before the value
            // is narrowed to a byte.
            if (p >= 1 && p <= 180) Numeri[size_t(p)] = uint8_t(Fuori90(v));
        }
        i = fine;
    }
    return true;
}

// Gives false both when the method does not apply and when its condition script fails. Only
// erroreInCorso_ tells the two apart, so the caller must clear it before the call and look at it
// after a false.
bool TMetodo::MetodoApplicabile() {
    const TArchivio* a = ArchivioEstrazioni;
    const int d = Contesto.Indice;
    if (!a || d < 0 || d >= a->Count()) return false;
    const TEstrazione& e = a->Estrazioni[size_t(d)];
    if (e.Vuota() || !e.Data.isValid()) return false;
    const QDate data = e.Data;
    const int n = a->CercaEstrazioneNelMese(d);
    bool ammessa = Ricerca.OrdinaleAmmesso(n);
    // The last-of-month box is an alternative to the ordinal boxes, while the weekday that follows
    // must hold in either case.
    if (!ammessa && Ricerca.EstrazioniNelMese[15]) ammessa = a->UltimaDelMese(d);
    if (ammessa) ammessa = Ricerca.UsaGiorniDellaSettimana[size_t(GiornoSettimana(data))];
    if (!ammessa || !UtilizzaCondizioni) return ammessa;
    // Lowered before the call because the hook set by TUsoMetodo only raises it; a value left from
    // an earlier draw would cancel this one.
    PronosticoMultiplo = false;
    TValoreScript r;
    if (indiceValuta_ < 0 || !DCC.Chiama(indiceValuta_, nullptr, 0, r)) {
        erroreInCorso_ = true;
        return ErroreEsecuzione(DCC);
    }
    ammessa = r.Vero();
    // Tested whatever the condition gave, so a multiple forecast is counted even where the
    // condition was false.
    if (AnnullaConPronosticiMultipli && PronosticoMultiplo) {
        ++PronosticiMultipliAnnullati;
        return false;
    }
    return ammessa;
}

// ---- playing ----

bool TGiocateColpo::NumeriUsciti(int estr, const TMetodo& m) const {
    const TArchivio* a = ArchivioEstrazioni;
    if (!a || estr < 0 || estr >= a->Count()) return false;
    const T_Colonna& c = a->Estrazioni[size_t(estr)].Comb;
    for (int g = 1; g <= std::min(m.Gioco.GiocatePerColpo, NumeroGiocate); ++g) {
        const TGiocataMetodo& gm = Giocata(g);
        for (size_t p = 1; p <= 180; ++p) {
            if (!gm.Numeri[p - 1]) continue;
            const uint8_t x = m.Numeri[p];
            for (size_t k = 0; k < 6; ++k)
                if (x != 0 && c[k] == x) return true;
        }
    }
    return false;
}

// Looks for repeats inside one play at a time; the same number in two different plays is allowed.
bool TGiocateColpo::NumeriUguali(const TMetodo& m) const {
    std::vector<int> numeri;
    for (int g = 1; g <= std::min(m.Gioco.GiocatePerColpo, NumeroGiocate); ++g) {
        NumeriGiocata(Giocata(g), m.Numeri, numeri);
        if (HaDoppioni(numeri)) return true;
    }
    return false;
}

// Plays this block at draw d + colpo and adds the outcome to the method's records. The archive
// must exist and hold that draw: nothing is checked here, GiocaMetodo does it before calling.
void TGiocateColpo::VerificaVincite(int colpo, TMetodo& m) {
    const TArchivio* a = ArchivioEstrazioni;
    const int d = m.Contesto.Indice;
    const int estratta = d + colpo;
    const TEstrazione& D = a->Estrazioni[size_t(estratta)];
    const double costo = ConfigurazioneProgramma ? ConfigurazioneProgramma->CostoColonna : 1.0;
    bool vinto = false;
    std::vector<int> P;
    for (int g = 1; g <= std::min(m.Gioco.GiocatePerColpo, NumeroGiocate); ++g) {
        TGiocataMetodo& gm = Giocata(g);
        // A play already stopped by a win is skipped before the accounting below, so it costs
        // nothing more.
        if (gm.Annullata) continue;
        NumeriGiocata(gm, m.Numeri, P);
        if (m.AnnullaConDoppGiocata && HaDoppioni(P)) {
            ++m.DoppioniGiocate;
            continue;
        }
        // Done on play 1 of the first colpo so that a forecast is stored once, not once for each
        // play and colpo.
        if (colpo == 1 && g == 1) m.PronosticiGiocati.push_back({d, m.Numeri});
        double importo = 0.0;
        // The matched numbers in the order of the drawn ones.
        std::array<uint8_t, 6> W{};
        int b = 0;
        // Going through the drawn numbers counts each of them once even when the play repeats it:
        // with 5, 5, 12 in play and 5 and 12 drawn, b is 2.
        for (size_t k = 0; k < 6; ++k)
            if (D.Comb[k] != 0 && Contiene(P, D.Comb[k])) W[size_t(b++)] = D.Comb[k];
        if (b > 0) {
            const int n = int(P.size());
            int64_t unita = 0;
            switch (m.TipoPronostico) {
            case 0: unita = UnitaGaranzia(gm.Garanzia, n, b); break;
            // Here all positions of the play must come out, so a play of more than six cannot win.
            case 1: unita = b == n ? 1 : 0; break;
            case 2: unita = gm.PunteggioSelezionato(b) ? 1 : 0; break;
            }
            if (unita > 0) {
                // With PuntataSingola the same play object serves every colpo, so this flag also
                // stops it in the following ones, until ResetAnnullate at the next forecast.
                if (gm.AnnullaPrima) gm.Annullata = true;
                TVincita v;
                v.DataPronostico = a->Estrazioni[size_t(d)].Data;
                v.EtrazioneVincente = estratta;
                v.Colpo = colpo;
                v.Giocata = uint8_t(g);
                v.CategoriaDiVincita = uint8_t(Categoria(gm.Garanzia, b, Contiene(P, D.NumCompl)));
                v.NumeroVincite = int(std::min<int64_t>(unita, INT32_MAX));
                v.NumeriVincenti = W;
                importo = v.CalcolaVincita(m);
                TEstrazioneVincente* ev = nullptr;
                // One record is kept for each winning draw, and different forecasts can meet
                // there: draw 105 is colpo 5 of the forecast at 100 and colpo 2 of the one at 103.
                // The search starts from the end, where the recent draws are.
                for (auto it = m.EstrazioniVincenti.rbegin(); it != m.EstrazioniVincenti.rend(); ++it)
                    if (it->Numero == estratta) {
                        ev = &*it;
                        break;
                    }
                if (!ev) {
                    m.EstrazioniVincenti.push_back({estratta, {}});
                    ev = &m.EstrazioniVincenti.back();
                }
                ev->Vincite.push_back(v);
                vinto = true;
            }
        }
        // The stake is charged whether the play won or not; entry 0 holds the total of all plays,
        // entries 1 to 20 the single ones.
        const double investito = gm.Combinazioni * costo;
        m.CapitaleInvestito[size_t(g)] += investito;
        m.CapitaleInvestito[0] += investito;
        m.VincitaTotaleCorrente += importo;
        // The highest amount by which stakes exceeded winnings so far. Staking 10 and winning
        // nothing gives 10; staking 10 more and winning 50 leaves a balance of -30, and the peak
        // stays 10.
        m.MaxCapitaleScoperto = std::max(m.MaxCapitaleScoperto, m.CapitaleInvestito[0] - m.VincitaTotaleCorrente);
        // Counts plays made, so four active plays in one colpo add four.
        ++m.ColpiGiocati;
    }
    if (vinto) m.VincitaTrovata = true;
    TRitardiVincite& r = m.RitardiVincite;
    // Attuale counts losing colpi and carries over from one forecast to the next; only
    // AzzeraRisultati restarts it. Two losing colpi followed by a win put 2 into Max, Min and the
    // sum, then Attuale returns to 0.
    if (m.VincitaTrovata) {
        r.Max = std::max(r.Max, r.Attuale);
        r.Min = std::min(r.Min, r.Attuale);
        r.SommaRitardi += r.Attuale;
        r.Attuale = 0;
    } else {
        ++r.Attuale;
    }
}

double TVincita::CalcolaVincita(const TMetodo&) const {
    const TArchivio* a = ArchivioEstrazioni;
    // Categories outside 3 to 7 have no prize, and the test also keeps the index into the prize
    // table within range.
    if (!a || CategoriaDiVincita < 3 || CategoriaDiVincita > 7 || EtrazioneVincente < 0 || EtrazioneVincente >= a->Count())
        return 0.0;
    const TEstrazione& e = a->Estrazioni[size_t(EtrazioneVincente)];
    double v = e.Quote.VinCat[CategoriaDiVincita].Quota * NumeroVincite;
    // Draws not held in euro have their prizes in lire, converted here so that the totals add up
    // in one currency.
    if (!e.EuroConcorso()) v /= LirePerEuro;
    return v;
}

int TVincita::QuantitaNumeriVincenti() const {
    return int(std::count_if(NumeriVincenti.begin(), NumeriVincenti.end(), [](uint8_t x) { return x != 0; }));
}

// Plays the forecast in Numeri over the draws after the current one. The result is true only when
// the range ended with colpi still to play; a cancelled forecast gives false, as does a finished
// one. The caller must lower VincitaTrovata first, because the loop stops on it.
bool TMetodo::GiocaMetodo() {
    const int d = Contesto.Indice;
    const int n = NumeroEstrazioni();
    if (Gioco.Giocate.size() < 2) return false;
    // Entry 0 is the single set of plays repeated at each colpo; entries from 1 on hold a separate
    // set for each colpo.
    TGiocateColpo& primo = *Gioco.Giocate[Gioco.PuntataSingola ? 0 : 1];
    if (AnnullaPronostico) {
        const int entro = std::clamp(AnnullaEntro, 1, 300);
        // Looks at the draws before d, not at d itself: with d = 100 and 18 draws to check, 82 to
        // 99. One number of the first plays found there cancels the forecast.
        for (int k = std::max(0, d - entro); k < d; ++k)
            if (primo.NumeriUsciti(k, *this)) {
                ++PronosticiAnnullati;
                return false;
            }
    }
    if (AnnullaConDoppPro && primo.NumeriUguali(*this)) {
        ++DoppioniPronostico;
        return false;
    }
    ResetAnnullate();
    int ultimo, primoIndice;
    IntervalloRicerca(primoIndice, ultimo);
    bool inGioco = false;
    const int colpi = std::min<int>(Gioco.NumeroDiColpi, int(Gioco.Giocate.size()) - 1);
    for (int i = 1; i <= colpi; ++i) {
        // Tested before the end of the range, so a forecast that has already won is not counted as
        // waiting.
        if (VincitaTrovata && AnnullaTutteLeGiocate) break;
        // The end of the search range stops play even when the archive goes on. Two draws before
        // it, colpi 1 and 2 are played and the third marks the forecast as waiting.
        if (d + i > ultimo || d + i >= n) {
            inGioco = true;
            break;
        }
        Gioco.Giocate[Gioco.PuntataSingola ? 0 : size_t(i)]->VerificaVincite(i, *this);
        if (size_t(d + i) < EstrazioniGiocate.size()) EstrazioniGiocate[size_t(d + i)] = true;
    }
    if (inGioco) ++Casi.InAttesa;
    return inGioco;
}

// ---- the back-test ----

void TMetodo::AzzeraRisultati() {
    // Runs at the start of each pass, so in a sweep the records do not add up from one pair of
    // parameters to the next. Messages and the cancel flag are left alone because they belong to
    // the whole run.
    EstrazioniVincenti.clear();
    PronosticiGiocati.clear();
    EstrazioniGiocate.assign(size_t(std::max(0, NumeroEstrazioni())), false);
    CapitaleInvestito.fill(0.0);
    Casi = {};
    ColpiGiocati = 0;
    MaxCapitaleScoperto = 0.0;
    VincitaTotaleCorrente = 0.0;
    RitardiVincite = {};
    // A high start value, so that the first delay recorded replaces it.
    RitardiVincite.Min = 100000;
    PronosticiMultipliAnnullati = 0;
    PronosticiAnnullati = 0;
    DoppioniPronostico = 0;
    DoppioniGiocate = 0;
}

bool TMetodo::EseguiPassata(TProgresso* progresso) {
    AzzeraRisultati();
    int primo, ultimo;
    IntervalloRicerca(primo, ultimo);
    int mostrato = 0;
    if (progresso) progresso->Aggiorna(0);
    for (int d = primo; d <= ultimo; ++d) {
        ImpostaIndice(d);
        // The tables must reach draw d before the condition and the expressions are evaluated,
        // since both may read them.
        if (ContieneTabEngine) PortaTabelleA(d);
        erroreInCorso_ = false;
        if (MetodoApplicabile()) {
            ++Casi.Esaminati;
            VincitaTrovata = false;
            if (!CalcolaNumeri()) return false;
            // The result is not needed: GiocaMetodo counts waiting forecasts itself, and a win
            // shows in VincitaTrovata.
            GiocaMetodo();
            if (VincitaTrovata) ++Casi.Positivi;
        } else if (erroreInCorso_) {
            return false;
        }
        if (progresso) {
            if (ultimo > primo) {
                const int p = ArrotondaPari(double(d - primo) / double(ultimo - primo) * 100.0);
                // The bar is updated only when the whole percentage rises, not at each draw.
                if (p > mostrato) {
                    mostrato = p;
                    progresso->Aggiorna(p);
                }
            }
            // Window events are handled at every 64th draw index to keep the loop fast; the cancel
            // flag they may set is read at every draw.
            if ((d & 63) == 0) progresso->ElaboraEventi();
            if (progresso->Annullato()) {
                Annullato = true;
                return false;
            }
        }
    }
    // Released so that the next pass of a sweep builds its tables from its own first draw.
    LiberaTabelle();
    return true;
}

bool TMetodo::ElaboraMetodo() {
    Annullato = false;
    Messaggi.clear();
    // Created before the scripts are prepared, so the hook and the tables are released on every
    // way out of the function.
    TUsoMetodo uso(*this);
    if (!PreparaScript()) return false;

    bool presente[2] = {false, false};
    int minimo[2] = {0, 0}, massimo[2] = {0, 0};
    for (int q = 1; q <= 2; ++q) {
        bool& pr = presente[q - 1];
        int& mn = minimo[q - 1];
        int& mx = massimo[q - 1];
        // The order of the scans decides which range counts when a parameter is written more than
        // once: simple expressions, then conditional ones, then conditions, the last found
        // winning. The personal functions are not scanned.
        for (int i = 1; i <= 90; ++i) CercaParametro(EspressioniSemplici[size_t(i)], q, pr, mn, mx);
        for (int i = 1; i <= 90; ++i) {
            const TEspressioneCondizionata& e = EspressioniCondizionate[size_t(i)];
            CercaParametro(e.Condizione, q, pr, mn, mx);
            CercaParametro(e.EspressioneVera, q, pr, mn, mx);
            CercaParametro(e.EspressioneFalsa, q, pr, mn, mx);
        }
        for (int i = 1; i <= 50; ++i) CercaParametro(Condizioni[size_t(i)], q, pr, mn, mx);
    }

    TProgresso* progresso = FormGM ? FormGM->Progresso() : nullptr;
    // Below any possible yield, which cannot go under -100, so the first pass becomes the best so
    // far.
    int migliore = -10000, migliorX1 = 0, migliorX2 = 0;
    struct TFineSweep {
        TContestoMetodo& c;
        // Lowers the sweep flags also when a pass fails or is cancelled.
        ~TFineSweep() { c.InSweep[0] = c.InSweep[1] = false; }
    } fine{Contesto};
    Contesto.InSweep[0] = presente[0];
    Contesto.InSweep[1] = presente[1];
    // A parameter that does not appear runs from 0 to 0, so a method without parameters gets one
    // pass. X1(1,3) with X2(5,6) gives six, X1 changing fastest. The scripts are compiled once and
    // read the new values from Contesto.
    const int da2 = presente[1] ? minimo[1] : 0, a2 = presente[1] ? massimo[1] : 0;
    const int da1 = presente[0] ? minimo[0] : 0, a1 = presente[0] ? massimo[0] : 0;
    for (int x2 = da2; x2 <= a2; ++x2)
        for (int x1 = da1; x1 <= a1; ++x1) {
            Contesto.Parametri[0] = x1;
            Contesto.Parametri[1] = x2;
            if (progresso && (presente[0] || presente[1])) {
                QStringList s;
                if (presente[0]) s << QStringLiteral("X1=%1").arg(x1);
                if (presente[1]) s << QStringLiteral("X2=%1").arg(x2);
                progresso->ImpostaStato(s.join(QLatin1Char(' ')));
            }
            if (!EseguiPassata(progresso)) return false;
            if (presente[0] || presente[1]) {
                double capInv, utile, vincita;
                int rendimento;
                AnalisiGiocata(0, capInv, rendimento, utile, vincita);
                // A tie keeps the earlier pair. The records left at the end are those of the last
                // pass, while the best one is only named in the message.
                if (rendimento > migliore) {
                    migliore = rendimento;
                    migliorX1 = x1;
                    migliorX2 = x2;
                }
            }
        }
    const QString base = QStringLiteral("Rendimento massimo del %1%").arg(migliore);
    if (presente[0] && presente[1])
        Messaggio(base + QStringLiteral(" ottenuto per X1=%1 e X2=%2").arg(migliorX1).arg(migliorX2));
    else if (presente[0])
        Messaggio(base + QStringLiteral(" ottenuto per X1=%1").arg(migliorX1));
    else if (presente[1])
        Messaggio(base + QStringLiteral(" ottenuto per X2=%1").arg(migliorX2));
    return true;
}

void TMetodo::AnalisiColpo(int numColpo, std::array<TRisColpo, 21>& ris) const {
    ris.fill({});
    for (const TEstrazioneVincente& ev : EstrazioniVincenti)
        for (const TVincita& v : ev.Vincite)
            if (v.Colpo == numColpo && v.Giocata <= 20) {
                ris[v.Giocata].Uscite += v.NumeroVincite;
                ris[v.Giocata].Vincita += v.CalcolaVincita(*this);
            }
}

// Play 0 stands for all plays together. The winnings are worked out again from the stored wins,
// while the stake comes from the running totals.
void TMetodo::AnalisiGiocata(int numGiocata, double& capInv, int& rendimento, double& utileNetto,
                             double& vincita) const {
    capInv = numGiocata >= 0 && numGiocata <= 20 ? CapitaleInvestito[size_t(numGiocata)] : 0.0;
    vincita = 0.0;
    for (const TEstrazioneVincente& ev : EstrazioniVincenti)
        for (const TVincita& v : ev.Vincite)
            if (numGiocata == 0 || v.Giocata == numGiocata) vincita += v.CalcolaVincita(*this);
    utileNetto = vincita - capInv;
    // A stake of 200 and winnings of 250 give a net 50 and a yield of 25; with no stake the yield
    // is 0, which avoids dividing by zero.
    rendimento = capInv > 0 ? ArrotondaPari(utileNetto / capInv * 100.0) : 0;
}
