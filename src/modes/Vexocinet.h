#pragma once

#include <QWidget>

// The kinetics window: absorbance at one wavelength read every Dt seconds, plotted live, with time
// markers. One instance, CinetiqueForm, created at start and hidden (not destroyed) on close.
class TCinetiqueForm : public QWidget {
    Q_OBJECT
public:
    explicit TCinetiqueForm(QWidget* parent = nullptr);
    ~TCinetiqueForm() override;
};

extern TCinetiqueForm* CinetiqueForm;
