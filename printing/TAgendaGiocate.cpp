/*
 * Keeps a list of plays in memory and moves it to and from one binary file of fixed-size records.
 * TAgendaGiocate opens the file and handles the tag, while TGiocataInAgenda reads and writes one
 * record, its fields in the same order both ways. A load collects the records in a local vector
 * and replaces the list once the whole file has been accepted. Its outcome stays in
 * caricamentoFallito_, which the next Salva consults before it overwrites anything.
 */
#include "printing/TAgendaGiocate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/CartelleDati.h"
#include "platform/FileBinario.h"

namespace {
const QDate Origine(1899, 12, 30);
constexpr int32_t Etichetta = 100;
// Filler that closes the record: three texts of 1 + 100 bytes, three doubles, one Int32 and these
// bytes make 303 + 24 + 4 + 400 = 731, the DimensioneRecord that Carica asks for.
constexpr int Riservati = 400;
}  // namespace

TGiocataInAgenda::TGiocataInAgenda() { ImpostaData(QDate::currentDate()); }

QDate TGiocataInAgenda::DataGiocata() const {
    // The negated comparison refuses NaN as well as zero and negative values, and the upper bound
    // keeps the day count small enough to convert. A value of 45292.75 loses its fraction and
    // gives 1 January 2024.
    if (!(Data > 0.0) || !std::isfinite(Data) || Data > 3e6) return {};
    return Origine.addDays(qint64(std::floor(Data)));
}

// An invalid date is stored as 0, which DataGiocata turns back into an invalid one.
void TGiocataInAgenda::ImpostaData(const QDate& d) { Data = d.isValid() ? double(Origine.daysTo(d)) : 0.0; }

bool TGiocataInAgenda::Salva(TFileBinario& f) const {
    static const char zeri[Riservati] = {};
    return ScriviStringaCortaFissa(f, DescrizioneGiocata.left(CapacitaTesto), CapacitaTesto) &&
           ScriviStringaCortaFissa(f, DescrizioneVincita.left(CapacitaTesto), CapacitaTesto) &&
           ScriviStringaCortaFissa(f, NomeDelFileDelSistema.left(CapacitaTesto), CapacitaTesto) &&
           ScriviValore(f, Costo) && ScriviValore(f, Vincita) && ScriviValore(f, Programma) && ScriviValore(f, Data) &&
           ScriviBlocco(f, zeri, Riservati);
}

bool TGiocataInAgenda::Carica(TFileBinario& f) {
    // A tail shorter than one record fails the load instead of being dropped.
    if (f.BytesRimasti() < DimensioneRecord) return false;
    // Filled and checked apart, so a refused record leaves this object unchanged.
    TGiocataInAgenda g;
    char riservati[Riservati];
    constexpr int c = CapacitaTesto;
    if (!LeggiStringaCortaFissaEsatta(f, g.DescrizioneGiocata, c) ||
        !LeggiStringaCortaFissaEsatta(f, g.DescrizioneVincita, c) ||
        !LeggiStringaCortaFissaEsatta(f, g.NomeDelFileDelSistema, c) || !LeggiValore(f, g.Costo) ||
        !LeggiValore(f, g.Vincita) || !LeggiValore(f, g.Programma) || !LeggiValore(f, g.Data) ||
        !LeggiBlocco(f, riservati, Riservati))
        return false;
    // Amounts and dates are numbers; the program is a new play's 0 or an
    // index of the table.
    if (!std::isfinite(g.Costo) || !std::isfinite(g.Vincita) || !std::isfinite(g.Data) || g.Programma < 0 ||
        g.Programma > NumeroProgrammiAgenda)
        return false;
    *this = g;
    return true;
}

QString NomeProgrammaAgenda(int indice) {
    if (indice < 1 || indice > NumeroProgrammiAgenda) return {};
    if (indice == 1) return QStringLiteral("Brivasto");
    return QStringLiteral("Programma %1").arg(indice);
}

QString TAgendaGiocate::NomeFile() { return CartellaAgenda() + QStringLiteral("/DatiAgenda.Dat"); }

bool TAgendaGiocate::Carica(const QString& nome) {
    caricamentoFallito_ = false;
    if (!QFileInfo::exists(nome)) {
        Giocate.clear();
        return true;
    }
    QFile file(nome);
    std::vector<TGiocataInAgenda> lette;
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok) {
        try {
            TFileBinario f(file);
            int32_t etichetta = 0;
            ok = LeggiValore(f, etichetta);
            // A file holding the tag alone passes as an empty agenda, because the loop never runs.
            while (ok && !f.FineFile()) {
                TGiocataInAgenda g;
                ok = g.Carica(f);
                if (ok) lette.push_back(std::move(g));
            }
        } catch (const EErroreIO&) {
            // A read error thrown halfway counts as a refusal, just like a bad record.
            ok = false;
        }
    }
    caricamentoFallito_ = !ok;
    if (ok) Giocate = std::move(lette);
    return ok;
}

bool TAgendaGiocate::Salva(const QString& nome) {
    // The unreadable file is kept whole before it is replaced.
    if (!CopiaDelFileRifiutato(caricamentoFallito_, nome)) return false;
    QDir().mkpath(QFileInfo(nome).path());
    return SalvaFileBinario(nome, [this](TFileBinario& f) {
        if (!ScriviValore(f, Etichetta)) return false;
        for (const TGiocataInAgenda& g : Giocate)
            if (!g.Salva(f)) return false;
        return true;
    });
}

double TAgendaGiocate::SommaSpesa() const {
    double s = 0.0;
    for (const auto& g : Giocate) s += g.Costo;
    return s;
}

double TAgendaGiocate::TotaleVincite() const {
    double s = 0.0;
    for (const auto& g : Giocate) s += g.Vincita;
    return s;
}

int TAgendaGiocate::GiocateVincenti() const {
    int n = 0;
    for (const auto& g : Giocate) n += g.Vincita > 0.0;
    return n;
}
