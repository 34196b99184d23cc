#pragma once

// The instrument's time limits are counted in ticks of 55 ms, as the user reads them.
constexpr int TickMs = 55;
