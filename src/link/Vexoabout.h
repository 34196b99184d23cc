#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: product line, version, date and supported models. Modal, centred.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* DateVersion = nullptr;
    QLabel* Modeles = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TAboutBox* AboutBox;
