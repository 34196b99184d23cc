#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The help files the main window opens, in order of precedence: the compiled help file beside
// the program (its own path with the extension ".CHM"), then the guide installed with it in the
// data folder of its prefix (the parent of a "bin" folder, else the program's own folder, as in
// the build tree).
struct FichiersAide {
    QString chm;
    QString guide;
};

// The two paths for the program at `programme` (an absolute file path).
FichiersAide CheminsAide(const QString& programme);

// The error box text when neither exists: the guide is not installed, where it was looked for,
// then the help file by its name and path.
QString MessageAideAbsente(const FichiersAide& fichiers);

class QUrl;

// Opens the help file or the guide at `url` with the desktop's opener of documents; the error box
// text when the desktop has none (no web browser), naming the file to open by hand; "" once open.
QString OuvreAide(const QUrl& url);

class QWidget;

// The guide's section (the anchor of its title) of each window and dialog: the one given for the
// window, or for the nearest window it belongs to (a message box over a dialog).
class TSectionsAide {
public:
    void Donne(const QWidget* fenetre, const QString& section);
    QString De(const QWidget* fenetre) const; // "" when none is known
private:
    QHash<const QWidget*, QString> sections_;
};
