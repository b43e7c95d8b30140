#include "application.h"

#include <QApplication>
#include <QFont>

#include "dialogs.h"
#include "io_error.h"
#include "window_font.h"

namespace lumifold {
namespace {

Application* the_application = nullptr;

}  // namespace

Application::Application(int& argc, char** argv) : qt_(std::make_unique<QApplication>(argc, argv)) {
  QApplication::setFont(WindowFont());
  the_application = this;
}

Application::~Application() { the_application = nullptr; }

Application& Application::Instance() { return *the_application; }
bool Application::Exists() { return the_application != nullptr; }

int Application::Run() { return QApplication::exec(); }

void Application::Terminate() { QApplication::exit(0); }

void ShowErrorBox(const std::string& text) {
  Dialogs().ShowError(Application::Exists() ? Application::Instance().Title() : std::string(), text);
}

void Dispatch(const std::function<void()>& handler) {
  try {
    if (handler) handler();
  } catch (const EInOutError& e) {
    ShowErrorBox(IoErrorText(e.Code()));
  }
}

}  // namespace lumifold
