#include "fiscal/nfe55/uDmNFe.h"

// Everything the module does so far is in its header.
