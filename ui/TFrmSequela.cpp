/*
 * Edits the T_Sequela elements of a list. Choosing an element brings MostraParametri, which sets
 * type, length and steps in the controls; AcquisisceParametri and AcquisisceCorrente carry them
 * back. The type decides which panels are visible, and the step button decides whether the two
 * steps are fixed, follow the length or are typed. CambioLunghezzaAbilitato and TNTChangeEnabled
 * silence the spin box handlers while code sets their values, and must be true again afterwards.
 * User changes reach the preview through RegolaAnteprima.
 */
#include "ui/TFrmSequela.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "conditions/T_Sequela.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/windows/TLEditColonna.h"

namespace {
// Used as button ids, so the checked id is the element's TipoSequela.
constexpr int TagTipi[5] = {1, 2, 3, 4, 5};
// 2, 3 and 4 are the step itself, used for both steps. With -1 the step after a find equals the
// length and the other is 1; with 1 both are typed.
constexpr int TagPassi[5] = {2, 3, 4, -1, 1};
int Luno(int L) { return L; }

// Label and spin box are children of the panel, so hiding the panel hides both. They are handed
// back through the reference parameters.
QWidget* Pannello(QWidget* padre, const char* nome, QLabel*& etichetta, const QString& testo, QSpinBox*& spin) {
    auto* p = new QWidget(padre);
    p->setObjectName(QString::fromUtf8(nome));
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    etichetta = new QLabel(testo, p);
    spin = new QSpinBox(p);
    l->addWidget(etichetta);
    l->addWidget(spin);
    return p;
}
}  // namespace

TFrmSequela::TFrmSequela(QWidget* parent)
    : TFrmEditorListaValidata("FrmSequela", QStringLiteral("Sequele Pari Dispari"), 117, 14, parent) {
    LabelCondizione->hide();
    auto* riga = new QHBoxLayout();
    tipi_ = new QButtonGroup(this);
    const char* nomiTipo[5] = {"SpeedParticolare", "SpeedMonoT", "SpeedBiT", "SpeedGenerica", "SpeedSpecchio"};
    const char* testiTipo[5] = {"P", "M", "B", "J", "S"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(Corpo);
        b->setObjectName(QString::fromUtf8(nomiTipo[i]));
        b->setText(QString::fromUtf8(testiTipo[i]));
        b->setCheckable(true);
        tipi_->addButton(b, TagTipi[i]);
        riga->addWidget(b);
        BtnTipo[size_t(i)] = b;
    }
    riga->addSpacing(12);
    riga->addWidget(new QLabel(QStringLiteral("Passo :"), Corpo));
    passi_ = new QButtonGroup(this);
    const char* nomiPasso[5] = {"SpeedPasso2", "Speedpasso3", "Speedpasso4", "SpeedpassoN", "SpeedpassoX"};
    const char* testiPasso[5] = {"2", "3", "4", "N", "X"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(Corpo);
        b->setObjectName(QString::fromUtf8(nomiPasso[i]));
        b->setText(QString::fromUtf8(testiPasso[i]));
        b->setCheckable(true);
        passi_->addButton(b, i);  // ids are indices: -1 would be assigned by Qt
        riga->addWidget(b);
        BtnPasso[size_t(i)] = b;
    }
    riga->addStretch(1);
    LayoutCorpo->addLayout(riga);

    auto* centro = new QHBoxLayout();
    EditSequela = new TLEditColonna(Corpo);
    EditSequela->setObjectName("EditSequela");
    EditSequela->Contiguo = true;
    centro->addWidget(EditSequela);
    auto* pannelli = new QVBoxLayout();
    // Receives the labels that are not needed again; only the found-step label is kept, because
    // its text changes with the type.
    QLabel* l = nullptr;
    PanelLunghezza = Pannello(Corpo, "PanelLunghezza", l, QStringLiteral("Lunghezza"), SpinLunghezza);
    SpinLunghezza->setObjectName("SpinLunghezza");
    PanelPassoT = Pannello(Corpo, "PanelPassoT", LabelPassoTrovata, QStringLiteral("Passo Trovata"), SpinPassoT);
    LabelPassoTrovata->setObjectName("LabelPassoTrovata");
    SpinPassoT->setObjectName("SpinPassoT");
    PanelPassoNT = Pannello(Corpo, "PanelPassoNT", l, QStringLiteral("Passo Non Trovata"), SpinPassoNT);
    SpinPassoNT->setObjectName("SpinPassoNT");
    pannelli->addWidget(PanelLunghezza);
    pannelli->addWidget(PanelPassoT);
    pannelli->addWidget(PanelPassoNT);
    pannelli->addStretch(1);
    centro->addLayout(pannelli);
    centro->addStretch(1);
    LayoutCorpo->addLayout(centro);

    PtPresenze = AggiungiGrafico({"PtPresenze", "Presenze", 0, Luno, 0, 0, true, 1, [](T_Cond_Common& c) {
                                      auto* s = dynamic_cast<T_Sequela*>(&c);
                                      return s ? static_cast<T_Punteggio_Common*>(s->TabPresenze.get()) : nullptr;
                                  }},
                                 nullptr, false);
    connect(PtPresenze, &TGraphpt::OnModificato, this, [this] { RegolaAnteprima(); });
    // Switching a radio group toggles two buttons, one off and one on. Only the one going on
    // counts, and only while ChangeEnabled lets changes through.
    for (QRadioButton* r : {Attivato, Disattivato, AttivatoS, DisattivatoS})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            if (!acceso || !ChangeEnabled) return;
            Modificato = true;
            RegolaAnteprima();
        });
    // idClicked comes from clicks alone, not from setChecked, so the setChecked in
    // ImpostaTipoSequela does not lead back here.
    connect(tipi_, &QButtonGroup::idClicked, this, [this](int tag) {
        ImpostaTipoSequela(tag);
        PtPresenze->SetModificato(true);
        RegolaAnteprima();
    });
    connect(passi_, &QButtonGroup::idClicked, this, [this](int i) { PassoClick(TagPassi[i]); });
    // The new length goes straight into the element. In "N" mode the found step follows it: going
    // from 5 to 6 also sets SpinPassoT to 6, with its handler silenced so that the preview is
    // asked for once.
    connect(SpinLunghezza, &QSpinBox::valueChanged, this, [this](int v) {
        if (!CambioLunghezzaAbilitato) return;
        PtPresenze->SetModificato(true);
        if (T_Sequela* e = Corrente()) e->Lunghezza = v;
        if (TagPasso() == -1) {
            TNTChangeEnabled = false;
            SpinPassoT->setValue(v);
            TNTChangeEnabled = true;
        }
        RegolaAnteprima();
    });
    // In "N" mode the found step is tied to the length, so a different value is put back. In the
    // other modes nothing happens here, and GetPasso reads the spin boxes when the element is
    // acquired.
    for (QSpinBox* s : {SpinPassoT, SpinPassoNT})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            if (TagPasso() != -1 || !TNTChangeEnabled) return;
            TNTChangeEnabled = false;
            SpinPassoT->setValue(SpinLunghezza->value());
            TNTChangeEnabled = true;
            RegolaAnteprima();
        });
}

// Null when there is no current element or it is not a T_Sequela, so callers must test the result.
// The cast is needed because Viste() is called from a const method.
T_Sequela* TFrmSequela::Corrente() const { return dynamic_cast<T_Sequela*>(const_cast<TFrmSequela*>(this)->Viste().ElementoCorrente()); }

// Without a checked button checkedId is -1, which counts as type 1.
int TFrmSequela::GetTipoSequela() const { return tipi_->checkedId() > 0 ? tipi_->checkedId() : 1; }

// Turns the button index into its tag. No checked button also gives -1 as an index, which must not
// be taken for the "N" tag, so it becomes 1.
int TFrmSequela::TagPasso() const {
    const int i = passi_->checkedId();
    return i >= 0 && i < 5 ? TagPassi[i] : 1;
}

// Adapts ranges and panels to the type. Besides the user's click it serves MostraParametri, which
// needs the ranges in place before it sets any value.
void TFrmSequela::ImpostaTipoSequela(int tipo) {
    const int L = NumeriPerColonna;
    if (QAbstractButton* b = tipi_->button(tipo)) b->setChecked(true);
    CambioLunghezzaAbilitato = false;
    // setRange can clamp the value and so emit valueChanged, hence the flag around it. With 14
    // numbers per column the range is 2 to 13; the max keeps it valid for very short columns.
    SpinLunghezza->setRange(2, std::max(2, L - 1));
    CambioLunghezzaAbilitato = true;
    TNTChangeEnabled = false;
    SpinPassoT->setRange(1, L - 1);
    SpinPassoNT->setRange(1, L - 1);
    TNTChangeEnabled = true;
    if (tipo < 1 || tipo > 5) {
        PtPresenze->SetTipoCons(true);
        return;
    }
    // Type 1 takes its length from the pattern, so the length panel gives way to the pattern
    // editor. Types 4 and 5 show a single step, labelled just "Passo".
    PanelLunghezza->setVisible(tipo != 1);
    EditSequela->setVisible(tipo == 1);
    PanelPassoNT->setVisible(tipo <= 3);
    LabelPassoTrovata->setText(tipo <= 3 ? QStringLiteral("Passo Trovata") : QStringLiteral("Passo"));
    PtPresenze->SetTipoCons(tipo != 5);
}

// Finds the button from the element's steps rather than from tag. Steps 3 and 3 give "3"; 6 and 6
// give "X", having no button of their own; 5 and 1 with length 5 give "N"; any other pair gives
// "X".
void TFrmSequela::SetPasso(T_Sequela& e, int tag) {
    int bottone;
    if (e.PassoTrovata == e.PassoNonTrovata)
        bottone = e.PassoTrovata >= 2 && e.PassoTrovata <= 4 ? e.PassoTrovata : 1;
    else if (e.PassoTrovata == e.Lunghezza && e.PassoNonTrovata == 1)
        bottone = -1;
    else
        bottone = 1;
    for (int i = 0; i < 5; ++i)
        if (TagPassi[i] == bottone) passi_->button(i)->setChecked(true);
    TNTChangeEnabled = false;
    SpinPassoT->setValue(e.PassoTrovata);
    SpinPassoNT->setValue(e.PassoNonTrovata);
    TNTChangeEnabled = true;
    // The steps can be typed when "X" was asked for or when the element's steps lead to it.
    // MostraParametri passes 0, leaving the choice to the element.
    const bool libero = tag == 1 || bottone == 1;
    SpinPassoT->setEnabled(libero);
    SpinPassoNT->setEnabled(libero);
    PtPresenze->SetTipoCons(GetTipoSequela() != 5);
}

void TFrmSequela::GetPasso(T_Sequela& e) const {
    const int tag = TagPasso();
    if (tag >= 2 && tag <= 4) {
        e.PassoTrovata = e.PassoNonTrovata = tag;
    } else if (tag == -1) {
        e.PassoTrovata = SpinLunghezza->value();
        e.PassoNonTrovata = 1;
    } else {
        e.PassoTrovata = SpinPassoT->value();
        e.PassoNonTrovata = SpinPassoNT->value();
    }
}

// Writes the steps into the element first, because SetPasso works out the button from them. "X"
// starts again from 1 and 1.
void TFrmSequela::PassoClick(int tag) {
    T_Sequela* e = Corrente();
    if (!e) return;
    if (tag == -1) {
        e->PassoTrovata = SpinLunghezza->value();
        e->PassoNonTrovata = 1;
        // SetPasso recognises "N" by comparing the found step with Lunghezza; with an older length
        // here it would choose "X".
        e->Lunghezza = SpinLunghezza->value();
        SetPasso(*e, -1);
    } else {
        e->PassoTrovata = e->PassoNonTrovata = tag;
        SetPasso(*e, tag);
        PtPresenze->SetModificato(true);
    }
    RegolaAnteprima();
}

// An explicit pattern whose last occupied position is below 2 is too short to be a sequela, so no
// preview is asked for.
void TFrmSequela::RegolaAnteprima() {
    if (GetTipoSequela() == 1) {
        T_Colonna c{};
        if (EditSequela->GetColonna(c) && UltimaPosizioneOccupata(c) < 2) return;
    }
    Anteprima();
}

// The order matters: type and ranges first, then the length raised to at least 2 in the element
// itself, then the steps, whose button depends on that length. The length spin box comes last with
// its handler off, so that showing an element does not count as an edit.
void TFrmSequela::MostraParametri(T_Cond_Common& c) {
    auto* e = dynamic_cast<T_Sequela*>(&c);
    if (!e) return;
    ImpostaTipoSequela(e->TipoSequela);
    if (e->TipoSequela == 1) {
        EditSequela->SetColonna(e->Sequela);
        // Marks the pattern as untouched, so AcquisisceCorrente leaves the stored one alone unless
        // the user edits it.
        EditSequela->SetModificato(false);
    }
    if (e->Lunghezza < 2) e->Lunghezza = 2;
    SetPasso(*e, 0);
    CambioLunghezzaAbilitato = false;
    SpinLunghezza->setValue(e->Lunghezza);
    CambioLunghezzaAbilitato = true;
}

void TFrmSequela::AcquisisceParametri(T_Cond_Common& c) {
    auto* e = dynamic_cast<T_Sequela*>(&c);
    if (!e) return;
    e->TipoSequela = GetTipoSequela();
    e->TabPresenze->ConConsecutivi = e->TipoSequela != 5;
}

// Returns false after a message when an explicit pattern is not contiguous or is shorter than two.
// The checks do not stop the writing: pattern, length and steps are stored in either case.
bool TFrmSequela::AcquisisceCorrente() {
    TFrmEditorLista::AcquisisceCorrente();
    T_Sequela* e = Corrente();
    if (!e) return true;
    bool ok = true;
    if (e->TipoSequela == 1) {
        if (EditSequela->Modificato()) {
            T_Colonna c{};
            if (!EditSequela->GetColonna(c)) {
                MostraMessaggio(QString::fromUtf8("La Sequela Non è Contigua."), mtAttenzione, mbOK);
                EditSequela->setFocus();
                ok = false;
            }
            e->Sequela = c;
            e->TabPresenze->Attivo = false;
            Modificato = true;
        }
        // The length of an explicit pattern is not typed: a last occupied position of 4 gives
        // length 4.
        e->Lunghezza = UltimaPosizioneOccupata(e->Sequela);
        if (e->Lunghezza < 2) {
            MostraMessaggio(QString::fromUtf8("La lunghezza della sequela è inferiore a due."), mtAttenzione, mbOK);
            EditSequela->setFocus();
            ok = false;
        }
    } else {
        e->Lunghezza = SpinLunghezza->value();
    }
    GetPasso(*e);
    return ok;
}

// Checks the pattern in the editor before anything is acquired, and shows one message at most,
// contiguity first. False holds the statistics back.
bool TFrmSequela::PrimaDelleStatistiche() {
    if (GetTipoSequela() == 1) {
        T_Colonna c{};
        const char* errore = nullptr;
        if (!EditSequela->GetColonna(c))
            errore = "La Sequela non è Contigua.";
        else if (UltimaPosizioneOccupata(c) < 2)
            errore = "La Lunghezza della Sequela è Inferiore a Due.";
        if (errore) {
            MostraMessaggio(QString::fromUtf8(errore), mtAttenzione, mbOK);
            EditSequela->setFocus();
            return false;
        }
    }
    return Viste().AcquisisceCorrente();
}

void TFrmSequela::Azzera() {
    AttivatoS->setChecked(true);
    DisattivatoS->setChecked(false);
    AzzeraGrafico(*PtPresenze, Legami[0], NumeriPerColonna);
    EditSequela->SetColonna(T_Colonna{});
    // Marked as modified so that the next acquisition of a type 1 element stores the emptied
    // pattern.
    EditSequela->SetModificato(true);
    Modificato = true;
    if (T_Sequela* e = Corrente()) e->TabPresenze->Attivo = false;
    RegolaAnteprima();
}
