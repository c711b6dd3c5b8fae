// The program's functions as scripts see them, over a host context the test fills.
#include "platform/script/FunzioniLotto.h"
#include "platform/script/TScriptController.h"

#include <gtest/gtest.h>

namespace {

// Supplies the archive, the current column and the tables from plain fields. They are public so
// that a test can change them between calls; the controller works on this same object, so the next
// script call sees the change. Indices here start at 0, whereas scripts count draws from 1.
class ContestoFinto : public TContestoScript {
public:
    std::vector<TEstrazioneScript> estrazioni;
    // Parallel to estrazioni: Aggiungi appends to both, and EstrazioneAccettata uses at(), which
    // throws if the index has no entry here.
    std::vector<bool> accettate;
    int corrente = 0;
    int lunghezza = 6;
    uint8_t colonna[8] = {3, 14, 25, 36, 47, 58, 0, 0};
    bool tabelleArchivio = true, tabelleMetodi = true;
    int ritardi[91] = {}, uscite[91] = {};
    int multipli = 0;

    // Takes six numbers and keeps them in the order given, without sorting, because some script
    // functions depend on neighbouring positions.
    void Aggiungi(std::initializer_list<int> sei, int jolly, QDate data, int numero) {
        TEstrazioneScript e;
        int k = 0;
        for (int n : sei) e.numeri[k++] = n;
        e.jolly = jolly;
        e.data = data;
        e.numeroNellAnno = numero;
        estrazioni.push_back(e);
        accettate.push_back(true);
    }
    int NumeroEstrazioni() const override { return static_cast<int>(estrazioni.size()); }
    bool Estrazione(int i, TEstrazioneScript& e) const override {
        if (i < 0 || i >= NumeroEstrazioni()) return false;
        e = estrazioni[i];
        return true;
    }
    bool EstrazioneAccettata(int i) const override { return accettate.at(i); }
    int IndiceEstrazioneCorrente() const override { return corrente; }
    int NumeriPerColonna() const override { return lunghezza; }
    void ColonnaCorrente(uint8_t n[8]) const override { std::copy(colonna, colonna + 8, n); }
    // Simple formulas let expected values be worked out by hand: for 5 the results are 10 and 95,
    // which add up to the 105 checked later. StatisticaAmbo does the same, with 3 and 4 giving 7
    // and 12, so 19.
    bool StatisticaNumero(int n, int& r, int& u) const override {
        if (!tabelleArchivio) return false;
        r = n * 2;
        u = 100 - n;
        return true;
    }
    bool StatisticaAmbo(int a, int b, int& r, int& u) const override {
        if (!tabelleArchivio) return false;
        r = a + b;
        u = a * b;
        return true;
    }
    bool TabelleMetodi(int r[91], int u[91]) const override {
        if (!tabelleMetodi) return false;
        std::copy(ritardi, ritardi + 91, r);
        std::copy(uscite, uscite + 91, u);
        return true;
    }
    void SegnalaPronosticoMultiplo() override { ++multipli; }
};

class ScriptControllerTest : public ::testing::Test {
protected:
    ContestoFinto host;
    TScriptController controllore;

    // Scripts see these as draws 1, 2 and 3; dates and yearly numbers rise together. The
    // controller gets the address of host, which is declared before it and so is destroyed after
    // it.
    void SetUp() override {
        host.Aggiungi({12, 15, 33, 47, 61, 88}, 5, QDate(2024, 1, 6), 3);     // a Saturday
        host.Aggiungi({10, 20, 21, 40, 50, 90}, 7, QDate(2024, 1, 9), 4);     // a Tuesday
        host.Aggiungi({11, 2, 33, 44, 60, 70}, 9, QDate(2024, 1, 10), 5);     // a Wednesday
        controllore.ImpostaContesto(&host);
    }

    // The value of a BasicScript expression at the current draw.
    TValoreScript Valore(const QString& espressione, bool* riuscito = nullptr) {
        // Wraps the expression in a BasicScript function and compiles it afresh for each call. The
        // host functions are added before Compila, which checks calls against their declarations.
        // With riuscito the caller receives the outcome; without it a failure fails the test.
        TScript s;
        s.ImpostaSintassi("BasicScript");
        s.ImpostaLinee({"Function Valuta", "return " + espressione, "End Function"});
        controllore.AddInterfaceMethods(s);
        TValoreScript r;
        const bool ok = s.Compila() && s.Chiama("Valuta", {}, r);
        if (riuscito) *riuscito = ok;
        else EXPECT_TRUE(ok) << espressione.toStdString() << ": " << s.Errore().messaggio.toStdString();
        return r;
    }
    int64_t Intero(const QString& e) {
        int64_t v = -12345;
        EXPECT_TRUE(Valore(e).InIntero(v)) << e.toStdString();
        return v;
    }
};

}  // namespace

TEST_F(ScriptControllerTest, OgniDichiarazioneSiLeggeEIlNomeEUnico) {
    const auto& f = TScriptController::Funzioni();
    // The count and the first and last names are fixed, so adding a function to the table means
    // updating this test.
    EXPECT_EQ(f.size(), 95u);
    QStringList nomi;
    for (const auto& x : f) {
        TDichiarazioneHost d;
        QString err;
        ASSERT_TRUE(AnalizzaDichiarazioneHost(QString::fromLatin1(x.dichiarazione), d, err)) << x.dichiarazione;
        EXPECT_TRUE(d.funzione);
        for (TTipoDato t : d.parametri) EXPECT_TRUE(t == TTipoDato::Intero || t == TTipoDato::Testo) << x.dichiarazione;
        // Names must differ by more than case, since scripts look them up ignoring case.
        EXPECT_FALSE(nomi.contains(d.nome, Qt::CaseInsensitive)) << x.dichiarazione;
        nomi << d.nome;
    }
    EXPECT_EQ(nomi.first(), "combinazione");
    EXPECT_EQ(nomi.last(), "Ordina6");
    TDichiarazioneHost d;
    QString err;
    ASSERT_TRUE(AnalizzaDichiarazioneHost("Function estrazione (NumEstr, Pos : Integer) : Integer", d, err));
    EXPECT_EQ(d.nomiParametri, QStringList({"NumEstr", "Pos"}));
    ASSERT_TRUE(AnalizzaDichiarazioneHost("  FUNCTION   datatonumestr(Data:string):INTEGER ", d, err));
    EXPECT_EQ(d.parametri, std::vector<TTipoDato>{TTipoDato::Testo});
    EXPECT_EQ(d.risultato, TTipoDato::Intero);
    ASSERT_TRUE(AnalizzaDichiarazioneHost("procedure p(a: Integer; b, c: String)", d, err));
    EXPECT_FALSE(d.funzione);
    EXPECT_EQ(d.parametri.size(), 3u);
    // In turn: nothing, no name, an unknown type, text after the result, a comma without a name,
    // and a procedure with a result.
    for (const char* cattiva : {"", "Function", "Function f (a : Intero) : Integer", "Function f : Integer extra",
                                "Function f (a, : Integer)", "Procedure p : Integer"})
        EXPECT_FALSE(AnalizzaDichiarazioneHost(QString::fromLatin1(cattiva), d, err)) << cattiva;
}

TEST_F(ScriptControllerTest, FunzioniNumericheAiBordi) {
    struct Caso { int (*f)(int64_t); int64_t x; int atteso; };
    // Fuori90 brings a number into 1 to 90: 180 gives 90, not 0, 91 gives 1, and -5 gives 5.
    // Vertibile swaps the digits, reading 1 as 01, so 1 gives 10 and 90 gives 9; numbers with two
    // equal digits have a partner of their own, 11 with 19 and 88 with 89. DecinaNaturale puts 10
    // in decade 1 and 11 in decade 2, while DecinaCabalistica puts both 9 and 90 in decade 0.
    const Caso casi[] = {
        {Fuori90, 0, 90}, {Fuori90, 90, 90}, {Fuori90, 180, 90}, {Fuori90, 91, 1}, {Fuori90, -5, 5},
        {Vertibile, 12, 21}, {Vertibile, 1, 10}, {Vertibile, 10, 1}, {Vertibile, 11, 19}, {Vertibile, 19, 11},
        {Vertibile, 9, 90}, {Vertibile, 90, 9}, {Vertibile, 89, 88}, {Vertibile, 88, 89},
        {Vertibile2, 11, 10}, {Vertibile2, 19, 81}, {Vertibile2, 9, 80}, {Vertibile2, 89, 88}, {Vertibile2, 88, 87},
        {Figura, 59, 5}, {DecinaCabalistica, 90, 0}, {DecinaCabalistica, 9, 0}, {DecinaNaturale, 10, 1},
        {DecinaNaturale, 11, 2}, {Cadenza, 47, 7}, {Diametrale, 50, 5}, {Diametrale, 45, 90},
    };
    for (const auto& c : casi) EXPECT_EQ(c.f(c.x), c.atteso) << c.x;
    // Unlike Diametrale, this result is not brought back to 90 or below.
    EXPECT_EQ(DiametraleInDecina(90), 95);
    EXPECT_EQ(DiametraleInDecina(12), 17);
    EXPECT_TRUE(Gemello(44));
    EXPECT_FALSE(Gemello(90));
    // The last argument is a position among the distinct values in rising order: 7, 3, 7 leaves 3
    // and 7, so position 2 gives 7 and position 3 gives 0.
    EXPECT_EQ(Intero("Ordina3(7, 3, 7, 2)"), 7);
    EXPECT_EQ(Intero("Ordina3(7, 3, 7, 3)"), 0);
    // 256 + 9 counts as 9, the low eight bits of 265; sorted with 1 to 5 it comes sixth.
    EXPECT_EQ(Intero("Ordina6(256 + 9, 1, 2, 3, 4, 5, 6)"), 9);
    EXPECT_EQ(Intero("X1(4, 9) + X2(2, 3)"), 6);
    EXPECT_EQ(Valore("dispari(-3) And pari(0) And Not pari(7)").Vero(), true);
}

TEST_F(ScriptControllerTest, FunzioniDelleEstrazioni) {
    host.corrente = 0;
    struct Caso { const char* espressione; const char* atteso; };
    // Draws and positions outside the range give 0, an empty text or False, not an error. Weekdays
    // run from Sunday as 1 to Saturday as 7. estrazionecontiene leaves out the Jolly, hence False
    // for 5 in draw 1. A joined pair means neighbouring positions in either order: 21 and 20
    // qualify in draw 2, 10 and 21 do not. datatonumestr gives the first draw on or after the
    // date, the last draw if the date is later than all, and 1 if the text is no date.
    const Caso casi[] = {
        {"estrazione(1, 1)", "12"}, {"estrazione(2, 7)", "7"}, {"estrazione(2, 8)", "0"}, {"estrazione(2, 0)", "0"},
        {"estrazione(0, 1)", "0"}, {"estrazione(4, 1)", "0"}, {"dataestrazione(2)", "09/01/2024"},
        {"dataestrazione(9)", ""}, {"giornodellestrazione(1)", "7"}, {"giornodellestrazione(-1)", "0"},
        {"estrazionedelsabato(1)", "True"}, {"estrazionedelmercoledi(3)", "True"}, {"estrazionedelsabato(2)", "False"},
        {"numeroestrazione(3)", "5"}, {"numeroestrazione(4)", "0"}, {"estrazioniinmemoria", "3"},
        {"estrazioneaccettata(2)", "True"}, {"estrazioneaccettata(5)", "False"},
        {"estrazionecontiene(1, 47)", "True"}, {"estrazionecontiene(1, 5)", "False"},
        {"estrazionecontieneambo(2, 90, 10)", "True"}, {"estrazionecontieneambounito(2, 21, 20)", "True"},
        {"estrazionecontieneambounito(2, 10, 21)", "False"},
        {"datatonumestr(\"07/01/2024\")", "2"}, {"datatonumestr(\"01/01/2000\")", "1"},
        {"datatonumestr(\"01/01/2030\")", "3"}, {"datatonumestr(\"non è una data\")", "1"},
        {"EstrazioneCorrente", "1"}, {"E1 + E6", "100"}, {"E7 + J", "10"},
        {"Contiene(12 + 90)", "True"}, {"ContieneAmbo(15, 88)", "True"}, {"ContieneAmboUnito(12, 33)", "False"},
        {"combinazione(1) + combinazione(6)", "61"}, {"combinazione(7)", "0"}, {"combinazione(0)", "0"},
        {"combinazione(9)", "0"}, {"lunghezzacomb", "6"}, {"Domenica + Sabato", "8"},
        {"ritardonumero(5) + uscitenumero(5)", "105"}, {"ritardonumero(91)", "0"}, {"uscitenumero(0)", "0"},
        {"ritardoambo(3, 4) + usciteambo(3, 4)", "19"}, {"ritardoambo(3, 3)", "0"}, {"usciteambo(3, 95)", "0"},
    };
    // Comparing as text lets one table cover whole numbers, Booleans and strings. Contiene(12 +
    // 90) is true because 102 is brought back to 12, while 95 in usciteambo is taken as out of
    // range and gives 0.
    for (const auto& c : casi) EXPECT_EQ(Valore(QString::fromUtf8(c.espressione)).InTesto(), c.atteso) << c.espressione;
    host.accettate[1] = false;
    EXPECT_FALSE(Valore("estrazioneaccettata(2)").Vero());
    host.tabelleArchivio = false;
    EXPECT_EQ(Intero("ritardonumero(5)"), 0);
    host.corrente = 99;   // outside the archive: the current draw reads as empty
    EXPECT_EQ(Intero("E1 + J"), 0);
}

TEST_F(ScriptControllerTest, CoppieTerneEOccorrenze) {
    host.corrente = 0;   // 12 15 33 47 61 88
    // 12 and 15 are the only pair in one decade, and the argument picks which of the two is
    // returned. With a single match nothing is signalled as multiple.
    EXPECT_EQ(Intero("AmboStessaDecina(1)"), 12);
    EXPECT_EQ(Intero("AmboStessaDecina(2)"), 15);
    EXPECT_EQ(host.multipli, 0);
    // The first argument is the decade as DecinaNaturale counts it: 2 covers 11 to 20 and 5 covers
    // 41 to 50. Position 0 gives 0.
    EXPECT_EQ(Intero("NumeriUnitiDecina(2, 2)"), 15);
    EXPECT_EQ(Intero("NumeriDecina(5, 1)"), 47);
    EXPECT_EQ(Intero("NumeriDecina(5, 0)"), 0);
    host.corrente = 1;   // 10 20 21 40 50 90
    // More than one pair lies 10 apart, such as 10 with 20 and 40 with 50. The first is used, and
    // the host is told once that there were others.
    EXPECT_EQ(Intero("NumeriDistanza(10, 1)"), 10);
    EXPECT_EQ(host.multipli, 1);
    EXPECT_TRUE(Valore("ContieneDistanzaUnita(1)").Vero());
    EXPECT_FALSE(Valore("ContieneDistanzaUnita(5)").Vero());
    EXPECT_EQ(Intero("NumeriSomma(30, 2)"), 20);
    host.corrente = 2;   // 11 2 33 44 60 70
    host.multipli = 0;
    // 33 and 44 are the first neighbouring twins, because 2 separates 11 from 33. Without the need
    // to be neighbours the twins are 11, 33 and 44, so position 3 gives 44 and position 4 gives 0.
    EXPECT_EQ(Intero("NumeriUnitiGemelli(2)"), 44);
    EXPECT_EQ(Intero("NumeriGemelli(3)"), 44);
    EXPECT_EQ(Intero("NumeriGemelli(4)"), 0);
    EXPECT_TRUE(Valore("ContieneGemelliUniti(2)").Vero());
    EXPECT_EQ(Intero("TernoStessaCadenza(3)"), 0);
    EXPECT_EQ(Intero("TernoUnitoStessaCadenza(4)"), 0);
    EXPECT_EQ(Intero("NumeriCadenza(0, 2)"), 70);
    EXPECT_EQ(host.multipli, 0);
}

TEST_F(ScriptControllerTest, TabelleDeiMetodiOrdinate) {
    for (int n = 1; n <= 90; ++n) {
        host.ritardi[n] = n % 10;
        // The delays tie in groups of nine, with 9, 19 and so on up to 89 sharing the highest
        // value, so the first two places show how ties are ordered.
        host.uscite[n] = n == 42 ? 500 : (n == 7 ? 400 : 1);
    }
    EXPECT_EQ(Intero("numerofrequente(1)"), 42);   // most appearances first
    EXPECT_EQ(Intero("numerofrequente(2)"), 7);
    EXPECT_EQ(Intero("numerofrequente(3)"), 1);    // equal values: the lower number first
    EXPECT_EQ(Intero("numeroritardato(1)"), 9);
    EXPECT_EQ(Intero("numeroritardato(2)"), 19);
    EXPECT_EQ(Intero("numeroritardato(91)"), 0);
    host.tabelleMetodi = false;
    EXPECT_EQ(Intero("numerofrequente(1)"), 0);
}

TEST_F(ScriptControllerTest, UnErroreDiUnaFunzioneDiventaErroreDelloScript) {
    TScript s;
    s.ImpostaSintassi("PascalScript");
    // The text 'x' for an Integer parameter passes Compila and fails only when the call runs, so
    // the error carries the line of that call, 4.
    s.ImpostaLinee({"function f: Integer;", "begin", "  Result := 1;", "  Result := E1 + estrazione('x', 1);", "end;",
                    "begin", "end."});
    controllore.AddInterfaceMethods(s);
    ASSERT_TRUE(s.Compila());
    TValoreScript r;
    EXPECT_FALSE(s.Chiama("f", {}, r));
    EXPECT_EQ(s.Errore().riga, 4);
    controllore.ImpostaContesto(nullptr);
    s.ImpostaLinee({"function f: Integer;", "begin", "  Result := Fuori90(0);", "  Result := Result + E1;", "end;",
                    "begin", "end."});
    ASSERT_TRUE(s.Compila());
    EXPECT_FALSE(s.Chiama("f", {}, r));
    EXPECT_EQ(s.Errore().riga, 4);
    EXPECT_TRUE(s.Errore().messaggio.contains("non disponibili"));
    // A function with the wrong number of arguments does not compile.
    s.ImpostaLinee({"function f: Integer;", "begin", "  Result := Fuori90(1, 2);", "end;", "begin", "end."});
    EXPECT_FALSE(s.Compila());
    EXPECT_EQ(s.Errore().riga, 3);
}

// Scripts are user input: every function, with any argument, answers without
// reading outside its data (run under AddressSanitizer locally).
TEST_F(ScriptControllerTest, OgniFunzioneConArgomentiEstremi) {
    // The values sit on both sides of limits such as the column positions and the highest number,
    // 90, and at the ends of the 32-bit range. Within one call each Integer parameter gets the
    // same value.
    const int64_t estremi[] = {INT32_MIN, -91, -1, 0, 1, 3, 6, 7, 8, 9, 90, 91, 181, INT32_MAX};
    // The archive has three draws: 0 and 2 are the first and last, -1 and 1000 lie outside.
    for (int corrente : {0, 2, -1, 1000}) {
        host.corrente = corrente;
        for (const auto& f : TScriptController::Funzioni()) {
            TDichiarazioneHost d;
            QString err;
            ASSERT_TRUE(AnalizzaDichiarazioneHost(QString::fromLatin1(f.dichiarazione), d, err));
            for (int64_t x : estremi) {
                std::vector<TValoreScript> args;
                for (TTipoDato t : d.parametri)
                    args.push_back(t == TTipoDato::Testo ? TValoreScript::DaTesto("31/02/2024") : TValoreScript::DaIntero(x));
                TValoreScript r;
                ASSERT_TRUE(controllore.CallMethod(d.nome, args.data(), static_cast<int>(args.size()), r, err))
                    << f.dichiarazione << " " << x << ": " << err.toStdString();
                // Even the answer to an out-of-range argument must have the declared type.
                const TValoreScript::Tipo atteso = d.risultato == TTipoDato::Intero     ? TValoreScript::Intero
                                                   : d.risultato == TTipoDato::Booleano ? TValoreScript::Booleano
                                                                                        : TValoreScript::Testo;
                EXPECT_EQ(r.tipo, atteso) << f.dichiarazione;
            }
        }
    }
}

TEST_F(ScriptControllerTest, IlDispatcherPerNome) {
    TValoreScript args[2] = {TValoreScript::DaIntero(2), TValoreScript::DaReale(7.0)};
    TValoreScript r;
    QString err;
    ASSERT_TRUE(controllore.CallMethod("ESTRAZIONE", args, 2, r, err));
    EXPECT_EQ(r.i, 7);   // the Jolly
    // An unknown name is not an error here: the call succeeds with the Integer 0.
    ASSERT_TRUE(controllore.CallMethod("sconosciuta", nullptr, 0, r, err));
    EXPECT_EQ(r.tipo, TValoreScript::Intero);
    EXPECT_EQ(r.i, 0);
    TValoreScript testo = TValoreScript::DaTesto("06/01/2024");
    ASSERT_TRUE(controllore.CallMethod("datatonumestr", &testo, 1, r, err));
    EXPECT_EQ(r.i, 1);
}

TEST_F(ScriptControllerTest, GliScriptPredefinitiDellaCondizioneRestituisconoZero) {
    struct Caso { const char* sintassi; QStringList linee; };
    const Caso casi[] = {
        {"PascalScript", {"Function calcola : Integer;", "Begin", "  Result:=0", "End;", "begin", "end."}},
        {"BasicScript", {"Function calcola", "  return 0", "End Function"}},
        {"JScript", {"function calcola ()", "{", "  return 0", "}"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.sintassi);
        TScript s;
        s.ImpostaSintassi(c.sintassi);
        s.ImpostaLinee(c.linee);
        controllore.AddInterfaceMethods(s);
        ASSERT_TRUE(s.Compila()) << s.Errore().messaggio.toStdString();
        TValoreScript r;
        // The scripts declare calcola, so this call also checks that case is ignored, even for
        // JScript.
        ASSERT_TRUE(s.Chiama("Calcola", {}, r));
        int64_t v = -1;
        ASSERT_TRUE(r.InIntero(v));
        EXPECT_EQ(v, 0);
    }
}

// The shape of the numbers and conditions scripts a forecast method generates:
// personal functions, one long Dim line, expressions marked by comments, and a
// return line that chains hundreds of operands.
TEST_F(ScriptControllerTest, UnoScriptDiMetodoGeneratoCompilaEGira) {
    host.corrente = 1;   // 10 20 21 40 50 90, Jolly 7
    QStringList linee = {"Function Somma3(a, b, c)", "  Somma3 = a + b + c", "End Function", "Function Calcola",
                         "Dim.."};
    QStringList dim, ritorno;
    for (int j = 1; j <= 90; ++j) {
        linee << QStringLiteral("Y%1=Fuori90(E1 + %1 * E2 - Somma3(E3, E4, J)) '_errorsemplici%1").arg(j);
        dim << QStringLiteral("Y%1").arg(j);
        ritorno << QStringLiteral("\"Y%1=\"+VarToStr(Y%1)+\" \"").arg(j);
    }
    for (int j = 1; j <= 90; ++j) {
        // k numbers the conditional variables, Y91 to Y180. %1 is j in the IF line but k in the
        // two assignments, because the order of the arg calls is reversed there.
        const int k = j + 90;
        linee << QStringLiteral("IF Contiene(%1) OR ContieneAmbo(E1, %1) THEN '_errorcond%2").arg(j).arg(k)
              << QStringLiteral("Y%1=Fuori90(Vertibile(%2)) '_errorvera%1").arg(k).arg(j) << "ELSE"
              << QStringLiteral("Y%1=Fuori90(Diametrale(%2) + X1(3, 5)) '_errorfalsa%1").arg(k).arg(j) << "END IF";
        dim << QStringLiteral("Y%1").arg(k);
        ritorno << QStringLiteral("\"Y%1=\"+VarToStr(Y%1)+\" \"").arg(k);
    }
    // Element 4 can be written only now that both loops have collected the names; the first
    // generated line stays at index 5.
    linee[4] = "Dim " + dim.join(',');
    linee << "return " + ritorno.join('+') << "End Function";
    EXPECT_GT(linee[linee.size() - 2].size(), 4000);
    TScript s;
    s.ImpostaSintassi("BasicScript");
    s.ImpostaLinee(linee);
    controllore.AddInterfaceMethods(s);
    ASSERT_TRUE(s.Compila()) << s.PosizioneErrore().toStdString() << " " << s.Errore().messaggio.toStdString();
    TValoreScript r;
    ASSERT_TRUE(s.Chiama("Calcola", {}, r)) << s.Errore().messaggio.toStdString();
    const QStringList coppie = r.InTesto().split(' ', Qt::SkipEmptyParts);
    // Each pair is followed by a blank, so SkipEmptyParts is needed to drop the empty piece at the
    // end.
    ASSERT_EQ(coppie.size(), 180);
    EXPECT_TRUE(r.InTesto().endsWith(' '));
    // The argument is 30 - 68 = -38, so this also covers a negative number.
    EXPECT_EQ(coppie[0], QStringLiteral("Y1=%1").arg(Fuori90(10 + 20 - (21 + 40 + 7))));
    // Pair n is at index n - 1. For j = 10 the condition holds and the first branch runs; for j =
    // 11 neither test holds and the ELSE branch does.
    EXPECT_EQ(coppie[90 + 9], QStringLiteral("Y100=%1").arg(Vertibile(10)));     // 10 is drawn
    EXPECT_EQ(coppie[90 + 10], QStringLiteral("Y101=%1").arg(Diametrale(11) + 3));

    // The conditions script: every condition in parentheses joined by AND.
    QStringList condizioni;
    for (int i = 0; i < 50; ++i) condizioni << QStringLiteral("(E1 + %1 > 0)").arg(i);
    TScript c;
    c.ImpostaSintassi("BasicScript");
    c.ImpostaLinee({"Function Valuta", "RETURN (" + condizioni.join(" AND ") + ")", "End Function"});
    controllore.AddInterfaceMethods(c);
    ASSERT_TRUE(c.Compila()) << c.Errore().messaggio.toStdString();
    ASSERT_TRUE(c.Chiama("valuta", {}, r));
    EXPECT_TRUE(r.Vero());

    // An error in one generated line is reported at that line, where its mark is.
    linee[5 + 41] = "Y42=Fuori90(E1 +) '_errorsemplici42";
    s.ImpostaLinee(linee);
    EXPECT_FALSE(s.Compila());
    // Five lines precede Y1, so Y42 is at index 46, and script lines count from 1, giving 47.
    EXPECT_EQ(s.Errore().riga, 5 + 41 + 1);
    EXPECT_TRUE(linee[s.Errore().riga - 1].contains("'_errorsemplici42"));
}
