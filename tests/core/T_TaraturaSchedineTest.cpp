/*
 * Tests the printer calibrations: the defaults, the choice by selected printer, the binary file
 * byte for byte, the files refused, and undo. The helpers write files by hand, a 9-byte header and
 * 693 bytes a calibration, and pass them through the class in memory buffers, so the expected
 * bytes do not come from the code under test. The printer names come from a function handed to the
 * constructor or, without one, from the print service installed at that moment.
 */
#include "core/T_TaraturaSchedine.h"

#include <QBuffer>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

#include "core/Stampanti.h"
#include "core/TStampaSuPagine.h"
#include "platform/FileBinario.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"

namespace {
// The file written by hand, field by field, in the layout of "Taratura.cfg".
void Int32(QByteArray& b, int32_t v) {
    const int32_t le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 4);
}
void Double(QByteArray& b, double v) {
    // The bits go into an integer of the same size, because the byte order is swapped on integers
    // and the value must not be converted.
    uint64_t u;
    std::memcpy(&u, &v, 8);
    u = qToLittleEndian(u);
    b.append(reinterpret_cast<const char*>(&u), 8);
}
// One calibration: 54 doubles (432 bytes), a length byte and 255 bytes of name, 4 bytes of Consumo
// and 1 flag, 693 in all. The values rise by 0.25, which a double holds exactly, so tests can
// compare with ==. The name may have at most 255 bytes, and resto fills the field behind it.
QByteArray Record(const QByteArray& nome, double base, int32_t consumo, bool scritta, char resto = 0) {
    QByteArray r;
    for (int i = 0; i < 54; ++i) Double(r, base + i * 0.25);
    r.append(char(nome.size()));
    r.append(nome);
    r.append(QByteArray(255 - nome.size(), resto));
    Int32(r, consumo);
    r.append(char(scritta ? 1 : 0));
    return r;
}
// The header is 4 + 1 + 4 = 9 bytes: columns per slip, flag, number of calibrations.
QByteArray File(int32_t colonne, bool conc, const QList<QByteArray>& record) {
    QByteArray b;
    Int32(b, colonne);
    b.append(char(conc ? 1 : 0));
    Int32(b, int32_t(record.size()));
    for (const QByteArray& r : record) b.append(r);
    return b;
}

// The array is taken by value because QBuffer needs one it may modify; the caller's bytes stay as
// they are for later comparison.
bool Carica(T_TaraturaSchedine& t, QByteArray dati) {
    QBuffer buf(&dati);
    buf.open(QIODevice::ReadOnly);
    TFileBinario f(buf);
    return t.Carica(f);
}
QByteArray Salva(const T_TaraturaSchedine& t) {
    QByteArray dati;
    QBuffer buf(&dati);
    buf.open(QIODevice::WriteOnly);
    TFileBinario f(buf);
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that has a result.
    EXPECT_TRUE(t.Salva(f));
    return dati;
}
// The function returned holds its own copy of the names, so it can be called after the argument is
// gone.
T_TaraturaSchedine::TFonteStampanti Fonte(QStringList nomi) {
    return [nomi] { return nomi; };
}
}  // namespace

TEST(T_TaraturaSchedine, ValoriIniziali) {
    T_TaraturaSchedine t(Fonte({"Laser", "PDF"}));
    EXPECT_EQ(t.ColPerSched, 5);
    EXPECT_TRUE(t.RidImm_StampaConc);
    ASSERT_EQ(t.DatiTaratura.size(), 2u);
    EXPECT_EQ(t.DatiTaratura[0].NomeStampante, "Laser");
    EXPECT_EQ(t.DefaultPrinter.NomeStampante, "Default");
    const T_TaraturaStampante& d = t.DatiTaratura[1];
    EXPECT_EQ(d.Consumo, 2);
    EXPECT_TRUE(d.StampaScritta);
    // Types 1 to 4 start with one set of measures, types 5 and 6 with another.
    const TSchedinaEnalotto due{67.4, 20.5, 3.0, 1.5, 5.0, 200.0, 35.0, 2.0, 3.0};
    const TSchedinaEnalotto cinque{7.0, 29.4, 2.2, 1.6, 4.0, 194.0, 24.5, 2.8, 1.9};
    for (int tipo = 1; tipo <= 6; ++tipo) EXPECT_EQ(d.Schedina(tipo), tipo <= 4 ? due : cinque) << tipo;

    // Headless: no printer listed or selectable, the calibration in use is "Default".
    EXPECT_TRUE(ElencoNomiStampanti().isEmpty());
    EXPECT_EQ(NomeStampanteSelezionata(), "Default");
    EXPECT_FALSE(SelezionaStampante("PDF"));
    // Compares addresses: the answer must be the default calibration itself, not a copy with equal
    // values.
    EXPECT_EQ(&t.TaraturaInUso(), &t.DefaultPrinter);
    EXPECT_EQ(t.Schedina(5), cinque);
    EXPECT_EQ(t.Consumo(), 2);
    EXPECT_TRUE(T_TaraturaSchedine::Orizzontale(6));
    EXPECT_FALSE(T_TaraturaSchedine::Orizzontale(5));
}

namespace {
// A print system with two printers, installed for the test's life.
class TStampantiFinte : public TServizioStampanti {
public:
    // Installing this service hands back the one before it, which the destructor puts in place
    // again for the tests that follow.
    TStampantiFinte() : prima_(ImpostaServizioStampanti(this)) {}
    ~TStampantiFinte() override { ImpostaServizioStampanti(prima_); }
    QStringList Nomi() override { return {"Laser", "PDF"}; }
    QString NomeSelezionata() override { return nome_; }
    bool Seleziona(const QString& nome) override {
        // An empty name is allowed and means that no printer is selected. An unknown one is
        // refused and the selection stays.
        if (!nome.isEmpty() && !Nomi().contains(nome)) return false;
        nome_ = nome;
        return true;
    }
    QPagedPaintDevice& Selezionata() override { return pdf_; }
    std::unique_ptr<TStampaSuPagine> StampaSu(QPagedPaintDevice& p) override {
        return std::make_unique<TStampaSuPagine>(p);
    }

private:
    TServizioStampanti* prima_;
    TPaginePdf pdf_{testsupport::NuovaCartella() + "/f.pdf"};
    QString nome_ = "Laser";
};
}  // namespace

TEST(T_TaraturaSchedine, StampanteSelezionataUsaLaSuaTaratura) {
    // Must come before the calibrations, whose constructor without arguments asks the installed
    // service for the names.
    TStampantiFinte stampanti;
    T_TaraturaSchedine t;  // the printers of the print system
    ASSERT_EQ(t.DatiTaratura.size(), 2u);
    EXPECT_EQ(IndiceStampanteSelezionata(), 0);
    const int i = t.TrovaStampante("  pdf ");
    ASSERT_EQ(i, 1);
    // Dati counts from 0 and Schedina from 1, so Dati[4] is what Schedina(5) reads below.
    t.DatiTaratura[size_t(i)].Dati[4].XPrimaCol = 11.5;
    t.DatiTaratura[size_t(i)].Consumo = 0;
    t.DatiTaratura[size_t(i)].StampaScritta = false;
    // Changing the calibration of PDF does not select it: Laser is still in use until
    // SelezionaStampante is called.
    EXPECT_EQ(&t.TaraturaInUso(), &t.DatiTaratura[0]);
    ASSERT_TRUE(SelezionaStampante("PDF"));
    EXPECT_EQ(IndiceStampanteSelezionata(), 1);
    EXPECT_EQ(t.Schedina(5).XPrimaCol, 11.5);
    EXPECT_EQ(t.Consumo(), 0);
    EXPECT_FALSE(t.StampaScritta());
    ASSERT_TRUE(SelezionaStampante(""));
    EXPECT_EQ(IndiceStampanteSelezionata(), -1);
    EXPECT_EQ(&t.TaraturaInUso(), &t.DefaultPrinter);
}

TEST(T_TaraturaSchedine, FileBytePerByte) {
    // A name followed by leftovers of a longer one, as files renamed in place hold.
    const QByteArray file = File(2, false,
                                 {Record("HP LaserJet", 1.5, 1, false, 'x'), Record("Vecchia", 3.0, 0, true)});
    // The first name differs from the file's in case and in a blank at the end, yet it finds its
    // calibration, so no third one is added and the file's spelling stays.
    T_TaraturaSchedine t(Fonte({"hp laserjet ", "Vecchia"}));
    ASSERT_TRUE(Carica(t, file));
    EXPECT_EQ(t.ColPerSched, 2);
    EXPECT_FALSE(t.RidImm_StampaConc);
    ASSERT_EQ(t.DatiTaratura.size(), 2u);
    EXPECT_EQ(t.DatiTaratura[0].NomeStampante, "HP LaserJet");
    EXPECT_EQ(t.DatiTaratura[0].Consumo, 1);
    EXPECT_FALSE(t.DatiTaratura[0].StampaScritta);
    EXPECT_EQ(t.DatiTaratura[0].Dati[0].XPrimaCol, 1.5);
    // The last of the 54 values, 1.5 + 13.25 = 14.75: six types with nine measures each.
    EXPECT_EQ(t.DatiTaratura[0].Dati[5].AltOvale, 1.5 + 53 * 0.25);
    // The bytes left behind the name come back too, so loading and saving changes nothing.
    EXPECT_EQ(Salva(t), file);

    // A renamed printer gets a clean name field.
    t.DatiTaratura[1].NomeStampante = "Nuova";
    const QByteArray nuovo = Salva(t);
    ASSERT_EQ(nuovo.size(), 9 + 2 * 693);
    // The length byte, five letters and 250 zeros fill the 256 bytes. Without clearing, the end of
    // the longer "Vecchia" would remain behind "Nuova". The escape ends at the N, which is not a
    // hexadecimal digit.
    EXPECT_EQ(nuovo.mid(9 + 693 + 432, 256), QByteArray("\x05Nuova") + QByteArray(250, '\0'));
}

TEST(T_TaraturaSchedine, StampantiNuoveEScomparse) {
    T_TaraturaSchedine t(Fonte({"Laser", "Getto"}));
    // The file's calibrations come first, in its order, even for a printer no longer listed;
    // listed printers without one follow.
    ASSERT_TRUE(Carica(t, File(5, true, {Record("  LASER", 9.0, 0, true), Record("Sparita", 4.0, 1, true)})));
    ASSERT_EQ(t.DatiTaratura.size(), 3u);
    EXPECT_EQ(t.TrovaStampante("laser"), 0);  // case and blanks do not count
    EXPECT_EQ(t.DatiTaratura[0].Dati[0].XPrimaCol, 9.0);
    EXPECT_EQ(t.DatiTaratura[1].NomeStampante, "Sparita");  // kept and saved again
    EXPECT_EQ(t.DatiTaratura[2].NomeStampante, "Getto");    // new: the defaults
    EXPECT_EQ(t.DatiTaratura[2].Dati[0].XPrimaCol, 67.4);
    EXPECT_EQ(t.TrovaStampante("Nessuna"), -1);
    EXPECT_EQ(Salva(t).size(), 9 + 3 * 693);
}

TEST(T_TaraturaSchedine, IlFileDelloScrittorePdfRestaAlloScrittore) {
    struct Caso {
        const char* nome;
        QList<QByteArray> record;
        double pdfScrittore, codaPdf;  // XPrimaCol of type 1 of each after loading
    };
    // With only a "PDF" record, its values go to the PDF writer and the queue of that name gets
    // the defaults. Once the writer has a record of its own, each keeps its own values.
    const Caso casi[] = {
        {"kept under the former name", {Record("PDF", 9.0, 0, true)}, 9.0, 67.4},
        {"already under the new name", {Record("PDF", 9.0, 0, true), Record(NomeStampantePdf.toLatin1(), 8.0, 0, true)},
         8.0, 9.0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A machine with cups-pdf: its queue is named "PDF" as well.
        T_TaraturaSchedine t(Fonte({NomeStampantePdf, "PDF"}));
        ASSERT_TRUE(Carica(t, File(5, true, c.record)));
        const int scrittore = t.TrovaStampante(NomeStampantePdf), coda = t.TrovaStampante("PDF");
        // A name not found gives -1, which must stop the test before it is turned into an index.
        ASSERT_GE(scrittore, 0);
        ASSERT_GE(coda, 0);
        EXPECT_EQ(t.DatiTaratura[size_t(scrittore)].Dati[0].XPrimaCol, c.pdfScrittore);
        EXPECT_EQ(t.DatiTaratura[size_t(coda)].Dati[0].XPrimaCol, c.codaPdf);
        EXPECT_EQ(t.DatiTaratura.size(), 2u);
    }
}

TEST(T_TaraturaSchedine, VentiOPiuStampantiSonoLette) {
    QList<QByteArray> record;
    QStringList nomi;
    for (int i = 0; i < 25; ++i) {
        nomi << QString("Coda %1").arg(i);
        // The first value of each record is its index, so the last one shows that none was lost or
        // shifted.
        record << Record(nomi.last().toLatin1(), i, 1, true);
    }
    T_TaraturaSchedine t(Fonte(nomi));
    ASSERT_TRUE(Carica(t, File(5, true, record)));
    ASSERT_EQ(t.DatiTaratura.size(), 25u);
    EXPECT_EQ(t.DatiTaratura[24].Dati[0].XPrimaCol, 24.0);
}

TEST(T_TaraturaSchedine, FileGuastoLasciaLeTarature) {
    const QByteArray buono = File(5, true, {Record("A", 1, 1, true), Record("B", 2, 1, true)});
    // Each variant is the good file with one field overwritten at a byte position. The result is
    // returned as a copy, so it outlives the local array.
    const auto Int32In = [&](int posto, int32_t v) {
        QByteArray d = buono;
        QByteArray b;
        Int32(b, v);
        return d.replace(posto, 4, b);
    };
    const auto DoubleIn = [&](int posto, double v) {
        QByteArray d = buono;
        QByteArray b;
        Double(b, v);
        return d.replace(posto, 8, b);
    };
    // The first calibration starts at 9: 54 values, the name at 432, Consumo at 688.
    const int secondo = 9 + 693;
    struct Caso {
        const char* nome;
        QByteArray dati;
        bool accettato;
    };
    // Accepted are 1 to 5 columns, measures from 0 to 1000, Consumo from 0 to 2, and a count that
    // the bytes in the file bear out. Faults placed in the second calibration show that the first
    // is not taken over before the rest is checked.
    const Caso casi[] = {
        {"proprio", buono, true},
        {"una colonna", Int32In(0, 1), true},
        {"mille, il massimo della finestra", DoubleIn(9 + 8 * 3, 1000.0), true},
        {"zero", DoubleIn(secondo + 8 * 53, 0.0), true},
        {"consumo 0", Int32In(9 + 688, 0), true},
        {"vuoto", QByteArray(), false},
        {"intestazione tronca", buono.left(7), false},
        {"record tronco", buono.left(buono.size() - 1), false},
        {"conteggio oltre il file", Int32In(5, 3), false},
        {"conteggio negativo", Int32In(5, -1), false},
        {"conteggio enorme", Int32In(5, 0x7fffffff), false},
        {"zero colonne", Int32In(0, 0), false},
        {"sei colonne", Int32In(0, 6), false},
        {"colonne negative", Int32In(0, -5), false},
        {"valore non numero", DoubleIn(9, std::nan("")), false},
        {"valore infinito", DoubleIn(secondo + 8 * 20, HUGE_VAL), false},
        {"oltre mille", DoubleIn(9 + 8 * 53, 1000.05), false},
        {"diecimila", DoubleIn(9 + 8 * 3, 10000.0), false},
        {"negativo", DoubleIn(secondo + 8 * 53, -0.1), false},
        {"sotto meno diecimila", DoubleIn(secondo, -1e300), false},
        {"consumo 3", Int32In(secondo + 688, 3), false},
        {"consumo negativo", Int32In(9 + 688, -1), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        T_TaraturaSchedine t(Fonte({"X"}));
        // Values other than the defaults, so that a refused load that resets the object would show
        // as well.
        t.DatiTaratura[0].Consumo = 1;
        t.ColPerSched = 2;
        const QByteArray prima = Salva(t);
        EXPECT_EQ(Carica(t, c.dati), c.accettato);
        if (!c.accettato) {
            EXPECT_EQ(Salva(t), prima);
            continue;
        }
        // Saved again: the same calibrations, then the printer "X" they lacked.
        ASSERT_EQ(t.DatiTaratura.size(), 3u);
        const QByteArray salvato = Salva(t);
        // Bytes 5 to 8 are left out of the comparison because the count goes from 2 to 3 with the
        // added printer.
        EXPECT_EQ(salvato.left(5), c.dati.left(5));
        EXPECT_EQ(salvato.mid(9, c.dati.size() - 9), c.dati.mid(9));
    }
}

// Pop brings back both the values and the number of calibrations. The saved copy remains
// afterwards and shares nothing with the restored one.
TEST(T_TaraturaSchedine, PushPop) {
    T_TaraturaSchedine t(Fonte({"A"}));
    t.Push();
    t.DatiTaratura[0].Dati[0].XPrimaCol = 1;
    t.DatiTaratura.emplace_back();
    t.Pop();
    ASSERT_EQ(t.DatiTaratura.size(), 1u);
    EXPECT_EQ(t.DatiTaratura[0].Dati[0].XPrimaCol, 67.4);
    t.DatiTaratura[0].Consumo = 0;  // the undo copy is a copy
    EXPECT_EQ(t.PushDatiTaratura[0].Consumo, 2);
}
