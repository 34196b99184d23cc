// The kinetics window's space bar works from the moment the window opens: the zero-width box
// holds the keyboard focus, and clicking a tool button leaves it there.
#include "../commun/Gestes.h"
#include "VexocinetFixture.h"

#include <QPushButton>
#include <QToolButton>

namespace {

class FocusCinetique : public CinetiqueInstrumentTest {};

TEST_F(FocusCinetique, TheSpaceBarTakesTheFirstStepAsSoonAsTheWindowOpens) {
    form->hide();
    FormMain->CinetiqueBtnClick();
    ASSERT_TRUE(Attend([this] { return QApplication::focusWidget() == form->EditBidon; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "no focus");
    Clic(form->ZeroBtnBis); // a tool button: the instrument zeroes, the focus stays
    EXPECT_EQ(QApplication::focusWidget(), form->EditBidon);
    ASSERT_TRUE(Espace());
    ASSERT_TRUE(instrument->waitForCommands(3));
    EXPECT_EQ(instrument->commandNames(), (QStringList{"zero", "read", "move"}));
    EXPECT_EQ(QApplication::focusWidget(), form->EditBidon);
}

TEST_F(FocusCinetique, TheSpaceBarActsOnceTheApplicationComesBackToTheWindow) {
    form->hide();
    FormMain->CinetiqueBtnClick();
    ApplicationRevient();
    EspaceDans(form);
    ASSERT_TRUE(instrument->waitForCommands(1));
    EXPECT_EQ(instrument->commandNames(), QStringList{"move"});
}

} // namespace
