#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <initializer_list>

class QWidget;

// One exchange with the instrument at a time, and nothing the user does meanwhile breaks it. A
// window declares once the controls that would start another exchange, change its data, the
// wavelength or the mode; the main window's mode and link controls are held with them.
// While an exchange is in flight (from Commence to Termine; nested ones count as one) they stay
// disabled, whatever the window sets meanwhile; when it ends each gets back the state it had
// before, or the one the window enabled it to meanwhile. Stop and closing are never held: they
// give the exchange up (Lache).
class TGardeEchange : public QObject {
public:
    explicit TGardeEchange(QObject* parent);

    // The controls held during every exchange of the window.
    void Tient(std::initializer_list<QWidget*> controles);
    void Commence();
    // A control that gives the exchange in flight up, freed once its command has left.
    void Libere(QWidget* controle);
    void Termine();
    // The exchange is given up: the controls come back at once, whatever the nesting.
    void Lache();
    bool EnCours() const { return profondeur_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TControle {
        QPointer<QWidget> controle;
        bool souhait = true; // enabled as the window last set it
        bool tenu = false;   // disabled by the exchange in flight
    };

    void Retient(TControle& c);
    void Rend();

    QList<TControle> controles_;
    int profondeur_ = 0;
    bool applique_ = false; // the guard itself is setting a control
};

// A blocking command's exchange, from here to the end of the scope.
class TEchange {
public:
    explicit TEchange(TGardeEchange& garde) : garde_(garde) { garde_.Commence(); }
    ~TEchange() { garde_.Termine(); }
    TEchange(const TEchange&) = delete;
    TEchange& operator=(const TEchange&) = delete;

private:
    TGardeEchange& garde_;
};
