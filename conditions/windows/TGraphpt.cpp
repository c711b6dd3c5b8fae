/*
 * Widget that edits two score tables, in which each value has a state and a level, and a
 * minimum/maximum field, showing one page at a time. ImpostaPunteggio copies the data in and
 * AcquisiscePunteggio copies it out; in between, clicks change the inner copy through Zona and
 * Premi. One letter box and one group box serve both score pages, so their contents must be taken
 * in with AcquisisceControlli before the page changes and reloaded with RicaricaEditori after it.
 * Dimensiona sets the size that Disponi then uses to place the child controls.
 */
#include "conditions/windows/TGraphpt.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "core/Globali.h"
#include "core/windows/DisegnoTela.h"

namespace {
const QColor kAccettato(0, 128, 255);
const QColor kRecupero(164, 200, 240);
const QColor kEvidenziato(0, 128, 128);  // teal
constexpr int kLarghezzaPulsante = 21;
constexpr int kAltezzaPulsante = 18;
const char* const kNomiPagine[3] = {"P", "Cs", "Cm"};

// Gives the next multiple of 4 strictly above v: 21 becomes 24, and 20 becomes 24 as well.
int ArrotondaA4(int v) { return (v / 4 + 1) * 4; }
}  // namespace

TGraphpt::TGraphpt(QWidget* parent) : QWidget(parent) {
    QFont f(QStringLiteral("Small Fonts"));
    f.setPixelSize(9);
    f.setBold(true);
    setFont(f);
    sfondo_ = palette().color(QPalette::Window);
    // Level 1 is the lowest that the arrows can reach, so no value starts at 0.
    for (auto& parte : parti_)
        for (int v = 0; v <= T_Punteggio_Common::UltimoValore; ++v) parte.Valori[size_t(v)].Livello = 1;
    campoMax_ = int16_t(numEvents_);

    lettera_ = new QComboBox(this);
    QFont fl(QStringLiteral("Courier New"));
    fl.setPointSize(8);
    lettera_->setFont(fl);
    for (char c = 'A'; c <= 'Z'; ++c) lettera_->addItem(QString(QChar(c)));
    lettera_->setFixedSize(LarghezzaEditor, AltezzaEditor);
    tra_ = new QSpinBox(this);
    tra_->setRange(0, T_Punteggio_Common::MassimoGruppoTra);
    tra_->setFixedSize(LarghezzaEditor, AltezzaEditor);
    min_ = new QSpinBox(this);
    max_ = new QSpinBox(this);
    for (QSpinBox* s : {min_, max_}) {
        s->setRange(1, numEvents_);
        s->setFixedSize(LarghezzaEditor, AltezzaEditor);
        s->hide();
    }
    min_->setValue(1);
    max_->setValue(numEvents_);
    // Changes made by the program set caricando_ first, so only the user's edits mark the data as
    // modified. The starting values above are set before the signals are connected.
    const auto cambiato = [this] {
        if (!caricando_) modificato_ = true;
    };
    connect(lettera_, &QComboBox::currentIndexChanged, this, cambiato);
    connect(tra_, &QSpinBox::valueChanged, this, cambiato);
    connect(min_, &QSpinBox::valueChanged, this, cambiato);
    connect(max_, &QSpinBox::valueChanged, this, cambiato);

    QFont fp(QStringLiteral("Small Fonts"));
    fp.setPointSize(6);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromLatin1(kNomiPagine[i]));
        b->setFont(fp);
        b->setFixedSize(kLarghezzaPulsante, kAltezzaPulsante);
        b->setCheckable(true);
        b->setProperty("Tag", i);
        // The filter lets eventFilter see the pointer enter a page button before any click.
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, i] { CambiaPagina(i); });
        pulsanti_[size_t(i)] = b;
    }

    timer_ = new QTimer(this);
    timer_->setInterval(RitardoRipetizioneMs);
    connect(timer_, &QTimer::timeout, this, &TGraphpt::Ripeti);
    setMouseTracking(true);
    RicaricaEditori();
    Dimensiona();
    Disponi();
    ColoraPulsanti();
}

TGraphpt::~TGraphpt() = default;

// ---- table in and out ----

void TGraphpt::ImpostaPunteggio(const TPartePunteggio& PartePresenza, const TPartePunteggio& ParteConsecutivi,
                                uint32_t Campo) {
    // A button still held down must not go on changing the table that is about to be loaded.
    FermaRipetizione();
    parti_[0] = PartePresenza;
    parti_[1] = ParteConsecutivi;
    // A stored level of 0 is raised to 1, the lower limit that Premi keeps.
    for (auto& parte : parti_)
        for (int v = 0; v <= T_Punteggio_Common::UltimoValore; ++v)
            if (parte.Valori[size_t(v)].Livello == 0) parte.Valori[size_t(v)].Livello = 1;
    // The minimum is in the low 16 bits and the maximum in the high 16: 1 and 6 arrive as
    // 0x00060001.
    campoMin_ = int16_t(Campo & 0xFFFFu);
    campoMax_ = int16_t(Campo >> 16);
    // The boxes limit what they show to 1..numEvents_, while campoMin_ and campoMax_ keep the
    // received numbers until the field page is read back.
    caricando_ = true;
    min_->setValue(campoMin_);
    max_->setValue(campoMax_);
    caricando_ = false;
    modificato_ = false;
    scorrimento_ = 0;
    min_->hide();
    max_->hide();
    RicaricaEditori();
    // Scrolls so that the first value with a state stands second, with one value before it. With
    // values 0..19, six visible and 8 the first one set, the scroll is 7 and the boxes show 7..12;
    // for 18 it is held at 14, the last full view.
    if (Scorrevole() && tipoPunti_) {
        int primo = -1;
        for (int v = ptIniziale_; v < ptIniziale_ + ptTotali_ && v <= T_Punteggio_Common::UltimoValore; ++v)
            if (parti_[0].Valori[size_t(v)].Stato != 0) {
                primo = v;
                break;
            }
        if (primo >= 0) scorrimento_ = std::clamp(primo - ptIniziale_ - 1, 0, ptTotali_ - ptVisibili_);
    }
    ColoraPulsanti();
    // The page changes by itself only when the points page has nothing set and the offered
    // consecutive page has; otherwise the current page stays.
    if (!PaginaEvidenziata(PaginaPunti) && tipoCons_ && PaginaEvidenziata(PaginaCons)) {
        pagina_ = PaginaCons;
        RicaricaEditori();
    }
    Disponi();
    update();
}

void TGraphpt::AcquisiscePunteggio(TPartePunteggio& PartePresenza, TPartePunteggio& ParteConsecutivi,
                                   uint32_t& Campo) {
    // The letter, group or field still in the editors is not in the inner copy yet, so it is
    // fetched first.
    AcquisisceControlli();
    // Only these three members are written; whatever else the caller's parts hold is left alone.
    const auto copia = [](TPartePunteggio& d, const TPartePunteggio& s) {
        d.Valori = s.Valori;
        d.Lettera = s.Lettera;
        d.GruppoTra = s.GruppoTra;
    };
    copia(PartePresenza, parti_[0]);
    copia(ParteConsecutivi, parti_[1]);
    // The cast to uint16_t comes before the widening, because a negative minimum would otherwise
    // be sign-extended and fill the upper half with ones.
    Campo = uint32_t(uint16_t(campoMin_)) | (uint32_t(uint16_t(campoMax_)) << 16);
}

// Writes the editors into the page named by pagina_, so it has to run while that is still the page
// they were loaded for. A page that is not offered takes nothing.
void TGraphpt::AcquisisceControlli() {
    if (pagina_ == PaginaCampo && tipoCampo_) {
        campoMin_ = int16_t(min_->value());
        campoMax_ = int16_t(max_->value());
        return;
    }
    if ((pagina_ == PaginaPunti && tipoPunti_) || (pagina_ == PaginaCons && tipoCons_)) {
        TPartePunteggio& p = ParteCorrente();
        p.GruppoTra = int16_t(tra_->value());
        const QString t = lettera_->currentText();
        p.Lettera = t.isEmpty() ? QChar(u'A') : t.at(0);
    }
}

// The reverse of AcquisisceControlli. A letter that is not in the list shows as the first entry,
// A. The field page has its own boxes and needs no reload.
void TGraphpt::RicaricaEditori() {
    if (pagina_ == PaginaCampo) return;
    const TPartePunteggio& p = ParteCorrente();
    caricando_ = true;
    const int i = lettera_->findText(QString(p.Lettera));
    lettera_->setCurrentIndex(i >= 0 ? i : 0);
    tra_->setValue(p.GruppoTra);
    caricando_ = false;
}

// ---- properties ----

void TGraphpt::SetPtTotali(int v) {
    v = std::clamp(v, 1, T_Punteggio_Common::UltimoValore + 1);
    if (v == ptTotali_) return;
    ptTotali_ = v;
    // Fewer values can leave the scroll past the end: with six visible, going from 20 values to 10
    // brings a scroll of 14 down to 4. The inner max keeps the upper bound from going negative
    // when everything fits.
    scorrimento_ = std::clamp(scorrimento_, 0, std::max(0, ptTotali_ - ptVisibili_));
    Dimensiona();
    Disponi();
    update();
}

void TGraphpt::SetPtVisibili(int v) {
    v = std::max(v, 1);
    if (v == ptVisibili_) return;
    ptVisibili_ = v;
    scorrimento_ = std::clamp(scorrimento_, 0, std::max(0, ptTotali_ - ptVisibili_));
    Dimensiona();
    Disponi();
    update();
}

// The size depends on how many values there are and not on which is first, so a repaint is enough.
void TGraphpt::SetPtIniziale(int v) {
    v = std::clamp(v, 0, T_Punteggio_Common::UltimoValore);
    if (v == ptIniziale_) return;
    ptIniziale_ = v;
    update();
}

void TGraphpt::SetLinkTra(bool v) {
    if (v == linkTra_) return;
    linkTra_ = v;
    RicaricaEditori();
    Dimensiona();
    Disponi();
    update();
}

void TGraphpt::SetBordo(bool v) {
    if (v == bordo_) return;
    bordo_ = v;
    update();
}

void TGraphpt::SetRecVisibili(bool v) {
    if (v == recVisibili_) return;
    recVisibili_ = v;
    RicaricaEditori();
    Dimensiona();
    update();
}

// Chooses another page only when the one switched off is on show: the two score pages prefer each
// other and then the field, and the field prefers the points.
void TGraphpt::PaginaSpenta(int pagina) {
    min_->hide();
    max_->hide();
    if (pagina_ != pagina) return;
    int nuova = pagina_;
    if (pagina == PaginaPunti) nuova = tipoCons_ ? PaginaCons : PaginaCampo;
    if (pagina == PaginaCons) nuova = tipoPunti_ ? PaginaPunti : PaginaCampo;
    if (pagina == PaginaCampo) nuova = tipoPunti_ ? PaginaPunti : PaginaCons;
    pagina_ = nuova;
}

// Here campo is a reference to the flag of the page concerned. The number of offered pages decides
// whether the button row exists, so the size is worked out again before the controls are placed.
void TGraphpt::CambiaOfferta(bool& campo, bool v, int pagina) {
    if (v == campo) return;
    campo = v;
    if (!v) PaginaSpenta(pagina);
    min_->hide();
    max_->hide();
    RicaricaEditori();
    Dimensiona();
    Disponi();
    ColoraPulsanti();
    update();
}

void TGraphpt::SetTipoPunti(bool v) { CambiaOfferta(tipoPunti_, v, PaginaPunti); }
void TGraphpt::SetTipoCons(bool v) { CambiaOfferta(tipoCons_, v, PaginaCons); }
void TGraphpt::SetTipoCampo(bool v) { CambiaOfferta(tipoCampo_, v, PaginaCampo); }

void TGraphpt::SetNumEvents(int v) {
    v = std::max(v, 1);
    if (v == numEvents_) return;
    numEvents_ = v;
    // The former flag is restored rather than cleared, so a load already in progress stays
    // protected.
    const bool c = caricando_;
    caricando_ = true;
    for (QSpinBox* s : {min_, max_}) s->setMaximum(numEvents_);  // lowers a value above it
    caricando_ = c;
    ColoraPulsanti();
    update();
}

void TGraphpt::SetTitolo(const QString& v) {
    if (v == titolo_) return;
    titolo_ = v;
    update();
}

// ---- layout ----

int TGraphpt::X0() const { return 5 + (testo_ ? 30 : 0) + (Scorrevole() ? lBoxPt_ : 0); }

// In these rectangles i is the position on screen, not the value. From top to bottom a position
// holds the value box, the up arrow, the level and the down arrow.
QRect TGraphpt::RettangoloBox(int i) const { return QRect(X0() + i * lBoxPt_, yBoxPt_, lBoxPt_, aBoxPt_); }
QRect TGraphpt::RettangoloSu(int i) const { return QRect(X0() + i * lBoxPt_, yBtn_, lBoxPt_, aBtn_); }
QRect TGraphpt::RettangoloLivello(int i) const { return QRect(X0() + i * lBoxPt_, yBtn_ + aBtn_, lBoxPt_, aRec_); }
QRect TGraphpt::RettangoloGiu(int i) const {
    return QRect(X0() + i * lBoxPt_, yBtn_ + aBtn_ + aRec_, lBoxPt_, aBtn_);
}
QRect TGraphpt::RettangoloSinistra() const {
    return QRect(5 + (testo_ ? 30 : 0), yBoxPt_, lBoxPt_ * 3 / 4, aBoxPt_);
}
QRect TGraphpt::RettangoloDestra() const {
    return QRect(lBoxPt_ / 3 + (testo_ ? 30 : 0) + lBoxPt_ * (ptVisibili_ + 1) + 5, yBoxPt_, lBoxPt_ * 3 / 4,
                 aBoxPt_);
}

// Turns a point into a zone, with indice set only for zones that belong to a position and -1
// otherwise. The scroll arrows are tried first because they lie outside the range of the boxes.
// With boxes 24 wide, no text and X0 at 29, the left arrow answers from x 5 to 23.
TGraphpt::TZona TGraphpt::Zona(const QPoint& p, int& indice) const {
    indice = -1;
    const int x0 = X0(), x = p.x(), y = p.y();
    if (y >= yBoxPt_ && y < yBoxPt_ + aBoxPt_) {
        if (Scorrevole()) {
            if (x >= x0 - lBoxPt_ && x <= x0 - lBoxPt_ / 4) return TZona::Sinistra;
            if (x >= x0 + ptVisibili_ * lBoxPt_ + lBoxPt_ / 4 && x <= x0 + (ptVisibili_ + 1) * lBoxPt_)
                return TZona::Destra;
        }
    }
    if (x < x0 || x >= x0 + ptVisibili_ * lBoxPt_) return TZona::Nessuna;
    const int i = (x - x0) / lBoxPt_;
    // When fewer values exist than places, the empty places on the right do not react.
    if (i >= std::min(ptVisibili_, ptTotali_)) return TZona::Nessuna;
    indice = i;
    if (y >= yBoxPt_ && y < yBoxPt_ + aBoxPt_) return TZona::Box;
    if (recVisibili_) {
        if (y >= yBtn_ && y < yBtn_ + aBtn_) return TZona::Su;
        if (y >= yBtn_ + aBtn_ && y < yBtn_ + aBtn_ + aRec_) return TZona::Livello;
        if (y >= yBtn_ + aBtn_ + aRec_ && y < yBtn_ + 2 * aBtn_ + aRec_) return TZona::Giu;
    }
    indice = -1;
    return TZona::Nessuna;
}

void TGraphpt::Dimensiona() {
    const bool pulsanti = PagineOfferte() > 1;
    // Six boxes of 24 without text, arrows or link editors need 144 + 11 = 155, which is rounded
    // to 156.
    int w = (testo_ ? 30 : 0) + ptVisibili_ * lBoxPt_ + (Scorrevole() ? 2 * lBoxPt_ : 0) +
            (linkTra_ ? lBoxPt_ + LarghezzaEditor : 0) + 11;
    int h = yBoxPt_ + aBoxPt_ + 4;
    if (recVisibili_) h = std::max(h, yBtn_ + 2 * aBtn_ + aRec_ + 4);
    if (pulsanti) h += kAltezzaPulsante;
    if (linkTra_) h = std::max(h, yLink_ + AltezzaEditor + 4);
    setFixedSize(ArrotondaA4(w), ArrotondaA4(h));
}

void TGraphpt::Disponi() {
    // Nothing paints while the editors move (the panels and column controls too).
    const bool salva = DisegnoGraficiAbilitato;
    // The flag is global and stops other controls from painting too, so its former value must be
    // put back at the end.
    DisegnoGraficiAbilitato = false;
    const bool pulsanti = PagineOfferte() > 1;
    const bool offerta[3] = {tipoPunti_, tipoCons_, tipoCampo_};
    int x = 2;
    for (int i = 0; i < 3; ++i) {
        QToolButton* b = pulsanti_[size_t(i)];
        // A single offered page needs no buttons. Since x moves on only for those shown, no gap is
        // left for a page that is not offered.
        const bool mostra = pulsanti && offerta[i];
        b->setVisible(mostra);
        b->setChecked(pagina_ == i);
        if (mostra) {
            b->move(x, height() - kAltezzaPulsante - 2);
            x += kLarghezzaPulsante;
        }
    }
    const bool campo = pagina_ == PaginaCampo;
    const int xl = 5 + (testo_ ? 30 : 0) + (Scorrevole() ? 2 * lBoxPt_ : 0) + lBoxPt_ * (ptVisibili_ + 1);
    lettera_->move(xl, yLink_);
    tra_->move(xl, yTra_);
    lettera_->setVisible(linkTra_ && !campo);
    tra_->setVisible(linkTra_ && !campo);
    if (campo && tipoCampo_) {
        const int w = width(), h = height();
        const int y = (h - AltezzaEditor) / 2;
        min_->move(w / 10, y);
        max_->move(w - w / 10 - LarghezzaEditor, y);
        min_->show();
        max_->show();
    } else {
        min_->hide();
        max_->hide();
    }
    DisegnoGraficiAbilitato = salva;
}

// The field counts as set when it is narrower than 1..numEvents_. It is read from the boxes, not
// from campoMin_ and campoMax_, so they must be loaded before the buttons are coloured. A score
// page looks only at the values the control offers.
bool TGraphpt::PaginaEvidenziata(int pagina) const {
    if (pagina == PaginaCampo) return min_->value() != 1 || max_->value() != numEvents_;
    const TPartePunteggio& p = Parte(pagina);
    for (int v = ptIniziale_; v < ptIniziale_ + ptTotali_ && v <= T_Punteggio_Common::UltimoValore; ++v)
        if (p.Valori[size_t(v)].Stato != 0) return true;
    return false;
}

void TGraphpt::ColoraPulsanti() {
    for (int i = 0; i < 3; ++i) {
        QPalette pal = pulsanti_[size_t(i)]->palette();
        pal.setColor(QPalette::ButtonText, PaginaEvidenziata(i) ? kEvidenziato : QColor(Qt::black));
        pulsanti_[size_t(i)]->setPalette(pal);
    }
}

// The order matters: the editors are saved to the old page, then pagina_ changes, then they are
// loaded from the new one. Saving after the change would put the old page's letter and group into
// the new page.
void TGraphpt::CambiaPagina(int pagina) {
    AcquisisceControlli();
    min_->hide();
    max_->hide();
    pagina_ = pagina;
    Disponi();
    update();
    RicaricaEditori();
    ColoraPulsanti();
}

// Editor contents are taken in as soon as the pointer reaches a page button. The event is only
// observed and goes on to the base class.
bool TGraphpt::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Enter)
        for (QToolButton* b : pulsanti_)
            if (o == b) AcquisisceControlli();
    return QWidget::eventFilter(o, e);
}

// ---- mouse ----

bool TGraphpt::RipetizioneAttiva() const { return timer_->isActive(); }
int TGraphpt::IntervalloRipetizione() const { return timer_->interval(); }

// Carries out one press or one repeat. With first value 0 and scroll 7, position 2 means value 9;
// for the scroll arrows indice is -1 and valore is not used.
void TGraphpt::Premi(TZona zona, int indice, bool ripetizione) {
    const int valore = ptIniziale_ + scorrimento_ + indice;
    TPartePunteggio& parte = ParteCorrente();
    switch (zona) {
        case TZona::Box: {
            if (valore > T_Punteggio_Common::UltimoValore) return;
            // Clearing comes before the state is read, so the clicked value always goes from 0 to
            // 1: a second click does not switch it off, and state 2 is not reached in this mode.
            if (SceltaSingola) {
                // Every value the control offers, and those below the first.
                const int ultimo = std::min(ptIniziale_ + ptTotali_ - 1, T_Punteggio_Common::UltimoValore);
                for (int v = 0; v <= ultimo; ++v) parte.Valori[size_t(v)].Stato = 0;
            }
            uint8_t& s = parte.Valori[size_t(valore)].Stato;
            // With levels shown a click cycles 0, 1, 2 and back to 0. Without them it switches
            // between 0 and 1, and a state of 2 goes to 0.
            s = recVisibili_ ? uint8_t((s + 1) % 3) : uint8_t(s == 0 ? 1 : 0);
            // Single choice may have cleared boxes anywhere, so everything is repainted. Otherwise
            // the box and its level are enough, as the level's colour follows the state.
            if (SceltaSingola)
                update();
            else
                update(RettangoloBox(indice).united(RettangoloLivello(indice)));
            modificato_ = true;
            ColoraPulsanti();
            emit OnModificato();
            // Leaving here skips the timer below: holding the button on a box does not repeat.
            return;
        }
        case TZona::Su:
        case TZona::Giu: {
            if (valore > T_Punteggio_Common::UltimoValore) return;
            TValorePunteggio& v = parte.Valori[size_t(valore)];
            // Only a value in state 2 has a level that can be changed, and it stays within
            // 1..MassimoLivello.
            if (v.Stato == 2) {
                if (zona == TZona::Su && v.Livello < MassimoLivello) ++v.Livello;
                if (zona == TZona::Giu && v.Livello > 1) --v.Livello;
            }
            update(RettangoloSu(indice).united(RettangoloGiu(indice)));
            modificato_ = true;
            emit OnModificato();
            break;
        }
        case TZona::Sinistra:
            if (scorrimento_ >= 1) --scorrimento_;
            update();
            break;
        case TZona::Destra:
            if (scorrimento_ < ptTotali_ - ptVisibili_) ++scorrimento_;
            update();
            break;
        default: return;
    }
    // The first press starts the timer with the initial delay. A repeat must not do so, or Ripeti
    // could not keep its own interval.
    if (!ripetizione) {
        timer_->setInterval(RitardoRipetizioneMs);
        timer_->start();
    }
}

// The stored point is tested again at each tick, and the repeat ends if it no longer falls on the
// same zone and position.
void TGraphpt::Ripeti() {
    int indice = -1;
    const TZona z = Zona(puntoPremuto_, indice);
    if (z != zonaPremuta_ || indice != indicePremuto_) {
        FermaRipetizione();
        return;
    }
    Premi(z, indice, true);
    timer_->setInterval(IntervalloRipetizioneMs);
}

// The stored zone also decides which arrow is drawn pressed, so it is cleared together with the
// timer, with a repaint only if there was one.
void TGraphpt::FermaRipetizione() {
    timer_->stop();
    if (zonaPremuta_ != TZona::Nessuna) update();
    zonaPremuta_ = TZona::Nessuna;
    indicePremuto_ = -1;
}

void TGraphpt::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || pagina_ == PaginaCampo) return;
    int indice = -1;
    const QPoint p = e->position().toPoint();
    const TZona z = Zona(p, indice);
    if (z == TZona::Nessuna || z == TZona::Livello) return;
    // A box leaves no stored zone, so later moves have nothing to stop. For the arrows the zone is
    // stored before Premi, because painting and Ripeti both rely on it.
    if (z != TZona::Box) {
        zonaPremuta_ = z;
        indicePremuto_ = indice;
        puntoPremuto_ = p;
    }
    Premi(z, indice, false);
}

void TGraphpt::mouseMoveEvent(QMouseEvent* e) {
    if (zonaPremuta_ == TZona::Nessuna) return;
    int indice = -1;
    // Leaving the arrow ends the repeat for good; coming back with the button still down does not
    // resume it.
    if (Zona(e->position().toPoint(), indice) != zonaPremuta_ || indice != indicePremuto_) FermaRipetizione();
}

void TGraphpt::mouseReleaseEvent(QMouseEvent*) { FermaRipetizione(); }

// ---- painting ----

void TGraphpt::DisegnaBox3D(QPainter& p, const QRect& r, const QColor& colore, bool premuto) const {
    p.setBrush(colore);
    // The height is passed before the width, as in the other calls of the drawing helpers.
    DisegnaPulsante(p, r.x(), r.y(), premuto, true, r.height(), r.width());
}

void TGraphpt::paintEvent(QPaintEvent*) {
    if (!DisegnoGraficiAbilitato) return;
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics fm(font());
    const int w = width(), h = height();
    p.fillRect(rect(), sfondo_);

    if (bordo_) {
        // With a title the frame starts half a text line lower, so that the title's filled box
        // sits across its top edge.
        const int top = titolo_.isEmpty() ? 0 : fm.height() / 2;
        DisegnaCornice(p, 0, top, false, h - top, w);
        if (!titolo_.isEmpty()) {
            const int lt = fm.horizontalAdvance(titolo_) + 6;
            p.setBrush(sfondo_);
            DisegnaPulsante(p, 7 - 3, 2 - 1, false, true, fm.height() + 2, lt);
            p.setPen(Qt::black);
            p.drawText(7, 2 + fm.ascent(), titolo_);
        }
    }

    // On this page only the panel and the labels are painted; the two number boxes are child
    // widgets that draw themselves.
    if (pagina_ == PaginaCampo) {
        const QRect pannello(w / 6, h * 2 / 10, w * 4 / 6, h * 6 / 10);
        p.setBrush(sfondo_);
        DisegnaPulsante(p, pannello.x(), pannello.y(), false, false, pannello.height(), pannello.width());
        p.setPen(Qt::black);
        const QString c = QStringLiteral("Campo");
        p.drawText(pannello.x() + (pannello.width() - fm.horizontalAdvance(c)) / 2, pannello.y() + 5 + fm.ascent(),
                   c);
        p.drawText(min_->x(), min_->y() - 2, QStringLiteral("Min"));
        p.drawText(max_->x(), max_->y() - 2, QStringLiteral("Max"));
        return;
    }

    p.setPen(Qt::black);
    if (testo_) {
        const QString t = pagina_ == PaginaCons ? QStringLiteral("Con.") : QStringLiteral("Pnt.");
        p.drawText(5, yBoxPt_ + (aBoxPt_ + fm.ascent()) / 2 - 1, t);
        if (recVisibili_) p.drawText(5, yBtn_ + aBtn_ + (aRec_ + fm.ascent()) / 2 - 1, QStringLiteral("Liv."));
    }
    if (linkTra_) {
        p.drawText(lettera_->x(), yLink_ - 2, QStringLiteral("Link"));
        p.drawText(tra_->x(), yTra_ - 2, QStringLiteral("Tra"));
    }
    // The direction is 0 left, 1 right, 2 up and 3 down. The arrow's side is half the shorter side
    // of the button but at least 3, and the pen goes back to black for the text that follows.
    const auto freccia = [&](const QRect& r, int verso, bool premuto) {
        DisegnaBox3D(p, r, sfondo_, premuto);
        const int lato = std::max(3, std::min(r.width(), r.height()) / 2);
        p.setPen(Qt::red);
        p.setBrush(Qt::red);
        DisegnaFreccia(p, r.x() + (r.width() - lato) / 2, r.y() + (r.height() - lato) / 2 + (verso == 3 ? lato / 4 : 0),
                       verso, lato);
        p.setPen(Qt::black);
    };
    if (Scorrevole()) {
        freccia(RettangoloSinistra(), 0, zonaPremuta_ == TZona::Sinistra);
        freccia(RettangoloDestra(), 1, zonaPremuta_ == TZona::Destra);
    }
    const TPartePunteggio& parte = Parte(pagina_);
    for (int i = 0; i < std::min(ptVisibili_, ptTotali_); ++i) {
        const int valore = ptIniziale_ + scorrimento_ + i;
        if (valore > T_Punteggio_Common::UltimoValore) break;
        const TValorePunteggio& v = parte.Valori[size_t(valore)];
        const QColor colore = v.Stato == 1 ? kAccettato : (v.Stato == 2 ? kRecupero : sfondo_);
        const QRect b = RettangoloBox(i);
        DisegnaBox3D(p, b, colore, false);
        p.setPen(Qt::black);
        p.drawText(b, Qt::AlignCenter, QString::number(valore));
        if (!recVisibili_) continue;
        freccia(RettangoloSu(i), 2, zonaPremuta_ == TZona::Su && indicePremuto_ == i);
        freccia(RettangoloGiu(i), 3, zonaPremuta_ == TZona::Giu && indicePremuto_ == i);
        const QRect l = RettangoloLivello(i);
        p.fillRect(l, v.Stato == 2 ? kRecupero : sfondo_);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(l.adjusted(0, 0, -1, -1));
        // Outside state 2 the level is written in the background colour, so it cannot be seen
        // although the value keeps it.
        p.setPen(v.Stato == 2 ? QColor(Qt::black) : sfondo_);
        p.drawText(l, Qt::AlignCenter, QString::number(v.Livello));
    }
}
