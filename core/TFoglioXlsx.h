// A workbook of one sheet gathered in memory and written as an .xlsx file in one
// step (beside the target, then renamed over it). Texts are always text cells,
// never formulas. Rows and columns count from 1.
#pragma once
#include <QDate>
#include <QString>
#include <map>
#include <utility>

class TFoglioXlsx {
public:
    static constexpr int MaxRighe = 1048576;
    static constexpr int MaxColonne = 16384;
    static constexpr int MaxTesto = 32767;

    static bool CellaValida(int riga, int colonna) {
        return riga >= 1 && riga <= MaxRighe && colonna >= 1 && colonna <= MaxColonne;
    }

    // Cells outside the sheet are ignored (check with CellaValida first).
    void Testo(int riga, int colonna, const QString& testo);
    void Numero(int riga, int colonna, double valore, int decimali = -1);  // -1: general format
    void Data(int riga, int colonna, const QDate& data);
    void Svuota(int riga, int colonna);
    void Azzera() { celle_.clear(); }
    bool Vuoto() const { return celle_.empty(); }

    bool Scrivi(const QString& nomeFile, const QString& nomeFoglio = "Foglio1") const;

private:
    struct Cella {
        enum Tipo { Testo, Numero, Data } tipo = Testo;
        QString testo;
        double numero = 0;
        int decimali = -1;
        QDate data;
    };
    std::map<std::pair<int, int>, Cella> celle_;  // by (row, column): the order the writer needs
};
