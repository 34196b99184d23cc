#include "modes/cinetique/VexocinetPlan.h"

#include "util/Talutil.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounding of N: from each threshold on, N is brought down to a multiple of its step.
struct PasArrondi {
    qint32 seuil;
    qint32 pas;
};
constexpr PasArrondi PasArrondis[] = {{300, 60}, {90, 30}, {30, 10}};

// The number buttons' steps: the first row whose threshold N reaches gives the step.
constexpr PasArrondi PasPlus[] = {{300, 60}, {90, 30}, {30, 10}};
// Each threshold is one step above its match in PasPlus, so going down retraces going up: 300
// gives 270, not 240, and 270 goes back to 300.
constexpr PasArrondi PasMoins[] = {{360, 60}, {120, 30}, {40, 10}};
constexpr qint32 PasUnitaire = 1;

template <size_t N> qint32 PasPour(const PasArrondi (&pas)[N], qint32 nbre) {
    for (const PasArrondi& p : pas)
        if (nbre >= p.seuil)
            return p.pas;
    return PasUnitaire;
}

} // namespace

TPlanCinetique::TPlanCinetique(quint16 deltat, qint32 nbre, quint16 duree)
    : NbreMax(nbre), DureeMesure(duree), DeltatMesure(deltat), texteNbre(QString::number(nbre)) {}

qint32 ArrondiNbre(qint32 nbre) {
    nbre = std::clamp(nbre, NbreMini, NbreMaxi);
    for (const PasArrondi& p : PasArrondis)
        if (nbre >= p.seuil)
            nbre -= nbre % p.pas;
    return nbre;
}

void TPlanCinetique::DureeSBUp() {
    if (DeltatMesure < DeltatMaxi) {
        ++DeltatMesure;
        if (qint32(DeltatMesure) * NbreMax > DureeMaxiReglage)
            NbreMax = DureeMaxiReglage / DeltatMesure;
    }
    ActualiseDuree();
}

bool TPlanCinetique::DureeSBUpEnCours(quint16 nbrePoints, bool& eclaircir) {
    const bool parNbre = NbreMax <= NbreAllongeDirect;
    const qint32 nbre = parNbre ? (3 * NbreMax) / 2 : NbreMax;
    const qint32 deltat = parNbre ? DeltatMesure : DeltatMesure + 1;
    eclaircir = false;
    // Tested in 32 bits before any member is assigned, so a refusal leaves the plan as it was and
    // the duration's 16-bit cast cannot wrap.
    if (deltat * std::min(nbre, NbreMaxi) > DureeMaxi)
        return false;
    NbreMax = nbre;
    DeltatMesure = quint16(deltat);
    eclaircir = !parNbre && nbrePoints > SeuilEclaircissement;
    ActualiseDuree();
    return true;
}

void TPlanCinetique::DureeSBDown() {
    if (DeltatMesure <= DeltatMini)
        NbreMax = std::max((2 * NbreMax) / 3, NbreMini);
    else
        --DeltatMesure;
    ActualiseDuree();
}

void TPlanCinetique::NbreSpinUp() {
    NbreMax += PasPour(PasPlus, NbreMax);
    ActualiseNbre();
}

void TPlanCinetique::NbreSpinDown() {
    NbreMax -= PasPour(PasMoins, NbreMax);
    ActualiseNbre();
}

void TPlanCinetique::NbreEditChange(const QString& texte) {
    // Recorded before parsing: AfficheNbre compares with this text, so it rewrites a typed 95 as
    // 90 and then stops.
    texteNbre = texte;
    bool ok = false;
    const qint32 nbre = texte.toInt(&ok);
    if (!ok)
        throw EConvertError(
            QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte));
    NbreMax = nbre;
    ActualiseNbre();
}

void TPlanCinetique::ActualiseDuree() {
    NbreMax = std::min(NbreMax, NbreMaxi);
    DureeMesure = quint16(DeltatMesure * NbreMax);
    AfficheNbre();
}

void TPlanCinetique::ActualiseNbre() {
    NbreMax = ArrondiNbre(NbreMax);
    AfficheNbre();
    // N is at least 15 after rounding, so the divisor is never zero. 128 s over N = 90 gives 1 s,
    // too short: Dt becomes 2 s and the duration 180 s.
    DeltatMesure = quint16(DureeMesure / NbreMax);
    if (DeltatMesure < DeltatMini) {
        DeltatMesure = DeltatMini;
        DureeMesure = quint16(DeltatMini * NbreMax);
    }
}

// Writing N into the number box is a change of its text, which the box applies at once; the
// rounding is stable, so this ends after one more pass.
void TPlanCinetique::AfficheNbre() {
    const QString texte = QString::number(NbreMax);
    if (texte != texteNbre)
        NbreEditChange(texte);
}

quint16 EclaircitPoints(double* temps, double* absorbance, quint16 n) {
    const quint16 reste = n / 2;
    // In place, going forward: slot 2i lies ahead of slot i, so it is read before it is
    // overwritten.
    for (quint16 i = 1; i < reste; ++i) {
        temps[i] = temps[2 * i];
        absorbance[i] = absorbance[2 * i];
    }
    return reste;
}

bool RunRetenu(quint16 nbrePoints, qint32 nbreMax) {
    // The second test matters only for small plans: with N = 20, 11 points are enough.
    return nbrePoints > PointsRetenus || nbrePoints > nbreMax / 2;
}

qint32 EcheancesEntre(qint64 debut, qint64 fin, qint64 pas) {
    if (pas <= 0 || fin <= debut)
        return 0;
    // Times before the start map to -1, so the tick at 0 counts: from -1 to 0 ms gives 0 - (-1) =
    // 1.
    const auto echeances = [pas](qint64 t) { return t < 0 ? -1 : t / pas; };
    return qint32(echeances(fin) - echeances(debut));
}

void TTicksManques::Remet() {
    dernier_ = -1;
    pas_ = 0;
    total_ = 0;
}

// A tick comes on time or a little late, never early: the gap rounds to the number of intervals.
qint32 TTicksManques::Note(qint64 instant, qint64 pas) {
    qint32 manques = 0;
    if (dernier_ >= 0 && pas == pas_ && pas > 0 && instant > dernier_)
        manques = qint32(std::max<qint64>(std::llround(double(instant - dernier_) / pas) - 1, 0));
    dernier_ = instant;
    pas_ = pas;
    total_ += manques;
    return manques;
}

QString TexteTicksManques(qint32 n) {
    if (n <= 0)
        return {};
    return n == 1 ? QStringLiteral(" (1 mesure prévue n'a pas été faite)")
                  : QStringLiteral(" (%1 mesures prévues n'ont pas été faites)").arg(n);
}
