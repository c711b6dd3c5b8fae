// The script editor: plain text with a line-number gutter and the highlighting of
// the syntax in use; VaiA puts the caret on a compile error's line and column.
#pragma once
#include <QPlainTextEdit>

class TEvidenziatoreScript;

class TScriptEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TScriptEditor(QWidget* parent = nullptr);
    ~TScriptEditor() override;

    // "PascalScript", "BasicScript" or "JScript"; another name is taken as BasicScript.
    void ImpostaSintassi(const QString& nome);
    QString Sintassi() const;
    TEvidenziatoreScript* Evidenziatore() const { return evidenziatore; }

    void ImpostaLinee(const QStringList& linee);
    QStringList Linee() const;
    // 1-based line and column, kept inside the text.
    void VaiA(int riga, int colonna);

    int LarghezzaGutter() const;
    void DisegnaGutter(QPaintEvent* evento);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    QWidget* gutter;
    TEvidenziatoreScript* evidenziatore;   // child of the document
    void AggiornaLarghezza();
    void AggiornaGutter(const QRect& zona, int dy);
};
