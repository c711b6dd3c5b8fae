// The about box: the program's picture, its version and the maker's name.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);
    QLabel* ImageIntro = nullptr;
    QLabel* LabelVer = nullptr;
    QPushButton* BtnOk = nullptr;
};
