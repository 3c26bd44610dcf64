// Simulated switches over real UDP on loopback addresses: the server code on
// a thread of the test, and the server program. Every wait is bounded.
#include "tests/sim/udp/SimUdpServer.h"

#include "tests/fixtures/FakeSessionCallback.h"
#include "protocol/VeskCommands.h"
#include "protocol/VeskAddress.h"
#include "protocol/VeskModelFile.h"
#include "protocol/features/VeskPortStatus.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

extern char** environ;

namespace {

using namespace VeskSim;
using VeskTest::MacOf;

// A UDP socket on 127.0.0.1 that sends requests and waits for replies.
class TLoopbackClient {
public:
    TLoopbackClient()
    {
        m_Fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~TLoopbackClient() { ::close(m_Fd); }
    TLoopbackClient(const TLoopbackClient&) = delete;
    TLoopbackClient& operator=(const TLoopbackClient&) = delete;

    void Send(u32 ip, u16 port, const TDatagram& d)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(ip);
        a.sin_port = htons(port);
        ::sendto(m_Fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }

    // One datagram within timeoutMs, or false.
    bool Receive(TDatagram& out, u32& from, int timeoutMs = 3000)
    {
        pollfd p{m_Fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) != 1)
            return false;
        u8 buffer[2048];
        sockaddr_in a{};
        socklen_t len = sizeof a;
        const ssize_t got = ::recvfrom(m_Fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&a), &len);
        if (got < 0)
            return false;
        out.assign(buffer, buffer + got);
        from = ntohl(a.sin_addr.s_addr);
        return true;
    }

    // Sends a Find and checks the reply: from `ip`, command 0, status 0, the
    // switch's MAC and the product id of `idText`.
    void ExpectFindReply(u32 ip, u16 port, const Vesk::TMacAddr& mac, const char* idText)
    {
        Send(ip, port, VeskTest::MakeDatagram(Vesk::kCmdFind, 0, Vesk::TMacAddr(), std::vector<u8>(4, 0)));
        TDatagram reply;
        u32 from = 0;
        ASSERT_TRUE(Receive(reply, from)) << "no Find reply";
        EXPECT_EQ(from, ip);
        ASSERT_EQ(reply.size(), Vesk::kHeaderSize + 8);
        EXPECT_EQ(Vesk::GetBE16(reply.data()), Vesk::kCmdFind);
        EXPECT_EQ(Vesk::GetBE16(reply.data() + 2), 0);
        EXPECT_EQ(Vesk::TMacAddr(reply.data() + 6), mac);
        EXPECT_EQ(Vesk::GetBE32(reply.data() + 12), Vesk::ProductIdOf(idText));
    }

private:
    int m_Fd = -1;
};

constexpr u32 kLoopback77 = 0x7F00004D; // 127.0.0.77

// Both ways of serving: a socket per switch, and one wildcard socket that
// answers from the address each datagram was sent to.
TEST(SimUdp, ServerThreadAnswersOnItsLoopbackAddress)
{
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "one wildcard socket" : "a socket per switch");
        TSimSwitch a{MacOf(0x020000000001), kLoopback77, TSimModel::FromText("ALDER-8TX", 8, 4)};
        TSimSwitch b{MacOf(0x020000000002), kLoopback77 + 1, TSimModel::FromText("BIRCH-16G2SFP", 18, 8)};
        TSimUdpServer server;
        std::string error;
        ASSERT_TRUE(shared ? server.OpenShared({&a, &b}, 0, error) : server.Open({&a, &b}, 0, error)) << error;
        std::atomic<bool> stop{false};
        std::thread serving([&] { server.Run(stop, std::chrono::steady_clock::now() + std::chrono::seconds(20), 50); });

        TLoopbackClient client;
        client.ExpectFindReply(a.Ip(), server.Port(), a.Mac(), "ALDER-8TX");
        client.ExpectFindReply(b.Ip(), server.Port(), b.Mac(), "BIRCH-16G2SFP");
        // A request for another MAC stays unanswered.
        client.Send(a.Ip(), server.Port(), VeskTest::MakeDatagram(Vesk::kCmdPing2, 0, b.Mac(), std::vector<u8>(4, 0)));
        TDatagram reply;
        u32 from = 0;
        EXPECT_FALSE(client.Receive(reply, from, 200));
        if (shared) {
            // So does an address no switch is served on.
            client.Send(kLoopback77 + 5, server.Port(),
                        VeskTest::MakeDatagram(Vesk::kCmdFind, 0, Vesk::TMacAddr(), std::vector<u8>(4, 0)));
            EXPECT_FALSE(client.Receive(reply, from, 200));
        }

        stop = true;
        serving.join();
    }
}

TEST(SimUdp, ServerRefusesAddressesOutsideLoopback)
{
    TSimSwitch local{MacOf(0x020000000001), kLoopback77 + 2, TSimModel::FromText("ALDER-8TX", 8)};
    TSimSwitch outside{MacOf(0x020000000002), 0x0A000001, TSimModel::FromText("ALDER-8TX", 8)};
    TSimUdpServer server;
    std::string error;
    EXPECT_FALSE(server.Open({&local, &outside}, 0, error));
    EXPECT_NE(error.find("10.0.0.1"), std::string::npos) << error;
    EXPECT_EQ(server.Port(), 0);
}

// Runs the server program with `args`; its stdout is readable from `out`.
pid_t Spawn(std::vector<std::string> args, int& out)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    args.insert(args.begin(), VESK_SIM_SERVER);
    std::vector<char*> argv;
    for (std::string& s : args)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, VESK_SIM_SERVER, &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    out = pipeFds[0];
    return pid;
}

// The child's exit code, waiting at most about five seconds; -1 if it is
// still running.
int WaitExit(pid_t pid)
{
    for (int i = 0; i < 500; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        ::usleep(10000);
    }
    return -1;
}

// The first line the child prints, within five seconds.
std::string ReadLine(int fd)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline && line.find('\n') == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        char c[256];
        if (::poll(&p, 1, 100) != 1)
            continue;
        const ssize_t got = ::read(fd, c, sizeof c);
        if (got <= 0)
            break;
        line.append(c, static_cast<std::size_t>(got));
    }
    return line;
}

TEST(SimUdp, ServerProgramServesFindAndStopsOnSignal)
{
    int out = -1;
    const pid_t pid =
        Spawn({"--base", "127.0.0.80", "--count", "2", "--port", "0", "--model", "CEDAR-5TX", "--seconds", "30"}, out);
    ASSERT_GT(pid, 0);
    const std::string line = ReadLine(out);
    ::close(out);
    const auto at = line.find(" on port ");
    if (at == std::string::npos) {
        ::kill(pid, SIGKILL);
        WaitExit(pid);
        FAIL() << "no start line: " << line;
    }
    const u16 port = static_cast<u16>(std::stoi(line.substr(at + 9)));

    TLoopbackClient client;
    // The MAC is 02:00 and the switch's address.
    client.ExpectFindReply(0x7F000051, port, MacOf(0x02007F000051), "CEDAR-5TX"); // 127.0.0.81

    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
}

TEST(SimUdp, ServerProgramRefusesANonLoopbackBase)
{
    int out = -1;
    const pid_t pid = Spawn({"--base", "10.0.0.1", "--port", "0", "--seconds", "5"}, out);
    ASSERT_GT(pid, 0);
    ::close(out);
    EXPECT_EQ(WaitExit(pid), 1);
}

// The server program, started as the README says, on the port it prints;
// stopped with SIGTERM at the end of the test.
class TServerProgram {
public:
    explicit TServerProgram(std::vector<std::string> args)
    {
        args.insert(args.end(), {"--port", "0", "--seconds", "30"});
        int out = -1;
        m_Pid = Spawn(std::move(args), out);
        if (m_Pid <= 0)
            return;
        m_Line = ReadLine(out);
        ::close(out);
        const auto at = m_Line.find(" on port ");
        if (at != std::string::npos)
            m_Port = static_cast<u16>(std::stoi(m_Line.substr(at + 9)));
    }
    ~TServerProgram()
    {
        if (m_Pid <= 0)
            return;
        ::kill(m_Pid, m_Port ? SIGTERM : SIGKILL);
        WaitExit(m_Pid);
    }
    TServerProgram(const TServerProgram&) = delete;
    TServerProgram& operator=(const TServerProgram&) = delete;

    // The exit code of a server that stops by itself (a refused option).
    int ExitCode()
    {
        const int code = WaitExit(m_Pid);
        m_Pid = 0;
        return code;
    }
    u16 Port() const { return m_Port; }
    const std::string& Line() const { return m_Line; }

private:
    pid_t m_Pid = 0;
    u16 m_Port = 0;
    std::string m_Line;
};

// One request and its reply's payload; empty without a reply or with an error
// status.
std::vector<u8> Ask(TLoopbackClient& client, u32 ip, u16 port, const Vesk::TMacAddr& mac, u16 command,
                    std::vector<u8> payload = std::vector<u8>(4, 0))
{
    client.Send(ip, port, VeskTest::MakeDatagram(command, 0, mac, payload));
    TDatagram reply;
    u32 from = 0;
    if (!client.Receive(reply, from) || reply.size() < Vesk::kHeaderSize || Vesk::GetBE16(reply.data() + 2) != 0)
        return {};
    return std::vector<u8>(reply.begin() + Vesk::kHeaderSize, reply.end());
}

std::vector<Vesk::TModelFileEntry> SampleModels()
{
    std::vector<Vesk::TModelFileEntry> models;
    EXPECT_TRUE(Vesk::ReadModelFile(std::string(PELLANOR_SAMPLE_MODELS), models));
    return models;
}

// Every sample model by its ID alone: the switch reports the model's product
// id, holds as many secure IPs as the file gives (the table size the pages
// check), and Ping2 reports the link state that the port status read shows.
TEST(SimUdp, ServerProgramServesEverySampleModelAsTheFileGivesIt)
{
    const std::vector<Vesk::TModelFileEntry> models = SampleModels();
    ASSERT_EQ(models.size(), 6u);
    u32 ip = 0x7F005A01; // 127.0.90.1
    for (const Vesk::TModelFileEntry& model : models) {
        SCOPED_TRACE(model.id);
        TServerProgram server({"--base", Vesk::IpToString(ip), "--model", model.id});
        ASSERT_NE(server.Port(), 0) << server.Line();
        const Vesk::TMacAddr mac = MacOf(0x020000000000ull | ip);
        TLoopbackClient client;
        client.ExpectFindReply(ip, server.Port(), mac, model.id.c_str());

        std::vector<u8> credential(16);
        Vesk::MakeLoginDigest("admin", "", credential.data());
        ASSERT_FALSE(Ask(client, ip, server.Port(), mac, Vesk::kCmdLogin, credential).empty());
        const std::vector<u8> secureIps = Ask(client, ip, server.Port(), mac, 0x0800);
        EXPECT_EQ(secureIps.size(), 5u + 4u * static_cast<std::size_t>(model.type.SecureIpNum));

        const std::vector<u8> status = Ask(client, ip, server.Port(), mac, Vesk::kCmdPortStatusGet);
        ASSERT_EQ(status.size(), 5u * static_cast<std::size_t>(model.type.PortNum));
        u32 links = 0;
        for (std::size_t port = 0; port * 5 < status.size(); ++port)
            links |= status[port * 5 + 1] ? 1u << port : 0u;
        EXPECT_NE(links, 0u);
        const std::vector<u8> health = Ask(client, ip, server.Port(), mac, Vesk::kCmdPing2);
        ASSERT_EQ(health.size(), 12u);
        EXPECT_EQ(Vesk::GetBE32(health.data() + 8), links);
        ip += 0x100;
    }
}

// Two servers side by side, as the README's setup of several models runs
// them, give their switches different MACs; --mac-base picks them; another
// model file and the overrides of its row are taken; an unknown model is
// refused.
TEST(SimUdp, ServerProgramMacsModelFileAndOverrides)
{
    TServerProgram first({"--base", "127.0.91.1", "--count", "2"});
    TServerProgram second({"--base", "127.0.92.1", "--count", "2", "--model", "BIRCH-16G2SFP"});
    ASSERT_NE(first.Port(), 0) << first.Line();
    ASSERT_NE(second.Port(), 0) << second.Line();
    TLoopbackClient client;
    client.ExpectFindReply(0x7F005B02, first.Port(), MacOf(0x02007F005B02), "ALDER-8TX");
    client.ExpectFindReply(0x7F005C02, second.Port(), MacOf(0x02007F005C02), "BIRCH-16G2SFP");

    const std::string path = ::testing::TempDir() + "sim-models.dev";
    std::ofstream(path) << "devicenum=1\nName0=Test 3\nPortNum0=3\nTrunkGroupNum0=1\nTrunkMemberNum0=2\n"
                           "SmtpRecipientNum0=1\nSecureIpNum0=2\nSnmpCommunityNum0=1\nTagVidNum0=8\nBanner0=0\n"
                           "Type0=0\nID0=TEST-3\n";
    TServerProgram custom({"--base", "127.0.93.1", "--models", path, "--model", "test-3", "--ports", "5", "--mac-base",
                           "02:AA:00:00:00:10"});
    ASSERT_NE(custom.Port(), 0) << custom.Line();
    const Vesk::TMacAddr mac = MacOf(0x02AA00000010);
    client.ExpectFindReply(0x7F005D01, custom.Port(), mac, "TEST-3");
    std::vector<u8> credential(16);
    Vesk::MakeLoginDigest("admin", "", credential.data());
    ASSERT_FALSE(Ask(client, 0x7F005D01, custom.Port(), mac, Vesk::kCmdLogin, credential).empty());
    EXPECT_EQ(Ask(client, 0x7F005D01, custom.Port(), mac, 0x0800).size(), 5u + 4u * 2u);
    EXPECT_EQ(Ask(client, 0x7F005D01, custom.Port(), mac, Vesk::kCmdPortStatusGet).size(), 5u * 5u);

    TServerProgram unknown({"--base", "127.0.94.1", "--model", "NO-SUCH-MODEL"});
    EXPECT_EQ(unknown.Port(), 0);
    EXPECT_EQ(unknown.ExitCode(), 1);
}

} // namespace
