#pragma once

#include "config/Vexocfg.h"

// The default catalogue entry i, 0 <= i < NbreDefauts; help lines 7 and 8 are empty.
TCfgSpectro DefautSpectro(int i);
