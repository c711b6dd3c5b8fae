#include "platform/TFileIni.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/FileBinario.h"
#include "platform/TestoAnsi.h"

// Byte strings only: the text is converted to and from Windows-1252 here.
// Our own comparator needs the template bodies, so they are built here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace {

// Windows compares section and key names ignoring the case of accented
// letters too: fold the Windows-1252 capitals onto their small letters.
inline unsigned char Minuscola(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    switch (c) {
        case 0x8A: return 0x9A;  // S caron
        case 0x8C: return 0x9C;  // OE
        case 0x8E: return 0x9E;  // Z caron
        case 0x9F: return 0xFF;  // Y diaeresis
        default: return c;
    }
}

struct NoCase1252 {
    bool operator()(const char* a, const char* b) const {
        for (; *a && *b; ++a, ++b) {
            const int d = int(Minuscola(static_cast<unsigned char>(*a))) -
                          int(Minuscola(static_cast<unsigned char>(*b)));
            if (d != 0) return d < 0;
        }
        return *b != 0;
    }
};

using Ini = CSimpleIniTempl<char, NoCase1252, SI_ConvertA<char>>;

// A line break inside a name or a value would split the line on disk.
std::string Ansi(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return InAnsi(t).toStdString();
}

QString DaByte(const char* p) { return p ? DaAnsi(p, qsizetype(std::strlen(p))) : QString(); }

// The integer forms an ini value may take: optional sign, then
// decimal digits or "$"/"0x" and hexadecimal ones.
bool Intero(const QString& testo, int& out) {
    QString s = testo.trimmed();
    bool negativo = false;
    if (s.startsWith('-') || s.startsWith('+')) {
        negativo = s.startsWith('-');
        s.remove(0, 1);
    }
    int base = 10;
    if (s.startsWith('$')) {
        base = 16;
        s.remove(0, 1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove(0, 2);
    }
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isDigit() && c.unicode() < 128) && !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return false;
    bool ok = false;
    const qulonglong v = s.toULongLong(&ok, base);
    if (!ok) return false;
    if (base == 16) {
        // Hexadecimal covers the 32 bits: $FFFFFFFF is -1.
        if (v > 0xFFFFFFFFull) return false;
        const uint32_t u = static_cast<uint32_t>(v);
        out = static_cast<int32_t>(negativo ? 0u - u : u);
        return true;
    }
    if (negativo ? v > 2147483648ull : v > 2147483647ull) return false;
    out = negativo ? static_cast<int>(-static_cast<long long>(v)) : static_cast<int>(v);
    return true;
}

// Shortest text of 15 significant digits, exponent as "E20" / "E-7".
QString TestoReale(double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    QString s = QString::number(v, 'g', 15);
    const qsizetype e = s.indexOf('e');
    if (e < 0) return s;
    QString esp = s.mid(e + 1);
    const bool meno = esp.startsWith('-');
    if (esp.startsWith('-') || esp.startsWith('+')) esp.remove(0, 1);
    while (esp.size() > 1 && esp.startsWith('0')) esp.remove(0, 1);
    return s.left(e) + (meno ? QStringLiteral("E-") : QStringLiteral("E")) + esp;
}

}  // namespace

struct TFileIni::Dati {
    // Multi-key so that a key written twice in the file reads its first
    // value, as Windows does; every write replaces all of them.
    Ini ini{false, true, false};

    // The spelling already in the file, so that a write in another case keeps it.
    std::string NomeChiave(const std::string& sezione, const std::string& chiave) const {
        Ini::TNamesDepend chiavi;
        if (!ini.GetAllKeys(sezione.c_str(), chiavi)) return chiave;
        NoCase1252 minore;
        for (const auto& k : chiavi)
            if (!minore(k.pItem, chiave.c_str()) && !minore(chiave.c_str(), k.pItem)) return k.pItem;
        return chiave;
    }
};

TFileIni::TFileIni(const QString& nomeFile) : d_(std::make_unique<Dati>()), nomeFile_(nomeFile) {
    d_->ini.SetSpaces(false);
    d_->ini.SetQuotes(false);
    d_->ini.SetMultiLine(false);
    if (!QFileInfo::exists(nomeFile)) return;
    QFile f(nomeFile);
    if (!f.open(QIODevice::ReadOnly)) {
        letto_ = false;
        return;
    }
    const QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError || d_->ini.LoadData(dati.constData(), size_t(dati.size())) < 0) {
        d_->ini.Reset();
        letto_ = false;
    }
}

TFileIni::~TFileIni() = default;

QString TFileIni::ReadString(const QString& Section, const QString& Ident, const QString& Default) const {
    const char* v = d_->ini.GetValue(Ansi(Section).c_str(), Ansi(Ident).c_str(), nullptr);
    return v ? DaByte(v) : Default;
}

void TFileIni::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    const std::string sezione = Ansi(Section);
    const std::string chiave = d_->NomeChiave(sezione, Ansi(Ident));
    d_->ini.SetValue(sezione.c_str(), chiave.c_str(), Ansi(Value).c_str(), nullptr, true);
    modificato_ = true;
}

int TFileIni::ReadInteger(const QString& Section, const QString& Ident, int Default) const {
    int v = 0;
    return Intero(ReadString(Section, Ident, QString()), v) ? v : Default;
}

void TFileIni::WriteInteger(const QString& Section, const QString& Ident, int Value) {
    WriteString(Section, Ident, QString::number(Value));
}

bool TFileIni::ReadBool(const QString& Section, const QString& Ident, bool Default) const {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TFileIni::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TFileIni::ReadFloat(const QString& Section, const QString& Ident, double Default) const {
    QString s = ReadString(Section, Ident, QString()).trimmed();
    // One separator only: "1,5" and "1.5" are the same number, "1.234,5" is none.
    if (s.isEmpty() || (s.contains(',') && s.contains('.')) || s.count(',') > 1) return Default;
    s.replace(',', '.');
    const QString su = s.toUpper();
    if (su == QLatin1String("NAN")) return std::nan("");
    if (su == QLatin1String("INF")) return HUGE_VAL;
    if (su == QLatin1String("-INF")) return -HUGE_VAL;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    return ok ? v : Default;
}

void TFileIni::WriteFloat(const QString& Section, const QString& Ident, double Value) {
    WriteString(Section, Ident, TestoReale(Value));
}

QStringList TFileIni::ReadSections() const {
    Ini::TNamesDepend sezioni;
    d_->ini.GetAllSections(sezioni);
    sezioni.sort(Ini::Entry::LoadOrder());
    QStringList r;
    for (const auto& s : sezioni)
        if (*s.pItem) r << DaByte(s.pItem);
    return r;
}

QStringList TFileIni::ReadSection(const QString& Section) const {
    Ini::TNamesDepend chiavi;
    QStringList r;
    if (!d_->ini.GetAllKeys(Ansi(Section).c_str(), chiavi)) return r;
    chiavi.sort(Ini::Entry::LoadOrder());
    for (const auto& k : chiavi) r << DaByte(k.pItem);
    return r;
}

QStringList TFileIni::ReadSectionValues(const QString& Section) const {
    QStringList r;
    for (const QString& k : ReadSection(Section)) r << k + QLatin1Char('=') + ReadString(Section, k, QString());
    return r;
}

bool TFileIni::SectionExists(const QString& Section) const {
    return d_->ini.GetSection(Ansi(Section).c_str()) != nullptr;
}

bool TFileIni::ValueExists(const QString& Section, const QString& Ident) const {
    return d_->ini.GetValue(Ansi(Section).c_str(), Ansi(Ident).c_str(), nullptr) != nullptr;
}

void TFileIni::EraseSection(const QString& Section) {
    if (d_->ini.Delete(Ansi(Section).c_str(), nullptr)) modificato_ = true;
}

void TFileIni::DeleteKey(const QString& Section, const QString& Ident) {
    if (d_->ini.Delete(Ansi(Section).c_str(), Ansi(Ident).c_str())) modificato_ = true;
}

QByteArray TFileIni::Testo() const {
    std::string s;
    if (d_->ini.Save(s, false) < 0) return {};
    // SimpleIni ends lines with LF here and puts two blank lines between
    // sections; the file has always had CR LF and one blank line. No value
    // holds a line break, so runs of breaks are only that spacing.
    QByteArray r;
    r.reserve(qsizetype(s.size() + s.size() / 16));
    int aCapo = 0;
    for (char c : s) {
        if (c == '\n') {
            if (++aCapo > 2) continue;
            r.append('\r');
        } else {
            aCapo = 0;
        }
        r.append(c);
    }
    return r;
}

bool TFileIni::UpdateFile() {
    if (!letto_) return false;  // never replace a file we could not read
    if (!SalvaFileDati(nomeFile_, Testo())) return false;
    modificato_ = false;
    return true;
}
