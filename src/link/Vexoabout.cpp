/*
 * Builds the About box from the release constants and places it on the screen each time it is
 * shown. The labels and the button are children of the dialog, which deletes them with itself.
 */
#include "link/Vexoabout.h"

#include "platform/Release.h"
#include "util/Ecran.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("A propos"));
    setModal(true);
    auto* page = new QVBoxLayout(this);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    page->setSizeConstraint(QLayout::SetFixedSize);
    ProductName = new QLabel(QStringLiteral("Spectrophotomètres Rivorid"), this);
    QFont titre = ProductName->font();
    titre.setBold(true);
    titre.setPointSizeF(titre.pointSizeF() * 1.5);
    ProductName->setFont(titre);
    Version = new QLabel(QStringLiteral("Version ") + QLatin1String(ReleaseVersion), this);
    // ReleaseDate must be in ISO form, year first; text that does not parse gives an invalid date
    // and so an empty label.
    DateVersion = new QLabel(QDate::fromString(QLatin1String(ReleaseDate), Qt::ISODate)
                                 .toString(QStringLiteral("dd/MM/yyyy")),
                             this);
    Modeles = new QLabel(QStringLiteral("V.exo I/PC ; Vozi Dururuva ; Raze Deruz"), this);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    OKButton = boutons->button(QDialogButtonBox::Ok);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The casts give the braced list one element type, without which the loop does not compile.
    for (QWidget* w : {static_cast<QWidget*>(ProductName), static_cast<QWidget*>(Version),
                       static_cast<QWidget*>(DateVersion), static_cast<QWidget*>(Modeles)})
        page->addWidget(w, 0, Qt::AlignHCenter);
    page->addWidget(boutons);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreSurEcran(this);
}
