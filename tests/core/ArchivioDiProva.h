// Archives built by the tests: from the real draws of ../shared/data, turned
// into the archive's own records, or synthetic ones.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <vector>

#include "core/TArchivio.h"
#include "core/TEstrazione.h"

namespace archivio_prova {

// The draws of a CSV file of ../shared/data (date, concorso, n1..n6, jolly, superstar).
inline std::vector<TEstrazione> LeggiCsv(const QString& percorso) {
    std::vector<TEstrazione> r;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return r;
    f.readLine();
    while (!f.atEnd()) {
        const QStringList c = QString::fromLatin1(f.readLine()).trimmed().split(',');
        if (c.size() < 10) continue;
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = QDate::fromString(c[0], Qt::ISODate);
        e.Numero = uint8_t(c[1].toInt());
        uint8_t numeri[6];
        for (int i = 0; i < 6; ++i) numeri[i] = uint8_t(c[2 + i].toInt());
        e.ImpostaNumeri(numeri);
        e.NumCompl = uint8_t(c[8].toInt());
        e.SuperStar = uint8_t(c[9].toInt());
        r.push_back(e);
    }
    return r;
}

// Older draws made up to fill the front: one a week, numbers from the index.
inline TEstrazione Sintetica(int i, const QDate& data) {
    TEstrazione e(TEstrazione::SenzaData{});
    e.Data = data;
    e.Numero = uint8_t(i % 52 + 1);
    uint8_t numeri[6];
    for (int k = 0; k < 6; ++k) numeri[k] = uint8_t((i * 7 + k * 13) % 90 + 1);
    e.ImpostaNumeri(numeri);
    e.NumCompl = uint8_t(i % 89 + 1);
    return e;
}

// A full archive: synthetic weekly draws, then the Lotto-derived history, up
// to 6451 short records, then the SuperEnalotto draws with made-up prizes.
inline std::vector<TEstrazione> ArchivioCompleto(const std::vector<TEstrazione>& storiche,
                                                 const std::vector<TEstrazione>& superenalotto) {
    std::vector<TEstrazione> r;
    const int sintetiche = TArchivio::NumeroEstrazioniStoriche - int(storiche.size());
    const QDate inizio = storiche.front().Data.addDays(-7 * sintetiche);
    for (int i = 0; i < sintetiche; ++i) r.push_back(Sintetica(i, inizio.addDays(7 * i)));
    r.insert(r.end(), storiche.begin(), storiche.end());
    for (size_t i = 0; i < superenalotto.size(); ++i) {
        TEstrazione e = superenalotto[i];
        e.Quote.Montepremi = 1e6 + double(i);
        for (int c = 2; c <= 7; ++c) {
            e.Quote.VinCat[c].Vincitori = int32_t((i * 31 + size_t(c)) % (c == 6 ? 3 : 5000));
            e.Quote.VinCat[c].Quota = double(i % 1000) * c + 0.25;
        }
        r.push_back(e);
    }
    return r;
}

// The bytes of an archive file holding these draws in this order (with
// TEstrazione::OffsetVecchioFormato, of the old-layout copy).
inline QByteArray FileArchivio(const std::vector<TEstrazione>& estrazioni, int offset = TEstrazione::OffsetArchivio) {
    QByteArray dati;
    uint8_t buf[TEstrazione::DimensioneEstesa];
    for (size_t i = 0; i < estrazioni.size(); ++i) {
        const bool estesa = i >= size_t(TArchivio::NumeroEstrazioniStoriche);
        estrazioni[i].InMemoria(buf, estesa, offset);
        dati.append(reinterpret_cast<const char*>(buf), TEstrazione::DimensioneRecord(estesa, offset));
    }
    return dati;
}

}  // namespace archivio_prova
