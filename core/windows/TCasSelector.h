// The number-box selector: TotaleNumeri small boxes in rows of NumeriPerRiga, one
// number typed in each; the first NumFisse boxes hold fixed numbers and, when they
// are fewer than a row, stand under a "Fisse" bracket. The selector sizes itself
// from its properties. Numeri holds the contents of the boxes (places 1 to 90;
// 0 an empty box, 99 a box showing "*").
#pragma once
#include <QList>
#include <algorithm>
#include <QWidget>

#include "core/TCombinazione.h"
#include "core/TFont.h"

class TEditNum;

class TCasSelector : public QWidget {
    Q_OBJECT
public:
    explicit TCasSelector(QWidget* parent = nullptr);

    TCombinazione Numeri;
    QList<TEditNum*> Caselle;  // in box order; children of the selector
    int NumeroMassimo = 90;
    bool TuttiObbligatori = true;

    void ImpostaCombinazione(const TCombinazione& Comb);
    // Reads the boxes into Comb; false at the first bad box, whose message is
    // shown (unless Silenzioso) and which gets the focus. Comb keeps what was
    // read before it.
    bool AcquisisceCombinazione(TCombinazione& Comb, bool Silenzioso);
    QString UltimoErrore() const { return ultimoErrore_; }

    int TotaleNumeri() const { return totale_; }
    int NumFisse() const { return fisse_; }
    int NumeriPerRiga() const { return perRiga_; }
    int LarghezzaCella() const { return larghezza_; }
    int AltezzaCella() const { return altezza_; }
    int DistanzaOrizzontale() const { return distOriz_; }
    int DistanzaVerticale() const { return distVert_; }
    const TFont& FontNormale() const { return fontNormale_; }
    const TFont& FontFisse() const { return fontFisse_; }
    QString TestoFisse() const { return testoFisse_; }
    bool ReadOnly() const { return readOnly_; }
    void SetTotaleNumeri(int v) { Imposta(totale_, std::clamp(v, 0, 90)); }
    void SetNumFisse(int v) { Imposta(fisse_, std::max(v, 0)); }
    void SetNumeriPerRiga(int v) { Imposta(perRiga_, std::max(v, 1)); }
    void SetLarghezzaCella(int v) { Imposta(larghezza_, std::max(v, 1)); }
    void SetAltezzaCella(int v) { Imposta(altezza_, std::max(v, 1)); }
    void SetDistanzaOrizzontale(int v) { Imposta(distOriz_, std::max(v, 0)); }
    void SetDistanzaVerticale(int v) { Imposta(distVert_, std::max(v, 0)); }
    void SetFontNormale(const TFont& f);
    void SetFontFisse(const TFont& f);
    void SetTestoFisse(const QString& t);
    void SetReadOnly(bool v);

    // Whether the "Fisse" caption and bracket are drawn, and the bracket's right end.
    bool MostraDidascalia() const { return fisse_ > 0 && fisse_ < perRiga_; }
    int FineParentesi() const;

signals:
    void OnChange();  // the text of a box changed

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Imposta(int& campo, int v);
    void Ricostruisci();
    void Disponi();
    int MargineSinistro() const;
    int MargineSuperiore() const;
    bool Errore(int casella, const QString& testo, bool silenzioso);

    int totale_ = 10, fisse_ = 0, perRiga_ = 4;
    int larghezza_ = 30, altezza_ = 20, distOriz_ = 5, distVert_ = 5;
    TFont fontNormale_{"MS Sans Serif", 10};
    TFont fontFisse_{"MS Sans Serif", 10};
    QString testoFisse_ = "Fisse";
    bool readOnly_ = false;
    QString ultimoErrore_;
};
