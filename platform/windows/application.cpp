// SPDX-License-Identifier: MIT
#include "platform/windows/application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QSessionManager>
#include <exception>
#include <new>

#include "platform/files/io_error.h"
#include "platform/windows/dialogs.h"
#include "platform/windows/qt_dialogs.h"
#include "platform/windows/window_font.h"

namespace lumifold {

Application::Application(int& argc, char** argv)
    : qt_(std::make_unique<QApplication>(argc, argv)),
      dialogs_(std::make_unique<QtDialogHost>()),
      dialogsInstalled_(std::make_unique<ScopedDialogHost>(*dialogs_)) {
  QApplication::setFont(WindowFont());
}

Application::~Application() = default;

void Application::SetTitle(std::string title) { dialogsInstalled_->SetErrorCaption(std::move(title)); }

void Application::SetIcon(std::initializer_list<std::string_view> files) {
  QIcon icon;
  for (std::string_view file : files)
    icon.addFile(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())));
  QApplication::setWindowIcon(icon);
}

void Application::SetDesktopEntry(std::string_view name) {
  QGuiApplication::setDesktopFileName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void Application::OnSessionEnd(std::function<bool()> mayEnd) {
  QObject::connect(qt_.get(), &QGuiApplication::commitDataRequest, qt_.get(),
                   [mayEnd = std::move(mayEnd)](QSessionManager& manager) {
                     if (!manager.allowsInteraction()) return;
                     bool end = false;
                     Dispatch([&] { end = mayEnd(); });
                     manager.release();
                     if (!end) manager.cancel();
                   });
}

int Application::Run() { return QApplication::exec(); }

void Application::Terminate() { QApplication::exit(0); }

void ShowErrorBox(const std::string& text) { Dialogs().ShowError(ErrorCaption(), text); }

void Dispatch(const std::function<void()>& handler) {
  // No exception may end the program: each one ends only the handler it escapes.
  try {
    if (handler) handler();
  } catch (const EInOutError& e) {
    std::string text = e.what();
    if (!e.FileName().empty()) text += "\n" + e.FileName();
    ShowErrorBox(text);
  } catch (const ECommandRefused& e) {
    ShowErrorBox(e.what());
  } catch (const std::bad_alloc&) {
    ShowErrorBox("Not enough memory.");
  } catch (const std::exception& e) {
    ShowErrorBox(std::string("The command stopped on an unexpected error: ") + e.what());
  } catch (...) {
    ShowErrorBox("The command stopped on an unexpected error.");
  }
}

}  // namespace lumifold
