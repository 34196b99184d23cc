#pragma once

#include <QWidget>

// The Beer-Lambert window: absorbance of a series of solutions at one wavelength.
// One instance, BeerForm, created at start and hidden (not destroyed) on close.
class TBeerForm : public QWidget {
    Q_OBJECT

public:
    explicit TBeerForm(QWidget* parent = nullptr);

protected:
    // Closing hides the window and gives the instrument back to the main window.
    void closeEvent(QCloseEvent* event) override;
};

extern TBeerForm* BeerForm;
