#pragma once

#include "campos/tcampo.h"

// The comparison lists a model's fields: the same description the pages bind to.
using TCampoComparavel = TCampo;
