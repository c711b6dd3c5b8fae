// The main window's busy animation: a small picture that plays its frames in a
// loop while it runs. Start and Stop never fail; stopped, it shows frame 1.
#pragma once
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <vector>

class TAnimazione : public QLabel {
    Q_OBJECT
public:
    explicit TAnimazione(QWidget* parent = nullptr);

    void Start();
    void Stop();
    bool Attiva() const { return timer_.isActive(); }
    int Fotogramma() const { return fotogramma_; }

private:
    void Avanza();
    std::vector<QImage> fotogrammi_;
    QTimer timer_;
    int fotogramma_ = 0;
};
