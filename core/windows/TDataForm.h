// The snapshot of one window's controls: one line per control, "Name*Kind*Value".
#pragma once
#include <QString>
#include <QStringList>

class TDataForm {
public:
    explicit TDataForm(const QString& nomeForm) : NomeForm(nomeForm) {}
    QStringList Righe;
    QString NomeForm;  // the window's objectName
};
