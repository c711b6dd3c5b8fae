// The straight lines a PDF strokes, read from its own drawing: the page's
// content streams (and the form XObjects they draw) interpreted with the
// current transformation matrix, so a position is the one the PDF holds, not
// a raster's pixel. Enough of the format for the files Qt's PDF writer and
// the print system's filters write: objects, object streams, Flate streams.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRegularExpression>
#include <QTransform>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace supporto {

// A stroked segment, in mm from the top-left corner of the page (its MediaBox).
struct TSegmentoPdf {
    // y grows downwards here, the reverse of PDF's own axis, so the larger y is the lower point.
    QPointF a, b;
    // Already scaled by the matrix in force when the line was stroked.
    double Spessore = 0;  // mm
    // The tolerance, in mm, absorbs the rounding of the numbers written in the file. A segment of
    // no length counts as vertical and as horizontal.
    bool Verticale(double tolleranza = 0.01) const { return std::abs(a.x() - b.x()) < tolleranza; }
    bool Orizzontale(double tolleranza = 0.01) const { return std::abs(a.y() - b.y()) < tolleranza; }
};

// Reads a PDF by searching its text, without its cross-reference table. The constructor records
// where each object starts and unpacks the object streams; Linee then finds the page, joins its
// content streams and lets Interpreta run them. Dictionaries stay raw bytes: Dizionario cuts one
// out, and Valore looks a key up in it each time it is needed.
class TLettorePdf {
public:
    explicit TLettorePdf(const QByteArray& pdf) : pdf_(pdf) {
        static const QRegularExpression inizio(QStringLiteral("(\\d+)\\s+(\\d+)\\s+obj\\b"));
        // Latin-1 turns each byte into one character, so positions in the match are also byte
        // offsets in pdf_.
        auto it = inizio.globalMatch(QString::fromLatin1(pdf_));
        while (it.hasNext()) {
            const auto m = it.next();
            // When a number is defined more than once, the later definition replaces the earlier
            // one, as in a file updated by appending.
            oggetti_[m.captured(1).toInt()] = Oggetto{m.capturedEnd(), {}};
        }
        // Objects kept inside object streams.
        for (auto o = oggetti_.begin(); o != oggetti_.end(); ++o) {
            const QByteArray d = Dizionario(o.key());
            if (!d.contains("/ObjStm")) continue;
            const QByteArray dati = Flusso(o.key());
            // The stream opens with pairs of object number and offset, and the offsets count from
            // /First. With /First 11 and the pairs "11 0 12 35", object 12 starts at byte 11 + 35
            // = 46.
            const int primo = int(Numero(d, "/First"));
            const QList<QByteArray> coppie = dati.left(primo).simplified().split(' ');
            for (qsizetype i = 0; i + 1 < coppie.size(); i += 2) {
                Oggetto dentro;
                // Runs on to the end of the stream, through the objects that follow; Primo later
                // cuts out just the first value.
                dentro.Testo = dati.mid(primo + coppie[i + 1].toInt());
                // Goes into a table of its own because the loop is walking oggetti_, and inserting
                // there could invalidate its iterator.
                incluso_[coppie[i].toInt()] = dentro;
            }
        }
    }

    // The segments stroked on page pagina (from 1).
    std::vector<TSegmentoPdf> Linee(int pagina) {
        std::vector<TSegmentoPdf> r;
        const std::vector<int> pagine = Pagine();
        // A page outside the document gives an empty list, not an error.
        if (pagina < 1 || pagina > int(pagine.size())) return r;
        const int n = pagine[size_t(pagina - 1)];
        const QByteArray d = Dizionario(n);
        // A4 in points, 210 by 297 mm, used when the page's dictionary has no box of its own.
        double mb[4] = {0, 0, 595.276, 841.89};
        if (const auto box = Valore(d, "/MediaBox"); box) {
            const QList<QByteArray> v = box->mid(1, box->size() - 2).simplified().split(' ');
            for (int i = 0; i < 4 && i < v.size(); ++i) mb[i] = v[i].toDouble();
        }
        // PDF space to mm from the top-left corner.
        const double k = 25.4 / 72;
        // Flips the y axis and moves the origin to the box's top-left corner. With the default
        // box, y = 841.89 maps to 0 and y = 0 to 297 mm.
        base_ = QTransform(k, 0, 0, -k, -mb[0] * k, mb[3] * k);
        QByteArray contenuto;
        // The reference is left unfollowed because Flusso needs the object's number, not its
        // dictionary.
        if (const auto c = Valore(d, "/Contents", false); c) {
            // The line break keeps the last token of one stream from running into the first of the
            // next.
            for (int rif : Riferimenti(*c)) contenuto += Flusso(rif) + "\n";
        }
        Interpreta(contenuto, Valore(d, "/Resources").value_or(QByteArray()), QTransform(), r, 0);
        return r;
    }

private:
    struct Oggetto {
        // Stays -1 for an object from an object stream, which has only Testo.
        qsizetype Posizione = -1;  // after "N G obj" in the file
        QByteArray Testo;          // inside an object stream
    };
    QByteArray pdf_;
    QHash<int, Oggetto> oggetti_, incluso_;
    // Set by Linee for the page asked for, before Interpreta uses it for positions and thickness.
    QTransform base_;

    // The text of object n from its start (its dictionary or value first).
    QByteArray Corpo(int n) const {
        // Only the first 4096 bytes are copied, to avoid dragging whole streams along, so a
        // dictionary has to close within them.
        if (oggetti_.contains(n)) return pdf_.mid(oggetti_[n].Posizione, 4096).trimmed();
        // An unknown number gives empty text, so the callers see a dictionary without keys.
        return incluso_.value(n).Testo.left(4096).trimmed();
    }
    // The balanced "<< ... >>" at the start of t, or the value up to the end of its token.
    static QByteArray Primo(const QByteArray& t) {
        // Counts the levels so that an inner dictionary does not end the outer one. Stepping over
        // the second character of each pair makes ">>>>" close two levels, not three.
        if (t.startsWith("<<")) {
            int livello = 0;
            for (qsizetype i = 0; i + 1 < t.size(); ++i) {
                if (t[i] == '<' && t[i + 1] == '<') {
                    ++livello;
                    ++i;
                } else if (t[i] == '>' && t[i + 1] == '>') {
                    if (--livello == 0) return t.left(i + 2);
                    ++i;
                }
            }
        }
        // Ends at the first closing bracket, which suits the flat arrays read here: /Kids,
        // /MediaBox and /Matrix.
        if (t.startsWith('[')) return t.left(t.indexOf(']') + 1);
        // A reference is three tokens: without this, "5 0 R" would be cut down to "5".
        static const QRegularExpression rif(QStringLiteral("^(\\d+\\s+\\d+\\s+R)"));
        const auto m = rif.match(QString::fromLatin1(t));
        if (m.hasMatch()) return m.captured(1).toLatin1();
        qsizetype i = 0;
        while (i < t.size() && !QByteArrayView(" \r\n\t/<>[]").contains(t[i])) ++i;
        return t.left(std::max<qsizetype>(i, 1));
    }
    QByteArray Dizionario(int n) const { return Primo(Corpo(n)); }
    // A dictionary's value for key (the first one met), a reference followed
    // unless told not to.
    std::optional<QByteArray> Valore(const QByteArray& d, const char* chiave, bool segui = true) const {
        qsizetype p = 0;
        const QByteArray k(chiave);
        while ((p = d.indexOf(k, p)) >= 0) {
            const qsizetype dopo = p + k.size();
            // A letter or digit right after the key means a longer name: in "/Length1 200 /Length
            // 350", looking for /Length passes the first and gives 350.
            if (dopo < d.size() && (std::isalnum(uchar(d[dopo])))) {
                p = dopo;
                continue;
            }
            const QByteArray v = Primo(d.mid(dopo).trimmed());
            return segui ? Risolvi(v) : v;
        }
        return std::nullopt;
    }
    QByteArray Risolvi(const QByteArray& v) const {
        // Anchored at both ends, so only a value that is a single reference is followed; an array
        // of references comes back as it is.
        static const QRegularExpression rif(QStringLiteral("^(\\d+)\\s+\\d+\\s+R$"));
        const auto m = rif.match(QString::fromLatin1(v));
        return m.hasMatch() ? Dizionario(m.captured(1).toInt()) : v;
    }
    // A missing key counts as 0.
    double Numero(const QByteArray& d, const char* chiave) const { return Valore(d, chiave).value_or("0").toDouble(); }
    // Keeps the order written: "[4 0 R 5 0 R]" gives 4 and 5, and a lone reference gives a list of
    // one.
    static std::vector<int> Riferimenti(const QByteArray& v) {
        std::vector<int> r;
        static const QRegularExpression rif(QStringLiteral("(\\d+)\\s+\\d+\\s+R"));
        auto it = rif.globalMatch(QString::fromLatin1(v));
        while (it.hasNext()) r.push_back(it.next().captured(1).toInt());
        return r;
    }
    // The decoded data of stream object n.
    QByteArray Flusso(int n) const {
        // PDF does not allow a stream inside an object stream, so incluso_ is not searched.
        if (!oggetti_.contains(n)) return {};
        const qsizetype da = oggetti_[n].Posizione;
        const QByteArray d = Dizionario(n);
        // The search starts past the dictionary's length, so the same word inside the dictionary
        // is not taken for the keyword. Corpo trimmed leading blanks, so the start may fall
        // slightly before the dictionary's end.
        qsizetype s = pdf_.indexOf("stream", da + d.size());
        if (s < 0) return {};
        s += 6;
        // The line end after the keyword is not data; leaving it in would spoil the zlib header.
        if (pdf_.mid(s, 2) == "\r\n") s += 2;
        else if (pdf_[s] == '\n' || pdf_[s] == '\r') s += 1;
        qsizetype lunghezza = qsizetype(Numero(d, "/Length"));
        // Without a usable /Length the data runs up to the closing keyword.
        if (lunghezza <= 0) lunghezza = pdf_.indexOf("endstream", s) - s;
        QByteArray dati = pdf_.mid(s, lunghezza);
        if (d.contains("/FlateDecode")) {
            // zlib data: qUncompress wants the size first (a guess is enough).
            QByteArray conTesta(4, '\0');
            // The size is big-endian, guessed at 8 times the packed data and at least 65536: 1000
            // bytes give 65536, 20000 give 160000.
            qToBigEndian<quint32>(quint32(std::max<qsizetype>(dati.size() * 8, 1 << 16)), conTesta.data());
            dati = qUncompress(conTesta + dati);
        }
        return dati;
    }
    std::vector<int> Pagine() const {
        std::vector<int> r;
        int radice = -1;
        for (auto o = oggetti_.begin(); o != oggetti_.end(); ++o)
            if (Dizionario(o.key()).contains("/Catalog")) radice = o.key();
        if (radice < 0) return r;
        const auto pagine = Valore(Dizionario(radice), "/Pages");
        if (!pagine) return r;
        // Valore has already followed the reference, so the number of the tree's root is read
        // again from the catalog's text.
        static const QRegularExpression rif(QStringLiteral("/Pages\\s+(\\d+)\\s+\\d+\\s+R"));
        const auto m = rif.match(QString::fromLatin1(Dizionario(radice)));
        if (m.hasMatch()) Figli(m.captured(1).toInt(), r, 0);
        return r;
    }
    // Walks the page tree depth first in the order of /Kids, which is the order of the pages.
    void Figli(int nodo, std::vector<int>& r, int profondita) const {
        const QByteArray d = Dizionario(nodo);
        // Stops a tree whose nodes refer back to each other.
        if (profondita > 20) return;
        // Matches "/Type /Page" but not "/Type /Pages", which marks an inner node of the tree.
        static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
        if (pagina.match(QString::fromLatin1(d)).hasMatch()) {
            r.push_back(nodo);
            return;
        }
        const qsizetype k = d.indexOf("/Kids");
        if (k < 0) return;
        for (int figlio : Riferimenti(Primo(d.mid(k + 5).trimmed()))) Figli(figlio, r, profondita + 1);
    }
    // The object a resources dictionary names under kind (/XObject) and name.
    int Risorsa(const QByteArray& risorse, const char* tipo, const QByteArray& nome) const {
        // The list may be written in place or behind a reference; Valore handles both. -1 tells
        // the caller that nothing was found.
        const auto elenco = Valore(risorse, tipo);
        if (!elenco) return -1;
        const qsizetype p = elenco->indexOf("/" + nome);
        if (p < 0) return -1;
        const std::vector<int> r = Riferimenti(Primo(elenco->mid(p + nome.size() + 1).trimmed()));
        return r.empty() ? -1 : r.front();
    }

    // Operands come before their operator, so numbers and the last name are collected until an
    // operator uses them. The matrix is taken by value: what a form does to it ends with the form.
    void Interpreta(const QByteArray& c, const QByteArray& risorse, QTransform ctm, std::vector<TSegmentoPdf>& r,
                    int profondita) {
        // Ends the recursion when a form draws itself, directly or through another.
        if (profondita > 8) return;
        QList<QTransform> pila;
        QList<double> pilaSpessore;
        double spessore = 1;
        std::vector<double> numeri;
        QByteArray nome;
        // Segments wait here until a painting operator decides whether they are stroked or
        // dropped.
        std::vector<std::pair<QPointF, QPointF>> percorso;
        QPointF corrente, inizio;
        // Points are mapped when they are added, because a later change of matrix must not move a
        // path already built.
        const auto metti = [&](QPointF a, QPointF b) { percorso.emplace_back(ctm.map(a), ctm.map(b)); };
        // A missing operand reads as 0, so a malformed operator does not read past the list.
        const auto num = [&](size_t i) { return i < numeri.size() ? numeri[i] : 0.0; };
        qsizetype i = 0;
        while (i < c.size()) {
            const char ch = c[i];
            if (std::isspace(uchar(ch))) {
                ++i;
                continue;
            }
            if (ch == '%') {
                while (i < c.size() && c[i] != '\n' && c[i] != '\r') ++i;
                continue;
            }
            if (std::isdigit(uchar(ch)) || ch == '-' || ch == '+' || ch == '.') {
                qsizetype j = i + 1;
                while (j < c.size() && (std::isdigit(uchar(c[j])) || c[j] == '.')) ++j;
                numeri.push_back(c.mid(i, j - i).toDouble());
                i = j;
                continue;
            }
            if (ch == '/') {
                qsizetype j = i + 1;
                while (j < c.size() && !QByteArrayView(" \r\n\t/<>[]()").contains(c[j])) ++j;
                // Kept for Do, which takes its operand as a name: "/Fm0 Do".
                nome = c.mid(i + 1, j - i - 1);
                i = j;
                continue;
            }
            if (ch == '(') {  // a string, escapes and nesting
                // Text has to be passed over whole, or a letter such as S inside it would be run
                // as an operator.
                int livello = 0;
                for (; i < c.size(); ++i) {
                    if (c[i] == '\\') ++i;
                    else if (c[i] == '(') ++livello;
                    else if (c[i] == ')' && --livello == 0) break;
                }
                ++i;
                continue;
            }
            if (ch == '<' || ch == '>' || ch == '[' || ch == ']' || ch == '{' || ch == '}') {
                // A hexadecimal string is skipped up to its end, or its digits would be taken for
                // operands. The other brackets are just stepped over.
                if (ch == '<' && i + 1 < c.size() && c[i + 1] != '<') i = c.indexOf('>', i);
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < c.size() && !std::isspace(uchar(c[j])) && !QByteArrayView("/<>[]()%").contains(c[j])) ++j;
            const QByteArray op = c.mid(i, std::max<qsizetype>(j - i, 1));
            // Moves on by at least one character, so an odd byte cannot hold the loop in place.
            i = std::max(j, i + 1);
            if (op == "q") {
                pila << ctm;
                pilaSpessore << spessore;
            } else if (op == "Q") {
                // A Q without its q is ignored; the two lists grow and shrink together, so one
                // check is enough.
                if (!pila.isEmpty()) {
                    ctm = pila.takeLast();
                    spessore = pilaSpessore.takeLast();
                }
            } else if (op == "cm") {
                // The new matrix goes on the left so that it applies first. After "2 0 0 2 0 0
                // cm", "1 0 0 1 10 0 cm" takes x = 0 to 10 and then to 20.
                ctm = QTransform(num(0), num(1), num(2), num(3), num(4), num(5)) * ctm;
            } else if (op == "w") {
                spessore = num(0);
            } else if (op == "m") {
                corrente = inizio = QPointF(num(0), num(1));
            } else if (op == "l") {
                const QPointF p(num(0), num(1));
                metti(corrente, p);
                corrente = p;
            } else if (op == "c" || op == "v" || op == "y") {
                // Curves are not straight lines and add no segment; the pen still moves to their
                // end, the last two operands, so that a following line starts in the right place.
                corrente = QPointF(num(numeri.size() - 2), num(numeri.size() - 1));
            } else if (op == "h") {
                if (corrente != inizio) metti(corrente, inizio);
                corrente = inizio;
            } else if (op == "re") {
                // "10 20 100 50 re" gives the corners (10, 20) and (110, 70), and so four
                // segments.
                const QPointF a(num(0), num(1)), b(num(0) + num(2), num(1) + num(3));
                metti(a, {b.x(), a.y()});
                metti({b.x(), a.y()}, b);
                metti(b, {a.x(), b.y()});
                metti({a.x(), b.y()}, a);
            } else if (op == "S" || op == "s" || op == "B" || op == "B*" || op == "b" || op == "b*") {
                // These three close the path before stroking it, so the closing side is a line as
                // well.
                if (op == "s" || op == "b" || op == "b*")
                    if (corrente != inizio) metti(corrente, inizio);
                // The square root of the determinant is the mean scale of the two axes. With no
                // scaling on the page, a width of 1 becomes 25.4 / 72, about 0.353 mm.
                const double scala = std::sqrt(std::abs(ctm.determinant() * base_.determinant()));
                for (const auto& [a, b] : percorso) r.push_back({base_.map(a), base_.map(b), spessore * scala});
                percorso.clear();
            } else if (op == "f" || op == "F" || op == "f*" || op == "n") {
                // Filled or discarded paths leave no stroked line, but must be emptied or the next
                // stroke would include them.
                percorso.clear();
            } else if (op == "BI") {
                // The bytes of an inline image would be read as operators, so everything up to EI
                // is skipped.
                const qsizetype fine = c.indexOf("EI", i);
                i = fine < 0 ? c.size() : fine + 2;
            } else if (op == "Do") {
                const int x = Risorsa(risorse, "/XObject", nome);
                const QByteArray d = x >= 0 ? Dizionario(x) : QByteArray();
                // Only forms hold drawing operators; an image XObject adds no lines.
                if (d.contains("/Form")) {
                    QTransform matrice;
                    if (const auto m = Valore(d, "/Matrix"); m) {
                        const QList<QByteArray> v = m->mid(1, m->size() - 2).simplified().split(' ');
                        if (v.size() == 6)
                            matrice = QTransform(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(),
                                                 v[4].toDouble(), v[5].toDouble());
                    }
                    const auto proprie = Valore(d, "/Resources");
                    // The form's own matrix applies first, then the one in force at the call. A
                    // form without resources looks names up in those of its caller.
                    Interpreta(Flusso(x), proprie ? *proprie : risorse, matrice * ctm, r, profondita + 1);
                }
            }
            // Operands belong to one operator only. Clearing them after unhandled ones too, such
            // as "1 0 0 rg", keeps them from shifting the next operator's.
            numeri.clear();
        }
    }
};

// Reads the whole file anew at each call; for several pages of one PDF, a single TLettorePdf
// spares the repeated scan.
inline std::vector<TSegmentoPdf> LineePdf(const QByteArray& pdf, int pagina = 1) {
    return TLettorePdf(pdf).Linee(pagina);
}

}  // namespace supporto
