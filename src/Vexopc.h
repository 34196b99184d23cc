#pragma once

#include "util/Interactions.h"

#include <QProcessEnvironment>
#include <QString>

struct TInteractions;

// The program's start: the application's set-up and its windows, created in a fixed order.

// Whether a display can be reached: DISPLAY or WAYLAND_DISPLAY set, or a platform chosen with
// QT_QPA_PLATFORM.
bool AffichageDisponible(const QProcessEnvironment& env);
// What to tell the user when there is none.
QString MessageSansAffichage();

// Application title, French standard buttons, the "Calibri" font, the data folder and the
// settings file name. Runs once, after the application object exists.
void DemarreApplication();

// Finds the data folder and creates it when missing; when it cannot be made, says which folder
// and why in one error box through `interactions` (the program goes on without it).
void PrepareDossierDonnees(const TInteractions& interactions);

// Creates every window, hidden, in this order: FormMain, AboutBox, FormDDE, ComCfgDlg,
// CinetiqueForm, ConstanteDlg, SpectreManuel, SpectreForm, BeerForm, ModeBeerDlg; then hands the
// measurement windows to the main window.
void CreeFenetres();
// Offers back, one question per window, the readings journalled and never saved before the last
// run of the program ended abnormally. Runs once the windows exist.
void RestaureJournaux(const TInteractions& interactions);
// After a normal quit, the close-time questions answered: the windows' journals go.
void FinJournaux();
// Destroys them in the reverse order; the main window, which owns Spectro, goes last.
void DetruitFenetres();
