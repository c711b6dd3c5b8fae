// The banded tables of the condition analysis windows: a model of texts under
// column captions grouped in bands, and a header that paints each band's
// caption over its columns. Columns of bands 1.. are right-aligned; the rows'
// numbers are the view's vertical header.
#pragma once
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

class QButtonGroup;
class QPrinter;
class QScrollBar;
class QToolButton;
class TGestoreGrDati_Common;
class TGrafico;
class T_FrequenzeRitardi;

// The header roles through which a model tells the band header the band of a
// column and that band's caption (lines joined by '\n').
inline constexpr int RuoloBanda = Qt::UserRole + 1;
inline constexpr int RuoloTitoloBanda = Qt::UserRole + 2;

class TModelloBande : public QAbstractTableModel {
    Q_OBJECT
public:
    struct TColonna {
        int Banda = 0;
        QString Titolo;
    };
    explicit TModelloBande(std::vector<TColonna> colonne, QObject* parent = nullptr);

    void Reimposta(int righe);  // every cell empty
    void ImpostaCella(int riga, int colonna, const QString& testo) {
        celle_[size_t(riga) * colonne_.size() + size_t(colonna)] = testo;
    }
    QString Cella(int riga, int colonna) const { return celle_[size_t(riga) * colonne_.size() + size_t(colonna)]; }
    void FineAggiornamento();
    void ImpostaTitolo(int colonna, const QString& titolo);
    void ImpostaBanda(int banda, const QString& titolo);
    QString TitoloBanda(int banda) const { return banda < bande_.size() ? bande_[banda] : QString(); }
    int BandaColonna(int colonna) const { return colonne_[size_t(colonna)].Banda; }
    QFont Carattere;

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;

private:
    std::vector<TColonna> colonne_;
    QStringList bande_;
    std::vector<QString> celle_;
    int righe_ = 0;
};

// The band captions above, the column captions below (any model answering
// RuoloBanda and RuoloTitoloBanda).
class TIntestazioneBande : public QHeaderView {
    Q_OBJECT
public:
    explicit TIntestazioneBande(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    int RigheBanda = 1;  // text lines of the band area

protected:
    void paintSection(QPainter* p, const QRect& r, int sezione) const override;
};

class TTabellaBande : public QTableView {
    Q_OBJECT
public:
    TTabellaBande(std::vector<TModelloBande::TColonna> colonne, QWidget* parent = nullptr);
    TModelloBande* Modello;
    // Shows the columns of band 1..5 up to n, hides the rest.
    void MostraBande(int n);
    // The height of the header and of righe rows, with 4 pixels of frame.
    int AltezzaPer(int righe) const;
};

// The reading of a statistics object that the windows need: 0 for a value
// outside its counters or an object never made.
struct TLetturaStat {
    const T_FrequenzeRitardi* Stat = nullptr;
    bool Prima = true;
    int64_t Frequenza(int v) const;
    int64_t Ritardo(int v) const;
    int64_t RitardoMassimo(int v) const;
    int64_t Totale() const;
};

// Pascal's Str(x:larghezza:decimali): fixed decimals, padded on the left.
QString TestoLarghezza(double x, int larghezza, int decimali);
// Leading blanks up to n characters.
QString AllineaDestra(const QString& testo, int n);

// The chart painted on a page of the printer, at its resolution, with the title
// above it, as one job of the print system: false when it failed, a print
// queue refusing it included; a new file of the PDF writer is named to the user.
bool StampaGraficoSu(QPrinter& stampante, const TGrafico& grafico, const QString& titolo);
// Asks for the printer (the selected one) and prints the chart on it.
void StampaGrafico(QWidget* padre, const TGrafico& grafico, const QString& titolo);

// A checkable speed button, and a pair of them with one always down (the first).
QToolButton* PulsanteVeloce(const QString& testo, const char* nome, QWidget* padre);
QButtonGroup* CoppiaVeloce(QToolButton* a, QToolButton* b, QObject* padre);
// One button per series of the holder in barra (a row layout ending with a
// stretch): caption the series' name, name "R" + number, tag the number, the
// first down; each click runs clic. The previous buttons are freed.
void CreaPulsantiSerie(QWidget* barra, QButtonGroup*& gruppo, const TGestoreGrDati_Common& dati,
                       std::vector<QToolButton*>& pulsanti, QObject* padre, const std::function<void()>& clic);
// The tag of the series button down (the last one's when none is).
int SerieDelPulsante(const std::vector<QToolButton*>& pulsanti);
// n bars: more than 13 scroll 15 at a time (the bar shown when mostra).
void ImpostaScorrimento(TGrafico* chart, QScrollBar* barra, int n, bool mostra);
