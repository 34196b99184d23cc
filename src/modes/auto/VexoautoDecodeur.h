#pragma once

#include "plot/Graphker.h"

#include <functional>

// The instrument's reply to the scan command, decoded one byte at a time however the bytes were
// delivered: bytes 1 and 2 not examined, the first wavelength and the number of points (high byte
// first), the step, then one byte pair per point. It never sees the port: the window hands it each
// byte it reads, so tests feed it bytes in any split.
class TDecodeurSpectre {
public:
    // Two bytes of an instrument value to an absorbance (TSpectro::WordToAbs).
    using TConversion = std::function<double(quint16 valeur1, quint16 valeur2)>;

    // What the byte just given completed.
    enum TEvenement {
        deOctet,  // a byte of the header or of a point
        deEnTete, // the header is complete: the points follow
        deFin,    // the last point (or a header announcing none): the scan is over
        deIgnore, // a byte after the end, dropped
    };

    explicit TDecodeurSpectre(TConversion conversion);

    // A new scan: point n goes to y[s] with x[s] = s, s = (Lambda0 + n) modulo 65536. A slot
    // outside 0..1024 is counted but never written. The vectors must outlive the scan.
    void Commence(Vecteur& x, Vecteur& y);
    TEvenement Octet(quint8 b);

    bool Termine() const { return termine_; }
    // Bytes of the reply still to come: after the header, from the number it announces; before,
    // for `pointsAttendus` points.
    qint32 OctetsRestants(qint32 pointsAttendus) const;
    // Points written into the vectors so far (those whose slot lies in 0..1024).
    qint32 PointsRanges() const { return ranges_; }

    qint32 compteur = 0;    // bytes received since the scan command
    qint32 pasVexo = 0;     // step byte of the header, not used
    qint32 Lambda0 = 0;     // first wavelength announced
    qint32 NbreCourant = 0; // points received so far
    qint32 NbreTotal = 0;   // points announced
    quint16 oldValeur = 0;  // first byte of the point being received

private:
    TEvenement Point(quint8 b);

    TConversion conversion_;
    Vecteur* x_ = nullptr;
    Vecteur* y_ = nullptr;
    qint32 ranges_ = 0;
    bool termine_ = true;
};
