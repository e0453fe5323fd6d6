// Runs a window's modal loop in a test: `open` starts it (a click, a key, exec()), and once the
// window is shown and active, `whileOpen` acts on it from inside the loop. True when the loop was
// ended by what whileOpen did; a window left open is closed by a safety net (a failure), so that
// a fault cannot hang the suite.
#pragma once

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace forms::testing {

inline bool RunModal(QDialog &window, const std::function<void()> &open,
                     const std::function<void(QDialog &)> &whileOpen) {
    bool rescued = false;
    // Polled rather than posted once: a key press may let timers run before it arrives.
    QTimer opened;
    QObject::connect(&opened, &QTimer::timeout, &window, [&] {
        if (!window.isVisible())
            return;
        opened.stop();
        // The window system activates a shown window a moment later.
        if (!QTest::qWaitForWindowActive(&window))
            ADD_FAILURE() << "the window was not activated";
        whileOpen(window);
    });
    opened.start(10);
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, &window, [&] {
        rescued = true;
        window.done(QDialog::Rejected);
    });
    rescue.start(10000);
    open();
    return !rescued && !window.isVisible();
}

} // namespace forms::testing
