#pragma once

#include "config/Vexocfg.h"

// Wavelength range of every default entry, also the value of a missing key, nm.
constexpr qint32 MiniLambdaDefaut = 334;
constexpr qint32 MaxiLambdaDefaut = 900;

// The default catalogue entry i, 0 <= i < NbreDefauts; help lines 7 and 8 are empty.
TCfgSpectro DefautSpectro(int i);
