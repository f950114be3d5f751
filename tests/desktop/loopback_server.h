#pragma once
// A web server of the test's own on the loopback interface, at one port on
// 127.0.0.1 and on [::1] (when the machine has IPv6). It notes every request
// it receives and answers each with something that would show if it ever
// reached a package page: pages, scripts and style sheets that paint the
// page magenta (kLeakColour), readable by every origin; a path that starts
// with "/download" comes as an attachment.

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/screenshot.h"

namespace corvane_test {

inline constexpr Rgb kLeakColour{0xFF, 0x00, 0xFF};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // 0 when no socket could be made.
  int Port() const { return m_nPort; }
  bool HasIpv6() const { return m_v6 >= 0; }
  // "http://127.0.0.1:<port>" and "http://[::1]:<port>".
  std::string Url() const;
  std::string Ipv6Url() const;
  // Its addresses for a page's text: {S} the URL, {S6} the same on [::1],
  // {W} its WebSocket URL.
  std::map<std::string, std::string> Addresses() const;
  // The request lines received so far ("GET /fetch HTTP/1.1"), and a note
  // for each connection that sent none.
  std::vector<std::string> Requests() const;

 private:
  void Serve();
  void Answer(int connection);

  int m_v4 = -1;
  int m_v6 = -1;
  int m_nPort = 0;
  int m_stop[2] = {-1, -1};
  std::thread m_thread;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_requests;
};

// `text` with every "{NAME}" of `values` replaced by its value.
std::string FillIn(std::string text, const std::map<std::string, std::string>& values);

}  // namespace corvane_test
