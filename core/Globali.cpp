/*
 * Gives the shared pointers and settings their storage and first values. No pointed-to object is
 * made or freed here, so code that may run before start-up has to test these pointers for null.
 */
#include "core/Globali.h"

TGestoreFormazioni* GestoreFormazioni = nullptr;
TConfigurazione* ConfigurazioneProgramma = nullptr;
TArchivio* ArchivioEstrazioni = nullptr;
TMetodo* MetodoCorrente = nullptr;
TTranslator* Traduttore = nullptr;
TEngine* EngineArchivio = nullptr;
TEngineMetodi* EngineMetodi = nullptr;
int32_t IndiceEstrazioneCorrente = 0;

T_Sistema* SistemaCorrente = nullptr;
TGestorePicchetti* GestorePicchetti = nullptr;
T_Link_Common* GestoreLink = nullptr;
T_GestoreCondizionamenti* GestoreCondizionamenti = nullptr;
T_GestoreSuperlink_Common* GestoreSuperlink = nullptr;

bool DisegnoGraficiAbilitato = true;

int32_t VersioneFile = 815;
int32_t VersioneFileLetto = 800;
QString NomeColonneDefault = QStringLiteral("DefaultComb.cmb");
