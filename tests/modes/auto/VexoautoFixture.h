#pragma once

#include "../cinetique/VexocinetFixture.h"
#include "link/Echangeur.h"
#include "modes/auto/Vexoauto.h"
#include "modes/commun/Spectres.h"
#include "platform/ComPort.h"
#include "plot/PaintBox.h"
#include "util/Clock.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>

// The automatic spectrum window opened from the main window's mode page, on the virtual
// instrument with the coloured sample, instant scans and an unpaced line. The kinetics window of
// the base fixture stays hidden.
class SpectreTest : public CinetiqueInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return QStringList{"--time-scale", "0.01",   "--baud",     "0", "--noise", "0",
                           "--sample",     "colour", "--sweep-ms", "0"} +
               OptionsScan();
    }
    // Options added by a test's fixture: the shape of the scan block.
    virtual QStringList OptionsScan() const { return {}; }

    void SetUp() override {
        CinetiqueInstrumentTest::SetUp();
        CinetiqueForm->hide();
        SpectreForm = new TSpectreForm;
        SpectreForm->DonneInteractions(temoin.Objet);
        FormMain->FenetreSpectreAuto = SpectreForm;
        spectre = SpectreForm;
        FormMain->SpectreAutoBtnClick();
        ASSERT_TRUE(spectre->isVisible());
    }

    void TearDown() override {
        // The line closed as the program closes it, the engine told, before the window goes:
        // nothing the engine held outlives the test, and no control stays held.
        FermeLaLigne();
        FormMain->Echanges->DonneHorloge(SteadyClock());
        FormMain->FenetreSpectreAuto = nullptr;
        delete SpectreForm;
        SpectreForm = nullptr;
        CinetiqueInstrumentTest::TearDown();
    }

    static void FermeLaLigne() {
        FormMain->VoieSerie->Close();
        FormMain->Echanges->PortFerme();
    }

    // The engine on a clock that moves only when the test says: its time limits and the
    // silences that end its drains are the test's to pass (TearDown gives the real one back).
    std::shared_ptr<ManualClock> HorlogeManuelle() {
        auto horloge = std::make_shared<ManualClock>();
        FormMain->Echanges->DonneHorloge(horloge);
        return horloge;
    }

    // The blank, until the instrument's ESC.
    void Blanc() {
        spectre->BlancBtnClick();
        ASSERT_TRUE(Attend([this] { return spectre->blancFait; }));
    }

    // One scan, until its last point.
    void Scan() {
        spectre->SpectreBtnClick();
        ASSERT_TRUE(spectre->ScanEnCours());
        ASSERT_TRUE(Attend([this] { return !spectre->ScanEnCours(); }))
            << spectre->Decodeur.compteur << " bytes";
    }

    // Another instrument on COM50, with the fixture's options and `autres`, and the link opened
    // again without the handshake.
    void Relance(const QStringList& autres) {
        FermeLaLigne();
        ASSERT_NO_FATAL_FAILURE(DemarreInstrument(OptionsInstrument() + autres));
        ASSERT_NO_FATAL_FAILURE(Relie());
        FormMain->SpectreAutoBtnClick();
    }

    // Visible as the user sees it: the control and its window shown.
    static bool Visible(const QWidget* w) {
        return w->isVisibleTo(w->window()) && w->window()->isVisible();
    }

    void Souris(int x, int y) {
        QMouseEvent bouge(QEvent::MouseMove, QPointF(x, y),
                          spectre->PaintBox->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(spectre->PaintBox, &bouge);
    }

    // Types `nom` into row `ligne` of the names grid and validates it with Enter.
    void Nomme(int ligne, const QString& nom) {
        spectre->SpectreGrid->editItem(spectre->SpectreGrid->item(ligne, 0));
        auto* editeur = spectre->SpectreGrid->findChild<QLineEdit*>();
        ASSERT_NE(editeur, nullptr);
        for (const QChar lettre : nom) {
            QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(lettre));
            QApplication::sendEvent(editeur, &appui);
        }
        QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editeur, &entree);
        // The grid closes the editor on its next turn, and deletes it on the one after.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The pixels of the plot drawn in curve c's colour.
    int PixelsCourbe(indiceCourbe c) const {
        const QImage& image = spectre->PaintBox->Image();
        const QRgb couleur = CouleurCourbe(c).rgb();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) | 0xFF000000) == (couleur | 0xFF000000);
        return n;
    }

    TSpectreForm* spectre = nullptr;
};

// While it lives, the engine's clock moves on by `msParOctet` for every byte the line brings,
// before the engine sees them: as far as the engine can tell, the instrument sends that slowly.
// One delivery moves it by half a second at most, so that no silence shows while bytes come.
class LigneLente {
public:
    LigneLente(ManualClock& horloge, qint64 msParOctet)
        : port_(FormMain->VoieSerie), avant_(port_->OnTriggerAvail) {
        port_->OnTriggerAvail = [this, &horloge, msParOctet](ComPort* CP, quint16 n) {
            const int octets = CP->InBuffUsed();
            octets_ += octets;
            horloge.Advance(std::min<qint64>(octets * msParOctet, PasMaxMs));
            avant_(CP, n);
        };
    }
    ~LigneLente() { port_->OnTriggerAvail = avant_; }
    LigneLente(const LigneLente&) = delete;
    LigneLente& operator=(const LigneLente&) = delete;

    // The bytes the line brought since it was made.
    qint64 Octets() const { return octets_; }

private:
    static constexpr qint64 PasMaxMs = 500;

    ComPort* port_;
    std::function<void(ComPort*, quint16)> avant_;
    qint64 octets_ = 0;
};
