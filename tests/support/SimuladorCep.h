#pragma once
// The postal-code services are served by the one web simulator.
#include "support/SimuladorWeb.h"

namespace zunfo::test {
using SimuladorCep = SimuladorWeb;
}
