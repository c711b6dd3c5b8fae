// The logo printed on slips and prospects: a sign of the zodiac (chosen, or
// drawn at each print), a team's emblem or another picture, in colour or in
// black and white, or none. The system owns one and keeps it in its file.
// Carica and Salva stop at the first short transfer and return false;
// input/output errors escape as EErroreIO. Stampa prints nothing, and reports
// nothing, when the picture is missing.
#pragma once
#include <QImage>
#include <QString>
#include <cstdint>

class TFileBinario;
class TmmPrinter;
class TLogoProspetto;

// Picture folders under CartellaImmagini.
QString CartellaSegniZodiacali();  // + "/Tipo<n>/<sign>.bmp"
QString CartellaLoghiSquadre();
QString CartellaAltriLoghi();

// "Ariete" .. "Pesci" for 1..12; empty for any other value.
QString NomeSegnoZodiacale(int Segno);

// The logo window, which edits a logo in place when the user confirms. The
// window layer registers it; with none registered Seleziona does nothing.
class TSelettoreLogo {
public:
    virtual ~TSelettoreLogo() = default;
    virtual void Seleziona(TLogoProspetto& Logo, int32_t ContestoAiuto) = 0;
};
// Borrowed; returns the one registered before.
TSelettoreLogo* ImpostaSelettoreLogo(TSelettoreLogo* Selettore);

class TLogoProspetto {
public:
    static constexpr int LunghezzaNomeFile = 50;
    static constexpr int DimensioneRecord = 4 + LunghezzaNomeFile + 1;  // 55 bytes

    enum : uint8_t { tlSegnoZodiacale = 1, tlSquadra = 2, tlAltro = 3 };

    uint8_t Tipo = tlSegnoZodiacale;
    uint8_t Stile = 1;        // 0 text only, 1..3 the picture sets of the signs
    uint8_t SegnoScelto = 8;  // 1..12, 0 for a random sign at each print
    uint8_t SegnoStampa = 0;  // the sign of the current print (ScegliSegno)
    bool NessunLogo = false;
    QString NomeFile;         // the picture's name, without folder (kinds 2 and 3)

    TLogoProspetto() {
        Reset();
        riserva_ = Valori();
    }

    void Reset();
    void Copia(const TLogoProspetto& Altro);
    // Before every print (and before Descrizione and NomeLogo) of a zodiac logo.
    void ScegliSegno();

    QString FileImmagine() const;
    QString Descrizione() const;
    QString NomeLogo() const;
    QString NomeTipo() const;
    bool SoloTesto() const { return Tipo == tlSegnoZodiacale && Stile == 0; }

    bool Salva(TFileBinario& F) const;
    // A file name from a file keeps only its name part, so that no picture
    // outside the picture folders is ever opened.
    bool Carica(TFileBinario& F);

    void Seleziona(int32_t ContestoAiuto);
    void Sospendi();
    void Ripristina();

    // The picture stretched into the box (millimetres), upright with Diritto,
    // else turned by a quarter turn (clockwise with Orario). In black and white
    // the "BN" variant is used when present, else the picture in monochrome.
    void Stampa(bool Colore, TmmPrinter& Stampante, double X, double Y, double Larghezza,
                double Altezza, bool Diritto, bool Orario) const;

    // The picture the print would use, already turned; null when missing.
    QImage ImmagineDaStampare(bool Colore, bool Diritto, bool Orario) const;

private:
    struct TValori {
        uint8_t Tipo, Stile, SegnoScelto, SegnoStampa;
        bool NessunLogo;
        QString NomeFile;
    };
    TValori Valori() const;
    void ImpostaValori(const TValori& v);
    TValori riserva_{};
};

// The name part of a stored picture name ("\" and "/" both end a folder);
// empty for "." and "..".
QString SoloNomeFileLogo(const QString& Nome);
// A quarter turn of the picture into one of the same width and height; what
// falls outside is lost, what is not covered is white.
QImage RuotaDiUnQuarto(const QImage& Figura, bool Orario);
