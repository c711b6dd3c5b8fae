// A list editor whose read-back may refuse the window's content (interval
// grids): "OK" then keeps the window open on the fault, and "Archivio" and
// "Analisi" open nothing.
#pragma once
#include "ui/EditoriLista.h"

class TFrmEditorListaValidata : public TFrmEditorLista {
    Q_OBJECT
public:
    TFrmEditorListaValidata(const char* nome, const QString& titolo, int aiuto, uint8_t codiceLista,
                            QWidget* parent = nullptr);

protected:
    // After a refused read-back of the statistics buttons, nothing opens; a
    // member adds its own checks here (false: nothing opens).
    virtual bool PrimaDelleStatistiche() { return Viste().AcquisisceCorrente(); }
    // The statistics on a copy of the working element of the current view.
    void ApriStatistiche(bool archivio);
};
