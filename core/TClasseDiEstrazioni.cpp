/*
 * Decides which draws count, from their position and date, and keeps that choice in the settings
 * file. EstrazioneAccettata goes from the widest switch to the narrowest and gets the week number
 * from SettimanaDelMese. Salva and Carica pass the three arrays of choices through InTesto and
 * DaTesto, which must agree on one layout: a 0 or 1 for each slot from 1 on.
 */
#include "core/TClasseDiEstrazioni.h"

#include "core/TEstrazione.h"
#include "platform/TFileIni.h"

// The initialisers in the class leave the three arrays all false; Reset fills them, so that no
// month, weekday or week starts out excluded.
TClasseDiEstrazioni::TClasseDiEstrazioni(TArchivio* Arc) : Archivio(Arc) { Reset(); }

void TClasseDiEstrazioni::Reset() {
    Tutte = SoloIntervallo = TutteLeSettimane = true;
    UsaGiorniDellaSettimana.fill(true);
    UsaSettimaneDelMese.fill(true);
    UsaMesi.fill(true);
    UsaGiorniDellaSettimana[0] = UsaSettimaneDelMese[0] = UsaMesi[0] = false;
    PosizioneIniziale = 0;
    PosizioneFinale = -1;
}

int SettimanaDelMese(const QDate& Data) {
    const int giorno = Data.day();
    const int primo = QDate(Data.year(), Data.month(), 1).dayOfWeek();  // 1 Monday .. 7 Sunday
    // With the 1st on a Wednesday domenica is 5: the 5th gives week 1, the 6th 2 + 0 / 7 = 2, the
    // 13th 2 + 7 / 7 = 3. With the 1st on a Saturday it is 2, and the 31st gives 2 + 28 / 7 = 6.
    int domenica = 1 + (7 - primo) % 7;                                 // first Sunday of the month
    if (domenica == 1) domenica = 8;  // a Sunday on the 1st closes no week
    return giorno - 1 >= domenica ? 2 + (giorno - 1 - domenica) / 7 : 1;
}

bool TClasseDiEstrazioni::EstrazioneAccettata(const TEstrazione& Est, int PosEstr) const {
    if (Est.Vuota()) return false;
    if (Tutte) return true;
    if (PosEstr < PosizioneIniziale) return false;
    if (PosizioneFinale != -1 && PosEstr > PosizioneFinale) return false;
    if (SoloIntervallo) return true;
    // An invalid date has month 0, and Reset and DaTesto keep slot 0 false, so such a draw is
    // refused here.
    if (!UsaMesi[size_t(Est.Data.month())]) return false;
    if (!UsaGiorniDellaSettimana[size_t(GiornoDellaSettimana(Est.Data))]) return false;
    if (TutteLeSettimane) return true;
    // The rare sixth week (a Monday 30th or 31st) belongs to the last week offered.
    const int settimana = std::min(SettimanaDelMese(Est.Data), 5);
    return UsaSettimaneDelMese[size_t(settimana)];
}

namespace {
template <size_t N>
QString InTesto(const std::array<bool, N>& scelti) {
    QString s;
    for (size_t i = 1; i < N; ++i) s += scelti[i] ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// A place beyond the end of a short text, or holding anything but 1, becomes false; extra
// characters are ignored. "11" read as weeks keeps only weeks 1 and 2.
template <size_t N>
void DaTesto(const QString& s, std::array<bool, N>& scelti) {
    scelti[0] = false;
    for (size_t i = 1; i < N; ++i) scelti[i] = qsizetype(i) <= s.size() && s[qsizetype(i) - 1] == QLatin1Char('1');
}
}  // namespace

void TClasseDiEstrazioni::Salva(TFileIni& Ini) const {
    const QString sez = QString::fromLatin1(SezioneImpostazioniDiRicerca);
    Ini.WriteBool(sez, "Tutte", Tutte);
    Ini.WriteBool(sez, "SoloIntervallo", SoloIntervallo);
    Ini.WriteBool(sez, "TutteLeSettimane", TutteLeSettimane);
    Ini.WriteInteger(sez, "PosizioneIniziale", PosizioneIniziale);
    Ini.WriteInteger(sez, "PosizioneFinale", PosizioneFinale);
    Ini.WriteString(sez, "UsaMesi", InTesto(UsaMesi));
    Ini.WriteString(sez, "UsaGiorniDellaSettimana", InTesto(UsaGiorniDellaSettimana));
    Ini.WriteString(sez, "UsaSettimaneDelMese", InTesto(UsaSettimaneDelMese));
}

void TClasseDiEstrazioni::Carica(const TFileIni& Ini) {
    const QString sez = QString::fromLatin1(SezioneImpostazioniDiRicerca);
    // The defaults repeat the values of Reset, so missing keys give the filter that takes all.
    Tutte = Ini.ReadBool(sez, "Tutte", true);
    SoloIntervallo = Ini.ReadBool(sez, "SoloIntervallo", true);
    TutteLeSettimane = Ini.ReadBool(sez, "TutteLeSettimane", true);
    PosizioneIniziale = Ini.ReadInteger(sez, "PosizioneIniziale", 0);
    PosizioneFinale = Ini.ReadInteger(sez, "PosizioneFinale", -1);
    DaTesto(Ini.ReadString(sez, "UsaMesi", "111111111111"), UsaMesi);
    DaTesto(Ini.ReadString(sez, "UsaGiorniDellaSettimana", "1111111"), UsaGiorniDellaSettimana);
    DaTesto(Ini.ReadString(sez, "UsaSettimaneDelMese", "11111"), UsaSettimaneDelMese);
}

// Choices that a switch makes idle are compared too: two filters with Tutte set but different
// months are unequal, though they accept the same draws.
bool TClasseDiEstrazioni::operator==(const TClasseDiEstrazioni& a) const {
    return Tutte == a.Tutte && TutteLeSettimane == a.TutteLeSettimane && SoloIntervallo == a.SoloIntervallo &&
           UsaGiorniDellaSettimana == a.UsaGiorniDellaSettimana && UsaSettimaneDelMese == a.UsaSettimaneDelMese &&
           UsaMesi == a.UsaMesi && PosizioneIniziale == a.PosizioneIniziale && PosizioneFinale == a.PosizioneFinale;
}
