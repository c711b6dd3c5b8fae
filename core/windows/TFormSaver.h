// Keeps, while the program runs, a snapshot of the usual controls of each feature
// window: taken by Salva when the window closes, given back by Ripristina when it
// opens again. Windows and controls are found by objectName; controls without a
// name, and the parts inside a compound control, are not stored. Nothing is
// written to disk.
#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "core/windows/TDataForm.h"

class QObject;
class QWidget;

class TFormSaver {
public:
    TFormSaver() = default;
    virtual ~TFormSaver() = default;
    TFormSaver(const TFormSaver&) = delete;
    TFormSaver& operator=(const TFormSaver&) = delete;

    std::vector<std::unique_ptr<TDataForm>> Istantanee;

    int TrovaForm(const QString& NomeForm) const;  // -1 when none
    void Salva(QWidget* Finestra);
    void Ripristina(QWidget* Finestra);

    // The controls a snapshot covers, in the window's order.
    static std::vector<QWidget*> Componenti(QWidget* Finestra);

protected:
    // Hooks for more kinds of controls; the kinds known here replace what they write.
    virtual void RipristinaComponente(QObject* Componente, const QString& Riga);
    virtual void SalvaComponente(QObject* Componente, QString& Riga);
};
