// A module with the printing interface's id of this build whose entry gives an object that
// provides no printing: what a module whose entry returns nothing usable looks like to Qt.
#include "forms/printing/printing.h"

namespace {

class NoPrintingModule final : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PRUHOMAT_PRINTING_MODULE_IID)
};

} // namespace

#include "no_printing_module.moc"
