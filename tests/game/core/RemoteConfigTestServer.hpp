#pragma once
// A tiny HTTP server for the remote configuration tests: listens on 127.0.0.1 (a free port), takes at most
// one connection, reads the request head and then either sends one canned response and closes, or stays
// silent until it is stopped. Everything is bounded: it gives up after `lifetime`, and the destructor stops
// it and waits for its thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class RemoteConfigTestServer {
public:
    enum class Mode { Respond, Silent };

    RemoteConfigTestServer(std::string response, Mode mode,
                           std::chrono::milliseconds lifetime = std::chrono::milliseconds(8000))
        : response_(std::move(response)), mode_(mode) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) return;
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(listener_);
            listener_ = -1;
            return;
        }
        port_ = ntohs(address.sin_port);
        deadline_ = std::chrono::steady_clock::now() + lifetime;
        thread_ = std::thread([this] { Serve(); });
    }

    ~RemoteConfigTestServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }

    RemoteConfigTestServer(const RemoteConfigTestServer&) = delete;
    RemoteConfigTestServer& operator=(const RemoteConfigTestServer&) = delete;

    bool listening() const { return port_ != 0; }
    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Whether a client connected and sent its request head.
    bool requestSeen() const { return requestSeen_; }

    static std::string Ok(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    // No Content-Length: the client only learns the size while the body streams in.
    static std::string OkStreamed(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + body;
    }

private:
    // Waits for fd to become ready for `events` in short slices, until stopped or past the deadline.
    bool WaitFor(int fd, short events) {
        while (!stop_ && std::chrono::steady_clock::now() < deadline_) {
            pollfd p{fd, events, 0};
            const int n = ::poll(&p, 1, 20);
            if (n > 0) return true;
            if (n < 0) return false;
        }
        return false;
    }

    void Serve() {
        if (!WaitFor(listener_, POLLIN)) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && WaitFor(client, POLLIN)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        requestSeen_ = head.find("\r\n\r\n") != std::string::npos;
        if (mode_ == Mode::Respond) {
            size_t sent = 0;
            while (sent < response_.size() && WaitFor(client, POLLOUT)) {
                const ssize_t n = ::send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;  // the client hung up (it may abort an oversized body)
                sent += static_cast<size_t>(n);
            }
        } else {
            while (!stop_ && std::chrono::steady_clock::now() < deadline_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        ::close(client);
    }

    std::string response_;
    Mode mode_;
    int listener_ = -1;
    int port_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> requestSeen_{false};
    std::thread thread_;
};
