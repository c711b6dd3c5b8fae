// Condition 23 "Condizioni Preset": the library of ready conditions kept in
// the presets file "CondizioniPresetNox.dat" (shared by every system), and
// which of them the current system uses: all must accept the column, or
// between a minimum and a maximum of them. The system file stores only the
// chosen labels and the mode. Owns the library and its conditions; borrows
// the manager whose factory creates them.
#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Preset_Elem.h"

class T_CondizioniPreset_Common : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 23;

    explicit T_CondizioniPreset_Common(T_GestoreCondizionamenti_Common* gestore);

    std::vector<std::unique_ptr<T_Preset_Elem>> Elementi;
    bool Tutte = true;
    int32_t MinimoVerificate = 1;
    int32_t MassimoVerificate = 1;
    T_GestoreCondizionamenti_Common* GestorePreset = nullptr;  // borrowed
    QString NomeFile;

    static QString NomeFileBase() { return QStringLiteral("CondizioniPresetNox.dat"); }
    // The file in the documents folder.
    static QString NomeFilePredefinito();

    void Imposta(T_GestoreCondizionamenti_Common* gestore, const QString& nomeFile, uint8_t tipo);
    // Loads the library. It stops at the first preset that cannot be created
    // or read, or at the end of the file, with one message, and then keeps
    // the library in memory as it was. A missing file gives the one-preset default.
    void CaricaPreset(const QString& nomeFile = QString());
    // Replaces the presets file in one step; false leaves the old file.
    bool SalvaPreset(const QString& nomeFile = QString());
    int32_t IndiceDiNome(const QString& testo) const;
    void DeselezionaTutti();
    // The library taken from another condition 23, nothing chosen (the
    // library survives when a system file rebuilds the condition).
    void PrendiLibreria(T_CondizioniPreset_Common& altra);
    // This condition made a copy of another: the library (new conditions,
    // labels, choice), the mode, the bounds and the state.
    void CopiaDa(const T_CondizioniPreset_Common& altra);
    // The number of presets chosen.
    int32_t NumeroSelezionati() const;

    bool VerificaColonna() override;
    void ElencaErrori() override;
    void ImpostaNomeEsteso(const QString& percorso) override;
    bool Salva(TFileBinario& f) override;
    // A failed read leaves the choice as it was.
    bool Carica(TFileBinario& f) override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    // The tables of the chosen presets take part in the link and Tra
    // examinations like those of any other condition.
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;

private:
    void Mostra(int posizione, int codice);
};

inline constexpr const char* MessaggioPresetNonCaricato = "Errore durante il caricamento della condizione preset ";
