// The graphical score-table editor: a row of value boxes that a click cycles
// between refused, accepted and accepted in recovery; under each box the
// recovery level with up and down buttons (auto-repeating while held); scroll
// arrows when fewer boxes are shown than values offered; beside the row the
// link letter and Tra group of the table part; and up to three pages: "P"
// the presence part, "Cs" the consecutive part, "Cm" the field range.
// Paints only while DisegnoGraficiAbilitato is set.
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

#include "conditions/T_Punteggio_Common.h"

class QComboBox;
class QSpinBox;
class QTimer;
class QToolButton;

class TGraphpt : public QWidget {
    Q_OBJECT
public:
    enum TPagina { PaginaPunti = 0, PaginaCons = 1, PaginaCampo = 2 };
    // What a press at a point hits.
    enum class TZona { Nessuna, Box, Su, Livello, Giu, Sinistra, Destra };
    static constexpr int RitardoRipetizioneMs = 500;
    static constexpr int IntervalloRipetizioneMs = 45;
    static constexpr int LarghezzaEditor = 40;
    static constexpr int AltezzaEditor = 22;
    static constexpr int MassimoLivello = 99;

    explicit TGraphpt(QWidget* parent = nullptr);
    ~TGraphpt() override;

    // Makes the table single-choice: a click first clears the page's values.
    bool SceltaSingola = false;

    // Campo: CampoMin in the low 16 bits, CampoMax in the high 16 bits.
    void ImpostaPunteggio(const TPartePunteggio& PartePresenza, const TPartePunteggio& ParteConsecutivi,
                          uint32_t Campo);
    // The Usata flags of the parts are left to the caller.
    void AcquisiscePunteggio(TPartePunteggio& PartePresenza, TPartePunteggio& ParteConsecutivi, uint32_t& Campo);
    void AcquisisceControlli();

    // Properties.
    int YBoxPt() const { return yBoxPt_; }
    int LBoxPt() const { return lBoxPt_; }
    int ABoxPt() const { return aBoxPt_; }
    int YBtn() const { return yBtn_; }
    int ABtn() const { return aBtn_; }
    int ARec() const { return aRec_; }
    int YTra() const { return yTra_; }
    int YLink() const { return yLink_; }
    int PtTotali() const { return ptTotali_; }
    int PtVisibili() const { return ptVisibili_; }
    int PtIniziale() const { return ptIniziale_; }
    bool LinkTra() const { return linkTra_; }
    bool Testo() const { return testo_; }
    bool Bordo() const { return bordo_; }
    bool RecVisibili() const { return recVisibili_; }
    bool TipoPunti() const { return tipoPunti_; }
    bool TipoCons() const { return tipoCons_; }
    bool TipoCampo() const { return tipoCampo_; }
    int NumEvents() const { return numEvents_; }
    bool Modificato() const { return modificato_; }
    QString Titolo() const { return titolo_; }
    void SetYBoxPt(int v) { Geometria(yBoxPt_, v); }
    void SetLBoxPt(int v) { Geometria(lBoxPt_, std::max(v, 4)); }
    void SetABoxPt(int v) { Geometria(aBoxPt_, v); }
    void SetYBtn(int v) { Geometria(yBtn_, v); }
    void SetABtn(int v) { Geometria(aBtn_, v); }
    void SetARec(int v) { Geometria(aRec_, v); }
    void SetYTra(int v) { Geometria(yTra_, v); }
    void SetYLink(int v) { Geometria(yLink_, v); }
    void SetPtTotali(int v);
    void SetPtVisibili(int v);
    void SetPtIniziale(int v);
    void SetLinkTra(bool v);
    void SetTesto(bool v) { Geometria(testo_, v); }
    void SetBordo(bool v);
    void SetRecVisibili(bool v);
    void SetTipoPunti(bool v);
    void SetTipoCons(bool v);
    void SetTipoCampo(bool v);
    void SetNumEvents(int v);
    void SetModificato(bool v) { modificato_ = v; }
    void SetTitolo(const QString& v);

    // State, for the window and the tests.
    int Pagina() const { return pagina_; }
    int Scorrimento() const { return scorrimento_; }
    const TPartePunteggio& Parte(int pagina) const { return pagina == PaginaCons ? parti_[1] : parti_[0]; }
    int16_t CampoMin() const { return campoMin_; }
    int16_t CampoMax() const { return campoMax_; }
    bool RipetizioneAttiva() const;
    int IntervalloRipetizione() const;
    // A page button shows in teal: its page has something set.
    bool PaginaEvidenziata(int pagina) const;
    bool Scorrevole() const { return ptVisibili_ < ptTotali_; }

    // Layout.
    int X0() const;
    QRect RettangoloBox(int i) const;
    QRect RettangoloSu(int i) const;
    QRect RettangoloLivello(int i) const;
    QRect RettangoloGiu(int i) const;
    QRect RettangoloSinistra() const;
    QRect RettangoloDestra() const;
    TZona Zona(const QPoint& p, int& indice) const;
    QComboBox* EditorLettera() const { return lettera_; }
    QSpinBox* EditorTra() const { return tra_; }
    QSpinBox* EditorMin() const { return min_; }
    QSpinBox* EditorMax() const { return max_; }
    QToolButton* PulsantePagina(int pagina) const { return pulsanti_[size_t(pagina)]; }

signals:
    void OnModificato();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    template <typename T>
    void Geometria(T& campo, T v) {
        if (campo == v) return;
        campo = v;
        Dimensiona();
        update();
    }
    TPartePunteggio& ParteCorrente() { return pagina_ == PaginaCons ? parti_[1] : parti_[0]; }
    int PagineOfferte() const { return int(tipoPunti_) + int(tipoCons_) + int(tipoCampo_); }
    void Dimensiona();
    void Disponi();
    void RicaricaEditori();  // letter and group editors from the page shown
    void ColoraPulsanti();
    void CambiaPagina(int pagina);
    void PaginaSpenta(int pagina);
    void CambiaOfferta(bool& campo, bool v, int pagina);
    void Premi(TZona zona, int indice, bool ripetizione);
    void Ripeti();
    void FermaRipetizione();
    void DisegnaBox3D(QPainter& p, const QRect& r, const QColor& colore, bool premuto) const;

    TPartePunteggio parti_[2];
    int16_t campoMin_ = 1, campoMax_ = 13;
    int pagina_ = PaginaPunti;
    int scorrimento_ = 0;
    int yBoxPt_ = 20, lBoxPt_ = 18, aBoxPt_ = 18, yBtn_ = 46, aBtn_ = 13, aRec_ = 14, yTra_ = 30, yLink_ = 74;
    int ptTotali_ = 9, ptVisibili_ = 9, ptIniziale_ = 0;
    bool linkTra_ = true, testo_ = true, bordo_ = true, recVisibili_ = true;
    bool tipoPunti_ = true, tipoCons_ = true, tipoCampo_ = false;
    int numEvents_ = 13;
    bool modificato_ = false;
    QString titolo_;
    QColor sfondo_;

    QComboBox* lettera_;
    QSpinBox* tra_;
    QSpinBox* min_;
    QSpinBox* max_;
    std::array<QToolButton*, 3> pulsanti_{};
    QTimer* timer_;
    TZona zonaPremuta_ = TZona::Nessuna;
    int indicePremuto_ = -1;
    QPoint puntoPremuto_;
    bool caricando_ = false;
};
