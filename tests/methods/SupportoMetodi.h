// Small hand-made archives installed as the program's for a test's lifetime,
// and the real draws read from the shared CSV.
#pragma once
#include <QDate>
#include <QFile>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"

struct TArchivioMetodi {
    TArchivio archivio;
    TArchivio* precedente = ArchivioEstrazioni;
    TRegistroMessaggi messaggi;

    TArchivioMetodi() { ArchivioEstrazioni = &archivio; }
    ~TArchivioMetodi() { ArchivioEstrazioni = precedente; }

    TEstrazione& Aggiungi(const QDate& data, std::initializer_list<int> numeri, int jolly = 90) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = data;
        e.Numero = uint8_t(archivio.Estrazioni.size() % 150 + 1);
        size_t k = 0;
        for (int n : numeri) e.Comb[k++] = uint8_t(n);
        e.NumCompl = uint8_t(jolly);
        archivio.Estrazioni.push_back(e);
        return archivio.Estrazioni.back();
    }
    // n empty places as the historical records hold: all zero, day 0 (a valid
    // date, 30/12/1899).
    void AggiungiVuote(int n) {
        for (int i = 0; i < n; ++i) {
            TEstrazione e(TEstrazione::SenzaData{});
            e.Data = TEstrazione::SerialeInData(0);
            e.Numero = 0;
            e.NumCompl = 0;
            archivio.Estrazioni.push_back(e);
        }
    }
    // n draws two or three days apart from `inizio`, numbers from the index.
    void Riempi(int n, const QDate& inizio = QDate(2020, 1, 4)) {
        QDate d = inizio;
        for (int i = 0; i < n; ++i) {
            const int b = archivio.Count();
            Aggiungi(d, {b % 90 + 1, (b + 17) % 90 + 1, (b + 33) % 90 + 1, (b + 48) % 90 + 1, (b + 61) % 90 + 1,
                         (b + 77) % 90 + 1},
                     (b + 5) % 90 + 1);
            d = d.addDays(d.dayOfWeek() == 6 ? 4 : 3);
        }
    }
    // n draws of pseudo-random numbers (the same for a seed).
    void RiempiCasuale(int n, uint32_t seme = 1, const QDate& inizio = QDate(2020, 1, 4)) {
        QDate d = inizio;
        for (int i = 0; i < n; ++i) {
            int v[7];
            for (int k = 0; k < 7;) {
                seme = seme * 1103515245u + 12345u;
                const int x = int((seme >> 16) % 90) + 1;
                bool doppio = false;
                for (int j = 0; j < k; ++j) doppio |= v[j] == x;
                if (!doppio) v[k++] = x;
            }
            Aggiungi(d, {v[0], v[1], v[2], v[3], v[4], v[5]}, v[6]);
            d = d.addDays(d.dayOfWeek() == 6 ? 4 : 3);
        }
    }
    void CaricaCsv(const QString& percorso) {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly)) return;
        f.readLine();
        while (!f.atEnd()) {
            const QStringList c = QString::fromLatin1(f.readLine()).trimmed().split(',');
            if (c.size() < 10) continue;
            TEstrazione& e = Aggiungi(QDate::fromString(c[0], Qt::ISODate), {c[2].toInt(), c[3].toInt(), c[4].toInt(),
                                                                             c[5].toInt(), c[6].toInt(), c[7].toInt()},
                                      c[8].toInt());
            e.Numero = uint8_t(c[1].toInt());
        }
    }
};

// Settings of the test's own whose method search folder is a fresh folder.
struct TCartellaMetodi {
    TConfigurazione conf;
    TConfigurazione* precedente = ConfigurazioneProgramma;
    QString cartella;
    explicit TCartellaMetodi(const QString& c) : cartella(c) {
        conf.CartellaRicercaMetodi = c;
        ConfigurazioneProgramma = &conf;
    }
    ~TCartellaMetodi() { ConfigurazioneProgramma = precedente; }
};
