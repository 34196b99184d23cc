#pragma once

#include <QWidget>

// The automatic spectrum window: the instrument scans its filter range and sends the spectrum.
// One instance, SpectreForm, created at start and hidden (not destroyed) on close.
class TSpectreForm : public QWidget {
    Q_OBJECT

public:
    explicit TSpectreForm(QWidget* parent = nullptr);

protected:
    // Closing hides the window and gives the instrument back to the main window.
    void closeEvent(QCloseEvent* event) override;
};

extern TSpectreForm* SpectreForm;
