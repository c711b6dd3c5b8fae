/*
 * Turns the state of a window's controls into lines of text and later feeds those lines back to
 * the controls. Salva walks the widget tree through Componenti, lets Parola name the kind and
 * value of a control, and keeps Name*Kind*Value lines in the entry of Istantanee that matches the
 * window's objectName. Ripristina walks the tree again, finds the control of a line by name and
 * lets DaiValore apply the value. Parola and DaiValore must therefore agree on the kind words and
 * on the form of the values. A window with no entry is left untouched.
 */
#include "core/windows/TFormSaver.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "core/windows/TCasSelector.h"
#include "core/windows/TGraphNumSelector.h"

namespace {

// A folder list: a view of the file system showing folders only.
QFileSystemModel* ModelloCartelle(QWidget* w) {
    auto* v = qobject_cast<QAbstractItemView*>(w);
    auto* m = v ? qobject_cast<QFileSystemModel*>(v->model()) : nullptr;
    // The filter tells the two lists apart: the folder tree of TFormSelezionaPercorso has no
    // QDir::Files bit and is stored, while its file list has the bit and gives null here.
    return m && !(m->filter() & QDir::Files) ? m : nullptr;
}

// A panel is a framed label; plain labels are captions and are not stored.
bool Pannello(QWidget* w) {
    auto* l = qobject_cast<QLabel*>(w);
    return l && l->frameShape() != QFrame::NoFrame;
}

// The class word and the value of a control of a known kind; empty when none.
QString Parola(QWidget* w, QString& valore) {
    if (auto* s = qobject_cast<QSlider*>(w)) {
        valore = QString::number(s->value());
        return "TTrackBar";
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // With nothing chosen the index is -1; it is kept as "-1" and clears the choice again when
        // restored.
        valore = QString::number(c->currentIndex());
        return "TComboBox";
    }
    if (QFileSystemModel* m = ModelloCartelle(w)) {
        valore = m->filePath(qobject_cast<QAbstractItemView*>(w)->currentIndex());
        return "TDirectoryListBox";
    }
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        valore = c->isChecked() ? "1" : "0";
        return "TCheckbox";
    }
    if (auto* r = qobject_cast<QRadioButton*>(w)) {
        valore = r->isChecked() ? "1" : "0";
        return "TRadioButton";
    }
    if (auto* b = qobject_cast<QToolButton*>(w)) {
        valore = b->isChecked() ? "1" : "0";
        return "TSpeedButton";
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        valore = e->text();
        return "TEdit";
    }
    if (Pannello(w)) {
        valore = qobject_cast<QLabel*>(w)->text();
        return "TPanel";
    }
    if (auto* s = qobject_cast<QSpinBox*>(w)) {
        valore = QString::number(s->value());
        return "TSpinEdit";
    }
    if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) {
        // The fraction is cut toward zero, so 2.75 is kept as "2". DaiValore reads the text back
        // with toInt, which would give 0 for a number with a decimal point.
        valore = QString::number(qint64(std::trunc(s->value())));
        return "TcxSpinEdit";
    }
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
        // The page is known by its objectName, not by its position, so the pages need distinct
        // names to be found again.
        valore = t->currentWidget() ? t->currentWidget()->objectName() : QString();
        return "TPageControl";
    }
    if (auto* g = qobject_cast<TGraphNumSelector*>(w)) {
        valore = g->Selezionati.ComeTesto(false);
        return "TGraphNumSelector";
    }
    if (auto* c = qobject_cast<TCasSelector*>(w)) {
        TCombinazione letti;
        c->AcquisisceCombinazione(letti, true);
        // In decimal, so that a box holding 99 reads back (the text form writes it "E").
        valore = letti.ToString();
        return "TCasSelector";
    }
    return {};
}

// Compound controls are stored whole: their insides are not visited.
bool Foglia(QWidget* w) {
    // QAbstractSpinBox covers QSpinBox and QDoubleSpinBox alike. Tab widgets and group boxes are
    // absent from the test, so Raccogli goes on into their contents.
    return qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<TCasSelector*>(w) ||
           qobject_cast<TGraphNumSelector*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w);
}

// Goes depth first, with a parent ahead of its children. A child that is a window of its own, such
// as a dialog, is left out together with its contents.
void Raccogli(QWidget* w, std::vector<QWidget*>& out) {
    for (QObject* o : w->children()) {
        auto* figlio = qobject_cast<QWidget*>(o);
        if (!figlio || figlio->isWindow()) continue;
        // Names starting with "qt_" belong to Qt's inner widgets, such as the page stack of a
        // QTabWidget. They are not listed, but the walk still passes through them, or the controls
        // on the tab pages would be missed.
        if (!figlio->objectName().isEmpty() && !figlio->objectName().startsWith("qt_")) out.push_back(figlio);
        if (!Foglia(figlio)) Raccogli(figlio, out);
    }
}

// The kind word picks the branch, and the cast then checks that the control still is of that kind;
// a mismatch changes nothing. The setters are the ordinary Qt ones, so slots connected to a
// control's change signals run during a restore.
void DaiValore(QWidget* w, const QString& parola, const QString& valore) {
    // On and off are read from the last character; an empty value gives a null QChar, which counts
    // as off.
    const QChar ultimo = valore.isEmpty() ? QChar() : valore.back();
    if (parola == "TTrackBar") {
        if (auto* s = qobject_cast<QSlider*>(w)) s->setValue(valore.toInt());
    } else if (parola == "TComboBox") {
        if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(valore.toInt());
    } else if (parola == "TDirectoryListBox") {
        if (QFileSystemModel* m = ModelloCartelle(w)) {
            const QModelIndex i = m->index(valore);
            // A folder that is gone, or an empty path, gives an invalid index, and the list keeps
            // its current folder.
            if (i.isValid()) qobject_cast<QAbstractItemView*>(w)->setCurrentIndex(i);
        }
    } else if (parola == "TCheckbox") {
        if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(ultimo == '1');
    } else if (parola == "TRadioButton") {
        if (auto* r = qobject_cast<QRadioButton*>(w)) r->setChecked(ultimo == '1');
    } else if (parola == "TSpeedButton") {
        if (auto* b = qobject_cast<QToolButton*>(w)) b->setChecked(ultimo == '1');
    } else if (parola == "TEdit") {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(valore);
    } else if (parola == "TPanel") {
        if (Pannello(w)) qobject_cast<QLabel*>(w)->setText(valore);
    } else if (parola == "TSpinEdit") {
        if (auto* s = qobject_cast<QSpinBox*>(w)) s->setValue(valore.toInt());
    } else if (parola == "TcxSpinEdit") {
        if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) s->setValue(valore.toInt());
    } else if (parola == "TPageControl") {
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->objectName() == valore) t->setCurrentIndex(i);
    } else if (parola == "TGraphNumSelector") {
        if (auto* g = qobject_cast<TGraphNumSelector*>(w)) {
            TCombinazione c;
            DaTesto(valore, c);
            g->ImpostaSelezionati(c);
        }
    } else if (parola == "TCasSelector") {
        if (auto* s = qobject_cast<TCasSelector*>(w)) {
            TCombinazione c;
            DaTesto(valore, c);
            s->ImpostaCombinazione(c);
        }
    }
}

}  // namespace

// The base hooks do nothing. That leaves riga empty in Salva, so a control of an unknown kind gets
// no line.
void TFormSaver::RipristinaComponente(QObject*, const QString&) {}
void TFormSaver::SalvaComponente(QObject*, QString&) {}

int TFormSaver::TrovaForm(const QString& NomeForm) const {
    for (size_t i = 0; i < Istantanee.size(); ++i)
        if (Istantanee[i]->NomeForm == NomeForm) return int(i);
    return -1;
}

std::vector<QWidget*> TFormSaver::Componenti(QWidget* Finestra) {
    std::vector<QWidget*> out;
    if (Finestra) Raccogli(Finestra, out);
    return out;
}

void TFormSaver::Salva(QWidget* Finestra) {
    if (!Finestra) return;
    int i = TrovaForm(Finestra->objectName());
    if (i < 0) {
        Istantanee.push_back(std::make_unique<TDataForm>(Finestra->objectName()));
        i = int(Istantanee.size()) - 1;
    }
    TDataForm& d = *Istantanee[size_t(i)];
    // A second save of the same window replaces its lines instead of adding to them.
    d.Righe.clear();
    for (QWidget* w : Componenti(Finestra)) {
        QString riga;
        // The text written by the hook survives just for controls Parola does not know. Such a
        // line must begin with the control's name, followed by a star if more text comes, because
        // Ripristina takes the name from there.
        SalvaComponente(w, riga);
        QString valore;
        const QString parola = Parola(w, valore);
        if (!parola.isEmpty()) riga = w->objectName() + "*" + parola + "*" + valore;
        if (!riga.isEmpty()) d.Righe << riga;
    }
}

void TFormSaver::Ripristina(QWidget* Finestra) {
    if (!Finestra) return;
    const int i = TrovaForm(Finestra->objectName());
    if (i < 0) return;
    const std::vector<QWidget*> componenti = Componenti(Finestra);
    for (const QString& riga : Istantanee[size_t(i)]->Righe) {
        const QString nome = riga.section('*', 0, 0);
        QWidget* w = nullptr;
        // With two controls of one name, the first in the tree receives the lines of both, so
        // names must be unique within a window.
        for (QWidget* c : componenti)
            if (c->objectName() == nome) {
                w = c;
                break;
            }
        if (!w) continue;
        // The hook also sees the lines of known kinds, before DaiValore sets the control. A line
        // with fewer than two stars is left to the hook alone.
        RipristinaComponente(w, riga);
        // Name*Kind*Value: the value is all that follows, stars included.
        const qsizetype primo = riga.indexOf('*');
        const qsizetype secondo = primo < 0 ? -1 : riga.indexOf('*', primo + 1);
        if (secondo < 0) continue;
        // For "Titolo*TEdit*a*b" the stars are at 6 and 12: the kind is the 5 characters from 7,
        // and the value is "a*b" from 13. A star in the objectName itself would shift this split.
        DaiValore(w, riga.mid(primo + 1, secondo - primo - 1), riga.mid(secondo + 1));
    }
}
