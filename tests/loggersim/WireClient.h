#pragma once

// A bare client of the simulated logger's link protocol, over TCP or on its
// pseudo-terminal, for tests that drive the logger frame by frame.

#include "base/UniqueFd.h"
#include "halvix/protocol/Frame.h"
#include "halvix/protocol/FrameCodec.h"
#include "halvix/protocol/FrameReader.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane::test {

// A bare client of the link protocol over TCP.
class WireClient {
public:
    explicit WireClient(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }

    // A client on the serial link: the pseudo-terminal's device, raw.
    explicit WireClient(const std::string& ptyPath) : fd_(::open(ptyPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        termios line{};
        EXPECT_EQ(::tcgetattr(fd_.Get(), &line), 0);
        ::cfmakeraw(&line);
        EXPECT_EQ(::tcsetattr(fd_.Get(), TCSANOW, &line), 0);
    }

    void Send(std::uint16_t type, std::uint32_t id, std::vector<std::uint8_t> payload)
    {
        Frame frame;
        frame.requestType = type;
        frame.requestId = id;
        frame.payload = std::move(payload);
        const auto bytes = EncodeFrame(frame).value();
        EXPECT_EQ(::write(fd_.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The next count frames; fewer when the link closes (or nothing comes
    // for long, which only guards against a hang).
    std::vector<Frame> Receive(std::size_t count)
    {
        std::vector<Frame> frames;
        while (frames.size() < count) {
            if (auto frame = reader_.Next()) {
                frames.push_back(std::move(*frame));
                continue;
            }
            pollfd entry{fd_.Get(), POLLIN, 0};
            if (::poll(&entry, 1, 20000) <= 0)
                break;
            std::uint8_t chunk[1024];
            const ssize_t read = ::read(fd_.Get(), chunk, sizeof chunk);
            if (read <= 0) {
                closed_ = true;
                break;
            }
            reader_.Feed(std::span(chunk, static_cast<std::size_t>(read)));
        }
        return frames;
    }

    bool Closed() const { return closed_; }

private:
    UniqueFd fd_;
    FrameReader reader_;
    bool closed_ = false;
};

}  // namespace corvane::test
