// Syntax highlighting of one script syntax ("PascalScript", "BasicScript" or
// "JScript"): keywords, numbers, texts and comments, with the block comments of
// Pascal and JScript carried across lines. Switching the syntax swaps the rules
// and highlights the document again at once.
#pragma once
#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class TEvidenziatoreScript : public QSyntaxHighlighter {
    Q_OBJECT
public:
    TEvidenziatoreScript(const QString& sintassi, QTextDocument* documento);
    void ImpostaSintassi(const QString& sintassi);
    const QString& Sintassi() const { return sintassi_; }
    bool ParolaChiave(const QString& parola) const { return parole.contains(parola.toUpper()); }

    QTextCharFormat formatoParola, formatoNumero, formatoTesto, formatoCommento;

protected:
    void highlightBlock(const QString& testo) override;

private:
    enum Stato { Normale = 0, GraffaPascal = 1, ParentesiPascal = 2, CommentoC = 3 };
    QString sintassi_;
    QSet<QString> parole;
    bool pascal = false, basic = false, js = false;
};
