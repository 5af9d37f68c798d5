#include "platform/ui/application.h"

#include "platform/gfx/graphics.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_services.h"

#include <QApplication>
#include <QCursor>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <map>

namespace ui {

namespace {
struct AppState {
    // Never destroyed: at exit Qt's own globals go first, and a late QApplication destructor
    // would touch them. A program that wants an orderly end creates its own QApplication.
    QApplication* app = nullptr;
    std::vector<TForm*> forms;  // owned: freed by Forget or at the end
    TCursor cursor = TCursor::crDefault;
    TForm* mainForm = nullptr;
    bool terminated = false;
    std::unique_ptr<QtServices> services;

    ~AppState() {
        FreeForms();
        if (services) SetServices(nullptr);
        services.reset();
    }

    void FreeForms() {
        while (!forms.empty()) {
            TForm* f = forms.back();
            forms.pop_back();
            delete f;  // owned since Adopt
        }
    }
};

AppState& State() {
    static AppState state;
    return state;
}

Qt::CursorShape Shape(TCursor c) {
    switch (c) {
        case TCursor::crHourGlass: return Qt::WaitCursor;
        case TCursor::crCross: return Qt::CrossCursor;
        case TCursor::crHandPoint: return Qt::PointingHandCursor;
        case TCursor::crSizeAll: return Qt::SizeAllCursor;
        case TCursor::crArrow:
        case TCursor::crDefault: break;
    }
    return Qt::ArrowCursor;
}
// Qt's own dialogs (print, printer set-up, files) speak Czech as the programs do; without the
// translation files installed they stay as Qt has them.
void InstallCzechTranslation() {
    static QTranslator* prekladac = nullptr;  // lives as long as the application
    if (prekladac) return;
    prekladac = new QTranslator();
    if (prekladac->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(prekladac);
}
}  // namespace

void EnsureApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "quira";
        static char* argv[] = {name, nullptr};
        State().app = new QApplication(argc, argv);  // see AppState
    }
    InstallCzechTranslation();
    gfx::InstallFontSubstitutions();
}

void Initialize(int& argc, char** argv, std::unique_ptr<QtServices> services) {
    if (!QCoreApplication::instance()) State().app = new QApplication(argc, argv);  // see AppState
    InstallCzechTranslation();
    gfx::InstallFontSubstitutions();
    if (!services) services = std::make_unique<QtServices>();
    SetServices(services.get());
    State().services = std::move(services);  // the previous ones (if any) go after the switch
}

void ProcessEvents() {
    EnsureApplication();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Forms closed with "free" are released here, as the platform frees them on the next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SetScreenCursor(TCursor cursor) {
    EnsureApplication();
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    if (cursor != TCursor::crDefault) QGuiApplication::setOverrideCursor(QCursor(Shape(cursor)));
    State().cursor = cursor;
}

TCursor ScreenCursor() { return State().cursor; }

void SetMainForm(TForm* form) { State().mainForm = form; }
TForm* MainForm() { return State().mainForm; }

int Run() {
    EnsureApplication();
    State().terminated = false;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [] { ProcessMessages(); });
    turns.start(50);
    if (TForm* main = State().mainForm) main->Show();
    const int code = State().terminated ? 0 : QCoreApplication::exec();
    // The application frees its forms when its loop ends, newest first.
    State().FreeForms();
    return code;
}

void Terminate() {
    State().terminated = true;
    // Every form goes with the program. Quitting would first ask each window to close, and one
    // that only hides on closing would keep the loop (and the process) running without a window.
    for (TForm* f : State().forms)
        if (f->isVisible()) f->hide();
    QCoreApplication::exit(0);
}

bool Terminated() { return State().terminated; }

void ShowException(const std::exception& e) {
    std::string text = e.what();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    MessageBox(text, name.toStdString(), Icon::Error, Buttons::OK);
}

void ShowException(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& known) {
        ShowException(known);
    } catch (...) {
        MessageBox("Neznámá výjimka.", QCoreApplication::applicationName().toStdString(), Icon::Error, Buttons::OK);
    }
}

void FreeForm(TForm* form) { delete form; }  // the destructor takes it off the application's list

std::vector<TForm*> Components() { return State().forms; }

namespace detail {
void Adopt(std::unique_ptr<TForm> form) {
    form->ownedByApplication_ = true;
    State().forms.push_back(form.release());
}

void Forget(TForm* form) {
    auto& forms = State().forms;
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
}
}  // namespace detail

}  // namespace ui
