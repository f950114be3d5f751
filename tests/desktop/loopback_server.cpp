/*
 * Runs a small HTTP server on the loopback addresses that notes the first line of what each
 * connection sends and answers with content that turns a page magenta, so a request that gets
 * through shows both in the list and on the screen. The constructor opens the sockets and starts a
 * thread in Serve, which hands one connection at a time to Answer. The request list is shared
 * between that thread and callers of Requests, under a mutex. The destructor stops the thread
 * through a pipe before it closes the descriptors.
 */
#include "tests/desktop/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace corvane_test {
namespace {

constexpr char kLeakPage[] = "<!DOCTYPE html><html><body style=\"background: #ff00ff\">leak</body></html>";
// The body may not be parsed yet when the script runs from the head, so the root element is
// coloured too.
constexpr char kLeakScript[] =
    "document.documentElement.style.background = '#ff00ff';"
    "if (document.body) document.body.style.background = '#ff00ff';";
// With !important the colour wins over a page's ordinary background rules.
constexpr char kLeakSheet[] = "html, body { background: #ff00ff !important; }";

// Returns a listening socket bound to the family's loopback address, or -1; port 0 lets the kernel
// choose a free one.
int Listen(int family, int port) {
  const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  int bound = -1;
  if (family == AF_INET) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  } else {
    ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(static_cast<std::uint16_t>(port));
    address.sin6_addr = in6addr_loopback;
    bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  if (bound != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool EndsWith(const std::string& text, const char* end) {
  const std::size_t size = std::strlen(end);
  // The size test comes first because the subtraction would wrap for a text shorter than the
  // ending.
  return text.size() >= size && text.compare(text.size() - size, size, end) == 0;
}

}  // namespace

LoopbackServer::LoopbackServer() {
  m_v4 = Listen(AF_INET, 0);
  if (m_v4 < 0) return;
  sockaddr_in address{};
  socklen_t size = sizeof address;
  ::getsockname(m_v4, reinterpret_cast<sockaddr*>(&address), &size);
  m_nPort = ntohs(address.sin_port);
  // IPv6 takes the port the kernel gave IPv4, so the URLs differ in the host alone. If this fails,
  // Serve polls without it.
  m_v6 = Listen(AF_INET6, m_nPort);
  if (::pipe2(m_stop, O_CLOEXEC) != 0) return;
  m_thread = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  if (m_thread.joinable()) {
    const char stop = 0;
    (void)!::write(m_stop[1], &stop, 1);
    // Joining comes before closing, since the thread still uses these descriptors until Serve
    // returns.
    m_thread.join();
  }
  for (int fd : {m_v4, m_v6, m_stop[0], m_stop[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

std::string LoopbackServer::Url() const { return "http://127.0.0.1:" + std::to_string(m_nPort); }
std::string LoopbackServer::Ipv6Url() const { return "http://[::1]:" + std::to_string(m_nPort); }

std::map<std::string, std::string> LoopbackServer::Addresses() const {
  return {{"S", Url()}, {"S6", Ipv6Url()}, {"W", "ws://127.0.0.1:" + std::to_string(m_nPort)}};
}

std::string FillIn(std::string text, const std::map<std::string, std::string>& values) {
  for (const auto& [name, value] : values) {
    const std::string key = "{" + name + "}";
    // The search resumes behind the inserted value, so a value containing its own key cannot loop
    // forever. With S, "{S}/a.js" becomes the server's URL followed by "/a.js", while "{S6}" is
    // left for its own entry.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  }
  return text;
}

std::vector<std::string> LoopbackServer::Requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

void LoopbackServer::Serve() {
  for (;;) {
    pollfd ready[3] = {{m_stop[0], POLLIN, 0}, {m_v4, POLLIN, 0}, {m_v6, POLLIN, 0}};
    if (::poll(ready, m_v6 >= 0 ? 3 : 2, -1) < 0) continue;
    // The stop pipe is looked at before the listeners, so connections still waiting then go
    // unanswered.
    if (ready[0].revents != 0) return;
    for (int i = 1; i < 3; ++i) {
      if (ready[i].fd < 0 || (ready[i].revents & POLLIN) == 0) continue;
      const int connection = ::accept4(ready[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection >= 0) Answer(connection);
    }
  }
}

// One request per connection: its head is read (for at most two seconds),
// noted, and answered; the connection is then closed.
void LoopbackServer::Answer(int connection) {
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd readable{connection, POLLIN, 0};
    // The limit covers each wait, and a silent client holds up the other connections meanwhile.
    if (::poll(&readable, 1, 2000) <= 0) break;
    const ssize_t got = ::read(connection, buffer, sizeof buffer);
    if (got <= 0) break;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  std::string line = head.substr(0, head.find("\r\n"));
  // A connection made ahead of a load sends nothing.
  if (line.empty()) line = "(a connection without a request)";
  {
    // Noted before the reply is written, so a client that has its answer already finds its request
    // in the list.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(line);
  }
  const std::size_t pathStart = line.find(' ') + 1;
  const std::string path = line.substr(pathStart, line.find(' ', pathStart) - pathStart);
  std::string type = "text/html";
  std::string body = kLeakPage;
  std::string extra;
  // Endings are tested before prefixes: "/download.js" is sent as a script, not as an attachment,
  // and "/a.js?x=1" gets the HTML page.
  if (EndsWith(path, ".js")) {
    type = "text/javascript";
    body = kLeakScript;
  } else if (EndsWith(path, ".css")) {
    type = "text/css";
    body = kLeakSheet;
  } else if (path.rfind("/download", 0) == 0) {
    extra = "Content-Disposition: attachment; filename=\"leak.html\"\r\n";
  } else if (path.rfind("/events", 0) == 0) {
    type = "text/event-stream";
    body = "data: leak\n\n";
  }
  const std::string response = "HTTP/1.1 200 OK\r\nContent-Type: " + type +
                               "\r\nAccess-Control-Allow-Origin: *\r\nConnection: close\r\n" + extra +
                               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  (void)!::write(connection, response.data(), response.size());
  ::close(connection);
}

}  // namespace corvane_test
