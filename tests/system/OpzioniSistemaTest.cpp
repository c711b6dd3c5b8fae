/*
 * Checks how the options of T_Elaborazione and the column source T_Sorgente start out, go into a
 * binary record and come back. OpzioniDiProva supplies values away from the defaults and
 * ConfrontaOpzioni compares two sets field by field, so loading and copying are judged alike.
 * Carica picks the options' layout from the global version, which must be set before the load, and
 * a record cut short must leave the object as it was. The last test follows a source from the
 * archive through a temporary file and back.
 */
#include <QDir>
#include <QFile>

#include "SupportoSistema.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/TArchivio.h"
#include "system/T_Elaborazione.h"
#include "system/T_Sorgente.h"
#include "support/StatoGlobale.h"

namespace {

// Each value differs from the default checked in PredefinitiERecordAttuale (K 2 against 1,
// distance 5 against 4, the two default-on switches off), so a field dropped by Salva, Carica or
// Copia shows up in the comparison.
T_Elaborazione OpzioniDiProva() {
    T_Elaborazione e;
    e.UsaRicalcolo = e.CalcoloReale = e.UsaOrtogonale = e.UsaAutoRiduzione = true;
    e.UsaCondizionamenti = e.SviluppaInMemoria = false;
    e.UsaColonneEsterne = e.UsaDistanzaMinima = true;
    e.PuntiDaRidurre = 2;
    e.DistanzaMinima = 5;
    e.GaranziaOrtogonale = 4;
    e.VinciteMultiple = 3;
    e.FileDestinatario = QStringLiteral("/tmp/destinazione città.Cmb");
    e.Avanzate = {11, 22, 33, 44};
    e.TipoOttimizzazione = {2, 3};
    return e;
}

// Knows just the fields listed here: an option added to T_Elaborazione needs its own line, or the
// round trip, copy and truncation tests pass without looking at it.
void ConfrontaOpzioni(const T_Elaborazione& a, const T_Elaborazione& b) {
    EXPECT_EQ(a.UsaRicalcolo, b.UsaRicalcolo);
    EXPECT_EQ(a.CalcoloReale, b.CalcoloReale);
    EXPECT_EQ(a.UsaOrtogonale, b.UsaOrtogonale);
    EXPECT_EQ(a.UsaCondizionamenti, b.UsaCondizionamenti);
    EXPECT_EQ(a.UsaAutoRiduzione, b.UsaAutoRiduzione);
    EXPECT_EQ(a.SviluppaInMemoria, b.SviluppaInMemoria);
    EXPECT_EQ(a.UsaColonneEsterne, b.UsaColonneEsterne);
    EXPECT_EQ(a.UsaDistanzaMinima, b.UsaDistanzaMinima);
    EXPECT_EQ(a.PuntiDaRidurre, b.PuntiDaRidurre);
    EXPECT_EQ(a.DistanzaMinima, b.DistanzaMinima);
    EXPECT_EQ(a.GaranziaOrtogonale, b.GaranziaOrtogonale);
    EXPECT_EQ(a.VinciteMultiple, b.VinciteMultiple);
    EXPECT_EQ(a.FileDestinatario, b.FileDestinatario);
    EXPECT_EQ(a.Avanzate, b.Avanzate);
    EXPECT_EQ(a.TipoOttimizzazione, b.TipoOttimizzazione);
}
}  // namespace

TEST(Elaborazione, PredefinitiERecordAttuale) {
    testsupport::StatoGlobale stato;
    const T_Elaborazione d;
    EXPECT_FALSE(d.UsaRicalcolo || d.CalcoloReale || d.UsaOrtogonale || d.UsaAutoRiduzione || d.UsaColonneEsterne ||
                 d.UsaDistanzaMinima);
    EXPECT_TRUE(d.UsaCondizionamenti && d.SviluppaInMemoria);
    EXPECT_EQ(d.PuntiDaRidurre, 1);
    EXPECT_EQ(d.DistanzaMinima, 4);
    EXPECT_EQ(d.GaranziaOrtogonale, 3);
    EXPECT_EQ(d.VinciteMultiple, 1);
    EXPECT_EQ(d.FileDestinatario, CartellaCombinazioni() + "/DestinazioneDiDefault.Cmb");
    EXPECT_EQ(d.Avanzate, (std::array<int32_t, 4>{100, 100, 100, 100}));
    EXPECT_EQ(d.TipoOttimizzazione, (std::array<uint8_t, 2>{1, 1}));

    const T_Elaborazione e = OpzioniDiProva();
    const QByteArray dati = ScriviInMemoria([&](TFileBinario& f) { return e.Salva(f); });
    // Fatal, because the fixed offsets read below would run past the end of a shorter array.
    ASSERT_EQ(dati.size(), T_Elaborazione::DimensioneRecord);
    // Field order: the four switches, the two modes, K, distance, passes, file.
    EXPECT_EQ(dati.left(9), QByteArray("\x00\x01\x01\x00\x02\x03\x02\x05\x03", 9));
    EXPECT_EQ(uint8_t(dati[9]), e.FileDestinatario.toUtf8().size() - 1);  // "à" is one Windows-1252 byte
    // The name field takes 256 bytes from offset 9, one for the length and 255 for the text, so
    // the next options start at 265; the 4 is GaranziaOrtogonale.
    EXPECT_EQ(dati.mid(265, 4), QByteArray("\x01\x04\x01\x01", 4));
    // Avanzate is four 32-bit integers, low byte first, so 11 is 0b 00 00 00 and the four fill 269
    // to 284.
    EXPECT_EQ(dati.mid(269, 4), QByteArray("\x0b\x00\x00\x00", 4));
    EXPECT_EQ(uint8_t(dati[285]), 1);

    stato.Versione(815);
    T_Elaborazione letta;
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(dati, [&](TFileBinario& f) { return letta.Carica(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
    ConfrontaOpzioni(letta, e);
    T_Elaborazione copia;
    copia.Copia(e);
    ConfrontaOpzioni(copia, e);
}

TEST(Elaborazione, RecordPrimaDella600) {
    testsupport::StatoGlobale stato;
    // 284 bytes: one mode, K stored as L - K, orthogonal pair first, no
    // external columns.
    QByteArray dati("\x01\x01\x00\x01\x02\x05\x04\x02", 8);
    // Length 3, the text and 252 bytes of padding fill the 256-byte name field: 8 + 256 + 4 + 16 =
    // 284.
    dati += char(3) + QByteArray("abc") + QByteArray(252, '\0');
    dati += QByteArray("\x01\x05\x01\x00", 4);
    for (int32_t v : {7, 8, 9, 10}) dati += QByteArray(reinterpret_cast<const char*>(&v), 4);
    ASSERT_EQ(dati.size(), T_Elaborazione::DimensioneRecordPrima600);
    struct Caso { int lunghezza; uint8_t k; };
    // K depends on the global column length: with 5 stored, 6 - 5 = 1, 7 - 5 = 2 and 8 - 5 = 3.
    for (const Caso c : {Caso{6, 1}, Caso{7, 2}, Caso{8, 3}}) {
        SCOPED_TRACE(c.lunghezza);
        stato.Versione(550);
        stato.Lunghezza(c.lunghezza);
        T_Elaborazione e;
        // Both fields are set away from their defaults first: the load must leave the second mode
        // at 0, since the old record has none, but must turn the external columns off.
        e.TipoOttimizzazione[1] = 0;
        e.UsaColonneEsterne = true;
        qint64 rimasti = -1;
        ASSERT_TRUE(LeggiDaMemoria(dati, [&](TFileBinario& f) { return e.Carica(f); }, &rimasti));
        EXPECT_EQ(rimasti, 0);
        EXPECT_EQ(e.PuntiDaRidurre, c.k);  // stored 5
        EXPECT_EQ(e.TipoOttimizzazione, (std::array<uint8_t, 2>{2, 0}));
        // The file holds 7, 8, 9, 10; the load swaps the pairs, so the orthogonal one ends up in
        // places 2 and 3.
        EXPECT_EQ(e.Avanzate, (std::array<int32_t, 4>{9, 10, 7, 8}));
        EXPECT_FALSE(e.UsaColonneEsterne);
        EXPECT_EQ(e.DistanzaMinima, 4);
        EXPECT_EQ(e.VinciteMultiple, 2);
        EXPECT_EQ(e.FileDestinatario, "abc");
        EXPECT_TRUE(e.UsaOrtogonale && e.UsaRicalcolo && !e.CalcoloReale);
        EXPECT_EQ(e.GaranziaOrtogonale, 5);
    }
}

TEST(Elaborazione, RecordTroncatoNonCambiaNulla) {
    testsupport::StatoGlobale stato;
    stato.Versione(815);
    const T_Elaborazione e = OpzioniDiProva();
    const QByteArray dati = ScriviInMemoria([&](TFileBinario& f) { return e.Salva(f); });
    // The cuts leave nothing, end among the leading bytes, inside the name field, inside the first
    // Avanzate value (269 to 272) and just before the byte at 285.
    for (int taglio : {0, 5, 100, 270, 285}) {
        SCOPED_TRACE(taglio);
        T_Elaborazione letta;
        EXPECT_FALSE(LeggiDaMemoria(dati.left(taglio), [&](TFileBinario& f) { return letta.Carica(f); }));
        ConfrontaOpzioni(letta, T_Elaborazione());
    }
}

TEST(Elaborazione, TestDerivati) {
    struct Caso { bool auto_, distanza, ortogonale, esterne; uint8_t modo; bool ottimizzata, esterna; };
    // Rows 2 and 3 show that the minimum distance rules out the optimised reduction but not the
    // external one. Row 4 shows that mode 0 rules out both for an automatic reduction, row 5 that
    // an orthogonal one still counts as optimised.
    const Caso casi[] = {
        {true, false, false, false, 1, true, false},  {true, false, false, true, 1, true, true},
        {true, true, false, true, 1, false, true},    {true, false, false, true, 0, false, false},
        {false, false, true, true, 0, true, false},   {false, false, false, true, 2, false, false},
    };
    for (const Caso& c : casi) {
        T_Elaborazione e;
        e.UsaAutoRiduzione = c.auto_;
        e.UsaDistanzaMinima = c.distanza;
        e.UsaOrtogonale = c.ortogonale;
        e.UsaColonneEsterne = c.esterne;
        e.TipoOttimizzazione[0] = c.modo;
        EXPECT_EQ(e.UsaAutoRidOrtoOttimizzata(), c.ottimizzata);
        EXPECT_EQ(e.UsaRiduzioneEsterna(), c.esterna);
    }
}

TEST(Sorgente, RecordECopia) {
    T_Sorgente s;
    EXPECT_EQ(s.Provenienza, T_Sorgente::spPronostico);
    EXPECT_EQ(s.TempProvenienza, 1);
    EXPECT_EQ(s.FileSorgente, CartellaCombinazioni() + "/Sorgente.Cmb");
    s.Provenienza = 0;
    s.FileSorgente = QStringLiteral("/dati/colonne €.Cmb");
    const QByteArray dati = ScriviInMemoria([&](TFileBinario& f) { return s.Salva(f); });
    ASSERT_EQ(dati.size(), T_Sorgente::DimensioneRecord);
    EXPECT_EQ(uint8_t(dati[0]), 0);
    T_Sorgente letta;
    ASSERT_TRUE(LeggiDaMemoria(dati, [&](TFileBinario& f) { return letta.Carica(f); }));
    EXPECT_EQ(letta.Provenienza, 0);
    EXPECT_EQ(letta.FileSorgente, s.FileSorgente);
    // The cut record still holds the provenance 0 in its first byte, so finding 1 afterwards shows
    // that a failed Carica leaves nothing of it behind.
    T_Sorgente troncata;
    EXPECT_FALSE(LeggiDaMemoria(dati.left(200), [&](TFileBinario& f) { return troncata.Carica(f); }));
    EXPECT_EQ(troncata.Provenienza, 1);
    EXPECT_EQ(troncata.FileSorgente, T_Sorgente::FileSorgentePredefinito());
    T_Sorgente copia;
    copia.Copia(s);
    EXPECT_EQ(copia.Provenienza, 0);
    EXPECT_EQ(copia.FileSorgente, s.FileSorgente);
}

TEST(Sorgente, UsoDellArchivio) {
    TAmbienteAvvio avvio;
    ArchivioEstrazioni->Estrazioni.assign(3, TEstrazione());
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 6; ++k) ArchivioEstrazioni->Estrazioni[size_t(i)].Comb[size_t(k)] = uint8_t(10 * i + k + 1);
    T_Sorgente s;
    s.Provenienza = T_Sorgente::spArchivio;
    s.FileSorgente = QStringLiteral("scelto.Cmb");
    // The call writes the draws to a temporary column file, eight bytes each, and points the
    // source at it. CleanupUsoArchivio has to follow: it puts back the provenance and the chosen
    // name and deletes the file.
    ASSERT_TRUE(s.CheckUsoArchivio());
    EXPECT_EQ(s.Provenienza, T_Sorgente::spFileColonne);
    EXPECT_EQ(s.FileSorgente, T_Sorgente::FileArchivioTemporaneo());
    EXPECT_EQ(QFile(s.FileSorgente).size(), 3 * 8);
    s.CleanupUsoArchivio();
    EXPECT_EQ(s.Provenienza, T_Sorgente::spArchivio);
    EXPECT_EQ(s.FileSorgente, "scelto.Cmb");
    EXPECT_FALSE(QFile::exists(T_Sorgente::FileArchivioTemporaneo()));

    T_Sorgente p;  // the forecast: nothing to export or put back
    ASSERT_TRUE(p.CheckUsoArchivio());
    EXPECT_EQ(p.TempProvenienza, 0);
    p.CleanupUsoArchivio();
    EXPECT_EQ(p.Provenienza, T_Sorgente::spPronostico);
}
