// The list of the score tables that belong to one Tra group or use one link
// letter: one row per table, the owning condition's NomeEsteso, a blank and
// the table's caption, under one column whose caption the owner chooses. A
// double click examines again, opens the editor of the condition owning the
// clicked row's table and rebuilds the list when that editor closes.
#pragma once
#include <QString>
#include <QTableWidget>
#include <functional>

#include "conditions/TEsameTraLink.h"

class TListaTabelleGruppo : public QTableWidget {
    Q_OBJECT
public:
    // Fills an examination of the group or letter shown (for example
    // TEsameTraLink::Esamina on a manager, or a copy of a link letter's own
    // examination).
    using TEsamina = std::function<void(TEsameTraLink& esame)>;

    explicit TListaTabelleGruppo(QWidget* parent = nullptr);

    // What Aggiorna examines and the column caption it then shows.
    void Imposta(TEsamina esamina, const QString& intestazione);
    // Examines, fills one row per table, sets the caption; the first row is
    // current. Emits Aggiornata.
    void Aggiorna();
    // The examination shown (sums and levels included).
    const TEsameTraLink& Esame() const { return esame_; }
    // The row's text: NomeEsteso, a blank and the table caption.
    static QString TestoRiga(const TElemTraLink& elemento);

    // Examines again, opens the editor of the owner of row riga's table and
    // rebuilds the list afterwards. False when the row holds no table.
    bool ApriEditore(int riga);

signals:
    void Aggiornata();
    // An owner's editor opened from the list has closed (the list is rebuilt).
    void EditorChiuso();

private:
    void Mostra();

    TEsamina esamina_;
    QString intestazione_;
    TEsameTraLink esame_;
};
