// A private CUPS scheduler for printing tests. Run as root, cupsd hands filters to the user "lp",
// so its folder must be open for that user to pass through and its temporary folder writable by
// all; run as anyone else, it runs everything as that user and needs nothing special.
#include "tests/support/cups_scheduler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace forms::testing {
namespace {

// Runs a throwaway cupsd for tests and inspects the jobs it receives. Start lays out a temporary
// folder, writes two configuration files there, launches cupsd and polls it until it answers.
// After that, command-line tools run through RunTool do the talking: lpadmin and lpstat reach the
// socket with -h, ipptool through an escaped address, and their text output is searched with
// regular expressions. The fixture keeps one scheduler in a static pointer, and PrintThroughDialog
// compares job ids before and after printing to find the new job. The folder belongs to the
// scheduler object, so spooled documents and logs must be read before that object is destroyed.
constexpr const char *CupsPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// The caller's PATH wins and the sbin folders are a fallback. An empty string means the tool was
// found in neither.
QString FindTool(const QString &name) {
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    // Administration tools live in sbin, which an ordinary user's PATH often leaves out.
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

// Truncation matters because the ipptool request files are rewritten under the same name at each
// query. The length is compared in UTF-8 bytes, since a QString's own size differs for non-ASCII
// text.
bool WriteFile(const QString &path, const QString &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

// ipptool takes a domain socket as the host part of the address, %2F-escaped.
QString IppAddress(const QString &socket, const QString &resource) {
    return QStringLiteral("ipp://") +
           QString(socket).replace(QLatin1Char('/'), QStringLiteral("%2F")) + resource;
}

// Takes the value from the first line of the form "job-state (enum) = completed", here
// "completed". No such line gives a null string. The name goes into the pattern unescaped, so it
// must hold no regular expression characters.
QString Attribute(const QString &ipptoolOutput, const QString &name) {
    const QRegularExpression line(QStringLiteral("^\\s*%1 \\([^)]*\\) = ?(.*)$").arg(name),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(ipptoolOutput);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

// Blocks until the tool ends or 60 seconds have passed. A missing tool, a failed start, a timeout,
// a crash and a non-zero exit all come back as Ok == false, with whatever explanation there is in
// Output.
ToolRun RunTool(const QString &program, const QStringList &arguments) {
    const QString path = FindTool(program);
    if (path.isEmpty())
        return {false, program + QStringLiteral(" is not installed (scripts/setup installs it)")};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    const bool finished = process.waitForStarted() && process.waitForFinished(60000);
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    ToolRun run{finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                QString::fromUtf8(process.readAll())};
    if (!finished)
        run.Output += program + QStringLiteral(" did not finish");
    return run;
}

// Each early return destroys the half-built scheduler, whose destructor stops cupsd if it was
// already running; the temporary folder goes with it. Callers therefore get either an answering
// scheduler or nullptr with `error` filled in.
std::unique_ptr<CupsScheduler> CupsScheduler::Start(QString &error) {
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<CupsScheduler> scheduler(new CupsScheduler);
    const QString cupsd = FindTool(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || !QFileInfo::exists(QString::fromLatin1(CupsPdfDriver))) {
        error = QStringLiteral("cupsd or the cups-pdf driver is not installed (run scripts/setup)");
        return nullptr;
    }
    QTemporaryDir &folder = scheduler->folder_;
    if (!folder.isValid()) {
        error = QStringLiteral("no temporary folder for the scheduler: ") + folder.errorString();
        return nullptr;
    }
    const QString root = folder.path();
    for (const char *sub : {"spool", "tmp", "state", "cache", "log", "output"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    const bool asRoot = geteuid() == 0;
    // QTemporaryDir creates its folder for the owner alone. These bits make it 0755, so that "lp"
    // can pass through to the subfolders.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    // Filters write their temporary files here, as "lp" when the scheduler runs as root.
    ::chmod(QFile::encodeName(root + QStringLiteral("/tmp")).constData(), 01777);
    // Starts from the root folder's permissions, so it must follow the call that sets them: 0755
    // plus write for others gives 0757, which lets "lp" create the printed files.
    QFile::setPermissions(root + QStringLiteral("/output"),
                          QFile::permissions(root) | QFileDevice::WriteOther);

    // A Unix domain socket path has a small size limit, 108 bytes on Linux, so a very long
    // temporary path would leave no room for it.
    scheduler->socket_ = root + QStringLiteral("/cups.sock");
    // Every client may do everything without logging in, and job names are not hidden from
    // ipptool's anonymous requests. Job files stay in the spool after printing.
    const QString cupsdConf = QStringLiteral(R"(Listen %1
LogLevel warn
PreserveJobFiles Yes
PreserveJobHistory Yes
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateValues none
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
)")
                                  .arg(scheduler->socket_);
    QString filesConf = QStringLiteral(R"(ServerRoot %1
RequestRoot %1/spool
TempDir %1/tmp
StateDir %1/state
CacheDir %1/cache
ErrorLog %1/log/error_log
AccessLog %1/log/access_log
PageLog %1/log/page_log
FileDevice Yes
)")
                            .arg(root);
    if (asRoot) {
        filesConf += QStringLiteral("SystemGroup root\n");
    } else {
        // An ordinary user cannot switch to "lp"; the scheduler and its filters run as the user.
        const passwd *user = getpwuid(geteuid());
        // Either lookup can return null, for instance for a user id without an account entry; the
        // matching lines are then left out and cupsd falls back on its defaults.
        const group *primary = getgrgid(getegid());
        if (user)
            filesConf += QStringLiteral("User %1\n").arg(QString::fromLocal8Bit(user->pw_name));
        if (primary)
            filesConf += QStringLiteral("Group %1\nSystemGroup %1\n")
                             .arg(QString::fromLocal8Bit(primary->gr_name));
    }
    if (!WriteFile(root + QStringLiteral("/cupsd.conf"), cupsdConf) ||
        !WriteFile(root + QStringLiteral("/cups-files.conf"), filesConf)) {
        error = QStringLiteral("cannot write the scheduler's configuration in ") + root;
        return nullptr;
    }

    QProcess &process = scheduler->cupsd_;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so the process held here is the scheduler itself. If
    // it went into the background, its exit could not be noticed here and terminate() would miss
    // it.
    process.start(cupsd,
                  {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                   QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    if (!process.waitForStarted()) {
        error = QStringLiteral("cupsd could not be started: ") + process.errorString();
        return nullptr;
    }
    // Ready once it answers on its socket; a scheduler that refuses its configuration exits.
    QDeadlineTimer deadline(30000);
    // Ends in one of three ways: cupsd exits, lpstat reports it running, or the deadline passes.
    // The 100 ms wait also paces the polling. The deadline is checked after lpstat returns, so a
    // slow lpstat can stretch the 30 seconds.
    while (true) {
        // Waiting on the process is also what lets QProcess notice that it has ended.
        if (process.waitForFinished(100) || process.state() != QProcess::Running) {
            error = QStringLiteral("cupsd stopped at once (exit status %1):\n")
                        .arg(process.exitCode()) +
                    QString::fromUtf8(process.readAll()) + scheduler->LogTail();
            return nullptr;
        }
        const ToolRun status =
            scheduler->RunClient(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        // The text decides, not the exit status; "scheduler is not running" does not contain this
        // phrase.
        if (status.Output.contains(QStringLiteral("scheduler is running")))
            return scheduler;
        if (deadline.hasExpired()) {
            error = QStringLiteral("cupsd does not answer on ") + scheduler->socket_ +
                    QStringLiteral(":\n") + status.Output + scheduler->LogTail();
            return nullptr;
        }
    }
}

// Runs before the members are destroyed, so cupsd is stopped while its folder still exists. It
// gets 15 seconds to end by itself before it is killed. NotRunning also covers a Start that gave
// up before launching.
CupsScheduler::~CupsScheduler() {
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(15000)) {
        cupsd_.kill();
        cupsd_.waitForFinished(5000);
    }
}

ToolRun CupsScheduler::RunClient(const QString &program, const QStringList &arguments) const {
    // The server option goes first because lpstat acts on its options in order: a -r before -h
    // would ask the default server.
    return RunTool(program, QStringList{QStringLiteral("-h"), socket_} + arguments);
}

ToolRun CupsScheduler::AddPdfQueue(const QString &name) {
    const QString device =
        QStringLiteral("file://") + folder_.path() + QStringLiteral("/output/") + name;
    // The position of -E matters to lpadmin: after -p it enables the queue and makes it accept
    // jobs, before it would request encryption.
    return RunClient(QStringLiteral("lpadmin"),
                     {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                      device, QStringLiteral("-P"), QString::fromLatin1(CupsPdfDriver)});
}

// Asks at the address "/", so jobs of all queues are listed, and "which-jobs all" includes the
// finished ones. A failed query yields an empty list.
QList<int> CupsScheduler::JobIds() const {
    const QString request = folder_.path() + QStringLiteral("/get-jobs.test");
    WriteFile(request, QStringLiteral(R"({
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-id
}
)"));
    const ToolRun run =
        RunTool(QStringLiteral("ipptool"),
                {QStringLiteral("-tv"), IppAddress(socket_, QStringLiteral("/")), request});
    QList<int> ids;
    static const QRegularExpression idLine(QStringLiteral("^\\s*job-id \\(integer\\) = (\\d+)$"),
                                           QRegularExpression::MultilineOption);
    for (auto it = idLine.globalMatch(run.Output); it.hasNext();)
        ids << it.next().captured(1).toInt();
    // The scheduler numbers jobs upwards, so ascending order is oldest first.
    std::sort(ids.begin(), ids.end());
    return ids;
}

namespace {

// Returns ipptool's whole output for the caller to search. The job number is passed with -d as the
// variable $job_id, so the request text is the same for any job.
ToolRun JobAttributes(const QString &folder, const QString &address, int job) {
    const QString request = folder + QStringLiteral("/get-job-attributes.test");
    WriteFile(request, QStringLiteral(R"({
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id $job_id
  ATTR keyword requested-attributes all
}
)"));
    return RunTool(QStringLiteral("ipptool"),
                   {QStringLiteral("-tv"), QStringLiteral("-d"),
                    QStringLiteral("job_id=%1").arg(job), address, request});
}

} // namespace

// Asks every 100 ms for up to 60 seconds. The deadline is tested after a query, so at least one is
// made; the result is empty if the last answer held no job-state.
QString CupsScheduler::WaitForJob(int job) const {
    QDeadlineTimer deadline(60000);
    QString state;
    while (true) {
        state = Attribute(
            JobAttributes(folder_.path(), IppAddress(socket_, QStringLiteral("/")), job).Output,
            QStringLiteral("job-state"));
        if (state == QLatin1String("completed") || state == QLatin1String("canceled") ||
            state == QLatin1String("aborted") || deadline.hasExpired())
            return state;
        QThread::msleep(100);
    }
}

QString CupsScheduler::SpooledDocument(int job) const {
    // The id is padded to five digits and 001 is the job's first document: job 7 gives
    // spool/d00007-001. The file outlasts printing because of PreserveJobFiles. Its existence is
    // not checked.
    return folder_.path() + QStringLiteral("/spool/d%1-001").arg(job, 5, 10, QLatin1Char('0'));
}

std::optional<QString> CupsScheduler::JobAttribute(const QString &queue, int job,
                                                   const QString &name) const {
    const ToolRun run = JobAttributes(
        folder_.path(), IppAddress(socket_, QStringLiteral("/printers/") + queue), job);
    const QRegularExpression line(
        QStringLiteral("^\\s*%1 \\([^)]*\\) = ?(.*)$").arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    const auto match = line.match(run.Output);
    // Keeps an attribute that was not reported apart from one reported with an empty value, which
    // gives an empty string.
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QString> CupsScheduler::JobName(const QString &queue, int job) const {
    return JobAttribute(queue, job, QStringLiteral("job-name"));
}

QString CupsScheduler::LogTail() const {
    QFile log(folder_.path() + QStringLiteral("/log/error_log"));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    // A final newline leaves an empty last element, which counts among the 20. With 50 elements
    // the tail starts at index 30; with fewer than 20, max() keeps the start at 0.
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    return QStringLiteral("\nerror_log:\n") +
           lines.mid(std::max<qsizetype>(0, lines.size() - 20)).join(QLatin1Char('\n'));
}

std::unique_ptr<CupsScheduler> CupsPrintingTest::scheduler_;
QString CupsPrintingTest::startError_;

// A failure is only stored here; SetUp then reports it in each test. A null scheduler_ is the sign
// of failure, so a queue that cannot be set up also resets it.
void CupsPrintingTest::SetUpTestSuite() {
    QString error;
    scheduler_ = CupsScheduler::Start(error);
    if (!scheduler_) {
        startError_ = error;
        return;
    }
    // Child processes learn the scheduler from the environment; libcups in this process has
    // read it once already when an earlier suite ran, so it is told directly as well. Nothing of
    // the machine's own printing set-up is consulted.
    qputenv("CUPS_SERVER", QFile::encodeName(scheduler_->Server()));
    cupsSetServer(QFile::encodeName(scheduler_->Server()).constData());
    const QString queue = QString::fromLatin1(PdfQueue);
    ToolRun run = scheduler_->AddPdfQueue(queue);
    if (run.Ok)
        run = scheduler_->RunClient(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue});
    if (!run.Ok) {
        // The log must be read before the reset below, which deletes the folder holding it.
        startError_ = QStringLiteral("the PDF queue could not be added:\n") + run.Output +
                      scheduler_->LogTail();
        scheduler_.reset();
    }
}

void CupsPrintingTest::TearDownTestSuite() {
    scheduler_.reset();
}

void CupsPrintingTest::SetUp() {
    // A fatal failure in SetUp keeps gtest from running the test body, so the body can use
    // Scheduler() without a null check.
    ASSERT_TRUE(scheduler_)
        << "Printing cannot be tested: no CUPS scheduler could be started here: "
        << startError_.toStdString();
}

CupsPrintingTest::PrintedJob
CupsPrintingTest::PrintThroughDialog(ScriptedDesktop &desktop, const std::function<void()> &print,
                                     const QString &queue) {
    PrintedJob printed;
    // Must be taken before print() runs: with ids 1 and 2 before and 1, 2 and 3 after, job 3 is
    // the new one.
    const QList<int> before = scheduler_->JobIds();
    desktop.PrintDialogAnswers.push_back(true);
    // ScriptedDesktop runs this callback before it takes the queued answer, so the printer is
    // chosen by the time the dialog is accepted. It holds a reference to `queue` and is therefore
    // cleared once print() returns.
    desktop.OnPrintDialog = [&queue](QPrinter &printer) { printer.setPrinterName(queue); };
    print();
    desktop.OnPrintDialog = nullptr;

    QList<int> added = scheduler_->JobIds();
    added.removeIf([&before](int id) { return before.contains(id); });
    EXPECT_EQ(added.size(), 1) << "jobs that reached the scheduler: " << added.size()
                               << scheduler_->LogTail().toStdString();
    // EXPECT_EQ records the failure without leaving the function, so this return does; the caller
    // then gets Id 0 and no document.
    if (added.size() != 1)
        return printed;
    printed.Id = added.constFirst();
    const QString state = scheduler_->WaitForJob(printed.Id);
    EXPECT_EQ(state, QStringLiteral("completed")) << scheduler_->LogTail().toStdString();

    printed.Document = scheduler_->SpooledDocument(printed.Id);
    const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {printed.Document});
    EXPECT_TRUE(info.Ok) << info.Output.toStdString();
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                              QRegularExpression::MultilineOption);
    // "Pages:   2" gives 2; without a match the captured text is empty and the count becomes 0.
    printed.Pages = pagesLine.match(info.Output).captured(1).toInt();
    const ToolRun text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                              printed.Document, QStringLiteral("-")});
    EXPECT_TRUE(text.Ok) << text.Output.toStdString();
    for (QString line : text.Output.split(QLatin1Char('\n'))) {
        // pdftotext ends each page with a form feed, which would otherwise stick to the first line
        // of the next page.
        line.remove(QLatin1Char('\f'));
        if (!line.trimmed().isEmpty())
            printed.Lines << line;
    }
    printed.Fonts = RunTool(QStringLiteral("pdffonts"), {printed.Document}).Output;
    printed.Name = scheduler_->JobName(queue, printed.Id);
    return printed;
}

} // namespace forms::testing
