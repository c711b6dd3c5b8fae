/*
 * Exercises the condition in slot 23, which holds a library of labelled conditions and judges a
 * column by the chosen ones, either requiring them all or a number of acceptances within a range.
 * Its data lives in two places: the library file keeps the presets and their labels, while the
 * condition's own record keeps the mode and the chosen labels, matched by name on loading. The
 * tests follow both round trips, damaged input, the part chosen presets play in link and Tra
 * checks, and the survival of the library when the manager rebuilds its conditions.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "SupportoLink.h"
#include "conditions/RegistroCondizioni.h"
#include "conditions/T_CondizioniPreset_Common.h"
#include "conditions/T_PuntiTra_Common.h"
#include "core/TRegistroMessaggi.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"

namespace {
// A distance-1 preset that accepts the column 1 2 3 4 5 6 (five pairs) or not.
std::unique_ptr<T_Preset_Elem> Preset(T_GestoreCondizionamenti& g, const QString& etichetta, bool accetta,
                                      bool scelto = true) {
    auto e = std::make_unique<T_Preset_Elem>();
    auto c = std::make_unique<T_PresenzaDistanza>(&g);
    c->Distanza = 1;
    Accetta(*c->TabDistanza, {0, 1, 2, 3, 4});
    // With values 0 to 4 open, the five pairs of 1 2 3 4 5 6 are refused unless value 5 gets state
    // 1 too. The table has to be filled before the move below, which leaves c empty.
    if (accetta) c->TabDistanza->Presenza.Valori[5].Stato = 1;
    e->Condizione = std::move(c);
    e->Etichetta = etichetta;
    e->Selezionato = scelto;
    return e;
}

T_CondizioniPreset_Common& Condizione23(TAmbienteLink& amb) {
    // Slot 23 must hold a T_CondizioniPreset_Common, because the cast result is dereferenced at
    // once. The manager owns the object, so fetch the reference again after anything that replaces
    // the slot, as the rebuild test does after Carica.
    return *dynamic_cast<T_CondizioniPreset_Common*>(amb.gestore.Condizione(23));
}
}  // namespace

TEST(Preset, Verdetto) {
    struct Caso {
        const char* nome;
        bool tutte;
        int minimo, massimo;
        std::vector<int> scelti;  // 1 accepts, 0 refuses
        bool verdetto;
    };
    const Caso casi[] = {
        {"all accept", true, 1, 1, {1, 1, 1}, true},
        {"one refuses", true, 1, 1, {1, 0, 1}, false},
        {"none chosen", true, 1, 1, {}, true},
        {"four of five accept, at most 3", false, 2, 3, {1, 1, 0, 1, 1}, false},
        {"three accept, 2 to 3", false, 2, 3, {1, 0, 1, 1, 0}, true},
        {"two accept, 2 to 3", false, 2, 3, {0, 1, 0, 1}, true},
        {"one accepts, at least 2", false, 2, 3, {0, 1, 0}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TAmbienteLink amb;
        T_CondizioniPreset_Common p(&amb.gestore);
        // When Tutte is set the range has no say: the first case passes with three acceptances
        // although its maximum is 1.
        p.Tutte = c.tutte;
        p.MinimoVerificate = c.minimo;
        p.MassimoVerificate = c.massimo;
        int i = 0;
        for (int a : c.scelti) p.Elementi.push_back(Preset(amb.gestore, QString::number(i++), a == 1));
        // This preset would refuse the column but is not chosen. If it were counted, the cases
        // expecting every chosen preset to accept would fail.
        p.Elementi.push_back(Preset(amb.gestore, "non scelto", false, false));
        // Prepara reports whether there is anything to check. With nothing chosen it returns
        // false, yet VerificaColonna still lets the column through.
        EXPECT_EQ(p.Prepara(), !c.scelti.empty());
        ColonnaCorrente = Colonna({1, 2, 3, 4, 5, 6});
        EXPECT_EQ(p.VerificaColonna(), c.verdetto);
    }
}

TEST(Preset, NomiERecordDellaScelta) {
    TAmbienteLink amb;
    T_CondizioniPreset_Common p(&amb.gestore);
    EXPECT_EQ(p.Tipo, 23);
    EXPECT_EQ(p.Nome, "Condizioni Preset");
    p.Elementi.push_back(Preset(amb.gestore, "Somme basse", true, false));
    p.Elementi.push_back(Preset(amb.gestore, "Distanze Alte", true, true));
    p.Elementi.push_back(Preset(amb.gestore, "Altro", true, false));
    EXPECT_EQ(p.IndiceDiNome("distanzealte"), 1);
    // Lookup ignores case and spaces, wherever the spaces fall, and returns the position in the
    // library or -1.
    EXPECT_EQ(p.IndiceDiNome(" DIST anze  alte "), 1);
    EXPECT_EQ(p.IndiceDiNome("nessuna"), -1);
    p.ImpostaNomeEsteso(QString());
    EXPECT_EQ(p.NomeEsteso, "Condizioni Preset");
    EXPECT_EQ(p.Elementi[0]->Condizione->NomeEsteso, "Condizioni Preset\\Distanza 1");

    p.Tutte = false;
    p.MinimoVerificate = 2;
    p.MassimoVerificate = 4;
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return p.Salva(f); });
    // Of the three presets just the chosen one is written, as a 51-byte label. The 4-byte count of
    // labels starts at byte 2, after the type and one more byte, and the mode with its two limits
    // comes between the count and the labels.
    EXPECT_EQ(d.size(), 1 + 1 + 4 + 1 + 4 + 4 + 51);

    // A record choosing one label twice and one label the library lacks.
    QByteArray due = d;
    // The count becomes 3 to match the labels appended next: the same one again, then "XYZ". A
    // label is a length byte followed by its characters, padded to 51 bytes.
    qToLittleEndian<int32_t>(3, due.data() + 2);
    due += d.right(51);
    QByteArray ignota(51, '\0');
    ignota[0] = 3;
    ignota.replace(1, 3, "XYZ");
    due += ignota;
    T_CondizioniPreset_Common letto(&amb.gestore);
    letto.Elementi.push_back(Preset(amb.gestore, "Somme basse", true, true));
    letto.Elementi.push_back(Preset(amb.gestore, "distanze alte", true, false));
    ASSERT_TRUE(LeggiDaMemoria(due.mid(1), [&](TFileBinario& f) { return letto.Carica(f); }));
    // Loading replaces the earlier choice instead of adding to it. The repeated label leaves its
    // preset chosen, the unknown one is passed over, and neither makes the load fail.
    EXPECT_FALSE(letto.Elementi[0]->Selezionato);
    EXPECT_TRUE(letto.Elementi[1]->Selezionato);
    EXPECT_FALSE(letto.Tutte);
    EXPECT_EQ(letto.MassimoVerificate, 4);

    // A cut record or a count past the bytes left leaves the choice as it was.
    letto.Elementi[0]->Selezionato = true;
    // The record would choose the second preset alone, so the first one's flag, set by hand above,
    // would be lost if a failed load cleared the choice before finding the error.
    EXPECT_FALSE(LeggiDaMemoria(d.mid(1).chopped(1), [&](TFileBinario& f) { return letto.Carica(f); }));
    QByteArray troppi = d.mid(1);
    // The type byte is gone from this copy, so the count is now at byte 1 instead of 2.
    qToLittleEndian<int32_t>(1000000, troppi.data() + 1);
    EXPECT_FALSE(LeggiDaMemoria(troppi, [&](TFileBinario& f) { return letto.Carica(f); }));
    EXPECT_TRUE(letto.Elementi[0]->Selezionato);
    EXPECT_TRUE(letto.Elementi[1]->Selezionato);

    // The editor's copy takes the mode and the choice, preset by preset.
    T_CondizioniPreset_Common copia(&amb.gestore);
    copia.Elementi.push_back(Preset(amb.gestore, "Somme basse", true, false));
    copia.Elementi.push_back(Preset(amb.gestore, "Distanze Alte", true, false));
    copia.Assegna(p);
    EXPECT_TRUE(copia.Elementi[1]->Selezionato);
    EXPECT_EQ(copia.MinimoVerificate, 2);
}

TEST(Preset, FileDellaLibreria) {
    TAmbienteLink amb;
    const QString nome = testsupport::NuovaCartella() + "/" + T_CondizioniPreset_Common::NomeFileBase();
    T_CondizioniPreset_Common p(&amb.gestore);
    p.Imposta(&amb.gestore, nome, 23);
    p.Elementi.push_back(Preset(amb.gestore, "Primo", true, false));
    p.Elementi.push_back(Preset(amb.gestore, "Secondo", false, true));
    p.Elementi.push_back(Preset(amb.gestore, "Terzo", true, false));
    ASSERT_TRUE(p.SalvaPreset());
    const QByteArray dati = testsupport::LeggiFile(nome);
    // Version and count take 8 bytes, then each preset takes 113: a 62-byte condition record, type
    // byte included, and a 51-byte label. The offsets of the damaged copies below rest on this
    // layout.
    ASSERT_EQ(dati.size(), 4 + 4 + 3 * (62 + 51));
    EXPECT_EQ(qFromLittleEndian<int32_t>(dati.constData()), 815);

    amb.stato.Versione(777);
    T_CondizioniPreset_Common letto(&amb.gestore);
    letto.Imposta(&amb.gestore, nome, 23);
    {
        TRegistroMessaggi messaggi;
        letto.CaricaPreset();
        EXPECT_TRUE(messaggi.Messaggi.isEmpty());
    }
    // The library says 815 in its header, but the version in force before the load must be back
    // afterwards, since other records are read according to it.
    EXPECT_EQ(VersioneFileLetto, 777);
    ASSERT_EQ(letto.Elementi.size(), 3u);
    EXPECT_EQ(letto.Elementi[1]->Etichetta, "Secondo");
    EXPECT_FALSE(letto.Elementi[1]->Selezionato);  // the choice belongs to the system

    // A library that cannot be read whole leaves the one in memory as it was.
    struct Caso {
        const char* nome;
        QByteArray dati;
        QString messaggio;
    };
    QByteArray tipoIgnoto = dati;
    tipoIgnoto[8 + 113] = char(200);  // the second preset's type byte
    QByteArray negativo = dati;
    qToLittleEndian<int32_t>(-1, negativo.data() + 4);
    QByteArray enorme = dati;
    qToLittleEndian<int32_t>(0x7FFFFFFF, enorme.data() + 4);
    const QString testo = QString::fromUtf8(MessaggioPresetNonCaricato);
    // The message gives the 1-based position of the preset that failed and the type byte read for
    // it, or 0 if none was reached. Cutting 30 bytes into the third preset still leaves its type,
    // hence 45; a huge count reads the three real presets and stops at the fourth.
    const Caso casi[] = {
        {"unknown type", tipoIgnoto, testo + "2 - Codice : 200"},
        {"cut in the third preset", dati.left(8 + 2 * 113 + 30), testo + "3 - Codice : 45"},
        {"cut after the second preset", dati.left(8 + 2 * 113), testo + "3 - Codice : 0"},
        {"count past the end", enorme, testo + "4 - Codice : 0"},
        {"negative count", negativo, testo + "1 - Codice : 0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(testsupport::ScriviFile(nome, c.dati));
        // Comparing addresses proves that the same condition objects are still there, which equal
        // contents would not.
        std::vector<T_Cond_Common*> prima;
        for (const auto& e : letto.Elementi) prima.push_back(e->Condizione.get());
        TRegistroMessaggi messaggi;
        letto.CaricaPreset();
        std::vector<T_Cond_Common*> dopo;
        for (const auto& e : letto.Elementi) dopo.push_back(e->Condizione.get());
        EXPECT_EQ(dopo, prima);
        ASSERT_EQ(letto.Elementi.size(), 3u);
        EXPECT_EQ(letto.Elementi[2]->Etichetta, "Terzo");
        ASSERT_EQ(messaggi.Testi().size(), 1);
        EXPECT_EQ(messaggi.Testi()[0].toStdString(), c.messaggio.toStdString());
        EXPECT_EQ(VersioneFileLetto, 777);
    }
    amb.stato.Versione(800);

    // No file: the one-preset default, a condition of type 1 labelled with its name.
    QFile::remove(nome);
    letto.CaricaPreset();
    // CreaCondizione may return null for type 1. The default library is then expected to be empty,
    // so the three presets in memory go away in both branches, unlike after a damaged file.
    if (auto c = amb.gestore.CreaCondizione(1)) {
        ASSERT_EQ(letto.Elementi.size(), 1u);
        EXPECT_EQ(letto.Elementi[0]->Etichetta, c->Nome);
        EXPECT_EQ(letto.Elementi[0]->Condizione->Tipo, 1);
    } else {
        EXPECT_TRUE(letto.Elementi.empty());
    }
}

// The tables of a chosen preset count in the link and Tra examinations, so
// its letters are tested and its groups kept like those of other conditions.
TEST(Preset, TabelleDeiPresetSceltiNegliEsami) {
    TAmbienteLink amb;
    T_CondizioniPreset_Common& p = Condizione23(amb);
    p.Elementi.clear();
    auto scelto = Preset(amb.gestore, "scelto", false, true);
    auto& t = *static_cast<T_PresenzaDistanza&>(*scelto->Condizione).TabDistanza;
    t.Presenza.Valori[5] = {2, 1};  // five pairs: in recovery on B at level 1
    t.Presenza.Lettera = u'B';
    t.Presenza.GruppoTra = 4;
    auto altro = Preset(amb.gestore, "altro", true, false);
    // Same recovery as the chosen preset but on letter C, so C would appear in LinkUsate if
    // unchosen presets were examined.
    static_cast<T_PresenzaDistanza&>(*altro->Condizione).TabDistanza->Presenza.Valori[5] = {2, 1};
    static_cast<T_PresenzaDistanza&>(*altro->Condizione).TabDistanza->Presenza.Lettera = u'C';
    p.Elementi.push_back(std::move(scelto));
    p.Elementi.push_back(std::move(altro));
    auto pt = std::make_unique<T_PuntiTra_Common>(&amb.gestore);
    pt->Tabelle[4]->Intervalli[0] = {0, 100, 1, 0};
    pt->Tabelle[4]->NumeroIntervalli = 1;
    // The manager takes ownership in the next call, so a plain pointer is kept for reading
    // GruppoMassimo later.
    T_PuntiTra_Common* puntiTra = pt.get();
    amb.gestore.ImpostaCondizione(26, std::move(pt));
    Accetta(*amb.link.Lettera(u'B').ErroriAmmessi, {0});  // no recovery allowed on B

    amb.sistema.PreparaCondizionamenti();
    amb.link.AggiornaLinkUsate();
    amb.link.Prepara();
    EXPECT_EQ(amb.link.LinkUsate, "B");  // not C: that preset is not chosen
    EXPECT_EQ(puntiTra->GruppoMassimo, 4);
    const T_Colonna recupero = Colonna({1, 2, 3, 4, 5, 6}), normale = Colonna({1, 3, 5, 7, 9, 11});
    // The same verdicts whatever the order of the columns.
    const std::vector<std::vector<T_Colonna>> ordini = {{recupero, normale, recupero}, {normale, recupero, normale}};
    // The column with five pairs uses one recovery on B, where zero errors are allowed, and is
    // refused; the other has no pairs and passes. An error left over from the previous column
    // would wrongly refuse it, which the alternating orders bring out.
    for (const auto& ordine : ordini)
        for (const T_Colonna& c : ordine) EXPECT_EQ(amb.gestore.ColonnaAccettata(c), c != recupero);
}

TEST(Preset, LaLibreriaRestaQuandoIlSistemaRicreaLaCondizione) {
    struct Caso {
        int versione;
        int ultimo;  // slots read: 1..ultimo and then 25, 26 or 26 alone
    };
    for (const Caso c : {Caso{450, 18}, Caso{550, 21}}) {
        SCOPED_TRACE(c.versione);
        TAmbienteLink amb;
        T_CondizioniPreset_Common& prima = Condizione23(amb);
        prima.Elementi.clear();
        prima.Elementi.push_back(Preset(amb.gestore, "uno", true, true));
        prima.Elementi.push_back(Preset(amb.gestore, "due", true, false));
        // The slots read hold conditions of distance whose records the section carries.
        QByteArray sezione;
        // Version 450 reads slots 1 to 18 and 26, version 550 reads 1 to 21, 25 and 26. Neither
        // list has slot 23, so no record for the presets is in the section and the library must
        // come through the rebuild by itself.
        std::vector<int> slot;
        for (int i = 1; i <= c.ultimo; ++i) slot.push_back(i);
        if (c.versione >= 500) slot.push_back(25);
        slot.push_back(26);
        for (int i : slot) {
            if (i == 23) continue;
            amb.gestore.ImpostaCondizione(i, std::make_unique<T_PresenzaDistanza>(&amb.gestore));
            sezione += ScriviInMemoria([&](TFileBinario& f) { return amb.gestore.Condizione(i)->Salva(f); });
        }
        // The version has to be set before Carica, because it decides which slots the manager
        // expects in the section.
        amb.stato.Versione(c.versione);
        EXPECT_TRUE(LeggiDaMemoria(sezione, [&](TFileBinario& f) { return amb.gestore.Carica(f); }));
        amb.stato.Versione(800);
        T_CondizioniPreset_Common& dopo = Condizione23(amb);
        ASSERT_EQ(dopo.Elementi.size(), 2u);
        EXPECT_EQ(dopo.Elementi[1]->Etichetta, "due");
        EXPECT_FALSE(dopo.Elementi[0]->Selezionato);  // a rebuilt condition chooses nothing
    }
}

TEST(Preset, DiscoPienoSolaLetturaOCartellaAlPosto) {
    RICHIEDE_MONTAGGIO();
    TAmbienteLink amb;
    const QString nome = testsupport::NuovaCartella() + "/Preset/" + T_CondizioniPreset_Common::NomeFileBase();
    T_CondizioniPreset_Common p(&amb.gestore);
    p.Imposta(&amb.gestore, nome, 23);
    p.Elementi.push_back(Preset(amb.gestore, "Primo", true, false));
    // The save is passed as a lambda, so the helper decides when it runs and against which state
    // of the path.
    testsupport::VerificaSalvataggioImpossibile(nome, [&] { return p.SalvaPreset(); });
}
