// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lumifold {

// What the program remembers from one run to the next, as Qt keeps settings: a file in
// the user's configuration folder ($XDG_CONFIG_HOME/lumifold/lumifold.conf). The keys and
// values are texts; what they mean is the caller's business.
//
// Remembering is a comfort, never a reason to fail: a damaged or unreadable file counts
// as empty, and Save replaces it.
class SettingsFile {
 public:
  // Reads the file once.
  SettingsFile();

  // The value of `key`, or nothing when the file holds none or could not be read.
  std::optional<std::string> Value(std::string_view key) const;
  void SetValue(std::string_view key, std::string value);

  // Writes every value, replacing the file whole (Qt writes a temporary file and renames
  // it); quietly does nothing when the folder cannot be written.
  void Save() const;

  // Where the file is, for the tests to look at.
  static std::string FileName();

 private:
  std::map<std::string, std::string, std::less<>> values_;
  bool damaged_ = false;  // the file was there but could not be read whole
};

}  // namespace lumifold
