#pragma once

#include <QWidget>

// The parametrised spectrum window: range and step chosen by the user, measured point by point.
// One instance, SpectreManuel, created at start and hidden (not destroyed) on close.
class TSpectreManuel : public QWidget {
    Q_OBJECT

public:
    explicit TSpectreManuel(QWidget* parent = nullptr);

protected:
    // Closing hides the window and gives the instrument back to the main window.
    void closeEvent(QCloseEvent* event) override;
};

extern TSpectreManuel* SpectreManuel;
