// A desktop for tests: it records every call in order and answers from a script, so that the
// windows' handlers can be driven without real dialogs.
#pragma once

#include "forms/app/desktop.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace forms::testing {

class ScriptedDesktop final : public Desktop {
public:
    // One entry per call, e.g. "Warn: Nebyla zvolena barva prvního proužku !".
    QStringList Calls;

    std::deque<bool> ConfirmAnswers;                // default: Cancel
    std::deque<std::optional<QString>> FileAnswers; // default: cancelled
    std::deque<bool> PrintDialogAnswers;            // default: cancelled
    QStringList LastFileNamesOffered;               // LastFileName of each file dialog
    // Runs while a warning is "open", e.g. to look at the window behind it.
    std::function<void(const QString &)> OnWarn;
    // Runs while the print dialog is "open", e.g. to choose a printer.
    std::function<void(QPrinter &)> OnPrintDialog;
    // Runs while the printer set-up dialog is "open", e.g. to choose a printer.
    std::function<void(QPrinter &)> OnPrinterSetupDialog;
    // Runs at every call but the error report, once it is recorded, with what was recorded; a
    // test makes the desktop fail by throwing from here.
    std::function<void(const QString &)> OnCall;

protected:
    void DoWarn(QWidget *, const QString &text) override {
        Calls << QStringLiteral("Warn: ") + text;
        Called();
        if (OnWarn)
            OnWarn(text);
    }
    bool DoConfirm(QWidget *, const QString &text) override {
        Calls << QStringLiteral("Confirm: ") + text;
        Called();
        return Next(ConfirmAnswers, false);
    }
    void DoReportError(QWidget *, const QString &text) override {
        Calls << QStringLiteral("Error: ") + text;
    }
    std::optional<QString> DoChooseFileToOpen(QWidget *,
                                              const FileDialogRequest &request) override {
        Calls << QStringLiteral("Open: ") + request.Title;
        LastFileNamesOffered << request.LastFileName;
        Called();
        return Next(FileAnswers, std::optional<QString>());
    }
    std::optional<QString> DoChooseFileToSave(QWidget *,
                                              const FileDialogRequest &request) override {
        Calls << QStringLiteral("Save: ") + request.Title;
        LastFileNamesOffered << request.LastFileName;
        Called();
        return Next(FileAnswers, std::optional<QString>());
    }
    bool DoRunPrintDialog(QWidget *, QPrinter &printer) override {
        Calls << QStringLiteral("Print dialog");
        Called();
        if (OnPrintDialog)
            OnPrintDialog(printer);
        return Next(PrintDialogAnswers, false);
    }
    void DoRunPrinterSetupDialog(QWidget *, QPrinter &printer) override {
        Calls << QStringLiteral("Printer setup dialog");
        Called();
        if (OnPrinterSetupDialog)
            OnPrinterSetupDialog(printer);
    }
    void DoOpenUrl(QWidget *, const QUrl &url) override {
        Calls << QStringLiteral("Open URL: ") + url.toString();
        Called();
    }

private:
    void Called() {
        if (OnCall)
            OnCall(Calls.constLast());
    }

    // Written without a local copy of the answer, which GCC 12 wrongly reports as perhaps
    // uninitialised for std::optional<QString> at -O2.
    template <typename T> static T Next(std::deque<T> &answers, T fallback) {
        if (!answers.empty()) {
            fallback = std::move(answers.front());
            answers.pop_front();
        }
        return fallback;
    }
};

} // namespace forms::testing
