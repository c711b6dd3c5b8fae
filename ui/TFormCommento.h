// The comment dialog: a memo over a caller's string list. "OK" writes the
// memo's lines back (a comment of blank lines becomes no comment); "Annulla"
// leaves the list as it was.
#pragma once
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

class TFormCommento : public QDialog {
    Q_OBJECT
public:
    explicit TFormCommento(QWidget* parent = nullptr);
    // Borrowed: the list must outlive the dialog.
    void SetStringList(QStringList* lista);

    QPlainTextEdit* Memo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void OKClick();
    QStringList* lista_ = nullptr;
};

// Shows the dialog modally on lista; true when "OK" changed it.
bool ModificaCommento(QStringList& lista, QWidget* parent = nullptr);
