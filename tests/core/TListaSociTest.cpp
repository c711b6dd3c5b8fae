/*
 * Checks a list of clients with a participant count and a flag: its record layout, its refusal of
 * bad data and its reading of older layouts. Dati builds expected or damaged bytes by chained
 * calls, while Salva and Carica run the list over in-memory buffers. TListaSoci_Common handles the
 * current record; TListaSoci chooses the layout by the version number that StatoGlobale sets, so
 * that object has to be in place before loading. Loading is all or nothing: a failed load must
 * leave the clients and the count that the list had.
 */
#include "core/TListaSoci.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include "core/Globali.h"
#include "platform/FileBinario.h"
#include "support/DispositivoPieno.h"
#include "support/StatoGlobale.h"

namespace {
// Little-endian record builder for the fixtures.
struct Dati {
    QByteArray b;
    Dati& i32(int32_t v) {
        // The shift works on an unsigned copy, so negative values such as -1 give their two's
        // complement bytes, lowest first.
        for (int k = 0; k < 4; ++k) b.append(char(uint32_t(v) >> (8 * k)));
        return *this;
    }
    Dati& u8(uint8_t v) {
        b.append(char(v));
        return *this;
    }
    // Fixed-size text: a length byte, the text and zeros up to the capacity, so 81 bytes for a
    // capacity of 80. The text must not be longer than the capacity.
    Dati& corta(const QByteArray& s, int capacita) {
        b.append(char(s.size()));
        b.append(s);
        b.append(QByteArray(capacita - s.size(), '\0'));
        return *this;
    }
    Dati& largo(const QString& s) {
        i32(int32_t(s.size()));
        for (QChar c : s) {
            b.append(char(c.unicode() & 0xFF));
            b.append(char(c.unicode() >> 8));
        }
        return *this;
    }
};

QByteArray Salva(const TListaSoci_Common& l) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    TFileBinario f(buf);
    EXPECT_TRUE(l.Salva(f));
    return out;
}

// Takes the bytes by value because QBuffer needs an array it can modify. With rimasti the caller
// learns how many bytes the load left unread, also when it fails.
bool Carica(TListaSoci_Common& l, QByteArray dati, qint64* rimasti = nullptr) {
    QBuffer buf(&dati);
    buf.open(QIODevice::ReadOnly);
    TFileBinario f(buf);
    const bool ok = l.Carica(f);
    if (rimasti) *rimasti = f.BytesRimasti();
    return ok;
}

}  // namespace

TEST(TListaSoci, NumeroPartecipanti) {
    TListaSoci_Common l;
    EXPECT_EQ(l.NumeroPartecipanti(), 1);
    l.NumeroSoci = 4;
    EXPECT_EQ(l.NumeroPartecipanti(), 4);
    l.SociNominati = true;
    for (int i = 0; i < 3; ++i) l.AggiungiSocio();
    EXPECT_EQ(l.NumeroPartecipanti(), 3);  // whatever NumeroSoci holds
    // Costs are divided by it: never below one.
    l.Soci.clear();
    EXPECT_EQ(l.NumeroPartecipanti(), 1);
    l.SociNominati = false;
    for (int32_t n : {0, -5}) {
        l.NumeroSoci = n;
        EXPECT_EQ(l.NumeroPartecipanti(), 1);
    }
    l.Svuota();
    EXPECT_EQ(l.NumeroSoci, 1);
    EXPECT_FALSE(l.SociNominati);
}

TEST(TListaSoci, RecordConDueClienti) {
    TListaSoci_Common l;
    TCliente& a = l.AggiungiSocio();
    a.Nome = "Rossi";
    a.Indirizzo = "Via Roma 1";
    a.Telefono = "0612345";
    a.Note = QString::fromUtf8("più €");
    l.AggiungiSocio().Nome = "Bianchi";
    l.NumeroSoci = 7;
    l.SociNominati = true;
    const QByteArray b = Salva(l);
    // Count 4, two clients of four 81-byte fields each (648), NumeroSoci 4 and the flag 1: 657 in
    // all.
    ASSERT_EQ(b.size(), 657);
    // Accented text is one Windows-1252 byte per character: ù is f9 and € is 80.
    const QByteArray atteso = Dati()
                                  .i32(2)
                                  .corta("Rossi", 80)
                                  .corta("0612345", 80)  // the telephone before the address
                                  .corta("Via Roma 1", 80)
                                  .corta("pi\xf9 \x80", 80)
                                  .corta("Bianchi", 80)
                                  .corta("", 80)
                                  .corta("", 80)
                                  .corta("", 80)
                                  .i32(7)
                                  .u8(1)
                                  .b;
    EXPECT_EQ(b, atteso);

    TListaSoci_Common letta;
    ASSERT_TRUE(Carica(letta, b));
    ASSERT_EQ(letta.Soci.size(), 2u);
    EXPECT_EQ(letta.Soci[0]->Indirizzo, "Via Roma 1");
    EXPECT_EQ(letta.Soci[0]->Telefono, "0612345");
    EXPECT_EQ(letta.Soci[0]->Note, QString::fromUtf8("più €"));
    EXPECT_EQ(letta.Soci[1]->Nome, "Bianchi");
    EXPECT_EQ(letta.NumeroSoci, 7);
    EXPECT_TRUE(letta.SociNominati);

    TListaSoci_Common copia;
    copia.AggiungiSocio().Nome = "vecchio";
    copia.Copia(letta);
    // Comparing saved bytes covers each stored field at once, and shows that "vecchio" did not
    // survive the copy.
    EXPECT_EQ(Salva(copia), b);
}

TEST(TListaSoci, RecordDanneggiatoNonCambiaLaLista) {
    const QByteArray buono = Dati().i32(1).corta("A", 80).corta("", 80).corta("", 80).corta("", 80).i32(3).u8(0).b;
    struct Caso {
        const char* nome;
        QByteArray dati;
    };
    // The second case announces two clients but has bytes for one. The cut at 200 falls in the
    // third field of the client, and the case without the flag lacks just its last byte.
    const Caso casi[] = {
        {"conteggio negativo", Dati().i32(-1).i32(3).u8(0).b},
        {"conteggio oltre i byte rimasti", Dati().i32(2).b + buono.mid(4)},
        {"conteggio enorme", Dati().i32(0x7FFFFFFF).b},
        {"cliente tagliato", buono.left(200)},
        {"manca il flag", buono.left(buono.size() - 1)},
        {"vuoto", QByteArray()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TListaSoci_Common l;
        l.AggiungiSocio().Nome = "resta";
        l.NumeroSoci = 9;
        l.SociNominati = true;
        EXPECT_FALSE(Carica(l, c.dati));
        ASSERT_EQ(l.Soci.size(), 1u);
        EXPECT_EQ(l.Soci[0]->Nome, "resta");
        EXPECT_EQ(l.NumeroSoci, 9);
    }
    TListaSoci_Common l;
    EXPECT_TRUE(Carica(l, buono));
    EXPECT_EQ(l.NumeroSoci, 3);
}

TEST(TListaSoci, SalvataggioCortoFallisce) {
    TListaSoci_Common l;
    l.AggiungiSocio().Nome = "X";
    // A short write anywhere in the record, the last byte included, is a failure.
    for (int spazio : {0, 3, 4, 100, 328, 332}) {
        SCOPED_TRACE(spazio);
        TDispositivoPieno d(spazio);
        TFileBinario f(d);
        EXPECT_FALSE(l.Salva(f));
    }
    TDispositivoPieno d(333);
    TFileBinario f(d);
    EXPECT_TRUE(l.Salva(f));
}

TEST(TListaSoci, VecchieVersioni) {
    struct Caso {
        int32_t versione;
        QByteArray dati;
        std::vector<QString> nomi;
        int32_t numero;
        bool nominati;
        qint64 rimasti;
    };
    const QString lungo(100, u'z');
    // The byte ee is a marker beyond the record: one byte left over proves that the reader stopped
    // in time. Version 299 is the last without a flag, and an empty list is still marked as named
    // there.
    const Caso casi[] = {
        // Two names, the end mark, then NumeroSoci and the flag byte.
        {350, Dati().largo("Anna").largo(QString::fromUtf8("Bé")).i32(-1).i32(5).u8(0).u8(0xEE).b, {"Anna", QString::fromUtf8("Bé")}, 5, false, 1},
        // Before 300 there is no flag: named without reading a byte.
        {250, Dati().largo("Anna").i32(-1).i32(2).u8(0xEE).b, {"Anna"}, 2, true, 1},
        {299, Dati().i32(-1).i32(4).b, {}, 4, true, 0},
        // Names longer than a field are cut to it.
        {399, Dati().largo(lungo).i32(-1).i32(1).u8(1).b, {lungo.left(80)}, 1, true, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.versione);
        const testsupport::StatoGlobale v(testsupport::VersioneLetta{c.versione});
        TListaSoci l;
        qint64 rimasti = -1;
        ASSERT_TRUE(Carica(l, c.dati, &rimasti));
        EXPECT_EQ(rimasti, c.rimasti);
        ASSERT_EQ(l.Soci.size(), c.nomi.size());
        for (size_t i = 0; i < c.nomi.size(); ++i) {
            EXPECT_EQ(l.Soci[i]->Nome, c.nomi[i]);
            EXPECT_TRUE(l.Soci[i]->Telefono.isEmpty());
        }
        EXPECT_EQ(l.NumeroSoci, c.numero);
        EXPECT_EQ(l.SociNominati, c.nominati);
    }
}

TEST(TListaSoci, VecchieVersioniDanneggiate) {
    const QByteArray casi[] = {
        Dati().i32(1000).u8('A').b,                 // a length past the end
        Dati().i32(-7).i32(1).u8(0).b,              // a negative length other than -1
        Dati().largo("Anna").b,                     // no end mark, no count
        Dati().largo("Anna").i32(-1).i32(2).b,      // no flag at 350
    };
    // At 350 the flag byte is required, so the last case fails although the names and count are
    // complete.
    const testsupport::StatoGlobale v(testsupport::VersioneLetta{350});
    for (const QByteArray& dati : casi) {
        TListaSoci l;
        l.NumeroSoci = 6;
        EXPECT_FALSE(Carica(l, dati));
        EXPECT_TRUE(l.Soci.empty());
        EXPECT_EQ(l.NumeroSoci, 6);
    }
}

TEST(TListaSoci, VersioneCorrenteComeLaBase) {
    TListaSoci_Common base;
    TCliente& c = base.AggiungiSocio();
    c.Nome = "N";
    c.Note = "nota";
    base.NumeroSoci = 3;
    const QByteArray b = Salva(base);
    // At 815 the derived class must read the record that the base writes, and replace "via" with
    // its contents.
    const testsupport::StatoGlobale v(testsupport::VersioneLetta{815});
    TListaSoci l;
    l.AggiungiSocio().Nome = "via";
    ASSERT_TRUE(Carica(l, b));
    EXPECT_EQ(Salva(l), b);
}
