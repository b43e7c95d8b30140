// SPDX-License-Identifier: MIT
#include "platform/windows/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace lumifold {
namespace {

void Describe(QCommandLineParser& parser, const CommandLineInfo& info) {
  QCoreApplication::setApplicationVersion(QString::fromUtf8(info.version));
  parser.setApplicationDescription(QString::fromUtf8(info.description));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("FILE"), QString::fromUtf8(info.fileHelp),
                               QStringLiteral("[FILE]"));
}

bool AsksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") return false;
    if (arg == "-h" || arg == "-?" || arg == "--help" || arg == "--help-all" || arg == "-v" ||
        arg == "--version")
      return true;
  }
  return false;
}

}  // namespace

void AnswerHelpAndVersion(int argc, char** argv, const CommandLineInfo& info) {
  if (!AsksForHelpOrVersion(argc, argv)) return;
  // A core application answers where the window application would need a display.
  QCoreApplication core(argc, argv);
  QCommandLineParser parser;
  Describe(parser, info);
  parser.parse(QCoreApplication::arguments());  // Qt's window options are unknown here: no matter
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  parser.process(core);  // --help-all, which lists Qt's options too
}

std::vector<std::string> FilesOnCommandLine(const CommandLineInfo& info) {
  QCommandLineParser parser;
  Describe(parser, info);
  if (!parser.parse(QCoreApplication::arguments())) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(parser.errorText()), qPrintable(QCoreApplication::applicationName()));
    std::exit(2);
  }
  std::vector<std::string> files;
  for (const QString& name : parser.positionalArguments())
    files.push_back(QFile::encodeName(QFileInfo(name).absoluteFilePath()).toStdString());
  return files;
}

}  // namespace lumifold
