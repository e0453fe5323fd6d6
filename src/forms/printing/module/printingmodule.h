// The printing module's own side: the module object, for the loaded module's entry point and for
// programs that link the module's code in (the tests hand it to UsePrinting).
#pragma once

#include "forms/printing/printing.h"

#include <QPrintEngine>

namespace forms {

PrintingModule &QtPrinting();

// The job options Qt hands CUPS with the job, a list of names and values. Qt's CUPS support keeps
// them under this key of the print engine; its public headers do not name the key (Qt's own
// QCUPSSupport calls it PPK_CupsOptions), but QPrintEngine::property and setProperty are public
// and the value has been the same since Qt 4. Qt's print dialog leaves the pages chosen there
// ("page-ranges") and the choice of odd or even pages ("page-set") in it.
inline constexpr auto CupsJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace forms
