/*
 * Moves the program's settings between public fields, an ini file, a binary calibration file and
 * the keyring, with defaults filled in at construction. A load reads the ini file, settles the
 * password from it or from the keyring, and reads the calibration last; a save follows the same
 * path back. The result of a load speaks for the calibration alone, that of a save for both files.
 * Calibration files that failed to load are remembered by absolute path in one set shared by every
 * object of the class, so a save from another object spares them too.
 */
#include "core/TConfigurazione.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/Messaggi.h"
#include "core/CartelleComuni.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "platform/FileBinario.h"
#include "platform/TFileIni.h"
#include "platform/TPortachiavi.h"


namespace {
// Section names shared by Carica and Salva: renaming one makes values already on disk unreachable,
// and the next load falls back to defaults. Inside the members, Ostrane and Cedolina name the
// fields of the class, so these constants are written there as ::Ostrane and ::Cedolina.
const QString Varie = QStringLiteral("Varie");
const QString Metodi = QStringLiteral("Metodi");
const QString Ostrane = QStringLiteral("Ostrane");
const QString Ricevitoria = QStringLiteral("DatiRicevitoria");
const QString Download = QStringLiteral("DownloadArchivi");
const QString Proxy = QStringLiteral("Proxy");
const QString Cedolina = QStringLiteral("Cedolina");

const QString PercorsoDiRetePredefinito =
    QStringLiteral("\\\\NomeComputer\\C\\Programmi\\Marlocor\\OstraneSpooler\\SpoolData");
const QString IndirizzoSpoolerPredefinito = QStringLiteral("https://www.example.com/ostrane-spooler");
// A function, not a constant like its neighbours, so CartellaProgrammi runs at each use and not
// during static initialization.
QString SpoolerPredefinito() { return CartellaProgrammi() + QStringLiteral("/Marlocor/OstraneSpooler/OstraneSpooler"); }
const QString ProxyPredefinito = QStringLiteral("192.168.0.1");
// Calibration files older than this belong to an incompatible layout.
const QDate DataMinimaTaratura(2006, 3, 28);

// Calibration files refused in this run, by absolute path.
QSet<QString>& TaratureRifiutate() {
    // Built at the first call and kept until the program ends, so a refusal outlives the object
    // that met it.
    static QSet<QString> rifiutate;
    return rifiutate;
}

// A value written by the Windows data-protection service (its blob, as hex or
// base64) cannot be decoded here: it counts as no password.
bool ProtettoDaWindows(const QString& valore) {
    const QString v = valore.trimmed();
    // Hex digits mean the same in either case, so the first prefix ignores case; base64 gives case
    // a meaning, so the second must match exactly.
    return v.startsWith(QLatin1String("01000000D08C9DDF0115D1118C7A00C04FC297EB"), Qt::CaseInsensitive) ||
           v.startsWith(QLatin1String("AQAAANCMnd8BFdERjHoAwE/Cl+s"));
}
}  // namespace

// The keyring's address is kept, not a copy, so the object passed must outlive this one.
TConfigurazione::TConfigurazione(TPortachiavi* portachiavi, T_TaraturaSchedine::TFonteStampanti stampanti)
    : TaraturaSchedine(std::move(stampanti)),
      portachiavi_(portachiavi ? portachiavi : &PortachiaviDiSistema()) {
    Sfondo = SfondoPredefinito();
    CartellaRicercaMetodi = CartellaMetodi();
    Ostrane.PercorsoDiRete = PercorsoDiRetePredefinito.left(TOstrane::CapacitaPercorso);
    Ostrane.Spooler = SpoolerPredefinito();
    Ostrane.IndirizzoSpooler = IndirizzoSpoolerPredefinito;
    Internet.Indirizzo = ProxyPredefinito;
}

// Looked up at each load and save, so a filter or archive set after construction still counts. May
// be null: the callers then leave the filter's settings alone.
TClasseDiEstrazioni* TConfigurazione::Filtro() const {
    if (FiltroEstrazioni) return FiltroEstrazioni;
    return ArchivioEstrazioni ? &ArchivioEstrazioni->ClasseDiEstrazioni : nullptr;
}

QString TConfigurazione::SfondoPredefinito() { return CartellaSfondi() + QStringLiteral("/yello032.bmp"); }
QString TConfigurazione::NomeFileIni(const QString& c) { return c + QStringLiteral("/Brivasto.ini"); }
QString TConfigurazione::NomeFileTaratura(const QString& c) { return c + QStringLiteral("/Taratura.cfg"); }

bool TConfigurazione::Carica() { return Carica(CartellaDatiApplicazione()); }
bool TConfigurazione::Salva() { return Salva(CartellaDatiApplicazione()); }

// Each missing entry takes the default given beside it. The texts with a capacity are cut here and
// again in Salva, because the fields are public and can be filled with longer ones in between.
bool TConfigurazione::Carica(const QString& cartella) {
    {
        const TFileIni ini(NomeFileIni(cartella));
        Sfondo = ini.ReadString(Varie, "Sfondo", SfondoPredefinito()).left(CapacitaSfondo);
        // A background that no longer exists is replaced in memory, and the next Salva writes the
        // default over the old path.
        if (!QFileInfo::exists(Sfondo)) Sfondo = SfondoPredefinito();

        SalvaCombNelSistema = ini.ReadBool(Varie, "SalvaCombNelSistema", true);
        ValutazioneCompletaCnd = ini.ReadBool(Varie, "ValutazioneCompletaCnd", false);
        // A value outside 1..6 becomes 5, not the nearest bound: both 0 and 9 give 5.
        TipoSchedina = ini.ReadInteger(Varie, "TipoSchedina", 5);
        // The slip type indexes the six calibrated layouts.
        if (TipoSchedina < 1 || TipoSchedina > 6) TipoSchedina = 5;
        CostoColonna = ini.ReadFloat(Varie, "CostoColonna", 1.0);
        CartellaRicercaMetodi = ini.ReadString(Metodi, "CartellaRicercaMetodi", CartellaMetodi());
        ChiaveScript = ini.ReadString(Metodi, "ChiaveScript", QString::fromLatin1(ChiaveScriptPredefinita));
        if (ChiaveScript.isEmpty()) ChiaveScript = QString::fromLatin1(ChiaveScriptPredefinita);

        Ostrane.Porta = uint8_t(ini.ReadInteger(::Ostrane, "Porta", 2));
        Ostrane.UsaRete = ini.ReadBool(::Ostrane, "UsaRete", false);
        Ostrane.UsaSpooler = ini.ReadBool(::Ostrane, "UsaSpooler", false);
        Ostrane.PercorsoDiRete =
            ini.ReadString(::Ostrane, "PercorsoDiRete", PercorsoDiRetePredefinito).left(TOstrane::CapacitaPercorso);
        Ostrane.Libreria = ini.ReadString(::Ostrane, "Libreria", QString());
        Ostrane.Spooler = ini.ReadString(::Ostrane, "Spooler", SpoolerPredefinito());
        Ostrane.IndirizzoSpooler = ini.ReadString(::Ostrane, "IndirizzoSpooler", IndirizzoSpoolerPredefinito);

        const int cap = T_DatiRicevitoria::Capacita;
        DatiRicevitoria.Intestazione = ini.ReadString(Ricevitoria, "Intestazione", QString()).left(cap);
        DatiRicevitoria.Citta = ini.ReadString(Ricevitoria, "Citta", QString()).left(cap);
        DatiRicevitoria.Indirizzo = ini.ReadString(Ricevitoria, "Indirizzo", QString()).left(cap);
        DatiRicevitoria.Telefono = ini.ReadString(Ricevitoria, "Telefono", QString()).left(cap);

        Internet.NomeUtente = ini.ReadString(Download, "NomeUtente", QString());
        LeggiPassword(ini.ReadString(Download, "Password", QString()));
        Internet.UsaProxy = ini.ReadBool(Proxy, "UsaProxy", false);
        Internet.Indirizzo = ini.ReadString(Proxy, "Indirizzo", ProxyPredefinito).left(TInternet::CapacitaIndirizzo);
        Internet.Porta = ini.ReadInteger(Proxy, "Porta", 80);

        Cedolina.CostoGrande = ini.ReadBool(::Cedolina, "CostoGrande", true);
        Cedolina.StampaNumeri = ini.ReadBool(::Cedolina, "StampaNumeri", true);

        ImpTabulato.Carica(ini);
        ImpProspetto.Carica(ini);
        if (TClasseDiEstrazioni* filtro = Filtro()) filtro->Carica(ini);
    }
    // The calibration alone decides the result. It stays false at each load of a bad file, even
    // when the message is no longer shown.
    return CaricaTaratura(cartella);
}

// Picks the password's source: a readable value in the ini file wins and the keyring is not asked;
// otherwise the keyring's answer decides and also updates soloSessione_.
void TConfigurazione::LeggiPassword(const QString& valoreIni) {
    if (!valoreIni.isEmpty() && !ProtettoDaWindows(valoreIni)) {
        // An old file keeps it in clear: it moves to the keyring at the next Salva.
        Internet.Password = valoreIni;
        return;
    }
    QString p;
    switch (portachiavi_->Leggi(ChiavePasswordDownload, p)) {
    case TPortachiavi::Riuscito:
        Internet.Password = p;
        soloSessione_ = false;
        break;
    // The flag tells a password never stored from one deleted elsewhere. Example: a save fails to
    // reach the keyring and sets the flag; a later load finds the keyring working but empty, and
    // the typed password stays. With the flag down, the same answer clears it.
    case TPortachiavi::NonTrovato:
        // Nothing stored; a password typed in this session is kept.
        if (!soloSessione_) Internet.Password.clear();
        break;
    default:
        soloSessione_ = true;  // no keyring: what this session holds stays
        break;
    }
}

// An empty password deletes the stored entry instead of storing an empty one. Any outcome but
// Riuscito raises the flag that makes LeggiPassword keep the password in memory.
void TConfigurazione::ScriviPassword() {
    const TPortachiavi::TEsito e = Internet.Password.isEmpty()
                                       ? portachiavi_->Cancella(ChiavePasswordDownload)
                                       : portachiavi_->Scrivi(ChiavePasswordDownload, Internet.Password);
    soloSessione_ = e != TPortachiavi::Riuscito;
}

// True at most once per object, since avvisato_ is never lowered. An empty password does not use
// up the warning.
bool TConfigurazione::AvvisaPasswordSoloSessione() {
    if (avvisato_ || !soloSessione_ || Internet.Password.isEmpty()) return false;
    avvisato_ = true;
    return true;
}

bool TConfigurazione::CaricaTaratura(const QString& cartella) {
    const QString nome = NomeFileTaratura(cartella);
    const QFileInfo info(nome);
    // No file, or one too old, is not a failure: the calibration in memory stays and the path is
    // not marked as refused. A file modified on the minimum day itself is read.
    if (!info.exists() || info.lastModified().date() < DataMinimaTaratura) return true;
    // Stays false when the file cannot be opened, so an unreadable file is refused just like a
    // damaged one.
    bool ok = false;
    QFile file(nome);
    if (file.open(QIODevice::ReadOnly)) {
        TFileBinario f(file);
        try {
            ok = TaraturaSchedine.Carica(f);
        } catch (const EErroreIO&) {
            ok = false;
        }
    }
    // A refused file is said once per run (every new system reloads the
    // settings) and kept from being overwritten until it loads again.
    const QString chiave = info.absoluteFilePath();
    // The set decides both whether the message is shown and whether SalvaTaratura may write. A
    // good load takes the path out, so a repaired file can be saved again and a new failure is
    // told again.
    if (ok) {
        TaratureRifiutate().remove(chiave);
    } else if (!TaratureRifiutate().contains(chiave)) {
        TaratureRifiutate().insert(chiave);
        MostraMessaggio(MessaggioTaraturaNonCaricata, mtAttenzione, mbOK);
    }
    return ok;
}

bool TConfigurazione::Salva(const QString& cartella) {
    QDir().mkpath(cartella);
    bool ok;
    {
        TFileIni ini(NomeFileIni(cartella));
        ini.WriteString(Varie, "Sfondo", Sfondo);
        ini.WriteBool(Varie, "SalvaCombNelSistema", SalvaCombNelSistema);
        ini.WriteBool(Varie, "ValutazioneCompletaCnd", ValutazioneCompletaCnd);
        ini.WriteFloat(Varie, "CostoColonna", CostoColonna);
        ini.WriteString(Metodi, "CartellaRicercaMetodi", CartellaRicercaMetodi);
        ini.WriteString(Metodi, "ChiaveScript", ChiaveScript);
        ini.WriteInteger(Varie, "TipoSchedina", TipoSchedina);

        ini.WriteInteger(::Ostrane, "Porta", Ostrane.Porta);
        ini.WriteBool(::Ostrane, "UsaRete", Ostrane.UsaRete);
        ini.WriteBool(::Ostrane, "UsaSpooler", Ostrane.UsaSpooler);
        ini.WriteString(::Ostrane, "PercorsoDiRete", Ostrane.PercorsoDiRete.left(TOstrane::CapacitaPercorso));
        ini.WriteString(::Ostrane, "Libreria", Ostrane.Libreria);
        ini.WriteString(::Ostrane, "Spooler", Ostrane.Spooler);
        ini.WriteString(::Ostrane, "IndirizzoSpooler", Ostrane.IndirizzoSpooler);

        const int cap = T_DatiRicevitoria::Capacita;
        ini.WriteString(Ricevitoria, "Intestazione", DatiRicevitoria.Intestazione.left(cap));
        ini.WriteString(Ricevitoria, "Citta", DatiRicevitoria.Citta.left(cap));
        ini.WriteString(Ricevitoria, "Indirizzo", DatiRicevitoria.Indirizzo.left(cap));
        ini.WriteString(Ricevitoria, "Telefono", DatiRicevitoria.Telefono.left(cap));

        ini.WriteString(Download, "NomeUtente", Internet.NomeUtente);
        // The file keeps no secret, also when the keyring could not take it.
        ScriviPassword();
        // Removes a password an old file held in clear. ScriviPassword comes first, so the keyring
        // is given the password before the entry goes.
        ini.DeleteKey(Download, "Password");
        ini.WriteBool(Proxy, "UsaProxy", Internet.UsaProxy);
        ini.WriteString(Proxy, "Indirizzo", Internet.Indirizzo.left(TInternet::CapacitaIndirizzo));
        ini.WriteInteger(Proxy, "Porta", Internet.Porta);

        ini.WriteBool(::Cedolina, "CostoGrande", Cedolina.CostoGrande);
        ini.WriteBool(::Cedolina, "StampaNumeri", Cedolina.StampaNumeri);

        ImpTabulato.Salva(ini);
        ImpProspetto.Salva(ini);
        if (TClasseDiEstrazioni* filtro = Filtro()) filtro->Salva(ini);
        // The only result checked for the ini file; it is kept until the calibration has had its
        // turn.
        ok = ini.UpdateFile();
    }
    if (!ok) MostraMessaggio(MessaggioImpostazioniNonSalvate, mtAttenzione, mbOK);
    // SalvaTaratura stands on the left of && on purpose: with ok first, a failed ini file would
    // skip the calibration altogether.
    return SalvaTaratura(cartella) && ok;
}

void TConfigurazione::ConfermaTaratura() { ConfermaTaratura(CartellaDatiApplicazione()); }

// Only records the path; nothing is written until the next Salva. One path is held at a time, so
// confirming a second folder withdraws the first, and the confirmation has no effect on saves to
// other folders.
void TConfigurazione::ConfermaTaratura(const QString& cartella) {
    confermata_ = QFileInfo(NomeFileTaratura(cartella)).absoluteFilePath();
}

// An ordinary file is simply written. A refused one is left alone, with true as the answer, unless
// this object confirmed it; then it is copied first and written after.
bool TConfigurazione::SalvaTaratura(const QString& cartella) {
    // Absolute, in the same form CaricaTaratura and ConfermaTaratura use; a relative path would
    // match neither the set nor confermata_.
    const QString file = QFileInfo(NomeFileTaratura(cartella)).absoluteFilePath();
    if (TaratureRifiutate().contains(file)) {
        // Not confirmed, the calibrations in memory are defaults, not the
        // user's: keep the file for a backup or a repair.
        if (confermata_ != file) return true;
        bool daCopiare = true;
        // The copy must come before any write. When it fails the path stays in the set, so the
        // next confirmed save tries the copy again.
        if (!CopiaDelFileRifiutato(daCopiare, file)) {
            MostraMessaggio(MessaggioTaraturaNonSalvata, mtAttenzione, mbOK);
            return false;
        }
        // From here the path counts as an ordinary file: later saves write it without a new copy
        // or confirmation, even if the write below fails.
        TaratureRifiutate().remove(file);
    }
    const bool ok = SalvaFileBinario(NomeFileTaratura(cartella),
                                     [this](TFileBinario& f) { return TaraturaSchedine.Salva(f); });
    if (!ok) MostraMessaggio(MessaggioTaraturaNonSalvata, mtAttenzione, mbOK);
    return ok;
}
