#include "core/TImpProspetto.h"

#include "core/FontIni.h"
#include "platform/TFileIni.h"

void TImpProspetto::Salva(TFileIni& Ini) const {
    Ini.WriteInteger(SezioneProspetto, "ColoreBordiCondizioni", ColoreBordiCondizioni);
    Ini.WriteInteger(SezioneProspetto, "ColoreBordiCommento", ColoreBordiCommento);
    Ini.WriteInteger(SezioneProspetto, "ColoreBordiIntestazione", ColoreBordiIntestazione);
    Ini.WriteString(SezioneProspetto, "IndirizzoWeb", IndirizzoWeb);
    Ini.WriteString(SezioneProspetto, "IndirizzoEMail", IndirizzoEMail);
    ScriviFontIni(Ini, SezioneProspetto, FontCommento);
    ScriviFontIni(Ini, SezioneProspettoCondizioni, FontCondizioni);
}

void TImpProspetto::Carica(const TFileIni& Ini) {
    ColoreBordiCondizioni = Ini.ReadInteger(SezioneProspetto, "ColoreBordiCondizioni", ColoreBordiCondizioni);
    ColoreBordiCommento = Ini.ReadInteger(SezioneProspetto, "ColoreBordiCommento", ColoreBordiCommento);
    ColoreBordiIntestazione = Ini.ReadInteger(SezioneProspetto, "ColoreBordiIntestazione", ColoreBordiIntestazione);
    IndirizzoWeb = Ini.ReadString(SezioneProspetto, "IndirizzoWeb", IndirizzoWeb);
    IndirizzoEMail = Ini.ReadString(SezioneProspetto, "IndirizzoEMail", IndirizzoEMail);
    LeggiFontIni(Ini, SezioneProspetto, FontCondizioni);
    LeggiFontIni(Ini, SezioneProspetto, FontCommento);
    LeggiFontIni(Ini, SezioneProspettoCondizioni, FontCondizioni);
}
