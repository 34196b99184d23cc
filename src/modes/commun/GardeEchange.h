#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <initializer_list>

class QWidget;
class TEchangeur;

// Nothing the user does while the instrument works breaks its exchange. A window declares once
// the controls that would start another exchange, change its data, the wavelength or the mode;
// the main window's mode and link controls are held with them. While the line is busy (the
// exchange engine says so) they stay disabled, whatever the window sets meanwhile; once it is
// free again each gets back the state it had before, or the one the window set meanwhile. Stop
// and closing are never held: they give the exchange up.
class TGardeEchange : public QObject {
public:
    // Follows `echanges` (FormMain's when null and there is one).
    explicit TGardeEchange(QObject* parent, TEchangeur* echanges = nullptr);
    // The controls that outlive the guard (the main window's) get their state back.
    ~TGardeEchange() override;

    // The controls held during every exchange of the window.
    void Tient(std::initializer_list<QWidget*> controles);
    bool EnCours() const { return tenu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TControle {
        QPointer<QWidget> controle;
        bool souhait = true; // enabled as the window last set it
        bool tenu = false;   // disabled by the exchange in flight
    };

    void Suit(bool occupe);
    void Retient(TControle& c);
    void Rend();

    QList<TControle> controles_;
    bool tenu_ = false;
    bool applique_ = false; // the guard itself is setting a control
};
