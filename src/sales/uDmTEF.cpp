#include "sales/uDmTEF.h"

// Everything the module does so far is in its header.
