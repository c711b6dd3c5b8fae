// A font as the settings file and the printing code keep it: name, size in points,
// colour as the settings file's integer (0x00BBGGRR, or a system colour 0x800000nn)
// and the four style flags. A plain value: copy it to copy a font.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

// Colour integers of the settings file: blue in the third byte, red in the lowest.
constexpr int32_t clNero = 0x000000;
constexpr int32_t clRosso = 0x0000FF;
constexpr int32_t clBianco = 0xFFFFFF;
constexpr int32_t clTestoFinestra = int32_t(0x80000008u);  // the system's window text colour

QColor ColoreDaIntero(int32_t colore);
int32_t InteroDaColore(const QColor& colore);

class TFont {
public:
    TFont() = default;
    TFont(const QString& nome, int dimensione) : Name(nome), Size(dimensione) {}

    QString Name = "MS Sans Serif";
    int32_t Color = clTestoFinestra;
    int Size = 8;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    QFont FontQt() const;
    QColor ColoreQt() const { return ColoreDaIntero(Color); }
    void ImpostaDaQt(const QFont& f);  // name, size and style; the colour stays

    bool operator==(const TFont&) const = default;
};
