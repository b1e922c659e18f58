#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace foreground_test {

// A compositor's socket played by the test: a thread accepts connections at `path` and hands
// what each sends to `answer`, which consumes it and returns the reply (and may ask for the
// connection to be closed after it, as a request socket does).
class FakeUnixServer {
 public:
  using Answer = std::function<std::string(std::string& received, bool& closeAfter)>;
  FakeUnixServer(std::string path, Answer answer);
  ~FakeUnixServer();
  FakeUnixServer(const FakeUnixServer&) = delete;
  FakeUnixServer& operator=(const FakeUnixServer&) = delete;

  // Sends to every open connection, as the compositor sends events; first awaits the
  // connection that the code under test made, which the server thread accepts on its own time.
  void Push(const std::string& bytes);
  // Closes every connection, as a compositor that restarts does.
  void DropConnections();
  int Connections();

 private:
  void Run();

  std::string m_path;
  Answer m_answer;
  int m_listener = -1;
  int m_wake[2] = {-1, -1};
  std::mutex m_mutex;
  std::condition_variable m_connected;
  std::vector<int> m_clients;
  std::vector<std::string> m_received;
  std::thread m_thread;
};

}  // namespace foreground_test
