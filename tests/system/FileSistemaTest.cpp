/*
 * Checks the binary system file against a second writer, FileDiVersione, which lays out the same
 * content field by field for each format version. TContenuto is the common source: it goes either
 * into a file through that writer or into the live system through RiempiSistema, so saves can be
 * compared byte by byte and loads value by value. The remaining tests break a file or a save and
 * require that nothing changes: TFotografia records the system and its global managers before and
 * after. All this state is shared through globals, so each loop case first resets it with
 * PreparaSistemaPrecedente.
 */
#include <QFile>
#include <sys/resource.h>

#include "SupportoSistema.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/TConfigurazione.h"
#include "core/TGestorePicchetti.h"
#include "core/TListaSoci.h"
#include "support/TestSupport.h"

namespace {
// What the fixtures hold, in the current layout's terms.
struct TContenuto {
    int32_t lunghezza = 7;
    TCombinazione pronostico;
    TCombinazione fisse;
    int32_t concorso = 77;
    TPronosticoSuperStar superStar;
    T_Sorgente sorgente;
    T_Elaborazione elaborazione;
    // The accented letters check that text survives the round trip beyond plain ASCII.
    QStringList commento = {"prima riga", "seconda è più lunga"};
    QStringList soci = {"Anna", "Bruno", "Carla"};
    TLogoProspetto logo;
    std::vector<T_Colonna> colonne;

    // The values are chosen to differ from those PreparaSistemaPrecedente or a new system leaves,
    // so that a field the loader skips shows up.
    TContenuto() {
        pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        fisse.ImpostaDaByte({3});
        superStar.UsaSuperStar = true;
        superStar.NumeriPerSchedina = 2;
        superStar.Pronostico.ImpostaDaByte({5, 9});
        sorgente.Provenienza = 0;
        sorgente.FileSorgente = "/dati/sorgente.Cmb";
        elaborazione.UsaRicalcolo = elaborazione.UsaAutoRiduzione = elaborazione.UsaOrtogonale = true;
        elaborazione.UsaCondizionamenti = false;
        elaborazione.PuntiDaRidurre = 2;
        elaborazione.DistanzaMinima = 3;
        elaborazione.GaranziaOrtogonale = 5;
        elaborazione.VinciteMultiple = 2;
        elaborazione.FileDestinatario = "/dati/destinazione.Cmb";
        elaborazione.Avanzate = {10, 20, 30, 40};
        elaborazione.TipoOttimizzazione = {2, 3};
        elaborazione.UsaColonneEsterne = true;
        logo.Tipo = TLogoProspetto::tlSquadra;
        logo.Stile = 2;
        logo.SegnoScelto = 0;
        logo.NomeFile = "Milan.bmp";
        // The ranges never overlap (1-10, 20-26, 30-42, 50, 60, 70, 80-89), so every column has
        // seven increasing numbers and a zero in the unused eighth place. The last one, i = 999,
        // is 10, 25, 41, 50, 60, 70, 89, 0; the corrupted files below change it.
        for (int i = 0; i < 1000; ++i)
            colonne.push_back(T_Colonna{uint8_t(1 + i % 10), uint8_t(20 + i % 7), uint8_t(30 + i % 13), 50, 60, 70,
                                        uint8_t(80 + i % 10), 0});
    }
};

// Sections made with the managers' own writers, marked so that a load shows.
QByteArray SezionePicchetti() {
    TGestorePicchetti p;
    // A second picchetto makes the section's count differ from the single one of a new system.
    p.Picchetti.emplace_back();
    p.Picchetti[0].Valori[1] = 11;
    p.Picchetti[1].Valori[90] = 22;
    return ScriviInMemoria([&](TFileBinario& f) { return p.Salva(f); });
}
QByteArray SezioneLink() {
    // Builds a separate set of managers, so writing the section leaves the global ones untouched.
    TGestoriSistema g = CreaGestoriSistema(nullptr);
    g.Link->Lettere[2]->ErroriAmmessi->Presenza.Valori[3].Stato = 1;
    return ScriviInMemoria([&](TFileBinario& f) { return g.Link->Salva(f); });
}
QByteArray SezioneSuperlink() {
    TGestoriSistema g = CreaGestoriSistema(nullptr);
    g.Superlink->Aggiungi();
    g.Superlink->Abilitato = false;
    return ScriviInMemoria([&](TFileBinario& f) { return g.Superlink->Salva(f); });
}

// The slots a conditions section holds at a version.
std::vector<int> SlotCondizioni(int v) {
    std::vector<int> s;
    if (v >= 600) {
        for (int i = 1; i <= 26; ++i) s.push_back(i);
    } else if (v >= 500) {
        for (int i = 1; i <= 21; ++i) s.push_back(i);
        s.insert(s.end(), {25, 26});
    } else {
        // Slot 26 follows 18 directly; slots 19 to 25 have no record here, so a loader must leave
        // them as new conditions. This gives 19 records, against 23 from version 500 and 26 from
        // 600.
        for (int i = 1; i <= 18; ++i) s.push_back(i);
        s.push_back(26);
    }
    return s;
}

// A system file of version v laid out field by field as each version has it.
QByteArray FileDiVersione(int v, const TContenuto& c, bool conColonne = true) {
    return ScriviInMemoria([&](TFileBinario& f) {
        // The result is carried along with &&, so after the first failed write nothing more is
        // written and the caller gets false.
        bool ok = ScriviValore<int32_t>(f, v) && ScriviValore<int32_t>(f, c.lunghezza) && c.pronostico.ScriviFissa(f) &&
                  c.fisse.ScriviFissa(f) && ScriviValore<int32_t>(f, c.concorso);
        if (v >= 400) ok = ok && f.Dispositivo().write(SezionePicchetti()) > 0;
        if (v >= 610) ok = ok && ScriviValore<uint8_t>(f, 0);
        if (v >= 627) ok = ok && c.superStar.Salva(f);
        // Each record carries its slot number as type, an enabled flag that is true for even
        // slots, and the mark 100 + slot: slot 4 gives enabled and 104.
        for (int i : SlotCondizioni(v))
            ok = ok && ScriviValore<uint8_t>(f, uint8_t(i)) && ScriviBooleano(f, i % 2 == 0) &&
                 ScriviValore<int32_t>(f, 100 + i);
        ok = ok && f.Dispositivo().write(SezioneLink()) > 0;
        if (v >= 600) ok = ok && f.Dispositivo().write(SezioneSuperlink()) > 0;
        ok = ok && c.sorgente.Salva(f);
        const T_Elaborazione& e = c.elaborazione;
        if (v >= 600) {
            ok = ok && e.Salva(f);
        } else {
            // Before 600 the fields are written one by one in an order of their own, without the
            // second optimisation type or the external columns flag. PuntiDaRidurre is stored as
            // its complement to the column length: 7 - 2 = 5, which the loader must turn back into
            // 2.
            ok = ok && ScriviBooleano(f, e.UsaCondizionamenti) && ScriviBooleano(f, e.UsaAutoRiduzione) &&
                 ScriviBooleano(f, e.UsaDistanzaMinima) && ScriviBooleano(f, e.SviluppaInMemoria) &&
                 ScriviValore(f, e.TipoOttimizzazione[0]) && ScriviValore<uint8_t>(f, uint8_t(c.lunghezza - e.PuntiDaRidurre)) &&
                 ScriviValore(f, e.DistanzaMinima) && ScriviValore(f, e.VinciteMultiple) &&
                 ScriviStringaCortaFissa(f, e.FileDestinatario, 255) && ScriviBooleano(f, e.UsaOrtogonale) &&
                 ScriviValore(f, e.GaranziaOrtogonale) && ScriviBooleano(f, e.UsaRicalcolo) &&
                 ScriviBooleano(f, e.CalcoloReale);
            // The four advanced values are stored with the halves swapped: 10, 20, 30, 40 goes to
            // the file as 30, 40, 10, 20.
            for (int i : {2, 3, 0, 1}) ok = ok && ScriviValore(f, e.Avanzate[size_t(i)]);
        }
        ok = ok && ScriviListaTesti(f, c.commento);
        if (v >= 400) {
            TListaSoci s;
            for (const QString& n : c.soci) s.AggiungiSocio().Nome = n;
            s.NumeroSoci = int32_t(c.soci.size());
            s.SociNominati = true;
            ok = ok && s.Salva(f);
        } else {
            // In the old layout each name is a 32-bit length followed by its UTF-16 units: "Anna"
            // is 4 and then four 16-bit values.
            for (const QString& n : c.soci) {
                ok = ok && ScriviValore<int32_t>(f, int32_t(n.size()));
                for (QChar ch : n) ok = ok && ScriviValore<uint16_t>(f, ch.unicode());
            }
            // A length of -1 closes the names, and the number of members comes after it; the flag
            // for named members exists only from 300.
            ok = ok && ScriviValore<int32_t>(f, -1) && ScriviValore<int32_t>(f, int32_t(c.soci.size()));
            if (v >= 300) ok = ok && ScriviBooleano(f, true);
        }
        if (v >= 600) ok = ok && c.logo.Salva(f);
        // The filler is not zero, so a loader that took these bytes for data would give visibly
        // wrong results.
        if (v < 414) ok = ok && f.Dispositivo().write(QByteArray(32, '\x5a')) == 32;
        if (conColonne) {
            // A single byte introduces the columns, and no count is written: they run to the end
            // of the file. Without columns this byte is missing too.
            ok = ok && ScriviValore<uint8_t>(f, 1);
            for (const T_Colonna& col : c.colonne) ok = ok && ScriviColonna(f, col);
        }
        return ok;
    });
}

// The system as the fixture content, with the managers' marks.
void RiempiSistema(T_Sistema& s, const TContenuto& c) {
    // The column length is a global, not a field of the system, so it has to be set along with the
    // rest.
    NumeriPerColonna = c.lunghezza;
    s.Pronostico = c.pronostico;
    s.Fisse = c.fisse;
    s.Concorso = c.concorso;
    s.SuperStar.Copia(c.superStar);
    s.Sorgente = c.sorgente;
    s.Elaborazione = c.elaborazione;
    s.Commento = c.commento;
    // A new list, so that no member already present stays beside the three of the fixture.
    s.Soci = std::make_unique<TListaSoci>();
    for (const QString& n : c.soci) s.Soci->AggiungiSocio().Nome = n;
    s.Soci->NumeroSoci = int32_t(c.soci.size());
    s.Soci->SociNominati = true;
    s.Logo.Copia(c.logo);
    s.Colonne->Clear();
    for (const T_Colonna& col : c.colonne) s.Colonne->AggiungiColonna(col);
    for (int i = 1; i <= 26; ++i) {
        Marcata(i)->Marca = 100 + i;
        Marcata(i)->Abilitata = i % 2 == 0;
    }
    // Expects a system with one picchetto, as Nuovo leaves it: this adds the second, which the
    // index 1 below relies on. Calling the function twice would add another picchetto and another
    // superlink.
    GestorePicchetti->Picchetti.emplace_back();
    GestorePicchetti->Picchetti[0].Valori[1] = 11;
    GestorePicchetti->Picchetti[1].Valori[90] = 22;
    GestoreLink->Lettere[2]->ErroriAmmessi->Presenza.Valori[3].Stato = 1;
    GestoreSuperlink->Aggiungi();
    GestoreSuperlink->Abilitato = false;
}

// The element count is added after the text, so a wrong count shows even where the text is the
// same.
QString Testo(const TCombinazione& c) { return c.ComeTesto(true) + "#" + QString::number(c.NumElementi); }

// What the current system and its managers hold, for before/after checks.
struct TFotografia {
    // Addresses, not contents: a load that replaced the managers with equal ones would still be
    // noticed. They are only compared, never followed.
    void* gestori[4];
    void* colonneLista;
    std::vector<int32_t> marche;
    int lunghezza;
    int32_t versione;
    QString pronostico, fisse, superStar;
    int32_t concorso;
    QStringList commento;
    int32_t soci;
    int64_t colonne;
    uint8_t k, tipoLogo;
    bool usaSuperStar, sviluppato, modificato;
    QString sorgente;
    int picchetti;
    size_t superlink;

    // Copies the values out, so later changes to the system do not reach the picture. Part of them
    // comes from the globals, so the system passed must be the one those managers serve.
    explicit TFotografia(const T_Sistema& s)
        : gestori{GestorePicchetti, GestoreLink, GestoreCondizionamenti, GestoreSuperlink},
          colonneLista(s.Colonne.get()), lunghezza(NumeriPerColonna), versione(VersioneFileLetto),
          pronostico(Testo(s.Pronostico)), fisse(Testo(s.Fisse)), superStar(Testo(s.SuperStar.Pronostico)),
          concorso(s.Concorso), commento(s.Commento), soci(s.Soci->NumeroSoci), colonne(s.Colonne->NumeroDiColonne()),
          k(s.Elaborazione.PuntiDaRidurre), tipoLogo(s.Logo.Tipo), usaSuperStar(s.SuperStar.UsaSuperStar),
          sviluppato(s.Sviluppato), modificato(s.Modificato), sorgente(s.Sorgente.FileSorgente),
          picchetti(GestorePicchetti->Conteggio()), superlink(GestoreSuperlink->SuperLink.size()) {
        for (int i = 1; i <= 26; ++i) marche.push_back(MarcaSlot(i));
    }
    // Uses EXPECT throughout, so one run reports every field that differs and not just the first.
    void Confronta(const TFotografia& o) const {
        for (int i = 0; i < 4; ++i) EXPECT_EQ(gestori[i], o.gestori[i]) << "manager " << i;
        EXPECT_EQ(colonneLista, o.colonneLista);
        EXPECT_EQ(marche, o.marche);
        EXPECT_EQ(lunghezza, o.lunghezza);
        EXPECT_EQ(versione, o.versione);
        EXPECT_EQ(pronostico, o.pronostico);
        EXPECT_EQ(fisse, o.fisse);
        EXPECT_EQ(superStar, o.superStar);
        EXPECT_EQ(concorso, o.concorso);
        EXPECT_EQ(commento, o.commento);
        EXPECT_EQ(soci, o.soci);
        EXPECT_EQ(colonne, o.colonne);
        EXPECT_EQ(k, o.k);
        EXPECT_EQ(tipoLogo, o.tipoLogo);
        EXPECT_EQ(usaSuperStar, o.usaSuperStar);
        EXPECT_EQ(sviluppato, o.sviluppato);
        EXPECT_EQ(modificato, o.modificato);
        EXPECT_EQ(sorgente, o.sorgente);
        EXPECT_EQ(picchetti, o.picchetti);
        EXPECT_EQ(superlink, o.superlink);
    }
};

// A current system with something in it that no fixture has.
void PreparaSistemaPrecedente(T_Sistema& s) {
    // Starting from Nuovo makes the function repeatable: whatever the previous case loaded is
    // gone.
    s.Nuovo();
    s.Pronostico.ImpostaDaByte({40, 41, 42, 43, 44, 45});
    s.Concorso = 5;
    s.Commento = {"vecchio"};
    // Values for fields that older files lack: the loader must keep this 4 below version 627 and
    // the picchetto's 333 below 400.
    s.SuperStar.NumeriPerSchedina = 4;
    s.SuperStar.Pronostico.ImpostaDaByte({7});
    s.Elaborazione.TipoOttimizzazione[1] = 0;
    s.Colonne->AggiungiColonna(T_Colonna{40, 41, 42, 43, 44, 45, 0, 0});
    GestorePicchetti->Picchetti[0].Valori[33] = 333;
    // Slot 19 has no record before version 500; after such a load it must read 0, so this 919 may
    // not survive.
    Marcata(19)->Marca = 919;
    s.Modificato = true;
}

// Asks for a new folder at each call, so files of the same name from different cases do not meet.
QString FileDiProva(const char* nome) { return testsupport::NuovaCartella() + "/" + nome; }
}  // namespace

TEST(FileSistema, AndataERitornoAllaVersioneCorrente) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    const TContenuto c;
    RiempiSistema(s, c);
    s.NomeFile = FileDiProva("Prova.Qst");
    s.Modificato = true;
    ASSERT_TRUE(s.Salva());
    EXPECT_FALSE(s.Modificato);
    const QByteArray scritto = testsupport::LeggiFile(s.NomeFile);
    // The writer of the tests lays the file out from the table of fields: the
    // same bytes.
    EXPECT_EQ(scritto, FileDiVersione(815, c));
    // The length 7, lowest byte first, right after the 4-byte version. Concorso below is 77, or 4d
    // in hexadecimal; the two combinations between them take 202 bytes each: 8 + 2 * 202 = 412.
    EXPECT_EQ(scritto.mid(4, 4), QByteArray("\x07\x00\x00\x00", 4));
    EXPECT_EQ(scritto.mid(412, 4), QByteArray("\x4d\x00\x00\x00", 4));  // Concorso at 412

    const QString nome = s.NomeFile;
    // Clears the marks first, so that what is found after Carica can only come from the file.
    s.Nuovo();
    ASSERT_EQ(MarcaSlot(4), 0);
    ASSERT_TRUE(s.Carica(nome));
    EXPECT_EQ(s.NomeFile, CartellaSistemi() + "/SenzaNome.Qst");  // Carica leaves the name to the caller
    EXPECT_EQ(VersioneFileLetto, 815);
    EXPECT_TRUE(s.Sviluppato);
    EXPECT_FALSE(s.Modificato);
    // Saving what was loaded must give the same bytes again, which covers the fields not checked
    // one by one.
    s.NomeFile = FileDiProva("Ancora.Qst");
    ASSERT_TRUE(s.Salva());
    EXPECT_EQ(testsupport::LeggiFile(s.NomeFile), scritto);
    EXPECT_EQ(s.Soci->Soci.size(), 3u);
    EXPECT_EQ(s.Soci->Soci[1]->Nome, "Bruno");
    EXPECT_EQ(s.Commento, c.commento);
    EXPECT_EQ(s.Colonne->NumeroDiColonne(), 1000);
}

TEST(FileSistema, LayoutDiOgniVersione) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    const TContenuto c;
    // The versions stand on both sides of each change of layout, such as 399 and 400 or 626 and
    // 627. 900 is above the current 815 and must load as well.
    for (int v : {250, 299, 300, 399, 400, 413, 414, 499, 500, 599, 600, 609, 610, 626, 627, 700, 815, 900}) {
        SCOPED_TRACE(v);
        PreparaSistemaPrecedente(s);
        const QString nome = FileDiProva("Versione.Qst");
        ASSERT_TRUE(testsupport::ScriviFile(nome, FileDiVersione(v, c)));
        ASSERT_TRUE(s.Carica(nome));

        EXPECT_EQ(VersioneFileLetto, v);
        EXPECT_EQ(NumeriPerColonna, 7);
        EXPECT_EQ(Testo(s.Pronostico), Testo(c.pronostico));
        EXPECT_EQ(Testo(s.Fisse), Testo(c.fisse));
        EXPECT_EQ(s.Concorso, 77);
        // Picchetti from 400; before, those the system had.
        if (v >= 400) {
            ASSERT_EQ(GestorePicchetti->Conteggio(), 2);
            EXPECT_EQ(GestorePicchetti->Picchetti[0].Valori[1], 11);
            EXPECT_EQ(GestorePicchetti->Picchetti[1].Valori[90], 22);
        } else {
            ASSERT_EQ(GestorePicchetti->Conteggio(), 1);
            EXPECT_EQ(GestorePicchetti->Picchetti[0].Valori[33], 333);
        }
        // SuperStar from 627; before, not played and the rest kept.
        if (v >= 627) {
            EXPECT_TRUE(s.SuperStar.UsaSuperStar);
            EXPECT_EQ(s.SuperStar.NumeriPerSchedina, 2);
            EXPECT_EQ(Testo(s.SuperStar.Pronostico), Testo(c.superStar.Pronostico));
        } else {
            EXPECT_FALSE(s.SuperStar.UsaSuperStar);
            EXPECT_EQ(s.SuperStar.NumeriPerSchedina, 4);
        }
        // The slots of the version's section; the others are new conditions.
        const std::vector<int> slot = SlotCondizioni(v);
        for (int i = 1; i <= 26; ++i) {
            const bool letto = std::find(slot.begin(), slot.end(), i) != slot.end();
            EXPECT_EQ(MarcaSlot(i), letto ? 100 + i : 0) << "slot " << i;
            if (letto) {
                EXPECT_EQ(Marcata(i)->Abilitata, i % 2 == 0) << "slot " << i;
            }
        }
        EXPECT_EQ(GestoreLink->Lettere[2]->ErroriAmmessi->Presenza.Valori[3].Stato, 1);
        // A new manager has one superlink and the section written by the fixture has two; below
        // 600 there is no section, so one remains.
        EXPECT_EQ(GestoreSuperlink->SuperLink.size(), v >= 600 ? 2u : 1u);
        EXPECT_EQ(GestoreSuperlink->Abilitato, v < 600);
        EXPECT_EQ(s.Sorgente.Provenienza, 0);
        EXPECT_EQ(s.Sorgente.FileSorgente, c.sorgente.FileSorgente);
        const T_Elaborazione& e = s.Elaborazione;
        // Holds for all versions, though files before 600 contain 5: the loader has to subtract it
        // from the length 7.
        EXPECT_EQ(e.PuntiDaRidurre, 2);
        EXPECT_EQ(e.Avanzate, c.elaborazione.Avanzate);
        EXPECT_EQ(e.TipoOttimizzazione[0], 2);
        // Below 600 the second type is not in the file, so the 0 set beforehand is still there.
        EXPECT_EQ(e.TipoOttimizzazione[1], v >= 600 ? 3 : 0);
        EXPECT_EQ(e.UsaColonneEsterne, v >= 600);
        EXPECT_EQ(e.FileDestinatario, c.elaborazione.FileDestinatario);
        EXPECT_EQ(e.DistanzaMinima, 3);
        EXPECT_EQ(e.GaranziaOrtogonale, 5);
        EXPECT_EQ(e.VinciteMultiple, 2);
        EXPECT_TRUE(e.UsaRicalcolo && e.UsaAutoRiduzione && e.UsaOrtogonale && !e.UsaCondizionamenti);
        EXPECT_EQ(s.Commento, c.commento);
        ASSERT_EQ(s.Soci->Soci.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Soci->Soci[size_t(i)]->Nome, c.soci[i]);
        EXPECT_EQ(s.Soci->NumeroSoci, 3);
        EXPECT_TRUE(s.Soci->SociNominati);
        if (v >= 600) {
            EXPECT_EQ(s.Logo.Tipo, TLogoProspetto::tlSquadra);
            EXPECT_EQ(s.Logo.Stile, 2);
            EXPECT_EQ(s.Logo.SegnoScelto, 0);
            EXPECT_EQ(s.Logo.NomeFile, "Milan.bmp");
        } else {
            EXPECT_EQ(s.Logo.Tipo, TLogoProspetto::tlSegnoZodiacale);
            EXPECT_EQ(s.Logo.SegnoScelto, 8);
            EXPECT_TRUE(s.Logo.NomeFile.isEmpty());
        }
        ASSERT_EQ(s.Colonne->NumeroDiColonne(), 1000);
        // ASSERT stops at the first wrong column, where EXPECT could report a thousand.
        for (int64_t i = 0; i < 1000; ++i) ASSERT_EQ((*s.Colonne)[i], c.colonne[size_t(i)]) << i;
        EXPECT_TRUE(s.Sviluppato);
        EXPECT_FALSE(s.Modificato);
    }
}

TEST(FileSistema, SenzaColonneFinisceDopoIlLogo) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    const TContenuto c;
    RiempiSistema(s, c);
    ConfigurazioneProgramma->SalvaCombNelSistema = false;
    s.NomeFile = FileDiProva("SenzaColonne.Qst");
    ASSERT_TRUE(s.Salva());
    EXPECT_EQ(testsupport::LeggiFile(s.NomeFile), FileDiVersione(815, c, false));
    // Cleared so that the check after the load means something: Carica must set it even when the
    // file has no columns.
    s.Sviluppato = false;
    ASSERT_TRUE(s.Carica(s.NomeFile));
    EXPECT_TRUE(s.Colonne->Vuota());
    EXPECT_TRUE(s.Sviluppato);
    ConfigurazioneProgramma->SalvaCombNelSistema = true;
}

TEST(FileSistema, UnCaricamentoFallitoLasciaTuttoComEra) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    const TContenuto c;
    const QByteArray buono = FileDiVersione(815, c);
    const QByteArray vecchio = FileDiVersione(410, c);
    QByteArray lunghezzaErrata = buono;
    // Byte 4 is the lowest of the length, which becomes 9 while a column has only eight places.
    lunghezzaErrata[4] = 9;
    QByteArray tipoIgnoto = buono;
    // The first condition record's type byte, after the fixed part, picchetti,
    // the reserved byte and SuperStar.
    const int inizioCondizioni = 416 + SezionePicchetti().size() + 1 + 204;
    // Checks the computed offset itself, since several cuts below are measured from it: the first
    // record must be that of slot 1.
    ASSERT_EQ(uint8_t(tipoIgnoto[inizioCondizioni]), 1);
    struct Caso { QString nome; QByteArray dati; };
    std::vector<Caso> casi = {{"vuoto", {}}, {"lunghezza 9", lunghezzaErrata}};
    // Cuts through every section before the columns.
    const int fineLogo = int(buono.size()) - 1 - 8000;
    // The first cuts fall inside the version (2), the length (6), the forecast (100), the fixed
    // numbers (300), Concorso (414, of bytes 412 to 415) and the picchetti (420). The others fall
    // in the conditions and just before the end of the logo.
    for (int taglio : {2, 6, 100, 300, 414, 420, inizioCondizioni + 3, inizioCondizioni + 200, fineLogo - 300,
                       fineLogo - 60, fineLogo - 1})
        casi.push_back({QString("815 tagliato a %1").arg(taglio), buono.left(taglio)});
    // Removes the columns, their leading byte and 10 more, so only 22 of the 32 reserved bytes are
    // left.
    casi.push_back({"410 senza i 32 byte riservati", vecchio.left(vecchio.size() - 1 - 8000 - 10)});
    // Values no writer produces: numbers of the forecast (offset 8: count, then
    // SmallInt places), of the fixed numbers (offset 210), of the SuperStar
    // forecast and of the columns at the end.
    const auto Cambia = [&](qsizetype posto, std::initializer_list<uint8_t> byte) {
        // Works on a copy, so each case has just its own change.
        QByteArray d = buono;
        for (uint8_t b : byte) d[posto++] = char(b);
        return d;
    };
    // SuperStar follows the 416 fixed bytes, the picchetti and the reserved byte. Inside it the
    // flag is at 0, the numbers per ticket at 1, the count at 2 and the first number at 4.
    const int superStar = 416 + int(SezionePicchetti().size()) + 1;
    const qsizetype ultimaColonna = buono.size() - 8;
    // The bytes 1, 1 make the 16-bit value 257, whose low byte alone is a valid 1: a loader that
    // narrowed before checking would accept it.
    casi.push_back({"pronostico con 257", Cambia(10, {1, 1})});
    casi.push_back({"pronostico con 0", Cambia(12, {0, 0})});
    // Offset 28 is the tenth place, (28 - 10) / 2 = 9 counted from zero; 91 is one above the
    // highest number.
    casi.push_back({"pronostico con 91", Cambia(28, {91, 0})});
    casi.push_back({"pronostico con un numero ripetuto", Cambia(12, {1, 0})});
    casi.push_back({"fissa 91", Cambia(212, {91, 0})});
    casi.push_back({"fissa 0", Cambia(212, {0, 0})});
    casi.push_back({"fisse ripetute", Cambia(210, {2, 0, 3, 0, 3, 0})});
    // Three numbers per ticket against a forecast of two, 5 and 9.
    casi.push_back({"SuperStar per schedina oltre i numeri", Cambia(superStar + 1, {3})});
    casi.push_back({"SuperStar con un numero ripetuto", Cambia(superStar + 6, {5, 0})});  // {5, 5}
    casi.push_back({"colonna con 0 in mezzo", Cambia(ultimaColonna + 3, {0})});
    // Puts 50 in place of 70, giving 50, 60, 50: the number is repeated without being next to its
    // twin.
    casi.push_back({"colonna con un numero ripetuto", Cambia(ultimaColonna + 5, {50})});
    casi.push_back({"colonna non crescente", Cambia(ultimaColonna, {89})});
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome.toStdString());
        PreparaSistemaPrecedente(s);
        // No file here has version 123, so a failed load that leaves the version it read in the
        // global is found out.
        avvio.stato.Versione(123);
        const TFotografia prima(s);
        const QString nome = FileDiProva("Rotto.Qst");
        ASSERT_TRUE(testsupport::ScriviFile(nome, k.dati));
        EXPECT_FALSE(s.Carica(nome));
        // The second picture is taken after the failed load and must match the first in every
        // field, manager addresses included.
        TFotografia(s).Confronta(prima);
    }
    {
        SCOPED_TRACE("file mancante");
        const TFotografia prima(s);
        EXPECT_FALSE(s.Carica(FileDiProva("Mancante.Qst")));
        TFotografia(s).Confronta(prima);
    }
    {
        SCOPED_TRACE("tipo di condizione non costruito");
        const QString nome = FileDiProva("Tipo.Qst");
        ASSERT_TRUE(testsupport::ScriviFile(nome, buono));
        const TFabbricaCondizione f = RegistraTipoCondizione(1, nullptr);
        // The load's fresh manager has no condition 1: the record cannot be read.
        const TFotografia prima(s);
        // The file is good; the failure comes only from the type that cannot be built. The
        // registry is global, so the factory goes back right after.
        EXPECT_FALSE(s.Carica(nome));
        TFotografia(s).Confronta(prima);
        RegistraTipoCondizione(1, f);
    }
}

TEST(FileSistema, LetturaDelleSoleColonne) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    const TContenuto c;
    TContenuto corta;  // one column of 6 in a system of 7
    // Column 500 is 1, 23, 36, 50, 60, 70, 80; without the last number it has six, and one short
    // column must fail the whole reading.
    corta.colonne[500][6] = 0;
    struct Caso { const char* nome; QByteArray dati; bool esito; int64_t colonne; };
    const Caso casi[] = {
        {"con colonne", FileDiVersione(815, c), true, 1000},
        {"vecchio", FileDiVersione(350, c), true, 1000},
        {"senza colonne", FileDiVersione(815, c, false), true, 0},
        {"tagliato", FileDiVersione(815, c).left(3000), false, -1},
        {"una colonna di 6", FileDiVersione(815, corta), false, -1},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        PreparaSistemaPrecedente(s);
        // Length 6 and version 321 differ from those in the files, so the picture shows whether
        // reading another file's columns disturbs the globals of the current system.
        avvio.stato.Lunghezza(6);
        avvio.stato.Versione(321);
        const TFotografia prima(s);
        const QString nome = FileDiProva("Altro.Qst");
        ASSERT_TRUE(testsupport::ScriviFile(nome, k.dati));
        std::unique_ptr<T_GestoreListaColonne> colonne;
        int32_t lunghezza = -1;
        EXPECT_EQ(LeggiColonneFileSistema(nome, colonne, lunghezza), k.esito);
        TFotografia(s).Confronta(prima);
        EXPECT_TRUE(s.Modificato);
        // After a failure the two output values are not looked at; only the return value and the
        // unchanged system count.
        if (!k.esito) continue;
        EXPECT_EQ(lunghezza, 7);
        // A file without columns is a success with an empty list, not a null pointer, so callers
        // can tell it from a failure.
        ASSERT_TRUE(colonne);
        ASSERT_EQ(colonne->NumeroDiColonne(), k.colonne);
        if (k.colonne) {
            EXPECT_EQ((*colonne)[999], c.colonne[999]);
        }
    }
}

TEST(FileSistema, UnSalvataggioFallitoLasciaIlFileDiPrima) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    RiempiSistema(s, TContenuto());
    s.NomeFile = FileDiProva("Esistente.Qst");
    ASSERT_TRUE(s.Salva());
    const QByteArray prima = testsupport::LeggiFile(s.NomeFile);
    s.Modificato = true;
    // Changes the content, so a save that replaced the file by mistake would leave different
    // bytes.
    s.Concorso = 99;
    {
        // A condition slot without its type has no record to write.
        const TFabbricaCondizione f = RegistraTipoCondizione(12, nullptr);
        GestoreCondizionamenti->ImpostaCondizione(12, nullptr);
        EXPECT_FALSE(s.Salva());
        // The factory must be back before the next line, which uses it to build a new condition
        // for the emptied slot.
        RegistraTipoCondizione(12, f);
        GestoreCondizionamenti->ImpostaCondizione(12, GestoreCondizionamenti->CreaCondizione(12));
    }
    EXPECT_EQ(testsupport::LeggiFile(s.NomeFile), prima);
    EXPECT_TRUE(s.Modificato);
    {
        // The disk fills up half-way.
        rlimit vecchio{};
        getrlimit(RLIMIT_FSIZE, &vecchio);
        rlimit limite = vecchio;
        // Only the soft limit is lowered, so it can be raised again afterwards. The 1000 columns
        // alone take 8000 bytes, so the save must run into 4096.
        limite.rlim_cur = 4096;
        // By default this signal ends the process when the limit is passed; ignored, it lets the
        // write return an error that Salva can report.
        signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limite);
        const bool esito = s.Salva();
        // The limit holds for every file the process writes, so it is lifted before the result is
        // checked and anything else is written.
        setrlimit(RLIMIT_FSIZE, &vecchio);
        EXPECT_FALSE(esito);
    }
    EXPECT_EQ(testsupport::LeggiFile(s.NomeFile), prima);
    // The folder does not exist, so the file cannot even be created; the system must still count
    // as modified.
    s.NomeFile = testsupport::NuovaCartella() + "/manca/Sistema.Qst";
    EXPECT_FALSE(s.Salva());
    EXPECT_TRUE(s.Modificato);
}

TEST(FileSistema, AndataERitornoConITipiVeri) {
    const testsupport::StatoGlobale stato;
    // The marked type stands only in the slots whose type is not built yet.
    std::array<TFabbricaCondizione, 26> prima{};
    const auto marcate = FabbricheMarcate(std::make_index_sequence<26>());
    for (int i = 0; i < 26; ++i) {
        // Registering returns the factory that was there, and this is how the slot is examined:
        // the marked type goes in, and if a real one came out it is put back at once. The old
        // value, null or not, is kept for the end.
        prima[size_t(i)] = RegistraTipoCondizione(uint8_t(i + 1), marcate[size_t(i)]);
        if (prima[size_t(i)]) RegistraTipoCondizione(uint8_t(i + 1), prima[size_t(i)]);
    }
    {
        TRegistroMessaggi messaggi;
        ASSERT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
        T_Sistema& s = *SistemaCorrente;
        s.Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
        s.Commento = {"tipi veri"};
        s.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
        s.NomeFile = FileDiProva("Veri.Qst");
        ASSERT_TRUE(s.Salva());
        const QByteArray scritto = testsupport::LeggiFile(s.NomeFile);
        const QString nome = s.NomeFile;
        // Empties the system before loading, so the second save can match the first only through
        // what Carica read.
        s.Nuovo();
        ASSERT_TRUE(s.Carica(nome));
        s.NomeFile = FileDiProva("VeriAncora.Qst");
        ASSERT_TRUE(s.Salva());
        EXPECT_EQ(testsupport::LeggiFile(s.NomeFile), scritto);
        EXPECT_EQ(s.Colonne->NumeroDiColonne(), 1);
        // The system and managers are taken down inside the block, while the factories they were
        // built with are still registered.
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
    // Puts back the null entries too, so later tests find the slots without a type as they were.
    for (int i = 0; i < 26; ++i) RegistraTipoCondizione(uint8_t(i + 1), prima[size_t(i)]);
}
