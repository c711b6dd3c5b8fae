/*
 * Composes the program's folder paths from a few producer-level bases, so each child path follows
 * its parent when that changes. Most functions only build text; CartellaMatrici first waits for
 * the initial matrices. At start-up CreaCartelleAvvio turns the listed paths into real folders,
 * and it must run before code that writes into them. Small tables map a script type to its folder,
 * language name and extension.
 */
#include "core/CartelleDati.h"

#include "core/FunzioniSistema.h"
#include "core/Globali.h"
#include "core/PrimoAvvio.h"

namespace {
QString Sotto(const QString& base, const char* nome) { return base + QLatin1Char('/') + QLatin1String(nome); }
}  // namespace

QString CartellaShared() { return Sotto(CartellaAppDataLocaleProduttore(), "Shared"); }
QString CartellaDBClienti() { return Sotto(CartellaShared(), "DBClienti"); }
QString CartellaAgenda() { return Sotto(CartellaShared(), "Agenda Delle Giocate"); }

QString CartellaDatiApplicazione() { return Sotto(CartellaAppDataProduttore(), "Brivasto"); }
QString CartellaDocumenti() { return Sotto(CartellaDocumentiProduttore(), "Brivasto"); }
QString CartellaSistemi() { return Sotto(CartellaDocumenti(), "Sistemi"); }
QString CartellaMetodi() { return Sotto(CartellaDocumenti(), "Metodi"); }
QString CartellaQuadri() { return Sotto(CartellaDocumenti(), "Quadri"); }
QString CartellaSistemiAutomatici() { return Sotto(CartellaDocumenti(), "Sistemi Automatici"); }
QString CartellaCombinazioni() { return Sotto(CartellaDocumenti(), "Combinazioni"); }
QString CartellaFasce() { return Sotto(CartellaDocumenti(), "Fasce"); }
// The wait comes first so that a caller does not see a half-installed folder; the installer itself
// must use PercorsoCartellaMatrici, or it would wait for its own end.
QString CartellaMatrici() {
    AttendiMatriciIniziali();
    return PercorsoCartellaMatrici();
}
QString PercorsoCartellaMatrici() { return Sotto(CartellaDocumenti(), "Matrici"); }
QString CartellaRidotti() { return Sotto(CartellaDocumenti(), "Ridotti"); }
QString CartellaArchivioGiocate() { return Sotto(CartellaDocumenti(), "ArchivioGiocate"); }
// In the writable data folder: the program folder is not writable once installed.
QString CartellaPlugin() { return Sotto(CartellaDati(), "Plug-ins"); }

void CartellaScriptCondizioni(int Tipo, QString& S) {
    static const char* const cartelle[] = {"DelphiScript", "VBScript", "JavaScript"};
    // The range test guards the table index. The three script tables share one order: type 0 is
    // folder "DelphiScript", language "PascalScript" and extension "pas".
    if (Tipo >= 0 && Tipo <= 2) S = CartellaDocumenti() + QStringLiteral("/Script/Condizioni/") + cartelle[Tipo];
}

void NomeLinguaggioScript(int Tipo, QString& S) {
    static const char* const nomi[] = {"PascalScript", "BasicScript", "JScript"};
    if (Tipo >= 0 && Tipo <= 2) S = QLatin1String(nomi[Tipo]);
}

void EstensioneScript(int Tipo, QString& S) {
    static const char* const estensioni[] = {"pas", "vbs", "js"};
    if (Tipo >= 0 && Tipo <= 2) S = QLatin1String(estensioni[Tipo]);
}

QString TestoVersione(int Versione) {
    QString s = QString::number(Versione / 100.0, 'f', 2);
    // Only a text with "00" loses the character at index 3: 800 becomes "8.00", then "8.0", while
    // 810 stays "8.10".
    if (s.contains(QLatin1String("00"))) s.remove(3, 1);
    return s;
}

QString VersioneProgramma() { return TestoVersione(VersioneFile); }

bool CreaCartelleAvvio(QStringList* Create, QString* Fallita) {
    if (!CreaCartelleProduttore(Create, Fallita)) return false;
    CartellaDelProgramma();
    // Parents stand before their children, as in CartellaDocumenti before CartellaMetodi. No entry
    // calls CartellaMatrici, which would hold up the start.
    const QString cartelle[] = {
        CartellaShared(), CartellaAgenda(), CartellaDBClienti(),
        CartellaDatiApplicazione(), CartellaDocumenti(), CartellaArchivioGiocate(), CartellaMetodi(),
        CartellaRidotti(), CartellaSistemi(), CartellaSistemiAutomatici(), CartellaCombinazioni(),
        CartellaQuadri(),
    };
    // The first failure ends the loop; folders made before it are left in place.
    for (const QString& c : cartelle)
        if (!CreaCartellaSeManca(c, Create, Fallita)) return false;
    return true;
}
