// Every measurement window's plot has the picture menu, names its files after the window's kind,
// and gives the picture the screen shows.
#include "plot/MenuImage.h"

#include "../beer/VexobeerFixture.h"
#include "modes/auto/Vexoauto.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/manuel/Vexomanu.h"
#include "plot/PaintBox.h"
#include "support/Clavier.h"

#include <QApplication>
#include <QSet>
#include <memory>

namespace {

class MenuImageFenetres : public BeerTest {};

TEST_F(MenuImageFenetres, EachWindowsPlotHasTheMenuAndItsKind) {
    const auto spectre = std::make_unique<TSpectreForm>();
    const auto manuel = std::make_unique<TSpectreManuel>();
    const auto cinetique = std::make_unique<TCinetiqueForm>();
    const struct {
        QWidget* fenetre;
        TPaintBox* trace;
        Tgraphe* graphe;
        const char* genre;
    } cas[] = {{spectre.get(), spectre->PaintBox, spectre->Graphe, "spectre-auto"},
               {manuel.get(), manuel->PaintBox, manuel->graphe, "spectre-manuel"},
               {cinetique.get(), cinetique->Oscillo, cinetique->Graphe, "cinetique"},
               {BeerForm, BeerForm->Oscillo, BeerForm->Graphe, "beer"}};
    for (const auto& c : cas) {
        c.fenetre->show();
        auto* menu = c.trace->findChild<TMenuImage*>();
        ASSERT_NE(menu, nullptr) << c.genre;
        EXPECT_EQ(c.graphe->Genre, c.genre);
        EXPECT_EQ(c.trace->contextMenuPolicy(), Qt::CustomContextMenu) << c.genre;
        const QImage ecran = c.trace->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(menu->Image(), ecran) << c.genre;

        // Tab reaches the plot and goes on from it through every control Tab reaches.
        QSet<QWidget*> attendus;
        for (QWidget* controle : c.fenetre->findChildren<QWidget*>())
            if (controle->isVisibleTo(c.fenetre) && controle->isEnabled() &&
                (controle->focusPolicy() & Qt::TabFocus) && !controle->focusProxy())
                attendus << controle;
        QSet<QWidget*> atteints;
        c.fenetre->setFocus();
        for (int fois = 0; fois < 40; ++fois) {
            Touche(QApplication::focusWidget() ? QApplication::focusWidget() : c.fenetre,
                   Qt::Key_Tab);
            atteints << QApplication::focusWidget();
        }
        EXPECT_TRUE(atteints.contains(c.trace)) << c.genre;
        EXPECT_EQ(atteints, attendus) << c.genre;
        c.fenetre->hide();
    }
}

} // namespace
