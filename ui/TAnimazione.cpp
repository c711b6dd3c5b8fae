/*
 * Draws all the frames once in the constructor; while running, a timer shows the next one every 80
 * ms, wrapping from the last to frame 0.
 */
#include "ui/TAnimazione.h"

#include <QPixmap>

#include "ui/ImmaginiProgramma.h"

TAnimazione::TAnimazione(QWidget* parent) : QLabel(parent) {
    setObjectName("Animate");
    for (int i = 0; i < NumeroFotogrammi; ++i) fotogrammi_.push_back(DisegnaFotogramma(i));
    setFixedSize(32, 32);
    setPixmap(QPixmap::fromImage(fotogrammi_[0]));
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, &TAnimazione::Avanza);
}

void TAnimazione::Start() {
    // Starting a running QTimer again would restart its interval and delay the next frame.
    if (!timer_.isActive()) timer_.start();
}

void TAnimazione::Stop() {
    timer_.stop();
    fotogramma_ = 0;
    setPixmap(QPixmap::fromImage(fotogrammi_[0]));
}

void TAnimazione::Avanza() {
    fotogramma_ = (fotogramma_ + 1) % NumeroFotogrammi;
    setPixmap(QPixmap::fromImage(fotogrammi_[size_t(fotogramma_)]));
}
