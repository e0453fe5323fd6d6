// A private CUPS scheduler for printing tests: its own cupsd in the foreground with its own
// configuration, spool and socket in a temporary folder, PDF queues made with the cups-pdf
// driver, and the questions a test asks about the jobs that reached it. A gtest fixture on top
// starts one per test program and points every CUPS client of the process at it.
#pragma once

#include "tests/support/scripted_desktop.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace forms::testing {

// The outcome of running one command-line tool.
struct ToolRun {
    bool Ok = false; // started, finished and exited with status 0
    QString Output;  // standard output and standard error together
};
ToolRun RunTool(const QString &program, const QStringList &arguments);

class CupsScheduler {
public:
    // Starts cupsd and waits until it answers; on failure says why in `error`.
    static std::unique_ptr<CupsScheduler> Start(QString &error);
    ~CupsScheduler(); // stops the scheduler it started
    CupsScheduler(const CupsScheduler &) = delete;
    CupsScheduler &operator=(const CupsScheduler &) = delete;

    // What CUPS_SERVER must say for clients to reach this scheduler.
    QString Server() const { return socket_; }

    // Adds an enabled, accepting queue with the cups-pdf driver; its output goes to a file in
    // the scheduler's folder (the document as the application sent it stays in the spool).
    ToolRun AddPdfQueue(const QString &name);
    ToolRun RunClient(const QString &program, const QStringList &arguments) const;

    // Ids of every job the scheduler has seen, oldest first.
    QList<int> JobIds() const;
    // Waits until the job has finished (completed, cancelled or aborted); its final state name,
    // or what it was stuck in when the wait gave up.
    QString WaitForJob(int job) const;
    // The document of the job as the application sent it, kept in the spool.
    QString SpooledDocument(int job) const;
    // The job's "job-name" as the queue reports it over IPP; nothing when it is not reported.
    std::optional<QString> JobName(const QString &queue, int job) const;
    // Any attribute of the job as the queue reports it over IPP, e.g. "page-ranges".
    std::optional<QString> JobAttribute(const QString &queue, int job, const QString &name) const;
    // The end of the scheduler's error log, for failure messages.
    QString LogTail() const;

private:
    CupsScheduler() = default;

    QTemporaryDir folder_;
    QString socket_;
    QProcess cupsd_;
};

// One scheduler for the whole test program with the queue PdfQueue as the default printer.
// A test that cannot reach it fails with the reason instead of passing silently.
class CupsPrintingTest : public ::testing::Test {
public:
    static constexpr const char *PdfQueue = "Pruhomat-PDF";

    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;

    static CupsScheduler &Scheduler() { return *scheduler_; }

    // What a print command left in the queue: the one new job and its document.
    struct PrintedJob {
        int Id = 0;
        QString Document;  // the spooled PDF
        int Pages = 0;     // pdfinfo
        QStringList Lines; // pdftotext, blank lines left out
        QString Fonts;     // pdffonts
        std::optional<QString> Name;
    };
    // Runs `print`, which is to go through `desktop`'s print dialog; the dialog is answered by
    // choosing `queue` and OK. Fails the test unless exactly one job reached the scheduler and
    // finished.
    PrintedJob PrintThroughDialog(ScriptedDesktop &desktop, const std::function<void()> &print,
                                  const QString &queue = QString::fromLatin1(PdfQueue));

private:
    static std::unique_ptr<CupsScheduler> scheduler_;
    static QString startError_;
};

} // namespace forms::testing
