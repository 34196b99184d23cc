#pragma once

#include <QDialog>

// The Beer-Lambert mode dialog: how points are recorded and the quantity typed for each point.
// One instance, ModeBeerDlg, created at start; shown modally by the Beer-Lambert window.
class TModeBeerDlg : public QDialog {
    Q_OBJECT

public:
    explicit TModeBeerDlg(QWidget* parent = nullptr);
};

extern TModeBeerDlg* ModeBeerDlg;
