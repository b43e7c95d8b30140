// SPDX-License-Identifier: MIT
#include "tests/dos_machine.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace lumifold::test {
namespace {

constexpr std::uint16_t kEnvironmentSegment = 0x0800;
constexpr std::uint16_t kPspSegment = 0x1000;
constexpr std::uint32_t kMemoryTop = 0xA0000;  // 640 KiB
constexpr std::uint32_t kVideoEnd = 0xC0000;
constexpr std::uint32_t kBiosData = 0x400;
constexpr char kProgramPath[] = "C:\\README.COM";
constexpr std::uint16_t kProgramHandle = 5;
constexpr std::uint64_t kMostInstructions = 2'000'000'000;
constexpr std::uint16_t kBlank = 0x0720;  // a blank in light grey on black
constexpr std::uint32_t kCarryFlag = 0x0001;
constexpr std::uint32_t kZeroFlag = 0x0040;
constexpr std::uint32_t kTimerTicks = kBiosData + 0x6C;

std::uint32_t Linear(std::uint16_t segment, std::uint16_t offset) {
  return (std::uint32_t{segment} << 4) + offset;
}

std::uint16_t Word(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

struct Machine {
  uc_engine* uc = nullptr;
  std::string program;  // the file's bytes
  std::string_view keys;
  KeySource source = KeySource::Console;
  bool outputToConsole = false;
  std::vector<std::uint16_t> biosKeys;
  std::size_t biosKeysTaken = 0;
  int mode = 3;
  int rows = 25;
  std::uint16_t cursorShape = 0x0007;  // a block, as the user may have set it
  int cursorRow = 0;
  int cursorColumn = 0;
  bool blinking = true;
  bool programOpens = true;
  bool programOpen = false;
  unsigned clockReads = 0;
  unsigned readsPerTick = 64;
  std::uint32_t programPos = 0;
  std::uint32_t ownedBegin = 0;  // what DOS gave the program
  std::uint32_t ownedEnd = 0;
  DosRun run;

  ~Machine() {
    if (uc) uc_close(uc);
  }

  std::uint16_t Reg(int reg) {
    std::uint16_t value = 0;
    uc_reg_read(uc, reg, &value);
    return value;
  }
  void SetReg(int reg, std::uint16_t value) { uc_reg_write(uc, reg, &value); }
  void SetFlag(std::uint32_t flag, bool set) {
    std::uint32_t flags = 0;
    uc_reg_read(uc, UC_X86_REG_EFLAGS, &flags);
    flags = set ? flags | flag : flags & ~flag;
    uc_reg_write(uc, UC_X86_REG_EFLAGS, &flags);
  }
  void SetCarry(bool carry) { SetFlag(kCarryFlag, carry); }
  void Write(std::uint32_t address, std::string_view bytes) {
    uc_mem_write(uc, address, bytes.data(), bytes.size());
  }
  std::string Read(std::uint32_t address, std::size_t size) {
    std::string bytes(size, '\0');
    uc_mem_read(uc, address, bytes.data(), size);
    return bytes;
  }
  std::string ReadName(std::uint32_t address) {
    std::string name;
    for (char c; (c = Read(address + name.size(), 1)[0]) != '\0' && name.size() < 128;) name += c;
    return name;
  }
  void Stop(std::string why) {
    if (run.fault.empty()) run.fault = std::move(why);
    uc_emu_stop(uc);
  }
  void Fail(const char* what, std::uint16_t ax) {
    char why[96];
    std::snprintf(why, sizeof why, "%s, AX=%04X", what, ax);
    Stop(why);
  }

  bool TextMode() const { return mode == 3 || mode == 7; }
  std::uint32_t VideoBase() const { return mode == 7 ? 0xB0000 : 0xB8000; }
  std::uint32_t VideoSize() const { return static_cast<std::uint32_t>(rows) * 160; }

  void FillScreen(std::uint16_t cell) {
    std::string cells;
    for (int i = 0; i < rows * 80; ++i)
      cells += {static_cast<char>(cell & 0xFF), static_cast<char>(cell >> 8)};
    Write(VideoBase(), cells);
  }
  // The mode, columns, page, rows and cursor shape where the BIOS keeps them.
  void WriteBiosData() {
    const bool forty = mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13;
    Write(kBiosData + 0x49, std::string(1, static_cast<char>(mode)));
    Write(kBiosData + 0x4A, std::string{static_cast<char>(forty ? 40 : 80), 0});
    Write(kBiosData + 0x4E, std::string(2, '\0'));
    Write(kBiosData + 0x62, std::string(1, '\0'));
    Write(kBiosData + 0x84, std::string(1, static_cast<char>(rows - 1)));
    WriteCursorShape();
  }
  void WriteCursorShape() {
    Write(kBiosData + 0x60,
          std::string{static_cast<char>(cursorShape & 0xFF), static_cast<char>(cursorShape >> 8)});
  }
  void NoteLastRow() {
    if (!TextMode()) return;
    const std::string cells = Read(VideoBase() + VideoSize() - 160, 160);
    std::string row;
    for (std::size_t i = 0; i < cells.size(); i += 2) row += cells[i];
    if (run.lastRows.empty() || run.lastRows.back() != row) run.lastRows.push_back(row);
  }
  VideoScreen Screen() {
    VideoScreen screen;
    if (TextMode()) {
      const std::string bytes = Read(VideoBase(), VideoSize());
      for (std::size_t i = 0; i < bytes.size(); i += 2) {
        screen.cells.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                                          static_cast<unsigned char>(bytes[i + 1]) << 8));
      }
    }
    screen.cursorShown = (cursorShape & 0x2000) == 0;
    screen.cursorShape = cursorShape;
    screen.cursorRow = cursorRow;
    screen.cursorColumn = cursorColumn;
    screen.blinking = blinking;
    return screen;
  }

  void Bios10() {
    const std::uint16_t ax = Reg(UC_X86_REG_AX);
    const std::uint16_t bx = Reg(UC_X86_REG_BX);
    const std::uint16_t cx = Reg(UC_X86_REG_CX);
    const std::uint16_t dx = Reg(UC_X86_REG_DX);
    switch (ax >> 8) {
      case 0x0F:  // the mode, its columns, page 0
        SetReg(UC_X86_REG_AX, static_cast<std::uint16_t>(Read(kBiosData + 0x4A, 1)[0] << 8 | mode));
        SetReg(UC_X86_REG_BX, bx & 0x00FF);
        return;
      case 0x00:  // set the mode: only the 80-column colour text mode is asked for
        if ((ax & 0xFF) != 3) return Fail("int 10h sets a mode other than 3", ax);
        mode = 3;
        rows = 25;
        cursorShape = 0x0607;
        WriteBiosData();
        FillScreen(kBlank);
        cursorRow = cursorColumn = 0;
        Write(kBiosData + 0x50, std::string(2, '\0'));
        return;
      case 0x06: {  // scroll up: all of the screen, with light grey on black, clears it
        const int columns = static_cast<unsigned char>(Read(kBiosData + 0x4A, 1)[0]);
        if ((ax & 0xFF) != 0 || cx != 0 || dx != ((rows - 1) << 8 | (columns - 1)) || (bx >> 8) != 0x07) {
          return Fail("int 10h scrolls only part of the screen", ax);
        }
        if (TextMode()) FillScreen(kBlank);
        run.shown += "<CLS>\r\n";
        return;
      }
      case 0x01:
        cursorShape = cx;
        WriteCursorShape();
        return;
      case 0x02:  // the cursor, on page 0
        if ((bx >> 8) != 0 || (dx >> 8) >= rows || (dx & 0xFF) >= 80)
          return Fail("int 10h cursor off the screen", ax);
        cursorRow = dx >> 8;
        cursorColumn = dx & 0xFF;
        Write(kBiosData + 0x50, std::string{static_cast<char>(cursorColumn), static_cast<char>(cursorRow)});
        return;
      case 0x03:
        if ((bx >> 8) != 0) return Fail("int 10h cursor of another page", ax);
        SetReg(UC_X86_REG_CX, cursorShape);
        SetReg(UC_X86_REG_DX, static_cast<std::uint16_t>(cursorRow << 8 | cursorColumn));
        return;
      case 0x1A:  // display combination: a colour VGA, which has no CGA snow to wait out
        if ((ax & 0xFF) != 0) return Fail("unknown int 10h 1Ah call", ax);
        SetReg(UC_X86_REG_AX, 0x001A);
        SetReg(UC_X86_REG_BX, 0x0008);
        return;
      case 0x10:  // the attribute's top bit: blinking or bright background
        if ((ax & 0xFF) != 0x03 || (bx & 0xFF) > 1) return Fail("unknown int 10h 10h call", ax);
        blinking = (bx & 0xFF) == 1;
        return;
    }
    Fail("unknown int 10h service", ax);
  }

  void Bios16() {
    const std::uint16_t ax = Reg(UC_X86_REG_AX);
    if ((ax >> 8) == 1) {  // is a key waiting? (zero flag clear, and the key, when one is)
      const bool waiting = biosKeysTaken < biosKeys.size();
      SetFlag(kZeroFlag, !waiting);
      if (waiting) SetReg(UC_X86_REG_AX, biosKeys[biosKeysTaken]);
      return;
    }
    if ((ax >> 8) != 0) return Fail("unknown int 16h service", ax);
    run.screens.push_back(Screen());
    if (biosKeysTaken == biosKeys.size()) return Stop("waits for a key at the keyboard, and none will come");
    SetReg(UC_X86_REG_AX, biosKeys[biosKeysTaken++]);
  }

  // Takes up to `count` keys; each key taken leaves its mark in what is shown.
  std::string_view TakeKeys(std::size_t count) {
    const std::string_view taken = keys.substr(0, count);
    keys.remove_prefix(taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i) run.shown += "<KEY>\r\n";
    return taken;
  }

  void Dos21() {
    const std::uint16_t ax = Reg(UC_X86_REG_AX);
    const std::uint16_t bx = Reg(UC_X86_REG_BX);
    const std::uint16_t cx = Reg(UC_X86_REG_CX);
    const std::uint16_t dx = Reg(UC_X86_REG_DX);
    const std::uint32_t dsDx = Linear(Reg(UC_X86_REG_DS), dx);
    SetCarry(false);
    switch (ax >> 8) {
      case 0x08:  // a key from standard input, no echo
        if (source != KeySource::Console) return Fail("int 21h 08h on a redirected input", ax);
        if (keys.empty()) return Stop("waits for a key at the console, and none will come");
        SetReg(UC_X86_REG_AX, (ax & 0xFF00) | static_cast<unsigned char>(TakeKeys(1)[0]));
        return;
      case 0x44: {  // device information: the console, or a file
        if (ax != 0x4400 || bx > 2) return Fail("unknown int 21h 44h call", ax);
        const bool console = bx == 0 ? source == KeySource::Console : bx == 1 ? outputToConsole : true;
        SetReg(UC_X86_REG_DX, console ? 0x80D3 : 0x0002);
        return;
      }
      case 0x40:  // write
        if (bx != 1 && bx != 2) return Fail("write to an unknown handle", ax);
        (bx == 1 ? run.shown : run.errors) += Read(dsDx, cx);
        SetReg(UC_X86_REG_AX, cx);
        return;
      case 0x3F: {  // read
        std::string bytes;
        if (bx == 0 && source == KeySource::Redirected) {
          bytes = std::string(TakeKeys(cx));
        } else if (bx == kProgramHandle && programOpen) {
          bytes = program.substr(std::min<std::size_t>(programPos, program.size()), cx);
          programPos += static_cast<std::uint32_t>(bytes.size());
        } else {
          return Fail("read from an unknown handle", ax);
        }
        Write(dsDx, bytes);
        SetReg(UC_X86_REG_AX, static_cast<std::uint16_t>(bytes.size()));
        return;
      }
      case 0x3D:  // open
        if (ReadName(dsDx) != kProgramPath || (ax & 0xFF) != 0 || !programOpens) {
          SetReg(UC_X86_REG_AX, 2);
          SetCarry(true);
          return;
        }
        programOpen = true;
        programPos = 0;
        SetReg(UC_X86_REG_AX, kProgramHandle);
        return;
      case 0x42:  // seek from the start or the end
        if (bx != kProgramHandle || !programOpen || (ax & 0xFF) == 1 || (ax & 0xFF) > 2) {
          return Fail("unknown seek", ax);
        }
        programPos = (std::uint32_t{cx} << 16 | dx) + ((ax & 0xFF) == 2 ? program.size() : 0);
        SetReg(UC_X86_REG_AX, static_cast<std::uint16_t>(programPos));
        SetReg(UC_X86_REG_DX, static_cast<std::uint16_t>(programPos >> 16));
        return;
      case 0x3E:  // close
        if (bx != kProgramHandle || !programOpen) return Fail("close of an unknown handle", ax);
        programOpen = false;
        return;
      case 0x71:  // long file names: DOS 5 has none
        SetReg(UC_X86_REG_AX, 0x7100);
        SetCarry(true);
        return;
      case 0x35:  // an interrupt vector, from the table at 0
        SetReg(UC_X86_REG_BX, Word(Read((ax & 0xFF) * 4u, 4), 0));
        SetReg(UC_X86_REG_ES, Word(Read((ax & 0xFF) * 4u, 4), 2));
        return;
      case 0x25:
        Write((ax & 0xFF) * 4u, std::string{static_cast<char>(dx & 0xFF), static_cast<char>(dx >> 8),
                                            static_cast<char>(Reg(UC_X86_REG_DS) & 0xFF),
                                            static_cast<char>(Reg(UC_X86_REG_DS) >> 8)});
        return;
      case 0x30:  // the DOS version: 5.0
        SetReg(UC_X86_REG_AX, 0x0005);
        SetReg(UC_X86_REG_BX, 0);
        SetReg(UC_X86_REG_CX, 0);
        return;
      case 0x4A: {  // resize the program's memory: it may only shrink
        const std::uint32_t bytes = std::uint32_t{bx} * 16;
        if (Reg(UC_X86_REG_ES) != kPspSegment || bytes > run.memory) {
          SetReg(UC_X86_REG_AX, 8);
          SetReg(UC_X86_REG_BX, static_cast<std::uint16_t>(run.memory / 16));
          SetCarry(true);
          return;
        }
        ownedEnd = ownedBegin + bytes;
        return;
      }
      case 0x4C:  // exit
        run.exitCode = ax & 0xFF;
        run.screens.push_back(Screen());
        uc_emu_stop(uc);
        return;
    }
    Fail("unknown int 21h service", ax);
  }
};

void OnInterrupt(uc_engine*, std::uint32_t number, void* data) {
  auto& m = *static_cast<Machine*>(data);
  if (number == 0x10) {
    m.Bios10();
  } else if (number == 0x16) {
    m.Bios16();
  } else if (number == 0x21) {
    m.Dos21();
  } else {
    char why[48];
    std::snprintf(why, sizeof why, "interrupt %02Xh", number);
    m.Stop(why);
  }
}

bool OnWrite(uc_engine* uc, uc_mem_type, std::uint64_t address, int size, std::int64_t, void* data) {
  auto& m = *static_cast<Machine*>(data);
  const bool onScreen =
      m.TextMode() && address >= m.VideoBase() && address + size <= m.VideoBase() + m.VideoSize();
  if ((address < m.ownedBegin || address + size > m.ownedEnd) && !onScreen) {
    int cs = 0, ip = 0;
    uc_reg_read(uc, UC_X86_REG_CS, &cs);
    uc_reg_read(uc, UC_X86_REG_IP, &ip);
    char why[80];
    std::snprintf(why, sizeof why, "writes at %05llX, outside its memory (at %04X:%04X)",
                  static_cast<unsigned long long>(address), cs & 0xFFFF, ip & 0xFFFF);
    m.Stop(why);
  }
  return true;
}

// The BIOS clock ticks as the program reads it, so that a loop waiting for the next tick
// (a Delay calibration) ends: after a read, which the next one sees. Unicorn 2.0's real
// mode cannot watch reads before they happen: while any such hook is in place, each read
// first stores the instruction's linear address in EIP, and a far return, which sets IP
// before it reads CS, then lands at that address as an offset in the new CS.
void OnClockRead(uc_engine* uc, uc_mem_type, std::uint64_t, int, std::int64_t, void* data) {
  auto& m = *static_cast<Machine*>(data);
  m.NoteLastRow();
  if (++m.clockReads % m.readsPerTick != 0) return;
  const std::uint16_t ticks = static_cast<std::uint16_t>(Word(m.Read(kTimerTicks, 2), 0) + 1);
  uc_mem_write(uc, kTimerTicks, &ticks, 2);
}

// Puts the program in memory as DOS does and sets the registers it starts with.
// Returns the linear address where it starts.
std::uint32_t Load(Machine& m) {
  const std::string& file = m.program;
  const std::uint32_t psp = Linear(kPspSegment, 0);
  std::uint16_t cs = kPspSegment, ip = 0x100, ss = kPspSegment, sp = 0xFFFE;
  m.ownedBegin = psp;
  if (file.size() >= 28 && file.starts_with("MZ")) {
    // The image is the file's pages less the header, whole pages as MS-DOS reads them.
    m.run.loadedAsExe = true;
    const std::uint32_t header = Word(file, 8) * 16u;
    const std::uint32_t image = Word(file, 4) * 512u - header;
    const std::uint16_t load = kPspSegment + 0x10;
    m.Write(Linear(load, 0), std::string_view(file).substr(header, image));
    // Each relocation names a word of the image that holds a segment: the load segment is added.
    for (std::uint32_t i = 0, at = Word(file, 24); i < Word(file, 6) && at + 4 <= file.size(); ++i, at += 4) {
      const std::uint32_t where =
          Linear(static_cast<std::uint16_t>(load + Word(file, at + 2)), Word(file, at));
      const std::uint16_t segment = static_cast<std::uint16_t>(Word(m.Read(where, 2), 0) + load);
      uc_mem_write(m.uc, where, &segment, 2);
    }
    m.run.memory = 0x100 + image + Word(file, 10) * 16u;
    ss = static_cast<std::uint16_t>(load + Word(file, 14));
    sp = Word(file, 16);
    ip = Word(file, 20);
    cs = static_cast<std::uint16_t>(load + Word(file, 22));
  } else {
    if (file.size() >= 0xFF00) {
      m.run.fault = "MS-DOS does not load a .COM file of 65280 bytes or more";
      return 0;
    }
    m.Write(psp + 0x100, file);
    m.run.memory = 0x10000;
    m.Write(Linear(ss, sp), std::string(2, '\0'));  // a near return to the PSP's int 20h
  }
  m.ownedEnd = psp + m.run.memory;

  const std::string environment = std::string("COMSPEC=C:\\COMMAND.COM\0\0\1\0", 26) + kProgramPath + '\0';
  m.Write(Linear(kEnvironmentSegment, 0), environment);
  std::string prefix(0x100, '\0');
  prefix[0] = '\xCD';
  prefix[1] = 0x20;
  prefix[2] = static_cast<char>((kMemoryTop >> 4) & 0xFF);
  prefix[3] = static_cast<char>(kMemoryTop >> 12);
  prefix[0x2C] = static_cast<char>(kEnvironmentSegment & 0xFF);
  prefix[0x2D] = static_cast<char>(kEnvironmentSegment >> 8);
  prefix[0x81] = '\r';
  m.Write(psp, prefix);
  m.WriteBiosData();
  // What an earlier program left on the screen, which the viewer must not leave there.
  if (m.TextMode()) m.FillScreen(0x1F00 | 'X');

  m.SetReg(UC_X86_REG_CS, cs);
  m.SetReg(UC_X86_REG_SS, ss);
  m.SetReg(UC_X86_REG_SP, sp);
  m.SetReg(UC_X86_REG_DS, kPspSegment);
  m.SetReg(UC_X86_REG_ES, kPspSegment);
  m.SetReg(UC_X86_REG_AX, 0);
  m.SetReg(UC_X86_REG_CX, 0xFF);
  return Linear(cs, ip);
}

}  // namespace

DosRun RunDosProgram(const std::string& file, std::string_view keys, KeySource source, bool fileOpens) {
  DosSetup setup;
  setup.keys = keys;
  setup.source = source;
  setup.fileOpens = fileOpens;
  return RunDosProgram(file, setup);
}

DosRun RunDosProgram(const std::string& file, const DosSetup& setup) {
  Machine m;
  m.programOpens = setup.fileOpens;
  m.keys = setup.keys;
  m.source = setup.source;
  m.outputToConsole = setup.outputToConsole;
  m.biosKeys = setup.biosKeys;
  m.mode = setup.videoMode;
  m.rows = setup.screenRows;
  m.readsPerTick = setup.clockReadsPerTick;
  std::ifstream in(file, std::ios::binary);
  m.program.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    m.run.fault = "cannot read " + file;
    return m.run;
  }
  if (uc_open(UC_ARCH_X86, UC_MODE_16, &m.uc) != UC_ERR_OK) {
    m.run.fault = "no Unicorn engine";
    return m.run;
  }
  uc_mem_map(m.uc, 0, kVideoEnd, UC_PROT_ALL);
  const std::uint32_t start = Load(m);
  if (!m.run.fault.empty()) return m.run;
  uc_hook interrupts, writes, clock;
  uc_hook_add(m.uc, &interrupts, UC_HOOK_INTR, reinterpret_cast<void*>(OnInterrupt), &m, 1, 0);
  uc_hook_add(m.uc, &writes, UC_HOOK_MEM_WRITE, reinterpret_cast<void*>(OnWrite), &m, 1, 0);
  uc_hook_add(m.uc, &clock, UC_HOOK_MEM_READ_AFTER, reinterpret_cast<void*>(OnClockRead), &m, kTimerTicks,
              kTimerTicks + 1);
  const uc_err err = uc_emu_start(m.uc, start, kMemoryTop, 0, kMostInstructions);
  if (err != UC_ERR_OK && m.run.fault.empty()) m.run.fault = std::string("emulation: ") + uc_strerror(err);
  if (m.run.exitCode < 0 && m.run.fault.empty()) {
    char where[48];
    std::snprintf(where, sizeof where, "did not exit (stopped at %04X:%04X)", m.Reg(UC_X86_REG_CS),
                  m.Reg(UC_X86_REG_IP));
    m.run.fault = where;
  }
  return m.run;
}

}  // namespace lumifold::test

// LeakSanitizer: Unicorn 2.0 loses a page's code bitmap when a run is stopped from a hook
// (tb_invalidate_phys_page_fast). The tests' own code is not listed here.
// NOLINTNEXTLINE(readability-identifier-naming): the name LeakSanitizer looks for.
extern "C" const char* __lsan_default_suppressions() { return "leak:libunicorn\n"; }
