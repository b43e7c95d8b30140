// SPDX-License-Identifier: MIT
#include "platform/windows/settings_file.h"

#include <QFile>
#include <QSettings>
#include <memory>

namespace lumifold {
namespace {

// The organisation's name doubles as the folder's: one file, ~/.config/lumifold/lumifold.conf,
// and none besides it (no system-wide or organisation-wide fallbacks).
std::unique_ptr<QSettings> UserSettings() {
  auto settings =
      std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "lumifold", "lumifold");
  settings->setFallbacksEnabled(false);
  return settings;
}

}  // namespace

SettingsFile::SettingsFile() {
  const std::unique_ptr<const QSettings> settings = UserSettings();
  if (settings->status() != QSettings::NoError) {
    damaged_ = true;  // what Qt made of a damaged file is not to be trusted
    return;
  }
  for (const QString& key : settings->allKeys()) {
    const QVariant value = settings->value(key);
    if (value.typeId() == QMetaType::QString) values_[key.toStdString()] = value.toString().toStdString();
  }
}

std::optional<std::string> SettingsFile::Value(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void SettingsFile::SetValue(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
}

void SettingsFile::Save() const {
  // Qt keeps what it could parse of a damaged file and would write it back; an
  // unreadable one it would not replace at all. Either goes first.
  if (damaged_) QFile::remove(UserSettings()->fileName());
  const std::unique_ptr<QSettings> settings = UserSettings();
  settings->clear();
  for (const auto& [key, value] : values_)
    settings->setValue(QString::fromUtf8(key), QString::fromUtf8(value));
  settings->sync();
}

std::string SettingsFile::FileName() { return QFile::encodeName(UserSettings()->fileName()).toStdString(); }

}  // namespace lumifold
