// One even/odd sign field of an edit column: holds "P", "D" or both. Only
// those letters (either case, each once) and Backspace can be typed; arrow up
// and arrow down are handed to the column as OnUp and OnDown.
#pragma once
#include <QLineEdit>

class TLEditSegno : public QLineEdit {
    Q_OBJECT
public:
    explicit TLEditSegno(QWidget* parent = nullptr);

signals:
    void OnUp();
    void OnDown();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
