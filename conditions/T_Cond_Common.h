// The base of every condition: the fields all conditions have and the virtual
// operations through which the manager, the system, the editors, the
// statistics and the printing talk to any of them. Conditions read the column
// under test from the global ColonnaCorrente, never from an argument. The
// destructor is the virtual Distruggi: each condition frees what it owns.
#pragma once
#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

class TFileBinario;
class TEsameTraLink;
class TmmPrinter;
class TListaClassifica;
class T_GestoreCondizionamenti_Common;
class T_Punteggio_Common;
class T_PunteggioInt_Common;

class T_Cond_Common {
public:
    explicit T_Cond_Common(T_GestoreCondizionamenti_Common* gestore) : gestore_(gestore) {}
    virtual ~T_Cond_Common() = default;
    T_Cond_Common(const T_Cond_Common&) = delete;
    T_Cond_Common& operator=(const T_Cond_Common&) = delete;

    bool Attiva = false;      // valid after Prepara
    bool Abilitata = true;    // switched on by the user; saved
    bool TestVeloce = false;  // a fast path applies; set by Prepara, not copied
    uint8_t Variante = 0;
    // Selected in the quadro window; copied by Assegna, never stored.
    uint8_t Selezionata = 0;
    uint8_t Tipo = 0;
    QString Nome;
    QString NomeEsteso;

    virtual void AccumulaColonna() {}
    virtual bool VerificaColonna() { return true; }
    virtual void ElencaErrori() {}
    virtual bool EsclusaDaiPreset() const { return false; }
    virtual void AggiornaParametri() {}
    virtual void ImpostaNomeEsteso(const QString& percorso);
    virtual void PassoClassifica(TListaClassifica& /*lista*/, bool /*primo*/, int32_t /*indice*/, int32_t /*valore*/) {}
    virtual void AnalizzaArchivio() {}
    virtual void AnalizzaColonne() {}
    // Opens the editor registered for the condition's type, if any.
    virtual void Modifica();
    virtual bool Semplice() const { return true; }
    // The record: type byte, then the body. True when every write succeeded.
    virtual bool Salva(TFileBinario& /*f*/) { return false; }
    // The body after the type byte, which the caller has read.
    virtual bool Carica(TFileBinario& /*f*/) { return false; }
    virtual void AzzeraStatistiche() {}
    virtual bool Prepara() { return Attiva; }
    virtual void Assegna(const T_Cond_Common& sorgente);
    virtual void ElencaPunteggi(TEsameTraLink& /*esame*/, bool /*modoLink*/, int32_t /*gruppo*/, QChar /*lettera*/,
                                T_Cond_Common* /*oggetto*/) {}
    virtual void Stampa(double& /*y*/, TmmPrinter& /*stampante*/) {}
    // Per-column sums of a condition that others feed while they are tested
    // (Punti Tra); the manager resets them before each column.
    virtual void AzzeraContatori() {}
    // One table part's value added to the sum of its Tra group (Punti Tra).
    virtual void AggiungiPunti(int /*gruppo*/, int /*valore*/) {}
    // The fast pre-test of the column (even/odd); true when it may pass.
    virtual bool VerificaVeloce() { return true; }

    T_GestoreCondizionamenti_Common* Gestore() const { return gestore_; }

    // The common print of a condition with its tables at y (advanced past it).
    void StampaPunteggi(const std::vector<T_Punteggio_Common*>& tabelle, double& y, bool campoVisibile,
                        TmmPrinter& stampante);
    void StampaPunteggiInt(const std::vector<T_PunteggioInt_Common*>& tabelle, double& y, TmmPrinter& stampante);
    // One cell of a group printed as a column: the position k + 1 and the first
    // `lettere` letters of the sub-condition's name one under the other, boxed.
    static void StampaCellaCondizione(const T_Cond_Common& sotto, double& x, int k, double y, int lettere,
                                      TmmPrinter& stampante, double& fondoMinimo);

protected:
    // NomeEsteso = percorso + "\" + nome, at most 255 characters, then its
    // first character deleted.
    void ComponiNomeEsteso(const QString& percorso, const QString& nome);

private:
    T_GestoreCondizionamenti_Common* gestore_;
};
