// The program's help: HTML pages in the help folder installed with the
// program ("Aiuto" in share/brivasto beside the program's folder), one page
// per topic. "Argomenti.ini" there names, for each page, the help contexts it
// serves ("pagina.html=3,51,64"); a context no page serves shows the contents,
// topic 147. The help window is one non-modal window, reused, that lives with
// the window that last opened it.
// InstallaAiuto makes every button captioned "Aiuto" open the topic of its
// window's help context (the "ContestoAiuto" property of the nearest widget
// that has one) and F1 open that of the focused widget.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QPushButton;
class QTextBrowser;

inline constexpr int ContestoSommario = 147;

QString CartellaAiuto();
// The page of a context's topic in Cartella: its own, else the contents';
// empty when the folder has neither.
QString PaginaAiuto(int Contesto, const QString& Cartella);
QString PaginaAiuto(int Contesto);

class TFormAiuto : public QWidget {
    Q_OBJECT
public:
    explicit TFormAiuto(QWidget* parent = nullptr);

    void MostraArgomento(int Contesto);
    // The page shown (empty when the help folder has none).
    QString Pagina() const;

    QTextBrowser* Testo;
    QPushButton *BtnSommario, *BtnIndietro, *BtnAvanti, *BtnChiudi;
};

// Shows the topic of Contesto in the help window, over Padre's window.
TFormAiuto* MostraAiuto(int Contesto, QWidget* Padre = nullptr);
// The help window when open, else null.
TFormAiuto* FinestraAiuto();

// The help context of W or of its nearest ancestor that has one; 0 for none.
int ContestoAiutoDi(const QWidget* W);
// B opens the topic of its window's context when clicked (once per button).
void CollegaPulsanteAiuto(QAbstractButton* B);
// The same with the context Contesto gives at the click.
void CollegaPulsanteAiuto(QAbstractButton* B, std::function<int()> Contesto);
// Installs the help buttons and F1 for the whole program; only the first call acts.
void InstallaAiuto();
