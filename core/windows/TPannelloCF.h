// The tall, narrow panel that stands for one condition of a quadro: a header
// with its three-digit number (filled blue when selected) and a field with
// the condition's name written vertically, or, for Tipo 1 panels holding
// numbers, whatever OnCustomDraw draws there. Paints only while
// DisegnoGraficiAbilitato is set.
#pragma once
#include <QWidget>
#include <functional>

#include "core/TCombinazione.h"

class TPannelloCF : public QWidget {
    Q_OBJECT
public:
    static constexpr int LarghezzaIniziale = 49;
    static constexpr int AltezzaIniziale = 254;

    explicit TPannelloCF(QWidget* parent = nullptr);

    TCombinazione Numeri;
    // Draws the numbers in the field (the painter is the panel's).
    std::function<void(TPannelloCF& pannello, QPainter& tela)> OnCustomDraw;

    void ImpostaCombinazione(const TCombinazione& Comb);

    int Numero() const { return numero_; }
    bool Selezionato() const { return selezionato_; }
    int Tipo() const { return tipo_; }
    QString Testo() const { return testo_; }
    int Start() const { return start_; }
    int FieldHeight() const { return fieldHeight_; }
    void SetNumero(int v);
    void SetSelezionato(bool v);
    void SetTipo(int v);
    void SetTesto(const QString& v);
    void SetStart(int v);
    void SetFieldHeight(int v);

    QString TestoIntestazione() const;  // Numero with three digits
    QRect RettangoloIntestazione() const;
    QRect RettangoloCampo() const;
    // The field shows OnCustomDraw's drawing rather than Testo.
    bool CampoPersonalizzato() const { return tipo_ == 1 && Numeri.NumElementi > 0; }

signals:
    void Click();
    void DoppioClick();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int numero_ = 0;
    bool selezionato_ = false;
    int tipo_ = 0;
    QString testo_;
    int start_ = 38;
    int fieldHeight_ = 50;
};
