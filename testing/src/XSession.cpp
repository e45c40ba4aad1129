#include "testing/XSession.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

namespace {

// Waits up to timeoutMs for pid to end; returns the decoded status or -1.
int waitFor(pid_t pid, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
      return -1;
    }
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() >= end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (waitFor(pid, 3000) == -1) {
    kill(pid, SIGKILL);
    waitFor(pid, 3000);
  }
  pid = -1;
}

}  // namespace

XSession::XSession(int width, int height) : width_(width), height_(height) {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  server_ = fork();
  if (server_ == 0) {
    close(fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (server_ < 0) {
    close(fds[0]);
    return;
  }
  // Xvfb writes its display number to the pipe once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    if (poll(&p, 1, 200) <= 0) continue;
    char c;
    const ssize_t n = read(fds[0], &c, 1);
    if (n <= 0 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    stop(server_);
    return;
  }
  display_ = std::atoi(number.c_str());
}

XSession::~XSession() {
  terminate();
  stop(server_);
}

bool XSession::launch(const std::vector<std::string>& argv, const std::string& dir) {
  if (!ok() || argv.empty()) return false;
  terminate();
  programStatus_ = -1;
  program_ = fork();
  if (program_ == 0) {
    setenv("DISPLAY", display().c_str(), 1);
    // Models the program triangulates are kept in the session's scratch folder, never the user's cache.
    setenv("XDG_CACHE_HOME", scratch_.file("cache").c_str(), 1);
    // In sanitizer builds the program's GL driver is unloaded at exit, which
    // turns its never-freed blocks into unattributable leak reports; the
    // program's own leaks are checked in-process by the unit suites.
    const char* asan = getenv("ASAN_OPTIONS");
    const std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    if (chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return program_ > 0;
}

bool XSession::running() {
  if (program_ <= 0) return false;
  const int s = waitFor(program_, 0);
  if (s == -1) return true;
  programStatus_ = s;
  program_ = -1;
  return false;
}

int XSession::waitExit(int timeoutMs) {
  if (program_ <= 0) return programStatus_;
  const int s = waitFor(program_, timeoutMs);
  if (s != -1) {
    programStatus_ = s;
    program_ = -1;
  }
  return s;
}

void XSession::terminate() { stop(program_); }

int XSession::run(const std::string& commandLine) {
  const std::string cmd = "DISPLAY=" + display() + " " + commandLine;
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool XSession::xdotool(const std::string& args) { return ok() && run("xdotool " + args + " >/dev/null 2>&1") == 0; }

bool XSession::waitForWindow(const std::string& title, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (xdotool("search --onlyvisible --name '" + title + "'")) return true;
    sleepMs(100);
  }
  return false;
}

RgbImage XSession::screenshot(int x, int y, int width, int height) {
  RgbImage out;
  if (!ok() || !scratch_.ok()) return out;
  const std::string file = scratch_.file("shot.png");
  if (run("import -silent -window root png24:'" + file + "' >/dev/null 2>&1") != 0) return out;
  RgbImage full;
  if (!readPng(file, full)) return out;
  if (x < 0 || y < 0 || x + width > full.width || y + height > full.height) return out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height * 3);
  for (int r = 0; r < height; ++r)
    std::memcpy(&out.pixels[static_cast<size_t>(r) * width * 3], full.at(x, y + r), static_cast<size_t>(width) * 3);
  return out;
}

void XSession::sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace testing_support
