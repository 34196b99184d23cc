// The steps of the scripted acquisitions: run in turn, each once the instrument has answered what
// the one before asked, moved on by the engine's news alone.
#include "modes/commun/FenetresFixture.h"
#include "modes/commun/Script.h"

#include <QTimer>
#include <cmath>

namespace {

class Deroulement : public AvecInstrument<FenetresTest> {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.01", "--baud", "0", "--noise", "0"};
    }
};

// Without the wait, both readings would be asked for before the first came back.
TEST_F(Deroulement, EachStepComesOnceTheInstrumentHasAnsweredTheOneBefore) {
    QStringList journal;
    const auto lit = [&journal] {
        journal << "demande";
        FormMain->GetAbsorbance([&journal](const TResultat& r) {
            journal << (std::isnan(r.valeur) ? "échec" : "lue");
        });
    };
    EXPECT_TRUE(
        Deroule({Action(lit), Action(lit), Action([&journal] { journal << "fin"; })}, 10000));
    EXPECT_EQ(journal, QStringList({"demande", "lue", "demande", "lue", "fin"}));
}

TEST_F(Deroulement, AStepThatFindsWhatItNeedsMissingEndsTheSession) {
    bool apres = false;
    EXPECT_FALSE(
        Deroule({{.fait = [] { return false; }}, Action([&apres] { apres = true; })}, 10000));
    EXPECT_FALSE(apres);
}

// A condition that comes true with no news from the engine is not looked at again: nothing polls
// it, and the session ends at its limit.
TEST_F(Deroulement, WhatChangesWithoutTheEnginesNewsIsNotWatched) {
    bool pret = false;
    bool apres = false;
    EXPECT_FALSE(Deroule({Action([&pret] { QTimer::singleShot(0, [&pret] { pret = true; }); },
                                 [&pret] { return pret; }),
                          Action([&apres] { apres = true; })},
                         200));
    EXPECT_TRUE(pret);
    EXPECT_FALSE(apres);
}

} // namespace
