// The printing module's own side: the module object, for the loaded module's entry point and for
// programs that link the module's code in (the tests hand it to UsePrinting).
#pragma once

#include "forms/printing/printing.h"

namespace forms {

PrintingModule &QtPrinting();

} // namespace forms
