/*
 * Edits a caller's list of strings as plain text in a modal dialog. The list is joined into the
 * memo, and only the OK path splits the text back into it, so ModificaCommento can tell a change
 * by comparing the list before and after.
 */
#include "ui/TFormCommento.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/windows/EsecuzioneModale.h"

TFormCommento::TFormCommento(QWidget* parent) : QDialog(parent) {
    setObjectName("FormCommento");
    setWindowTitle(QStringLiteral("Commento"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo->setMinimumSize(480, 260);
    l->addWidget(Memo);
    auto* b = new QHBoxLayout();
    b->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("Annulla"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    b->addWidget(OKBtn);
    b->addWidget(CancelBtn);
    l->addLayout(b);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormCommento::SetStringList(QStringList* lista) {
    lista_ = lista;
    Memo->setPlainText(lista ? lista->join('\n') : QString());
}

void TFormCommento::OKClick() {
    if (lista_) {
        lista_->clear();
        const QString testo = Memo->toPlainText();
        // The split keeps inner and final empty lines: "a", a blank line and "b" give three
        // strings. Text made of blanks alone leaves the list empty.
        if (!testo.trimmed().isEmpty()) *lista_ = testo.split('\n');
    }
    accept();
}

bool ModificaCommento(QStringList& lista, QWidget* parent) {
    // OK writes straight into lista, so the comparison needs a copy taken before the dialog opens.
    const QStringList prima = lista;
    TFormCommento f(parent);
    f.SetStringList(&lista);
    EseguiModale(f);
    return lista != prima;
}
