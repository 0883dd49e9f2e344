#include "cash/uDmCaixa.h"

// Everything the module does so far is in its header.
