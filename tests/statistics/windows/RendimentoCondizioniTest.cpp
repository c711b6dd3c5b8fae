// The yield window: its rows from the manager's entries, the percentages, the
// double click to the condition's editor or to the links and superlinks
// windows with the clicked row current again; the run cancelled shows no
// window and leaves the system's columns as they were; the figures of a
// reduced system, also when its only table is the one cleared, and of a
// system whose places are all fixed.
#include <gtest/gtest.h>

#include <QLocale>
#include <QScopeGuard>
#include <QSettings>
#include <array>
#include <bit>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "conditions/RegistroEditor.h"
#include "conditions/TInfoCondizione.h"
#include "core/CartelleDati.h"
#include "core/windows/EsecuzioneModale.h"
#include "statistics/windows/TFormRendimentoCondizioni.h"
#include "support/AvvioProgramma.h"
#include "support/SistemaCondizionato.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "system/SupportoSistema.h"
#include "support/Elemento.h"

namespace {
constexpr uint8_t TipoProva = 250;
int editorAperti = 0;
void EditorProva(T_Cond_Common&) { ++editorAperti; }

QString Testo(const TFormRendimentoCondizioni& f, int r, int c) { return Esiste(f.MemDataCond->item(r, c))->text(); }
}  // namespace

TEST(RendimentoCondizioni, RigheEDoppioClic) {
    editorAperti = 0;
    TAmbienteAvvio amb;
    T_Sistema& s = amb.Sistema();
    for (int i = 0; i < 24; ++i) s.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, uint8_t(10 + i), 0, 0});
    T_Cond_Common condizione(GestoreCondizionamenti);
    condizione.Tipo = TipoProva;
    editorAperti = 0;
    RegistraEditorCondizione(TipoProva, &EditorProva);
    auto& lista = GestoreCondizionamenti->ListaPunteggi;
    lista.clear();
    lista.push_back({&condizione, "Pari e Dispari", "Pari", nullptr, nullptr, 12, false});
    lista.push_back({nullptr, "Super Link", "Super Link A", nullptr, nullptr, 3, false});
    lista.push_back({nullptr, "Link", "Link B", nullptr, nullptr, 0, false});
    int superlink = 0, link = 0;
    TFormRendimentoCondizioni::ApriSuperlink = [&] { ++superlink; };
    TFormRendimentoCondizioni::ApriLink = [&] { ++link; };

    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    GestoreCondizionamenti->ColonneBaseRendimento = 24;  // what the run measured from
    TFormRendimentoCondizioni f;
    f.LocCondizionamenti = GestoreCondizionamenti;
    f.LocSistema = &s;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), "Analisi del Rendimento delle Condizioni del Sistema");
    ASSERT_EQ(f.MemDataCond->rowCount(), 3);
    EXPECT_EQ(Testo(f, 0, 0), "Pari e Dispari");
    EXPECT_EQ(Testo(f, 0, 1), "Pari");
    EXPECT_EQ(Testo(f, 0, 2), "12");
    EXPECT_EQ(Testo(f, 0, 3), "50,00 %");
    EXPECT_EQ(Testo(f, 1, 3), "12,50 %");
    EXPECT_EQ(Testo(f, 2, 3), "0,00 %");
    EXPECT_EQ(f.GridCond->currentIndex().row(), 0);

    struct Caso {
        int riga, editor, superlink, link;
    };
    for (const Caso& k : {Caso{0, 1, 0, 0}, Caso{1, 1, 1, 0}, Caso{2, 1, 1, 1}}) {
        SCOPED_TRACE(k.riga);
        f.DoppioClic(k.riga);
        EXPECT_EQ(editorAperti, k.editor);
        EXPECT_EQ(superlink, k.superlink);
        EXPECT_EQ(link, k.link);
        EXPECT_EQ(f.MemDataCond->rowCount(), 3);
        EXPECT_EQ(f.GridCond->currentIndex().row(), k.riga);  // the clicked row current again
    }

    // No columns: no percentages.
    s.Colonne->Clear();
    GestoreCondizionamenti->ColonneBaseRendimento = 0;
    f.Esegui();
    EXPECT_TRUE(Testo(f, 0, 3).isEmpty());
    f.close();
    lista.clear();
    TFormRendimentoCondizioni::ApriSuperlink = {};
    TFormRendimentoCondizioni::ApriLink = {};
    RegistraEditorCondizione(TipoProva, nullptr);
    QLocale::setDefault(prima);
}

namespace {
// A yield run that develops the system into other columns, as each table's
// removal does, and stops when its progress window is cancelled.
struct TGestoreRendimento : T_GestoreCondizionamenti {
    bool CalcolaRendimento(T_SistemaCondizionamenti&, T_AvanzamentoRendimento* a) override {
        a->Apri(1, "Elaborazione in corso...");
        SistemaCorrente->Colonne->Clear();
        SistemaCorrente->Colonne->AggiungiColonna(T_Colonna{7, 8, 9, 10, 11, 12, 0, 0});
        const bool annullato = a->Annullato();
        a->Chiudi();
        return !annullato;
    }
};
struct TAvanzamentoProva : T_AvanzamentoRendimento {
    bool annulla = false;
    int aperto = 0, chiuso = 0;
    void Apri(int, const QString&) override { ++aperto; }
    void Posiziona(int) override {}
    bool Annullato() override { return annulla; }
    void Chiudi() override { ++chiuso; }
};
}  // namespace

TEST(RendimentoCondizioni, CorsaAnnullataOCompletaColonneRimesse) {
    TAmbienteAvvio amb;
    T_Sistema& s = amb.Sistema();
    for (int i = 0; i < 5; ++i) s.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, uint8_t(10 + i), 0, 0});
    TGestoreRendimento rendimento;
    T_GestoreCondizionamenti* gestore = GestoreCondizionamenti;
    GestoreCondizionamenti = &rendimento;
    int mostrate = 0;
    TEsecutoreModale prima = ImpostaEsecutoreModale([&](QDialog& d) {
        ++mostrate;
        EXPECT_TRUE(dynamic_cast<TFormRendimentoCondizioni*>(&d));
        return 0;
    });
    for (bool annulla : {true, false}) {
        SCOPED_TRACE(annulla);
        TAvanzamentoProva avanzamento;
        avanzamento.annulla = annulla;
        mostrate = 0;
        EXPECT_EQ(ApriRendimentoCondizioni(nullptr, &avanzamento), !annulla);
        EXPECT_EQ(mostrate, annulla ? 0 : 1);
        EXPECT_EQ(avanzamento.chiuso, 1);
        ASSERT_EQ(s.Colonne->NumeroDiColonne(), 5);
        EXPECT_EQ((*s.Colonne)[4][5], 14);
    }
    ImpostaEsecutoreModale(prima);
    GestoreCondizionamenti = gestore;
}

namespace {
// A yield run with no table to take away: its progress window opened and
// closed at once, as with no condition in use.
struct TGestoreSenzaTabelle : T_GestoreCondizionamenti {
    bool CalcolaRendimento(T_SistemaCondizionamenti&, T_AvanzamentoRendimento* a) override {
        a->Apri(0, "Elaborazione in corso...");
        a->Chiudi();
        return true;
    }
};
}  // namespace

// The progress window closed before the result shows stays closed: it does
// not come back over the result window and hold it until "Annulla".
TEST(RendimentoCondizioni, LAvanzamentoChiusoNonTorna) {
    TAmbienteAvvio amb;
    TGestoreSenzaTabelle rendimento;
    T_GestoreCondizionamenti* gestore = GestoreCondizionamenti;
    GestoreCondizionamenti = &rendimento;
    QStringList visibili;
    TEsecutoreModale prima = ImpostaEsecutoreModale([&](QDialog& d) {
        d.show();
        QTest::qWait(100);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &d) visibili << w->objectName();
        d.hide();
        return 0;
    });
    EXPECT_TRUE(ApriRendimentoCondizioni(nullptr));
    EXPECT_EQ(visibili.join(", ").toStdString(), "");
    ImpostaEsecutoreModale(prima);
    GestoreCondizionamenti = gestore;
}

namespace {
// The columns of 1..n that each of the two tests lets through: [0] both,
// [1] the even count only, [2] the runs only.
std::array<int64_t, 3> Conteggi(int n) {
    std::array<int64_t, 3> r{};
    std::array<int, 6> x{};
    std::function<void(int, int)> scegli = [&](int da, int k) {
        if (k == 6) {
            const bool p = sistema_condizionato::PariAccettati(x), c = sistema_condizionato::CorseAccettate(x);
            r[0] += p && c;
            r[1] += p;
            r[2] += c;
            return;
        }
        for (int v = da; v <= n; ++v) {
            x[size_t(k)] = v;
            scegli(v + 1, k + 1);
        }
    };
    scegli(1, 0);
    return r;
}

// The yield window's rows after "Rendimento delle Condizioni": table caption
// -> (columns, percentage) as shown; unita, when given, gets the heading of
// the yields and the line above the grid; tagliate, when given, the headings
// the grid cuts, one a line.
std::map<QString, std::pair<QString, QString>> Rendimenti(QStringList* unita = nullptr,
                                                          std::string* tagliate = nullptr) {
    std::map<QString, std::pair<QString, QString>> r;
    TEsecutoreModale prima = ImpostaEsecutoreModale([&](QDialog& d) {
        auto* f = dynamic_cast<TFormRendimentoCondizioni*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f) return 0;
        f->show();
        for (int k = 0; k < f->MemDataCond->rowCount(); ++k)
            r[Testo(*f, k, 1)] = {Testo(*f, k, 2), Testo(*f, k, 3)};
        if (unita) *unita = {Esiste(f->MemDataCond->horizontalHeaderItem(2))->text(), f->Label1->text()};
        if (tagliate) {
            QStringList t;
            for (const QHeaderView* h : {f->GridCond->horizontalHeader(), f->GridCond->verticalHeader()})
                testsupport::TestiTagliatiIntestazione(*h, t);
            *tagliate = t.join(u'\n').toStdString();
        }
        f->hide();
        return 0;
    });
    TAvanzamentoProva avanzamento;
    EXPECT_TRUE(ApriRendimentoCondizioni(nullptr, &avanzamento));
    ImpostaEsecutoreModale(prima);
    return r;
}

// Each table's increase over the system's own count, and its share of it in
// the Italian format.
std::map<QString, std::pair<QString, QString>> Attesi(int n) {
    const auto c = Conteggi(n);
    auto riga = [&](int64_t senza) {
        const double perc = double(senza - c[0]) / double(c[0]) * 100.0;
        return std::make_pair(QString::number(senza - c[0]),
                              QString::number(perc, 'f', 2).replace('.', ',') + " %");
    };
    return {{QStringLiteral("Pari (Pres.)"), riga(c[2])}, {QStringLiteral(" "), riga(c[1])}};
}
}  // namespace

// After a development, after loading the saved system into a fresh program,
// and after loading it once a bigger system was developed: the increases of
// each table and their share of the system's own columns.
TEST(RendimentoCondizioni, FigureDopoSviluppoECaricamento) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString nome = testsupport::NuovaCartella() + "/Dieci.Qst";
    const auto attesi = Attesi(10);
    {
        TAvvioGestori avvio;
        TRegistroMessaggi msg;
        T_Sistema& s = *SistemaCorrente;
        sistema_condizionato::Imposta(s, 10);
        ASSERT_TRUE(s.Sviluppa());
        ASSERT_EQ(s.Colonne->NumeroDiColonne(), Conteggi(10)[0]);
        EXPECT_EQ(Rendimenti(), attesi);
        EXPECT_EQ(s.Colonne->NumeroDiColonne(), Conteggi(10)[0]);
        s.NomeFile = nome;
        ASSERT_TRUE(s.Salva());
    }
    for (bool maggiore : {false, true}) {
        SCOPED_TRACE(maggiore);
        TAvvioGestori avvio;
        TRegistroMessaggi msg;
        T_Sistema& s = *SistemaCorrente;
        if (maggiore) {
            sistema_condizionato::Imposta(s, 14);
            ASSERT_TRUE(s.Sviluppa());
            ASSERT_EQ(s.Colonne->NumeroDiColonne(), Conteggi(14)[0]);
        }
        ASSERT_TRUE(s.Carica(nome));
        ASSERT_EQ(s.Colonne->NumeroDiColonne(), Conteggi(10)[0]);
        EXPECT_EQ(Rendimenti(), attesi);
    }
    QLocale::setDefault(prima);
}

// A system reduced as it develops: the increases are those of the
// development, and so is the count their share is taken of; the reduced
// columns stay.
TEST(RendimentoCondizioni, FigureDiUnSistemaRidotto) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    TAvvioGestori avvio;
    TRegistroMessaggi msg;
    T_Sistema& s = *SistemaCorrente;
    sistema_condizionato::Imposta(s, 10);
    s.Elaborazione.UsaAutoRiduzione = true;
    ASSERT_TRUE(s.Sviluppa());
    const int64_t ridotte = s.Colonne->NumeroDiColonne();
    ASSERT_GT(ridotte, 0);
    ASSERT_LT(ridotte, Conteggi(10)[0]);
    EXPECT_EQ(Rendimenti(), Attesi(10));
    EXPECT_EQ(s.Colonne->NumeroDiColonne(), ridotte);
    QLocale::setDefault(prima);
}

namespace {
// A reduced system of 1..n with "Pari" 2 to 4 and, when asked, no run of
// three consecutive numbers, each saved as its editor saves a single
// condition, and the given fixed numbers: the "Cinque" reduction as the
// system develops, or the orthogonal one of guarantee G (0: none).
struct TSistemaRidotto {
    int n, g;
    std::vector<int> fisse;
    bool corse;
};

void ImpostaRidotto(T_Sistema& s, const TSistemaRidotto& k) {
    sistema_condizionato::ImpostaPronostico(s, k.n);
    TCombinazione f;
    for (int v : k.fisse) f.AggiungiNumeri({uint8_t(v)});
    s.Fisse.Copia(f);
    s.Elaborazione.UsaAutoRiduzione = k.g == 0;
    s.Elaborazione.PuntiDaRidurre = 1;
    s.Elaborazione.UsaOrtogonale = k.g > 0;
    if (k.g > 0) s.Elaborazione.GaranziaOrtogonale = uint8_t(k.g);
    std::unique_ptr<T_Cond_Common> pari = GestoreCondizionamenti->CreaCondizione(T_PariDispari::Codice);
    auto& pd = dynamic_cast<T_PariDispari&>(*pari);
    for (int v : {2, 3, 4}) pd.TabPari->Presenza.Valori[size_t(v)].Stato = 1;
    GestoreCondizionamenti->Condizione(T_PariDispari::Codice)->Assegna(pd);
    if (!k.corse) return;
    std::unique_ptr<T_Cond_Common> corse = GestoreCondizionamenti->CreaCondizione(T_NumeriConsecutivi::Codice);
    auto& nc = dynamic_cast<T_NumeriConsecutivi&>(*corse);
    for (int v : {1, 2}) nc.TabConsecutivita->Presenza.Valori[size_t(v)].Stato = 1;
    GestoreCondizionamenti->Condizione(T_NumeriConsecutivi::Codice)->Assegna(nc);
}

// By a plain loop over the combinations of 1..n that the development counts
// (of six numbers, of G for the orthogonal reduction) holding the fixed
// numbers: each table's increase over the count with every table, and its
// share of that count in the Italian format; and that count.
std::pair<std::map<QString, std::pair<QString, QString>>, int64_t> AttesiRidotto(const TSistemaRidotto& k) {
    const int lunghezza = k.g > 0 ? k.g : 6;
    uint32_t fisse = 0, pari = 0;
    for (int v : k.fisse) fisse |= 1u << (v - 1);
    for (int v = 2; v <= k.n; v += 2) pari |= 1u << (v - 1);
    int64_t tutte = 0, soloPari = 0, soloCorse = 0;
    for (uint32_t m = 0; m < (1u << k.n); ++m) {
        if (std::popcount(m) != lunghezza || (m & fisse) != fisse) continue;
        const int p = std::popcount(m & pari);
        const bool okPari = p >= 2 && p <= 4, okCorse = !k.corse || (m & m >> 1 & m >> 2) == 0;
        tutte += okPari && okCorse;
        soloPari += okPari;
        soloCorse += okCorse;
    }
    EXPECT_GT(tutte, 0);
    const auto riga = [&](int64_t senza) {
        const double perc = double(senza - tutte) / double(tutte) * 100.0;
        return std::make_pair(QString::number(senza - tutte), QString::number(perc, 'f', 2).replace('.', ',') + " %");
    };
    std::map<QString, std::pair<QString, QString>> r{{QStringLiteral("Pari (Pres.)"), riga(soloCorse)}};
    if (k.corse) r[QStringLiteral(" ")] = riga(soloPari);
    return {r, tutte};
}

// The rows as one line, "table: columns / percentage", for the failure text.
std::string Righe(const std::map<QString, std::pair<QString, QString>>& r) {
    QString t;
    for (const auto& [tabella, resa] : r) t += QStringLiteral("[%1: %2 / %3]").arg(tabella, resa.first, resa.second);
    return t.toStdString();
}
}  // namespace

// Automatic and orthogonal reductions with one table or two, with fixed
// numbers or none: each table's increase and the count it is a share of are
// in the development's one unit, also when the table cleared was the only
// active one, and the heading and the line above the grid name it: columns,
// or for the orthogonal reduction combinations of G numbers. After the
// development and after "Carica"; the reduced columns stay.
TEST(RendimentoCondizioni, UnaODueTabelleDiUnSistemaRidotto) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const std::vector<int> nessuna, dueFisse{3, 8};
    std::vector<TSistemaRidotto> casi{{12, 0, nessuna, false}, {12, 0, dueFisse, false},
                                      {14, 0, {3, 8, 11, 12}, false}, {12, 0, nessuna, true},
                                      {12, 0, dueFisse, true}};
    for (int g : {3, 4, 5})
        for (const auto& fisse : {nessuna, dueFisse})
            for (bool corse : {false, true}) casi.push_back({12, g, fisse, corse});
    for (const TSistemaRidotto& k : casi) {
        SCOPED_TRACE(QStringLiteral("n %1, G %2, fisse %3, tabelle %4")
                         .arg(k.n)
                         .arg(k.g)
                         .arg(k.fisse.size())
                         .arg(k.corse ? 2 : 1)
                         .toStdString());
        const auto [righe, sviluppate] = AttesiRidotto(k);
        const std::string attesi = Righe(righe);
        const QStringList unita =
            k.g > 0 ? QStringList{"Rendim. (comb.)",
                                  QString("Rendimento di una condizione = incremento di combinazioni di %1 numeri "
                                          "conseguente alla sua eliminazione")
                                      .arg(k.g)}
                    : QStringList{"Rendim. (col.)",
                                  "Rendimento di una condizione = incremento di colonne conseguente alla sua "
                                  "eliminazione"};
        QStringList mostrata;
        const QString nome = testsupport::NuovaCartella() + "/Ridotto.Qst";
        int64_t ridotte = 0;
        {
            TAvvioGestori avvio;
            TRegistroMessaggi msg;
            T_Sistema& s = *SistemaCorrente;
            ImpostaRidotto(s, k);
            ASSERT_TRUE(s.Sviluppa());
            ridotte = s.Colonne->NumeroDiColonne();
            ASSERT_GT(ridotte, 0);
            if (k.g == 0) {
                ASSERT_LT(ridotte, sviluppate);
            }
            std::string tagliate;
            EXPECT_EQ(Righe(Rendimenti(&mostrata, &tagliate)), attesi);
            EXPECT_EQ(mostrata.join(" | ").toStdString(), unita.join(" | ").toStdString());
            EXPECT_EQ(tagliate, "");
            EXPECT_EQ(s.Colonne->NumeroDiColonne(), ridotte);
            EXPECT_EQ(msg.Testi().join('|').toStdString(), "");
            s.NomeFile = nome;
            ASSERT_TRUE(s.Salva());
        }
        TAvvioGestori avvio;
        TRegistroMessaggi msg;
        T_Sistema& s = *SistemaCorrente;
        ASSERT_TRUE(s.Carica(nome));
        ASSERT_EQ(s.Colonne->NumeroDiColonne(), ridotte);
        mostrata.clear();
        EXPECT_EQ(Righe(Rendimenti(&mostrata)), attesi);
        EXPECT_EQ(mostrata.join(" | ").toStdString(), unita.join(" | ").toStdString());
        EXPECT_EQ(s.Colonne->NumeroDiColonne(), ridotte);
        EXPECT_EQ(msg.Testi().join('|').toStdString(), "");
    }
    QLocale::setDefault(prima);
}

// The headings whole, in the font the program uses and in a larger one: the
// yields of columns and of combinations of G numbers.
TEST(RendimentoCondizioni, OgniIntestazioneIntera) {
    const QFont carattere = QApplication::font();
    const auto rimetti = qScopeGuard([&] { QApplication::setFont(carattere); });
    for (int punti : {0, 16})
        for (int g : {0, 3}) {
            SCOPED_TRACE(testing::Message() << (punti ? punti : carattere.pointSize()) << " points, G " << g);
            QFont f = carattere;
            if (punti) f.setPointSize(punti);
            QApplication::setFont(f);
            TAvvioGestori avvio;
            TRegistroMessaggi msg;
            T_Sistema& s = *SistemaCorrente;
            ImpostaRidotto(s, {12, g, {}, true});
            ASSERT_TRUE(s.Sviluppa());
            std::string tagliate;
            QStringList unita;
            Rendimenti(&unita, &tagliate);
            EXPECT_EQ(unita.value(0).toStdString(), g ? "Rendim. (comb.)" : "Rendim. (col.)");
            EXPECT_EQ(tagliate, "");
        }
}

namespace {
// A system of 1..n whose every free place is fixed: the orthogonal
// development of G numbers with G fixed ones, or (G 0) columns of six with six
// fixed ones, as a system file may hold them. One table, "Pari" with the even
// counts given, saved as its editor saves it.
struct TTuttiFissi {
    int n, g;
    std::vector<int> fisse, pari;
};

void ImpostaTuttiFissi(T_Sistema& s, const TTuttiFissi& k) {
    sistema_condizionato::ImpostaPronostico(s, k.n);
    TCombinazione f;
    for (int v : k.fisse) f.AggiungiNumeri({uint8_t(v)});
    s.Fisse.Copia(f);
    s.Elaborazione.UsaAutoRiduzione = false;
    s.Elaborazione.UsaOrtogonale = k.g > 0;
    if (k.g > 0) s.Elaborazione.GaranziaOrtogonale = uint8_t(k.g);
    std::unique_ptr<T_Cond_Common> pari = GestoreCondizionamenti->CreaCondizione(T_PariDispari::Codice);
    auto& pd = dynamic_cast<T_PariDispari&>(*pari);
    for (int v : k.pari) pd.TabPari->Presenza.Valori[size_t(v)].Stato = 1;
    GestoreCondizionamenti->Condizione(T_PariDispari::Codice)->Assegna(pd);
}

// By a plain loop over the combinations of 1..n of the development's length
// holding the fixed numbers: those the table passes, and all of them.
std::pair<int64_t, int64_t> ContaTuttiFissi(const TTuttiFissi& k) {
    const int lunghezza = k.g > 0 ? k.g : 6;
    uint32_t fisse = 0, pari = 0;
    for (int v : k.fisse) fisse |= 1u << (v - 1);
    for (int v = 2; v <= k.n; v += 2) pari |= 1u << (v - 1);
    int64_t passano = 0, tutte = 0;
    for (uint32_t m = 0; m < (1u << k.n); ++m) {
        if (std::popcount(m) != lunghezza || (m & fisse) != fisse) continue;
        ++tutte;
        const int p = std::popcount(m & pari);
        passano += std::find(k.pari.begin(), k.pari.end(), p) != k.pari.end();
    }
    return {passano, tutte};
}

// The worker count the program's development reads, while alive.
struct TLavoratori {
    explicit TLavoratori(int n) { Imposta(n); }
    ~TLavoratori() {
        QSettings ini(CartellaDatiApplicazione() + QStringLiteral("/Brivasto.ini"), QSettings::IniFormat);
        ini.remove(QStringLiteral("Sviluppo/Lavoratori"));
    }
    static void Imposta(int n) {
        QSettings ini(CartellaDatiApplicazione() + QStringLiteral("/Brivasto.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Sviluppo/Lavoratori"), n);
    }
};
}  // namespace

// Every free place fixed: the one combination of the fixed numbers is tested
// and kept when the table passes it. "Sviluppo" develops it (and the
// orthogonal reduction covers it with one column holding it), the yield counts
// from it after the development and after "Carica", and so does the estimate
// of the columns of six. On one worker and on four.
TEST(RendimentoCondizioni, OgniPostoFissoUnaCombinazione) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const std::vector<int> tutte{0, 1, 2, 3, 4, 5, 6};
    const TTuttiFissi casi[] = {
        {15, 3, {2, 7, 12}, tutte},          {15, 3, {2, 7, 12}, {0, 1, 3}},
        {20, 4, {3, 8, 11, 16}, tutte},      {20, 4, {3, 8, 11, 16}, {0, 1}},
        {20, 5, {3, 8, 11, 16, 19}, tutte},  {20, 5, {3, 8, 11, 16, 19}, {3, 4, 5}},
        {12, 0, {1, 4, 6, 9, 10, 12}, tutte}, {12, 0, {1, 4, 6, 9, 10, 12}, {0, 1, 2}},
    };
    for (const TTuttiFissi& k : casi) {
        for (int lavoratori : {1, 4}) {
            SCOPED_TRACE(QStringLiteral("n %1, G %2, fisse %3, pari %4 di 7, lavoratori %5")
                             .arg(k.n)
                             .arg(k.g)
                             .arg(k.fisse.size())
                             .arg(k.pari.size())
                             .arg(lavoratori)
                             .toStdString());
            const auto [passano, combinazioni] = ContaTuttiFissi(k);
            ASSERT_EQ(combinazioni, 1);
            // Without the table the fixed combination is the system: one more column.
            const std::map<QString, std::pair<QString, QString>> righe{
                {QStringLiteral("Pari (Pres.)"),
                 {QString::number(combinazioni - passano), passano > 0 ? QStringLiteral("0,00 %") : QString()}}};
            const std::string attesi = Righe(righe);
            const auto tieneLeFisse = [&](const T_Sistema& s) {
                for (const T_Colonna& c : *s.Colonne)
                    for (int v : k.fisse)
                        if (std::find(c.begin(), c.begin() + 6, uint8_t(v)) == c.begin() + 6) return false;
                return true;
            };
            const QString nome = testsupport::NuovaCartella() + "/Fisse.Qst";
            {
                TAvvioGestori avvio;
                TRegistroMessaggi msg;
                TLavoratori lavoro(lavoratori);
                T_Sistema& s = *SistemaCorrente;
                ImpostaTuttiFissi(s, k);
                s.Sviluppa();
                EXPECT_EQ(s.ColonneFinali, passano);
                EXPECT_EQ(s.Colonne->NumeroDiColonne(), passano);
                EXPECT_TRUE(tieneLeFisse(s));
                const int64_t colonne = s.Colonne->NumeroDiColonne();
                EXPECT_EQ(Righe(Rendimenti()), attesi);
                EXPECT_EQ(s.Colonne->NumeroDiColonne(), colonne);
                s.NomeFile = nome;
                ASSERT_TRUE(s.Salva());
                if (k.g == 0) {
                    s.ExitPoll();
                    EXPECT_EQ(s.UltimoConteggio, passano);
                }
                EXPECT_EQ(msg.Testi().join('|').toStdString(), "");
            }
            TAvvioGestori avvio;
            TRegistroMessaggi msg;
            TLavoratori lavoro(lavoratori);
            T_Sistema& s = *SistemaCorrente;
            ASSERT_TRUE(s.Carica(nome));
            ASSERT_EQ(s.Colonne->NumeroDiColonne(), passano);
            EXPECT_EQ(Righe(Rendimenti()), attesi);
            EXPECT_EQ(s.Colonne->NumeroDiColonne(), passano);
            s.Sviluppa();
            EXPECT_EQ(s.Colonne->NumeroDiColonne(), passano);
            EXPECT_TRUE(tieneLeFisse(s));
            EXPECT_EQ(msg.Testi().join('|').toStdString(), "");
        }
    }
    QLocale::setDefault(prima);
}
