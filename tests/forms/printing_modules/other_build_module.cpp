// A printing module as another build of the program makes it: a Qt plug-in like the real one,
// but of another version of the printing interface. The program must refuse it without loading
// it: the moment its code is loaded, it ends the process.
#include <QObject>
#include <QtPlugin>

#include <cstdlib>

namespace {

[[maybe_unused]] const int EndsTheProcessWhenLoaded = (std::abort(), 0);

class OtherBuildModule final : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pruhomat.Pruhomat.PrintingModule/1")
};

} // namespace

#include "other_build_module.moc"
