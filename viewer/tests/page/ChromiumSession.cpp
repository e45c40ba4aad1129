#include "ChromiumSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace page_testing {

namespace {

// Long enough for software WebGL to draw a large board on a busy machine.
constexpr int kDeadlineSeconds = 120;

}  // namespace

ChromiumSession::~ChromiumSession() {
  if (toBrowser_ >= 0) close(toBrowser_);
  if (fromBrowser_ >= 0) close(fromBrowser_);
  if (pid_ > 0) {
    // The browser ends when its pipe closes; make sure of it.
    kill(pid_, SIGTERM);
    int status = 0;
    for (int k = 0; k < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++k) usleep(50000);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
}

bool ChromiumSession::start(const std::string& profileFolder, int width, int height, std::string& error) {
  int commands[2], replies[2];
  if (pipe(commands) != 0 || pipe(replies) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  const std::string profile = "--user-data-dir=" + profileFolder;
  const std::string window = "--window-size=" + std::to_string(width) + "," + std::to_string(height);
  std::vector<std::string> args = {kChromium,
                                   "--headless",
                                   "--no-sandbox",
                                   "--disable-gpu",
                                   "--use-gl=angle",
                                   "--use-angle=swiftshader",
                                   "--enable-unsafe-swiftshader",
                                   "--disable-quic",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--disable-extensions",
                                   "--hide-scrollbars",
                                   "--force-device-scale-factor=1",
                                   "--remote-debugging-pipe",
                                   profile,
                                   window,
                                   "about:blank"};
  pid_ = fork();
  if (pid_ < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (pid_ == 0) {
    // The browser reads commands from descriptor 3 and writes to 4; its own
    // chatter goes nowhere.
    dup2(commands[0], 3);
    dup2(replies[1], 4);
    for (int fd = 5; fd < 1024; ++fd) close(fd);
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(commands[0]);
  close(replies[1]);
  toBrowser_ = commands[1];
  fromBrowser_ = replies[0];
  signal(SIGPIPE, SIG_IGN);

  nlohmann::json result;
  if (!call("Target.createTarget", {{"url", "about:blank"}}, result, error, true)) return false;
  const std::string target = result.value("targetId", "");
  if (!call("Target.attachToTarget", {{"targetId", target}, {"flatten", true}}, result, error, true)) return false;
  session_ = result.value("sessionId", "");
  if (session_.empty()) {
    error = "no session for the page";
    return false;
  }
  return call("Network.enable", nlohmann::json::object(), result, error) &&
         call("Page.enable", nlohmann::json::object(), result, error) &&
         call("Runtime.enable", nlohmann::json::object(), result, error);
}

bool ChromiumSession::send(const nlohmann::json& message, std::string& error) {
  std::string text = message.dump();
  text.push_back('\0');
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(toBrowser_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = "the browser closed its pipe";
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ChromiumSession::receive(nlohmann::json& message, std::string& error) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kDeadlineSeconds);
  while (true) {
    const size_t end = pending_.find('\0');
    if (end != std::string::npos) {
      message = nlohmann::json::parse(pending_.substr(0, end), nullptr, false);
      pending_.erase(0, end + 1);
      if (message.is_discarded()) {
        error = "the browser sent a message that is not JSON";
        return false;
      }
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      error = "no answer from the browser within " + std::to_string(kDeadlineSeconds) + " s";
      return false;
    }
    pollfd waiting{fromBrowser_, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buffer[1 << 16];
    const ssize_t n = read(fromBrowser_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = "the browser ended";
      return false;
    }
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

bool ChromiumSession::call(const std::string& method, const nlohmann::json& params, nlohmann::json& result,
                           std::string& error, bool toBrowser) {
  const int id = nextId_++;
  nlohmann::json message = {{"id", id}, {"method", method}, {"params", params}};
  if (!toBrowser) message["sessionId"] = session_;
  if (!send(message, error)) return false;
  while (true) {
    nlohmann::json reply;
    if (!receive(reply, error)) {
      error = method + ": " + error;
      return false;
    }
    if (reply.contains("id") && reply["id"] == id) {
      if (reply.contains("error")) {
        error = method + ": " + reply["error"].dump();
        return false;
      }
      result = reply.value("result", nlohmann::json::object());
      return true;
    }
    if (reply.contains("method") && reply.value("sessionId", "") == session_) events_.push_back(reply);
  }
}

bool ChromiumSession::evaluate(const std::string& expression, nlohmann::json& value, std::string& error) {
  nlohmann::json result;
  if (!call("Runtime.evaluate", {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}},
            result, error))
    return false;
  if (result.contains("exceptionDetails")) {
    error = expression + ": " + result["exceptionDetails"].dump();
    return false;
  }
  value = result["result"].value("value", nlohmann::json());
  return true;
}

bool ChromiumSession::waitForEvent(const std::string& method, std::string& error) {
  for (const nlohmann::json& event : events_)
    if (event.value("method", "") == method) return true;
  while (true) {
    nlohmann::json message;
    if (!receive(message, error)) {
      error = "waiting for " + method + ": " + error;
      return false;
    }
    if (!message.contains("method") || message.value("sessionId", "") != session_) continue;
    events_.push_back(message);
    if (message.value("method", "") == method) return true;
  }
}

}  // namespace page_testing
