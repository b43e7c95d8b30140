// SPDX-License-Identifier: MIT
#include "platform/windows/file_drop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "platform/windows/application.h"

namespace lumifold {
namespace {

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return files;
}

// Watches the form and every control on it that takes drops, ahead of the control.
class FileDropFilter : public QObject {
 public:
  FileDropFilter(QObject* parent, std::function<void(const std::vector<std::string>&)> handler)
      : QObject(parent), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
      return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    std::vector<std::string> files = LocalFiles(drop->mimeData());
    if (files.empty() || !(drop->possibleActions() & Qt::CopyAction))
      return QObject::eventFilter(watched, event);
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
      QTimer::singleShot(0, this, [this, files = std::move(files)] { Dispatch([&] { handler_(files); }); });
    }
    return true;
  }

 private:
  std::function<void(const std::vector<std::string>&)> handler_;
};

}  // namespace

void AcceptFileDrops(Form& form, std::function<void(const std::vector<std::string>&)> handler) {
  QWidget* window = form.NativeWidget();
  auto* filter = new FileDropFilter(window, std::move(handler));
  window->setAcceptDrops(true);
  window->installEventFilter(filter);
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (child->acceptDrops()) child->installEventFilter(filter);
  }
}

}  // namespace lumifold
