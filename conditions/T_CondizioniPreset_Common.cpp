/*
 * Keeps a library of labelled conditions and tests the column against the chosen ones.
 * CaricaPreset and SalvaPreset move the whole library between memory and its file, while Carica
 * and Salva handle only the labels chosen and the mode. Carica matches those labels against
 * Elementi, so the library has to be in memory first. Prepara then readies the presets and sets
 * Attiva, on which the error report depends.
 */
#include "conditions/T_CondizioniPreset_Common.h"

#include <QFile>
#include <algorithm>

#include "conditions/StampaCondizioni.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TmmPrinter.h"
#include "platform/FileBinario.h"

namespace {
// Blanks removed and the letters a..z upper-cased.
QString Normalizza(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == u' ') continue;
        // Only a..z change: 'b' is 98 and becomes 66, 'B'. Accented letters stay as they are, so
        // they must match exactly.
        r += (c >= u'a' && c <= u'z') ? QChar(char16_t(c.unicode() - 32)) : c;
    }
    return r;
}
}  // namespace

// GestorePreset starts as the base's manager, but Imposta can replace it; the presets are created
// through GestorePreset, not through Gestore().
T_CondizioniPreset_Common::T_CondizioniPreset_Common(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore), GestorePreset(gestore) {
    Attiva = false;
    Abilitata = true;
    Tipo = Codice;
    Nome = QStringLiteral("Condizioni Preset");
}

QString T_CondizioniPreset_Common::NomeFilePredefinito() {
    return CartellaDocumenti() + QLatin1Char('/') + NomeFileBase();
}

void T_CondizioniPreset_Common::Imposta(T_GestoreCondizionamenti_Common* gestore, const QString& nomeFile,
                                        uint8_t tipo) {
    GestorePreset = gestore;
    NomeFile = nomeFile;
    Tipo = tipo;
}

void T_CondizioniPreset_Common::Mostra(int posizione, int codice) {
    MostraMessaggio(QString::fromUtf8(MessaggioPresetNonCaricato) + QString::number(posizione) +
                        QStringLiteral(" - Codice : ") + QString::number(codice),
                    mtErrore, mbOK);
}

void T_CondizioniPreset_Common::CaricaPreset(const QString& nomeFile) {
    // An empty argument means NomeFile. When that is empty too, the load takes the branches for a
    // missing file.
    const QString nome = nomeFile.isEmpty() ? NomeFile : nomeFile;
    // The global version is set to this file's while its presets are read and put back at the end,
    // so loading the library does not disturb the version left by another read.
    const int32_t versioneLetta = VersioneFileLetto;
    QFile file(nome);
    if (!nome.isEmpty() && file.exists()) {
        // The presets are gathered aside and replace Elementi only when all n have been read.
        std::vector<std::unique_ptr<T_Preset_Elem>> letti;
        // Both values serve the error message. A third preset of type 5 that fails gives position
        // 3 and code 5; a failure before the first preset, such as a file that does not open,
        // gives position 1 and code 0.
        int posizione = 1, codice = 0;
        bool ok = file.open(QIODevice::ReadOnly);
        try {
            TFileBinario f(file);
            int32_t versione = 0, n = 0;
            ok = ok && LeggiValore(f, versione) && LeggiValore(f, n) && n >= 0;
            if (ok) VersioneFileLetto = versione;
            // One preset at a time: the count sizes nothing, and a cut file
            // ends the loop at its end.
            for (; ok && posizione <= n; ++posizione) {
                uint8_t tipo = 0;
                codice = 0;
                ok = LeggiValore(f, tipo);
                if (!ok) break;
                codice = tipo;
                auto e = std::make_unique<T_Preset_Elem>();
                e->Condizione = GestorePreset ? GestorePreset->CreaCondizione(tipo) : nullptr;
                // The type byte is already consumed, so Carica reads the body, and the label
                // follows it. The order must match the one SalvaPreset writes.
                ok = e->Condizione && e->Condizione->Carica(f) &&
                     LeggiStringaCortaFissa(f, e->Etichetta, T_Preset_Elem::LunghezzaEtichetta);
                if (!ok) break;
                letti.push_back(std::move(e));
            }
        } catch (const EErroreIO&) {
            ok = false;
        }
        // A library that cannot be read whole leaves the one in memory.
        if (ok) Elementi = std::move(letti);
        else Mostra(posizione, codice);
    } else if (GestorePreset) {
        Elementi.clear();
        auto e = std::make_unique<T_Preset_Elem>();
        // The default is a single condition of type 1 labelled with its own name, cut to the
        // label's length. If the factory makes none, the library stays empty.
        e->Condizione = GestorePreset->CreaCondizione(1);
        if (e->Condizione) {
            e->Etichetta = e->Condizione->Nome.left(T_Preset_Elem::LunghezzaEtichetta);
            Elementi.push_back(std::move(e));
        }
    } else {
        Elementi.clear();
    }
    VersioneFileLetto = versioneLetta;
}

bool T_CondizioniPreset_Common::SalvaPreset(const QString& nomeFile) {
    const QString nome = nomeFile.isEmpty() ? NomeFile : nomeFile;
    if (nome.isEmpty()) return false;
    return SalvaFileBinario(nome, [this](TFileBinario& f) {
        // Version and count come first, then for each preset its full record, type byte included,
        // and its label. A preset without a condition fails the save, because the count already
        // written includes it.
        if (!ScriviValore<int32_t>(f, VersioneFile) || !ScriviValore<int32_t>(f, int32_t(Elementi.size())))
            return false;
        for (const auto& e : Elementi)
            if (!e->Condizione || !e->Condizione->Salva(f) ||
                !ScriviStringaCortaFissa(f, e->Etichetta, T_Preset_Elem::LunghezzaEtichetta))
                return false;
        return true;
    });
}

// Case and blanks do not matter: "Pari 1" and "PARI1" are the same label. When several presets
// match, the first one is returned.
int32_t T_CondizioniPreset_Common::IndiceDiNome(const QString& testo) const {
    const QString t = Normalizza(testo);
    for (size_t i = 0; i < Elementi.size(); ++i)
        if (Normalizza(Elementi[i]->Etichetta) == t) return int32_t(i);
    return -1;
}

void T_CondizioniPreset_Common::DeselezionaTutti() {
    for (auto& e : Elementi) e->Selezionato = false;
}

void T_CondizioniPreset_Common::PrendiLibreria(T_CondizioniPreset_Common& altra) {
    Elementi = std::move(altra.Elementi);
    altra.Elementi.clear();
    DeselezionaTutti();
    // A file name already set here is kept; the other's is taken only to fill an empty one.
    if (NomeFile.isEmpty()) NomeFile = altra.NomeFile;
}

void T_CondizioniPreset_Common::CopiaDa(const T_CondizioniPreset_Common& altra) {
    // Built aside and moved in at the end, so altra is read in full before Elementi changes.
    // NomeFile, GestorePreset and Attiva are not copied; Attiva comes from the next Prepara.
    std::vector<std::unique_ptr<T_Preset_Elem>> copia;
    copia.reserve(altra.Elementi.size());
    for (const auto& e : altra.Elementi) {
        auto c = std::make_unique<T_Preset_Elem>();
        if (e->Condizione && GestorePreset) {
            c->Condizione = GestorePreset->CreaCondizione(e->Condizione->Tipo);
            if (c->Condizione) c->Condizione->Assegna(*e->Condizione);
        }
        if (!c->Condizione) continue;  // a type no longer made: nothing to copy into
        c->Etichetta = e->Etichetta;
        c->Selezionato = e->Selezionato;
        copia.push_back(std::move(c));
    }
    Elementi = std::move(copia);
    Tutte = altra.Tutte;
    MinimoVerificate = altra.MinimoVerificate;
    MassimoVerificate = altra.MassimoVerificate;
    Abilitata = altra.Abilitata;
}

int32_t T_CondizioniPreset_Common::NumeroSelezionati() const {
    int32_t k = 0;
    for (const auto& e : Elementi) k += e->Selezionato;
    return k;
}

// With Tutte the first refusal decides, and no preset chosen means the column passes. Otherwise
// the acceptances are counted and must fall within the two bounds, which are included. The chosen
// elements must have a condition; CaricaPreset and CopiaDa keep no element without one.
bool T_CondizioniPreset_Common::VerificaColonna() {
    if (Tutte) {
        for (auto& e : Elementi)
            if (e->Selezionato && !e->Condizione->VerificaColonna()) return false;
        return true;
    }
    int32_t accettate = 0;
    for (auto& e : Elementi) {
        if (!e->Selezionato) continue;
        // Stops as soon as the maximum is passed: with bounds 1 and 2, the third acceptance
        // refuses the column and the remaining presets are not tested.
        if (e->Condizione->VerificaColonna() && ++accettate > MassimoVerificate) return false;
    }
    return accettate >= MinimoVerificate && accettate <= MassimoVerificate;
}

void T_CondizioniPreset_Common::ElencaErrori() {
    if (!Attiva) return;
    // Every chosen preset reports, also in the minimum and maximum mode, where the column may pass
    // although some of them refuse it.
    for (auto& e : Elementi)
        if (e->Selezionato) e->Condizione->ElencaErrori();
}

void T_CondizioniPreset_Common::ImpostaNomeEsteso(const QString& percorso) {
    T_Cond_Common::ImpostaNomeEsteso(percorso);
    // Named under this condition's full name, with its separator.
    for (auto& e : Elementi)
        if (e->Condizione) e->Condizione->ImpostaNomeEsteso(QLatin1Char('\\') + NomeEsteso);
}

bool T_CondizioniPreset_Common::Salva(TFileBinario& f) {
    // The count is taken from the same flags that select the labels below, so it equals the number
    // of labels written. Carica relies on it.
    const int32_t k = NumeroSelezionati();
    if (!ScriviValore<uint8_t>(f, Tipo) || !ScriviBooleano(f, Abilitata) || !ScriviValore<int32_t>(f, k) ||
        !ScriviBooleano(f, Tutte) || !ScriviValore<int32_t>(f, MinimoVerificate) ||
        !ScriviValore<int32_t>(f, MassimoVerificate))
        return false;
    for (const auto& e : Elementi)
        if (e->Selezionato && !ScriviStringaCortaFissa(f, e->Etichetta, T_Preset_Elem::LunghezzaEtichetta))
            return false;
    return true;
}

bool T_CondizioniPreset_Common::Carica(TFileBinario& f) {
    // Each label takes its full length plus one byte on file, however short its text.
    constexpr int DimensioneEtichetta = T_Preset_Elem::LunghezzaEtichetta + 1;
    bool abilitata = false, tutte = false;
    int32_t k = 0, minimo = 0, massimo = 0;
    if (!LeggiBooleano(f, abilitata) || !LeggiValore(f, k) || !LeggiBooleano(f, tutte) || !LeggiValore(f, minimo) ||
        !LeggiValore(f, massimo))
        return false;
    // The count is checked against the bytes left before any label is read. The product is made in
    // 64 bits because a large k would overflow 32.
    if (k < 0 || qint64(k) * DimensioneEtichetta > f.BytesRimasti()) return false;
    // The choice is collected here and applied only after the last label is read. A label not
    // found in the library is skipped, and a preset not named in the file ends up not chosen.
    std::vector<bool> scelti(Elementi.size(), false);
    for (int32_t i = 0; i < k; ++i) {
        QString etichetta;
        if (!LeggiStringaCortaFissa(f, etichetta, T_Preset_Elem::LunghezzaEtichetta)) return false;
        if (const int32_t j = IndiceDiNome(etichetta); j >= 0) scelti[size_t(j)] = true;
    }
    Abilitata = abilitata;
    Tutte = tutte;
    MinimoVerificate = minimo;
    MassimoVerificate = massimo;
    for (size_t i = 0; i < Elementi.size(); ++i) Elementi[i]->Selezionato = scelti[i];
    return true;
}

bool T_CondizioniPreset_Common::Prepara() {
    bool scelto = false;
    for (auto& e : Elementi) {
        // Each preset is prepared, chosen or not, and its result is not used: Attiva needs only
        // one chosen preset and Abilitata.
        if (e->Condizione) e->Condizione->Prepara();
        scelto = scelto || e->Selezionato;
    }
    Attiva = scelto && Abilitata;
    return Attiva;
}

void T_CondizioniPreset_Common::Assegna(const T_Cond_Common& sorgente) {
    const auto* s = dynamic_cast<const T_CondizioniPreset_Common*>(&sorgente);
    if (!s) return;
    Tutte = s->Tutte;
    MinimoVerificate = s->MinimoVerificate;
    MassimoVerificate = s->MassimoVerificate;
    Abilitata = s->Abilitata;
    // The choice is copied by position, not by label, so both sides need the same library in the
    // same order. With five presets here and three in the source, the last two keep their choice.
    // CopiaDa is the one that brings the library along.
    for (size_t i = 0; i < Elementi.size() && i < s->Elementi.size(); ++i)
        Elementi[i]->Selezionato = s->Elementi[i]->Selezionato;
}

void T_CondizioniPreset_Common::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                               T_Cond_Common*) {
    for (auto& e : Elementi)
        if (e->Selezionato && e->Condizione)
            e->Condizione->ElencaPunteggi(esame, modoLink, gruppo, lettera, e->Condizione.get());
}

void T_CondizioniPreset_Common::Stampa(double& y, TmmPrinter& st) {
    // With disegna false nothing is written, but the positions advance in the same way, so the
    // height reported in ym is the same as when drawing.
    StampaBloccoTabelle(st, NomeEsteso, y, 1, [&](int, double&, double& y0, double& ym, bool disegna) {
        double yt = y0;
        const QString testa = QStringLiteral("Condizioni utilizzate : ");
        const double h = st.AltezzaTesto(testa);
        if (disegna) st.ScriviTesto(testa, 8, yt);
        const double x0 = 8 + st.LarghezzaTesto(testa);
        double x = x0;
        for (const auto& e : Elementi) {
            if (!e->Selezionato) continue;
            const QString voce = QLatin1Char('"') + e->Etichetta + QStringLiteral("\"  ");
            const double w = st.LarghezzaTesto(voce);
            // Wrapped rows start at x0, under the first label and not under the heading. On a page
            // 200 wide the limit is 192: at x = 150 a label 50 wide would reach 200, so it goes to
            // the next row. The test on x > x0 keeps a label wider than the row from leaving an
            // empty row before it.
            if (x + w > st.LarghezzaPagina() - 8 && x > x0) {
                x = x0;
                yt += h;
            }
            if (disegna) st.ScriviTesto(voce, x, yt);
            x += w;
        }
        yt += h + 1;
        const QString modo = QStringLiteral("Condizioni da verificare : ") +
                             (Tutte ? QStringLiteral("Tutte")
                                    : QStringLiteral("Minimo ") + QString::number(MinimoVerificate) +
                                          QStringLiteral("  Massimo ") + QString::number(MassimoVerificate));
        if (disegna) st.ScriviTesto(modo, 8, yt);
        // ym is only ever raised, so a lower bottom already recorded by the caller is kept.
        ym = std::max(ym, yt + st.AltezzaTesto(modo));
    });
}
