#include "fiscal/sat/uSATMenu.h"

namespace zunfo {

int TSATMenu::doDiasSemEnviar() { return 0; }

void TSATMenu::EnvioArquivosCFe() {}

}  // namespace zunfo
