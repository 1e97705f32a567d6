#pragma once
// The ways the simulated radio on the run's port behaves, drawn at random.

#include "rng.h"
#include "support/core/pty_radio.h"

#include <string>

namespace vandrel::monkey {

using test::PtyRadio;

// Gives the radio a new way of behaving, drawn from rng, for the transfers
// that follow; returns what it is, for the step log.
std::string changeMood(PtyRadio& radio, Rng& rng);

} // namespace vandrel::monkey
