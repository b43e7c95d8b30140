// SPDX-License-Identifier: MIT
#include "platform/files/kanji_reading.h"

#include <dlfcn.h>

#include <mutex>

namespace lumifold {
namespace {

// MeCab's C interface, as far as it is used here.
struct MeCab {
  using New = void* (*)(const char*);
  using Parse = const char* (*)(void*, const char*, std::size_t);
  void* tagger = nullptr;
  Parse parse = nullptr;
};

// Loaded once; a MeCab that is missing, or a dictionary without the reading output, leaves
// it empty. The library stays loaded for the program's life.
MeCab& Loaded() {
  static MeCab mecab = [] {
    MeCab m;
    void* library = ::dlopen("libmecab.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return m;
    const auto make = reinterpret_cast<MeCab::New>(::dlsym(library, "mecab_new2"));
    m.parse = reinterpret_cast<MeCab::Parse>(::dlsym(library, "mecab_sparse_tostr2"));
    if (make && m.parse) m.tagger = make("-Oyomi");
    return m;
  }();
  return mecab;
}

}  // namespace

std::optional<std::string> KatakanaReading(std::string_view japanese) {
  static std::mutex lock;  // one tagger, which MeCab does not share between threads
  const std::lock_guard<std::mutex> hold(lock);
  MeCab& mecab = Loaded();
  if (!mecab.tagger) return std::nullopt;
  const char* reading = mecab.parse(mecab.tagger, japanese.data(), japanese.size());
  if (!reading) return std::nullopt;
  std::string out(reading);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

bool CanReadKanji() {
  static const bool can = KatakanaReading("\xE4\xB8\x80").has_value();  // 一
  return can;
}

}  // namespace lumifold
