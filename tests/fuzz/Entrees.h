#pragma once

#include <cstddef>
#include <cstdint>

// The entry points of the project's fuzz targets, shared by the libFuzzer programs (built with
// -DVEXO_FUZZ=ON under clang) and by the test that replays every file of their seed corpora. Each
// takes any bytes, returns 0, and aborts when a property the program relies on is broken (an
// exception escaping, a catalogue index outside its slots, a saved settings file that reads back
// otherwise, two trigger matchers that disagree).
using EntreeFuzz = int (*)(const uint8_t* data, size_t size);

struct CibleFuzz {
    const char* nom; // also the folder of its corpus, tests/fuzz/corpus/<nom>
    EntreeFuzz entree;
};

// Every target, in a fixed order.
extern const CibleFuzz CiblesFuzz[];
extern const size_t NombreCiblesFuzz;

// The target of that name; null when there is none.
const CibleFuzz* TrouveCibleFuzz(const char* nom);
