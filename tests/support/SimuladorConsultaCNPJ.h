#pragma once
// The maker's company lookup is served by the one web simulator.
#include "support/SimuladorWeb.h"

namespace zunfo::test {
using SimuladorConsultaCNPJ = SimuladorWeb;
}
