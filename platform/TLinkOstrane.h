// The terminal-link library, loaded for one send from the absolute path of
// the settings and unloaded after it (never by bare name, never from the
// working folder). Its export:
//   extern "C" int32_t SendToOstrane(const char* percorso,
//       uint8_t (*progress)(uint32_t fatti, uint32_t totale), int32_t zero, int32_t porta);
// progress answers 1 to go on, 0 to stop. Result 0: sent; 7: connection
// problem; 8: the terminal already holds a system; 13: interrupted; other: error.
#pragma once
#include <QLibrary>
#include <QString>
#include <cstdint>

class TLinkOstrane {
public:
    using FunzioneProgresso = uint8_t (*)(uint32_t fatti, uint32_t totale);
    using FunzioneInvio = int32_t (*)(const char*, FunzioneProgresso, int32_t, int32_t);

    TLinkOstrane() = default;
    ~TLinkOstrane() { Libera(); }
    TLinkOstrane(const TLinkOstrane&) = delete;
    TLinkOstrane& operator=(const TLinkOstrane&) = delete;

    // False when the path is empty or relative, or the library does not load.
    bool Carica(const QString& percorso);
    // The export; null when the library lacks it (or is not loaded).
    FunzioneInvio Funzione() const { return invio_; }
    // Calls the export with the text file's path in the file-system encoding.
    int32_t Invia(FunzioneInvio f, const QString& fileTesto, FunzioneProgresso progresso, int32_t porta) const;
    void Libera();
    bool Caricata() const { return lib_.isLoaded(); }

private:
    QLibrary lib_;
    FunzioneInvio invio_ = nullptr;
};
