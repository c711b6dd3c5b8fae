// One box of the number-box selector: takes digits (two at most) and the editing
// keys; Enter, up and down are handed to the selector to move between boxes.
#pragma once
#include <QLineEdit>

class TEditNum : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditNum(QWidget* parent = nullptr);

signals:
    void OnSu(TEditNum* casella);
    void OnGiu(TEditNum* casella);
    void OnInvio(TEditNum* casella);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
