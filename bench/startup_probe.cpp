// Start-up probe, preloaded (LD_PRELOAD) into a Qt program by the start-up harness, so that the
// program itself needs no switch, environment variable or command line for being measured.
// It registers Qt's start-up hook; once the application object runs, an event filter on it waits
// for the first window-system expose or update request that makes a widget paint. It lets that
// event finish (the frame is then drawn and handed to the platform), writes the monotonic clock
// and the peak resident memory (VmHWM) to the file named by PRUHOMAT_PROBE_OUT and ends the
// process at once. Without PRUHOMAT_PROBE_OUT it does nothing. Where PRUHOMAT_PROBE_SMAPS names a
// file too, the process's memory map with each mapping's resident size (/proc/self/smaps) is
// copied there at that moment, to see where the peak memory sits.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

// QtCore's table of tool hooks (qhooks_p.h is private; the layout is fixed: only appended to).
QT_BEGIN_NAMESPACE
extern quintptr Q_CORE_EXPORT qtHookData[];
QT_END_NAMESPACE

namespace {

constexpr int HookDataSize = 1;
constexpr int StartupHook = 5;
using StartupCallback = void (*)();

StartupCallback previousStartup = nullptr;
const char *outputPath = nullptr;
const char *smapsPath = nullptr;

long PeakResidentKiB() {
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kib;
}

void CopyFile(const char *from, const char *to) {
    FILE *in = std::fopen(from, "r");
    FILE *out = in ? std::fopen(to, "w") : nullptr;
    char buffer[4096];
    std::size_t n = 0;
    while (out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        std::fwrite(buffer, 1, n, out);
    if (out)
        std::fclose(out);
    if (in)
        std::fclose(in);
}

[[noreturn]] void ReportAndExit() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long peak = PeakResidentKiB();
    if (smapsPath)
        CopyFile("/proc/self/smaps", smapsPath);
    if (FILE *out = std::fopen(outputPath, "w")) {
        std::fprintf(out, "first_paint_ns %lld\nvmhwm_kib %ld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, peak);
        std::fclose(out);
    }
    // Nothing of the program's shut-down belongs to its start-up.
    _exit(0);
}

class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Paint:
            if (watched->isWidgetType())
                painted_ = true;
            return false;
        case QEvent::Expose:
        case QEvent::UpdateRequest: break;
        default: return false;
        }
        const bool topLevel =
            watched->isWindowType() ||
            (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow());
        if (!topLevel || dispatching_)
            return false;
        // Deliver the event here, so that everything it paints and flushes is done when we look.
        dispatching_ = true;
        painted_ = false;
        watched->event(event);
        dispatching_ = false;
        if (painted_)
            ReportAndExit();
        return true;
    }

private:
    bool dispatching_ = false;
    bool painted_ = false;
};

void OnStartup() {
    if (previousStartup)
        previousStartup();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new FirstPaint(app));
}

__attribute__((constructor)) void InstallProbe() {
    outputPath = std::getenv("PRUHOMAT_PROBE_OUT");
    smapsPath = std::getenv("PRUHOMAT_PROBE_SMAPS");
    if (!outputPath || qtHookData[HookDataSize] <= StartupHook)
        return;
    previousStartup = reinterpret_cast<StartupCallback>(qtHookData[StartupHook]);
    qtHookData[StartupHook] = reinterpret_cast<quintptr>(&OnStartup);
}

} // namespace
