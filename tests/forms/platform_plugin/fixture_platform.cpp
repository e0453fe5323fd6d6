// A file that Qt takes for a platform plug-in by its metadata: it names the platform
// "pruhomat-fixture", under a file name that does not say so. It makes no platform, so Qt,
// having loaded it, ends the program with its own message, as it does for any installed
// plug-in that fails.
#include <QObject>
#include <QtPlugin>

namespace {

class FixturePlatform final : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "fixture_platform.json")
};

} // namespace

#include "fixture_platform.moc"
