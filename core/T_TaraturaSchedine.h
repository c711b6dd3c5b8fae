// The slip calibration of every printer, kept in "Taratura.cfg" beside the
// settings file, with two printing preferences. Owned by the settings. Carica
// reads into a new list and replaces the old one only when the whole file was
// read and holds what the program writes (1 to 5 columns per slip, every
// calibration valid), so a bad file leaves the calibrations as they were.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/T_TaraturaStampante.h"

class TFileBinario;

class T_TaraturaSchedine {
public:
    // The printers to calibrate; the machine's printers (with "PDF") unless
    // the owner gives another source (the tests do).
    using TFonteStampanti = std::function<QStringList()>;
    explicit T_TaraturaSchedine(TFonteStampanti fonte = {});

    std::vector<T_TaraturaStampante> DatiTaratura;
    std::vector<T_TaraturaStampante> PushDatiTaratura;
    bool RidImm_StampaConc = true;
    int32_t ColPerSched = 5;
    T_TaraturaStampante DefaultPrinter;  // never stored

    void AggiornaElenco();
    int TrovaStampante(const QString& nome) const;
    // The printer's calibration, a default one added when it has none.
    int TrovaOAggiungi(const QString& nome);

    // Of the printer selected for printing, or of DefaultPrinter when none is
    // selected or the selected one has no calibration yet.
    TSchedinaEnalotto Schedina(int tipo) const;
    bool StampaScritta() const;
    int32_t Consumo() const;
    const T_TaraturaStampante& TaraturaInUso() const;
    // The configured slip type (1 to 6) is even: a horizontal slip.
    static bool Orizzontale(int32_t tipoSchedina) { return tipoSchedina % 2 == 0; }

    void Push();
    void Pop();
    bool Salva(TFileBinario& f) const;
    bool Carica(TFileBinario& f);

private:
    TFonteStampanti fonte_;
};
