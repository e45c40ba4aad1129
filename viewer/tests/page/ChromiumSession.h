#pragma once
// Headless Chromium driven over its DevTools protocol through a pipe: one
// page target, commands answered in order, events kept for inspection. Every
// wait ends after a deadline with a failure instead of hanging the test.

#include <sys/types.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace page_testing {

// Where Debian's chromium package puts the browser.
constexpr const char* kChromium = "/usr/bin/chromium";

class ChromiumSession {
 public:
  ChromiumSession() = default;
  ~ChromiumSession();
  ChromiumSession(const ChromiumSession&) = delete;
  ChromiumSession& operator=(const ChromiumSession&) = delete;

  // Starts the browser with a fresh profile in profileFolder and a window of
  // width x height CSS pixels, software WebGL, no network services of its
  // own, and attaches to a blank page with network events on. False with
  // error set when any step fails.
  bool start(const std::string& profileFolder, int width, int height, std::string& error);

  // Sends method with params to the page (or to the browser with
  // toBrowser) and returns the result; false with error set (the protocol's
  // error or a timeout).
  bool call(const std::string& method, const nlohmann::json& params, nlohmann::json& result, std::string& error,
            bool toBrowser = false);

  // Evaluates expression in the page, awaiting a promise it gives; value is
  // its JSON value. A thrown exception is an error.
  bool evaluate(const std::string& expression, nlohmann::json& value, std::string& error);

  // Waits for an event of the page named method (one seen already counts).
  bool waitForEvent(const std::string& method, std::string& error);

  // Every event of the page received so far.
  const std::vector<nlohmann::json>& events() const { return events_; }

 private:
  bool send(const nlohmann::json& message, std::string& error);
  // Reads one message; false after the deadline or when the pipe closes.
  bool receive(nlohmann::json& message, std::string& error);

  pid_t pid_ = -1;
  int toBrowser_ = -1;
  int fromBrowser_ = -1;
  int nextId_ = 1;
  std::string session_;
  std::string pending_;  // bytes read past the last message
  std::vector<nlohmann::json> events_;
};

}  // namespace page_testing
