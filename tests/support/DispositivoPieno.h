// A device with room for a fixed number of bytes, like a nearly full disk.
#pragma once
#include <QByteArray>
#include <QIODevice>
#include <algorithm>

class TDispositivoPieno : public QIODevice {
public:
    explicit TDispositivoPieno(qint64 spazio) : spazio_(spazio) { open(QIODevice::WriteOnly); }
    QByteArray dati;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* d, qint64 n) override {
        const qint64 scritti = std::min(n, spazio_ - qint64(dati.size()));
        dati.append(d, scritti);
        return scritti;
    }

private:
    qint64 spazio_;
};
