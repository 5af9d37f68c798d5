/*
 * Holds the process's one model state, created on first use.
 */
#include "forest_model/run_state.h"

TStavModelu& StavModelu() {
    static TStavModelu stav;
    return stav;
}

void ObnovStavModelu() { StavModelu() = TStavModelu{}; }
