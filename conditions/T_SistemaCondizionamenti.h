// What the conditioning manager reads of the current system: its development
// options and source, its fixed numbers, the full-evaluation setting, and for
// the report and the yield run its preparation and development. The system
// object implements it; tests fill it directly.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

class T_GestoreListaColonne;

class T_SistemaCondizionamenti {
public:
    virtual ~T_SistemaCondizionamenti() = default;

    virtual bool UsaCondizionamenti() const = 0;   // development option
    virtual bool UsaOrtogonale() const = 0;        // development option
    virtual bool SorgenteDaPronostico() const = 0;  // the source inserts the fixed numbers itself
    virtual bool ValutazioneCompletaCnd() const = 0;  // setting
    virtual std::vector<uint8_t> NumeriFissi() const = 0;

    // Statistics reset, conditions prepared and listed, links and superlinks
    // prepared: what a development does before its first column.
    virtual void PreparaCondizionamenti() = 0;

    // The yield run: the count of final columns, the run's flag and one more
    // development. Sviluppa returns false when the development failed.
    virtual int64_t ColonneFinali() const = 0;
    // The numbers in each column ColonneFinali counts (fewer than the
    // system's for an orthogonal development); 0: the system's length.
    virtual int LunghezzaColonneFinali() const { return 0; }
    virtual void ImpostaColonneFinali(int64_t n) = 0;
    virtual void ImpostaCalcoloRendimento(bool inCorso) = 0;
    virtual bool Sviluppa() = 0;

    // The system's column list, which the column statistics of the conditions
    // walk; null when there is none.
    virtual const T_GestoreListaColonne* ListaColonne() const { return nullptr; }
};

// The superlinks' side of the column test; the superlink manager implements it.
class T_VerificaSuperlink {
public:
    virtual ~T_VerificaSuperlink() = default;
    virtual bool SuperlinkAttivi() const = 0;
    virtual bool VerificaColonna() = 0;
    virtual void ElencaErroriSuperlink() = 0;
    // True when VerificaColonna accepts every column and changes nothing.
    virtual bool AccettaOgniColonna() const { return false; }
};

// The progress window of the yield run.
class T_AvanzamentoRendimento {
public:
    virtual ~T_AvanzamentoRendimento() = default;
    virtual void Apri(int massimo, const QString& testo) = 0;
    virtual void Posiziona(int posizione) = 0;
    virtual bool Annullato() = 0;
    virtual void Chiudi() = 0;
};
