// The program's message dialog: title by kind, the kind's icon, the text
// word-wrapped at half the screen's width and a row of the requested buttons,
// laid out in dialog units of the message font. Each button closes it with
// its fixed result, except "Aiuto", which shows the help topic of
// ContestoAiuto and leaves it open; Escape presses the cancel button, closing
// it from its border gives mrAnnulla. InstallaFinestraMessaggi makes it the
// dialog that MostraMessaggio shows.
#pragma once
#include <QDialog>
#include <array>
#include <memory>

#include "core/Messaggi.h"

class QPushButton;

class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* parent = nullptr);

    // The requested button n (TPulsanteMessaggio), null when not requested.
    QPushButton* Pulsante(int n) const { return pulsanti_[size_t(n)]; }

    int ContestoAiuto = 0;
    QString FileAiuto;

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend std::unique_ptr<TMessageForm> CreaMessageForm(const QString&, TTipoMessaggio, TPulsantiMessaggio);
    std::array<QPushButton*, NumeroPulsantiMessaggio> pulsanti_{};
    int annulla_ = -1;
};

// Built and centred on the screen, not shown; the caller owns it.
std::unique_ptr<TMessageForm> CreaMessageForm(const QString& Testo, TTipoMessaggio Tipo,
                                              TPulsantiMessaggio Pulsanti);
// Left edge at X when X >= 0, top edge at Y when Y >= 0; the rest stays centred.
void PosizionaMessageForm(TMessageForm& Form, int X, int Y);
// Registers the dialog as the program's message handler (until the end of the program).
void InstallaFinestraMessaggi();
