/*
 * Drives modal windows from tests: a timer polls until one is up and passes it to the test's
 * action, so the wait has to be set up before the call that blocks.
 */
#include "platform/ui/testing.h"

#include "platform/ui/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace ui::testing {

void WhenModalWidget(std::function<void(QWidget&)> action) {
    auto* timer = new QTimer;  // frees itself when done
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, action = std::move(action)] {
        QWidget* w = QApplication::activeModalWidget();
        // At 5 ms a tick the polling gives up after about 2.5 seconds.
        if ((w && w->isVisible()) || ++*tries > 500) {
            // Stopped before the action, which may turn the event loop itself and would otherwise
            // be run again by a further tick.
            timer->stop();
            timer->deleteLater();
            if (w) action(*w);
        }
    });
    timer->start(5);
}

void WhenModal(std::function<void(TForm&)> action) {
    WhenModalWidget([action = std::move(action)](QWidget& w) {
        if (auto* form = dynamic_cast<TForm*>(&w)) action(*form);
    });
}

void PressKey(QWidget* widget, int key, const std::string& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromStdString(text));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

std::string SavePng(QWidget& form, const std::string& dir, const std::string& name) {
    std::filesystem::create_directories(dir);
    std::string path = dir + "/" + name + ".png";
    SaveFormPng(form, path);
    return path;
}

}  // namespace ui::testing
